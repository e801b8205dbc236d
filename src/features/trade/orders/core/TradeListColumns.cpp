#include "features/trade/orders/core/TradeListColumns.h"

#include <algorithm>
#include <array>

#include "trade/brokers/TraderTools.h"

namespace kq {

namespace {

struct ColumnRow {
    std::string_view identifier;
    std::string_view titleKey;
    int width;
    int englishWidth;
};

// The trade tables' columns. The trading window's catalogue holds the same rows; until the lists read it,
// this is the one place that names titles and widths.
constexpr std::array kColumns{
    ColumnRow{"cz", "操作", 70, 70},
    ColumnRow{"code", "证券代码", 70, 70},
    ColumnRow{"name", "证券名称", 120, 120},
    ColumnRow{"market", "市场", 70, 70},
    ColumnRow{"ycj", "成交数量", 90, 90},
    ColumnRow{"wtsl", "委托数量", 90, 90},
    ColumnRow{"wtjg", "委托价格", 90, 90},
    ColumnRow{"sjjg", "成交价格", 90, 90},
    ColumnRow{"cjsl", "成交数量", 90, 90},
    ColumnRow{"jylx", "交易类型", 100, 100},
    ColumnRow{"zt", "交易状态", 130, 155},
    ColumnRow{"wtsj", "委托时间", 140, 140},
    ColumnRow{"wtbh", "委托编号", 160, 160},
    ColumnRow{"stoploss", "止损价", 90, 90},
    ColumnRow{"cjsj", "成交时间", 140, 140},
    ColumnRow{"account_id", "用户ID", 90, 90},
    ColumnRow{"TRADE_ORDERDETAIL_alreadTraded", "已成交", 70, 70},
    ColumnRow{"wcj", "未成交", 80, 80},
    ColumnRow{"TRADE_ORDERDETAIL_oppseat", "对手席位号", 90, 90},
    ColumnRow{"TRADE_ORDERDETAIL_message", "讯息", 120, 120},
};

std::vector<std::string> texts(std::initializer_list<std::string_view> items) {
    return {items.begin(), items.end()};
}

}  // namespace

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

std::optional<OrderListColumnSpec> TradeListColumns::orderListColumnSpec(std::string_view identifier,
                                                                         bool english) {
    for (const auto& row : kColumns) {
        if (row.identifier == identifier) {
            const int width = english ? row.englishWidth : row.width;
            return OrderListColumnSpec{std::string(row.identifier), std::string(row.titleKey), width,
                                       width - kWidthSlack, width + kWidthSlack};
        }
    }
    return std::nullopt;
}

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
    if (items.empty()) {
        return list;
    }
    std::erase_if(list, [&](const std::string& entry) {
        return std::find(items.begin(), items.end(), entry) != items.end();
    });
    return list;
}

std::vector<std::string> TradeListColumns::columnsForList(TradeListKind kind, std::string_view org) {
    std::vector<std::string> columns = baseColumns(kind);
    switch (kind) {
    case TradeListKind::TodayTrades:
        columns = removeItemsForOrigina(std::move(columns), TraderTools::DeleteTodayTradeColumnsForOrg(org));
        configColumn(columns, org);
        break;
    case TradeListKind::HistoryTrades:
        columns = removeItemsForOrigina(std::move(columns), TraderTools::DeleteHistoryTradeColumns(org));
        break;
    case TradeListKind::TodayOrders:
        configColumn(columns, org);
        break;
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
    columns.insert(price == columns.end() ? columns.end() : price + 1, std::string(identifier));
    return true;
}

bool TradeListColumns::removeColumn(std::vector<std::string>& columns, std::string_view identifier) {
    return std::erase(columns, std::string(identifier)) > 0;
}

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

bool TradeListColumns::isSortable(std::string_view identifier) {
    const auto& except = exceptSortableTableColumns();
    return std::find(except.begin(), except.end(), identifier) == except.end();
}

}  // namespace kq
