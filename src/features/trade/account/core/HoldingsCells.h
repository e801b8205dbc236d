#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "trade/messages/TradeStuctData.h"

namespace kq {

// The holdings table's columns and cells: each column's title key and width, a cell's text and alignment,
// the row colour by price against cost, and the sort keys.
struct HoldingsCells {
    static constexpr std::string_view kCode = "code";
    static constexpr std::string_view kName = "name";
    static constexpr std::string_view kMarket = "market";
    static constexpr std::string_view kQuantity = "ccsl";
    static constexpr std::string_view kSellable = "kmsl";
    static constexpr std::string_view kAveragePrice = "grjj";
    static constexpr std::string_view kPrice = "nowprice";
    static constexpr std::string_view kMarketValue = "marketvalue";
    static constexpr std::string_view kProfit = "ykje";
    static constexpr std::string_view kRatio = "ykbl";
    static constexpr std::string_view kTodayBuy = "qty_today_buy";
    static constexpr std::string_view kTodaySell = "qty_today_sell";
    static constexpr std::string_view kTodayColumnsOrg = "WUE";

    struct Column {
        std::string_view identifier;
        std::string_view titleKey;
        int width;
    };
    enum class Alignment { Left, Center, Right };
    struct Cell {
        std::string text;
        Alignment alignment = Alignment::Right;
    };
    // What a cell needs besides its row: the broker, the security master's name and the quote right.
    struct Context {
        std::string org;
        std::function<std::string(const std::string& fullCode)> masterName;
        std::function<bool(const std::string& bareCode)> mayShowPrice;
    };

    // The columns the broker's table shows, in order: ten, and for one broker today's buys and sells.
    static std::vector<Column> columnsForOrg(std::string_view org);
    // The text ("--" when the rule gives none) and alignment; the name and ratio texts are stored into
    // the row as the table has always done.
    static Cell cell(std::string_view column, TradeStuctData& row, const Context& context);
    // The colour's figure: price − cost when priced and costed; nothing for the plain value colour.
    static std::optional<float> colourValue(const TradeStuctData& row);
    // The ratio column's figure as it is shown: NaN when it shows "--".
    static double ratioOf(const TradeStuctData& row);
    static bool hasSortKey(std::string_view column);
    // NaN where the key is no number.
    static double sortKey(std::string_view column, const TradeStuctData& row);
};

}  // namespace kq
