#pragma once

#include "localmarket/MarketHours.h"
#include "localmarket/MarketSimulation.h"
#include "localmarket/QuoteFrames.h"
#include "localmarket/SecurityUniverse.h"
#include "platform/Bytes.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace kq::localmarket {

// The figures of a security that do not move with its trades, which the stock page's key-figure grid shows:
// its finance record (item properties 11032 -> 11033: report kind, dividend, earnings and net assets per
// share, total and float shares), its 52-week range (items data of type 9, 11025) and its trading status
// with the daily price limits (items data of type 17, 11047). Each follows from the code and the previous
// close, so a security shows the same figures in every run.
class SecurityFigures {
public:
    static constexpr int16_t kTypeItemProps = 11032;
    static constexpr int16_t kTypeItemPropsReply = 11033;
    static constexpr int32_t kItemsExtData = 9;
    static constexpr int16_t kTypeExtData = 11025;
    static constexpr int32_t kItemsTradingStatus = 17;
    static constexpr int16_t kTypeTradingStatus = 11047;
    static constexpr int32_t kFirstProperty = 600;
    static constexpr int32_t kPropertyCount = 9;

    struct Finance {
        int32_t reportType = 0;
        float dividend = 0;
        float earnings = 0;  // per share; Hong Kong and US in cents, as the feed carries them
        float netAssets = 0;
        float totalShares = 0;
        float floatShares = 0;
        float floatAShares = 0;
        float floatBShares = 0;
    };
    // Stocks only: no record for an index, a fund, a warrant or a contract.
    static std::optional<Finance> financeOf(const SecurityUniverse::Security& security);
    // Mainland stocks only: the limit-up and limit-down prices about the previous close, for a stock's first
    // day about its issue price.
    static constexpr double kFirstDayRise = 0.44;
    static constexpr double kFirstDayFall = 0.36;
    struct Limits {
        float up = 0;
        float down = 0;
    };
    static std::optional<Limits> limitsOf(const SecurityUniverse::Security& security);

    static bool handlesItems(int32_t dataType) {
        return dataType == kItemsExtData || dataType == kItemsTradingStatus;
    }
    // The reply to an item-properties request: the finance record in a full numbered domain block, or a
    // reply with state 1 and an empty block for a security that has none.
    static std::vector<Bytes> itemProps(const SecurityUniverse& universe, ByteView frame);
    // The records of an items-data request of type 9 or 17, one for each listed code the market knows.
    static std::vector<Bytes> itemsData(const MarketSimulation& simulation, const MarketHours& hours,
                                        int32_t dataType, ByteView frame);
};

}  // namespace kq::localmarket
