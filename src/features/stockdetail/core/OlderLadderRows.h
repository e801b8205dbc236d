#pragma once

#include "marketdata/model/records/BidAskLadder.h"
#include "marketdata/model/records/BuyOrSellBean.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

// The older ladder's rules over one ten-level record: the rows of the levels in force with their rise and
// fall marks against the rows shown, the buy share of the ratio bar, the broker-count text of a Hong Kong
// level and the next level a click steps to. No state. Main thread.
class OlderLadderRows {
public:
    // What a record gives: the rows (level 1 first) and the buy share; no share when neither side has volume,
    // and then the view keeps what it showed.
    struct Rebuild {
        std::vector<BuyOrSellBean> rows;
        std::optional<float> buyShare;
    };

    // Mainland codes are sent in shares, every other market in hundreds of shares.
    static float volumeFactor(std::string_view code);
    static Rebuild rowsOfLadder(const BidAskLadder& ladder, const std::string& code, float nominal,
                                float prevClose, int32_t levels, const std::vector<BuyOrSellBean>& shown);
    // Marks `entry` against the shown entry of the same row: 1 grew, 0 shrank, -1 no mark. The bid side
    // looks for growth first, the ask side for shrinking first.
    static void caculateRiseFall(BuyOrSellBean& entry, int64_t row, const std::vector<BuyOrSellBean>& shown);
    // "(%d)", "(  %d)", "(   %d)" (bid) or "(    %d)" (ask) by the count's digits; nothing for a negative
    // count, which leaves the label as it was.
    static std::optional<std::string> brokerCountText(int32_t count, bool bidColumn);
    // 5 after 1, 10 after 5, 1 after 10; 0 for any other count.
    static int32_t nextLevels(int32_t levels);
};

}  // namespace kq
