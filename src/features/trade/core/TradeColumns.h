#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

// How each column of a trading-area table looks: its title key, width and resize limits, header alignment,
// and which columns a broker hides. The order lists, holdings, funds and IPO tables ask it for their columns;
// they fill and sort their own cells by the same identifiers. Stateless: every call reads the current
// trading organisation and the interface language afresh. Qt-free; the screens turn a column into a header.
class TradeColumns {
public:
    enum class Alignment {
        Own,     // the header keeps its own alignment (the spacer, an unknown identifier)
        Centre,  // every catalogue entry but the holding figures
        Right,   // the eight holding figures
    };

    struct Column {
        std::string identifier;
        // A key of the string table; empty for the spacer, "--" for an identifier the catalogue lacks.
        std::string titleKey;
        // Extra text after the localized title (the "%" of one broker's rate column).
        std::string titleSuffix;
        int width = 0;
        int minWidth = 0;
        int maxWidth = 0;
        Alignment alignment = Alignment::Own;
        // False for an identifier the catalogue does not list: the column keeps its default width.
        bool known = false;
    };

    // Columns whose header click must not sort.
    static std::vector<std::string> exceptSortableTableColumns();

    // One column; an unknown identifier gives a column titled "--" that is not `known`.
    static Column columnWithIdentifier(std::string_view identifier);
    // The columns in the order given, skipping identifiers the catalogue does not list; none for an empty
    // list, so a table never shows a column that nothing fills.
    static std::optional<std::vector<Column>> tradeColumnsOfIdentifiers(
        const std::vector<std::string>& identifiers);
    // `origin` less every element equal to one of `items` (all occurrences), order kept; `origin` itself
    // when `items` is empty.
    static std::vector<std::string> removeItemsForOrigina(const std::vector<std::string>& origin,
                                                          const std::vector<std::string>& items);

    // The identifier lists of the tables, in display order.
    static const std::vector<std::string>& holdingIdentifiers();
    static const std::vector<std::string>& todayOrderIdentifiers();

    // The tables' columns. Today's trades, history trades and the subscribable-IPO lists drop the current
    // broker's hidden columns first.
    static std::vector<Column> TradeHoldingTableColumns();
    static std::vector<Column> TodayOrderTableColumns();
    static std::vector<Column> TodayTradeTableColumns();
    static std::vector<Column> HistoryOrderTableColumns();
    static std::vector<Column> HistoryTradeTableColumns();
    static std::vector<Column> orderDetailTableColumns();
    static std::vector<Column> NewStockBuyTableColumns();
    static std::vector<Column> NewStockBuy_ZQK_TableColumns();
    static std::vector<Column> MyonselfNewStockBuyTableColumns();
    static std::vector<Column> ipoMyIpoListFor_XKQ_TableColumns();
    static std::vector<Column> ipoMyIpoListFor_ZQK_TableColumns();
    static std::vector<Column> ipoMyIpoListFor_ZVQ_TableColumns();
    static std::vector<Column> NewStockApplyQtyTableColumns();
    static std::vector<Column> NewStockFinancerateTableColumns();
    static std::vector<Column> stockIOTableColumns();
    static std::vector<Column> cashIOTableColumns();
    static std::vector<Column> cashIOForZVQTableColumns();
    static std::vector<Column> hisBankTransferTableColumns();
    static std::vector<Column> currencyTableColumns();

    // The per-broker choices the screens make among the lists above.
    static std::vector<Column> newStockBuyColumnsForCurrentBroker();
    static std::vector<Column> myIpoColumnsForCurrentBroker();
    static std::vector<Column> cashIOColumnsForCurrentBroker();

    static constexpr std::string_view kPlaceholder = "TRADE_PLACEHOLDER";
    static constexpr std::string_view kUnknownTitle = "--";
    // How far the user may resize a column either way.
    static constexpr int kResizeRange = 30;
};

}  // namespace kq
