#pragma once

#include "features/brokerqueue/core/DalishiQuote.h"

#include <array>
#include <optional>
#include <string>

namespace kq {

// The texts of a broker-queue panel's title bar, quote block and bid/ask block for one quote, with the value
// whose sign picks each text's colour (the rise colour above 0, the fall colour below, the plain colour at
// 0).
struct DalishiBlockTexts {
    struct Text {
        std::string text;
        float tone = 0;
        // Always the secondary text colour (the previous close).
        bool secondary = false;
        bool operator==(const Text&) const = default;
    };

    static constexpr int kReportRows = 11;
    static constexpr int kLevels = 10;
    static constexpr std::string_view kEmpty = "--";

    // The title bar's one-line price summary: "--" without a last price, else arrow, price, change and
    // change in per cent ("⬆︎3.450 +0.050(+1.47%)").
    static Text titlePrice(const DalishiQuote& quote);

    // The title of a shared picture of a panel: "腾讯控股(00700.HK) 最新价:350.200 涨跌幅:+3.00%" with the
    // localized captions, or "腾讯控股 00700.HK" while the report has no previous close; the display code
    // stands alone without a name. None without a code.
    static std::optional<std::string> shareTitle(const std::string& code, const std::string& name,
                                                 const std::optional<DalishiQuote>& quote);

    // The quote block's value column, rows from the top: last price with arrow, change with change in per
    // cent, open, previous close, volume, turnover, shares per lot, high, low, price-earnings ratio, trades.
    // Nothing without a last price: the block then shows "--" everywhere.
    static std::optional<std::array<Text, kReportRows>> reportRows(const DalishiQuote& quote);
    // The change with its per cent: "+0.120(+1.50%)".
    static std::string changeText(const std::string& code, float chg, float chgPer);

    // The bid/ask block: the price-step line, the best prices, the bid share of the first five levels and,
    // per level, quantity and broker count.
    struct BidAsk {
        std::string priceStep;
        std::string bestBid;
        std::string bestAsk;
        // Absent when the five levels hold no quantity: the bar keeps what it shows.
        std::optional<float> bidShare;
        std::array<std::string, kLevels> bidRows;
        std::array<std::string, kLevels> askRows;
    };
    static BidAsk bidAsk(const DalishiQuote& quote);
    // "价差  0.010/0.010" with the localized caption.
    static std::string priceStepText(const std::string& code, float nominal);
    // "1250(  3)": the big-number text of the quantity in hundreds, then the broker count in three places.
    static std::string levelText(float quantity, int16_t brokers);
};

}  // namespace kq
