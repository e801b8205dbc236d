#pragma once

#include <cstdint>
#include <string_view>

#include "trade/messages/TradeStuctData.h"

namespace kq {

// The rules of today's orders that do not depend on a screen: the three filters, which row buttons an order
// gets, which orders cancel-all reaches.
class TodayOrderRules {
public:
    TodayOrderRules() = delete;

    static constexpr int32_t kShowAll = 1800;
    static constexpr int32_t kShowPending = 1801;
    static constexpr int32_t kShowCompleted = 1802;

    static bool isFilter(int32_t value) { return value >= kShowAll && value <= kShowCompleted; }
    // The records a filter keeps, in their order; an unknown filter keeps none.
    static TradeRecords GetShowOrderArray(const TradeRecords& records, int32_t filter);

    // The status cell of an order: status text with the row buttons, or a plain text cell.
    struct RowButtons {
        bool statusMode = false;  // the cancel button shows with the status text
        bool modify = false;
    };
    // `tradeOrg` is the trading broker: both the open test and the market permission are its.
    static RowButtons rowButtons(const TradeStuctData& order, std::string_view tradeOrg);
    // Cancel-all sends one cancellation for each of these rows: the listed orders whose generic status is
    // open.
    static TradeRecords cancelAllTargets(const TradeRecords& rows);
};

}  // namespace kq
