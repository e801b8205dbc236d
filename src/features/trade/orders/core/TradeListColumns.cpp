/*
 * Defines which columns each order list has, in what order and how wide. columnsForList starts
 * from the base set, takes out what the broker does not show and then settles the stop-loss
 * column; orderListColumn turns one identifier into its header and widths. The base sets and the
 * sort exceptions are static and shared, so the edits work on copies.
 */
#include "features/trade/orders/core/TradeListColumns.h"

#include <algorithm>
#include <array>

#include "features/trade/core/TradeColumns.h"
#include "trade/brokers/TraderTools.h"

namespace kq {

namespace {

// The status column is wider in English, whose status texts run longer.
constexpr std::string_view kStatusColumn = "zt";
constexpr int kEnglishStatusWidth = 155;

std::vector<std::string> texts(std::initializer_list<std::string_view> items) {
    return {items.begin(), items.end()};
}

}  // namespace

// Fills leave the switch and return the empty view. The other views point at string literals, so
// they stay valid for the whole run.
std::string_view tradeListChannel(TradeListKind kind) {
    switch (kind) {
    case TradeListKind::TodayOrders:
        return "todayorder";
    case TradeListKind::TodayTrades:
        return "todaytrade";
    case TradeListKind::HistoryOrders:
        return "historyorder";
    case TradeListKind::HistoryTrades:
        return "historytrade";
    case TradeListKind::OrderFills:
        break;
    }
    return {};
}

std::optional<OrderListColumn> TradeListColumns::orderListColumn(std::string_view identifier, bool english) {
    const TradeColumns::Column column = TradeColumns::columnWithIdentifier(identifier);
    if (!column.known) return std::nullopt;
    OrderListColumn entry{column.identifier, column.titleKey, column.width, column.minWidth, column.maxWidth};
    if (english && identifier == kStatusColumn) {
        entry.width = kEnglishStatusWidth;
        // Raises the upper limit with the width so that width never exceeds it: a maximum of 130
        // becomes 155, one of 200 stays.
        entry.maxWidth = std::max(entry.maxWidth, kEnglishStatusWidth);
    }
    return entry;
}

// The position in the array is the value of TradeListKind; a new kind needs its set at the
// matching place.
const std::vector<std::string>& TradeListColumns::baseColumns(TradeListKind kind) {
    static const std::array<std::vector<std::string>, kTradeListKindCount> columns{
        texts({"zt", "cz", "code", "name", "market", "ycj", "wtsl", "wtjg", "jylx", "wtsj", "wtbh"}),
        texts({"cz", "code", "name", "market", "ycj", "sjjg", "wtsl", "wtjg", "jylx", "zt", "wtsj", "wtbh"}),
        texts({"wtbh", "account_id", "cjsj", "code", "name", "market", "cz", "wtsl", "wtjg", "sjjg",
               "TRADE_ORDERDETAIL_alreadTraded", "wcj", "zt", "TRADE_ORDERDETAIL_oppseat",
               "TRADE_ORDERDETAIL_message"}),
        texts({"cz", "code", "name", "market", "ycj", "wtsl", "wtjg", "jylx", "zt", "wtsj", "wtbh"}),
        texts({"cz", "code", "name", "market", "sjjg", "cjsl", "jylx", "zt", "wtsj", "wtbh"}),
    };
    return columns[static_cast<size_t>(kind)];
}

std::vector<std::string> TradeListColumns::removeItemsForOrigina(std::vector<std::string> list,
                                                                 const std::vector<std::string>& items) {
    return TradeColumns::removeItemsForOrigina(list, items);
}

std::vector<std::string> TradeListColumns::columnsForList(TradeListKind kind, std::string_view org) {
    std::vector<std::string> columns = baseColumns(kind);
    switch (kind) {
    case TradeListKind::TodayTrades:
        // The deletions come before configColumn, so the stop-loss column depends on the broker's
        // support alone, even if the deletion list were to name it.
        columns = removeItemsForOrigina(std::move(columns), TraderTools::DeleteTodayTradeColumnsForOrg(org));
        configColumn(columns, org);
        break;
    case TradeListKind::HistoryTrades:
        columns = removeItemsForOrigina(std::move(columns), TraderTools::DeleteHistoryTradeColumns(org));
        break;
    case TradeListKind::TodayOrders:
        configColumn(columns, org);
        break;
    // Order fills and history orders keep their base set whatever the broker.
    default:
        break;
    }
    return columns;
}

bool TradeListColumns::addColumn(std::vector<std::string>& columns, std::string_view identifier) {
    if (std::find(columns.begin(), columns.end(), identifier) != columns.end()) {
        return false;
    }
    const auto price = std::find(columns.begin(), columns.end(), kOrderPrice);
    // With "wtsl", "wtjg", "jylx", a new "stoploss" lands between "wtjg" and "jylx". The insertion
    // may invalidate iterators, so `price` must not be used afterwards.
    columns.insert(price == columns.end() ? columns.end() : price + 1, std::string(identifier));
    return true;
}

bool TradeListColumns::removeColumn(std::vector<std::string>& columns, std::string_view identifier) {
    // Erases every match, duplicates included; false means nothing was there.
    return std::erase(columns, std::string(identifier)) > 0;
}

// May be run repeatedly on the same list, for instance after a change of broker: a column already
// present is not added twice, and removing a missing one does nothing.
void TradeListColumns::configColumn(std::vector<std::string>& columns, std::string_view org) {
    if (TraderTools::isSupportStopLossForOrg(org)) {
        addColumn(columns, kStopLoss);
    } else {
        removeColumn(columns, kStopLoss);
    }
}

const std::vector<std::string>& TradeListColumns::exceptSortableTableColumns() {
    static const std::vector<std::string> columns{"name"};
    return columns;
}

// Identifiers not in the exception list count as sortable, even ones the column catalogue does not
// know.
bool TradeListColumns::isSortable(std::string_view identifier) {
    const auto& except = exceptSortableTableColumns();
    return std::find(except.begin(), except.end(), identifier) == except.end();
}

}  // namespace kq
