#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

// The rules of today's top-ten tables: which tick aggregation a tab shows, the cells' texts, the bar scale
// and the column layout.
class BrokerTopTen {
public:
    static constexpr size_t kShownRows = 10;
    static constexpr int kStockTabs = 4;
    static constexpr int kBrokerTabs = 2;
    // Tick aggregations of a grey-market day are the ordinary ones plus this.
    static constexpr int16_t kGreyMarketOffset = 4;

    // The aggregation type of stock tab `index` (0 brokers, 1 seats, 2 net brokers, 3 net seats).
    static int16_t aggregationType(int64_t index, bool anpan);
    // "<prefix>87.50%": the share of counted ticks that carry a seat.
    static std::string accuracyLine(std::string_view prefix, double accuracy);
    // The share of the stock's turnover, "%.2f" of per cent; "-" without a turnover.
    static std::string turnoverShare(double amount, double turnover);
    // Seat rows: "0123 name" in the buy table, "123 name" in the sell table.
    static std::string seatName(int32_t seat, std::string_view name, bool buyTable);
    // The bar's fraction of the largest first volume; 0 while there is none.
    static double barFraction(double shares, double bigVol);
    // The average price's direction against the previous close at three decimals: 1 up, -1 down, 0 flat.
    static int priceDirection(double price, double previousClose);
    // The average price's text; "-" where no shares were traded.
    static std::string averagePrice(double amount, double shares);

    enum class Align { Left, Right, Centre };
    struct Column {
        std::string buyTitle;
        std::string sellTitle;
        double width = 0;
        Align align = Align::Left;
    };
    // The column of `identifier` for the tab set (4 stock tabs or 2 broker tabs) and selected `index`;
    // nothing for another tab count or identifier. `inStock`: the panel of the ticks card.
    static std::optional<Column> column(std::string_view identifier, int tabs, int64_t index, bool inStock,
                                        bool english);
};

}  // namespace kq
