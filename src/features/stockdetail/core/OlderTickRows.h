#pragma once

#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/TickBean.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kq {

// The older tick list's rows: ten rows of two ticks, the newest ten ticks in the second slots with the
// newest in the last row and the ten before them in the first slots, from the top. A tick newer than the
// newest one of the previous display is marked new. No state. Main thread.
class OlderTickRows {
public:
    static constexpr int kRows = 10;
    // Ticks a delayed Hong Kong user sees outside the grey market.
    static constexpr size_t kDelayedTicks = 4;
    // The threshold when there is nothing to compare with: tick ids above it are always new.
    static constexpr int32_t kNoThreshold = 1000000;

    struct Input {
        const CStock::TickList* ticks = nullptr;
        std::string stockCode;
        float preClose = 0;
        bool anpan = false;
        bool delayedHongKong = false;  // the user's Hong Kong data level is delayed
    };

    // What remains of the list after the delayed-data cut.
    static CStock::TickList hisData(const Input& input);
    // The rows of the cut list against the rows shown before.
    static std::vector<TickBean> rowsOfTicks(const CStock::TickList& ticks, float preClose,
                                             const std::vector<TickBean>& shown);
    // Mainland volumes are shown in hands of 100 shares, except on the science and technology board.
    static double volumeUnit(const std::string& itemCode);
};

}  // namespace kq
