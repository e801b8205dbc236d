#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

// The five lists of the order lists. Each shows trade records in the same kind of table; their columns, cell
// texts and sort keys differ per list and are read from one table of rules per concern.
enum class TradeListKind : uint8_t { TodayOrders, TodayTrades, OrderFills, HistoryOrders, HistoryTrades };
inline constexpr size_t kTradeListKindCount = 5;

// What a list hands the trading window with a selected row ("todayorder", ...); empty for the fills.
std::string_view tradeListChannel(TradeListKind kind);

// A column of the order lists as the trading window's column catalogue gives it: identifier, header title key
// and widths.
struct OrderListColumn {
    std::string identifier;
    std::string titleKey;  // a key of the string tables
    int width = 0;
    int minWidth = 0;
    int maxWidth = 0;
};

class TradeListColumns {
public:
    TradeListColumns() = delete;

    static constexpr std::string_view kStopLoss = "stoploss";
    static constexpr std::string_view kOrderPrice = "wtjg";
    static constexpr std::string_view kStatus = "zt";
    static constexpr std::string_view kSide = "cz";
    static constexpr std::string_view kName = "name";
    static constexpr std::string_view kFillTime = "cjsj";
    static constexpr std::string_view kOrderTime = "wtsj";
    // Columns reach this far below and above their width.
    static constexpr int kWidthSlack = 30;

    // The column of an identifier; nothing for one the trade tables do not know. `english`: the interface
    // language is English (the status column is wider there).
    static std::optional<OrderListColumn> orderListColumn(std::string_view identifier, bool english);

    // The columns a list starts with for the trading broker `org`, left to right: the list's set less the
    // broker's deletion list (today's and history trades); today's orders and today's trades carry the
    // stop-loss column while the broker supports stop-loss orders.
    static std::vector<std::string> columnsForList(TradeListKind kind, std::string_view org);
    // The base set of a list, before any broker's deletions and without the stop-loss column.
    static const std::vector<std::string>& baseColumns(TradeListKind kind);
    // `list` without every entry equal to one of `items`, in its order.
    static std::vector<std::string> removeItemsForOrigina(std::vector<std::string> list,
                                                          const std::vector<std::string>& items);
    // Adds `identifier` when missing: right behind "wtjg" when present, else last. True when it was added.
    static bool addColumn(std::vector<std::string>& columns, std::string_view identifier);
    static bool removeColumn(std::vector<std::string>& columns, std::string_view identifier);
    // The stop-loss column for the broker: added or removed as isSupportStopLossForOrg says.
    static void configColumn(std::vector<std::string>& columns, std::string_view org);
    // Columns whose header click never sorts: "name" only.
    static const std::vector<std::string>& exceptSortableTableColumns();
    static bool isSortable(std::string_view identifier);
};

}  // namespace kq
