/*
 * Sorts today's orders by status for the filters, the row buttons and cancel-all. The functions
 * keep no state, and the kept records are shared with the input list, not cloned.
 */
#include "features/trade/orders/core/TodayOrderRules.h"

#include "features/trade/orders/core/TradeListCells.h"
#include "trade/brokers/TraderTools.h"

namespace kq {

TradeRecords TodayOrderRules::GetShowOrderArray(const TradeRecords& records, int32_t filter) {
    TradeRecords kept;
    if (!isFilter(filter)) {
        return kept;
    }
    kept.reserve(records.size());
    for (const auto& record : records) {
        if (!record) {
            continue;
        }
        const bool completed = TraderTools::isComletedState(record->order_status());
        // The equality serves both remaining filters: kShowCompleted keeps records where completed
        // is true, kShowPending those where it is false.
        if (filter == kShowAll || (filter == kShowCompleted) == completed) {
            kept.push_back(record);
        }
    }
    return kept;
}

TodayOrderRules::RowButtons TodayOrderRules::rowButtons(const TradeStuctData& order,
                                                        std::string_view tradeOrg) {
    RowButtons buttons;
    // Despite its name, a true result marks an order that is still open.
    if (!TraderTools::OrderisfinshStatus(order, tradeOrg)) {
        return buttons;
    }
    buttons.statusMode = true;
    const std::string market = order.market_code().value_or("");
    // Hong Kong orders go by order type alone; elsewhere the broker's market permission decides.
    if (market == "HKG") {
        buttons.modify = TradeListCells::integerOf(order.trade_type()) != 14;
    } else {
        buttons.modify = TraderTools::canModifyInMarket(market, tradeOrg);
    }
    return buttons;
}

TradeRecords TodayOrderRules::cancelAllTargets(const TradeRecords& rows) {
    TradeRecords targets;
    for (const auto& row : rows) {
        if (row && TraderTools::OrderisfinshStatus(row->order_status().value_or(""))) {
            targets.push_back(row);
        }
    }
    return targets;
}

}  // namespace kq
