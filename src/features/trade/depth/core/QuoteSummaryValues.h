#pragma once

#include "features/trade/depth/core/TradingQuoteRights.h"

#include <optional>
#include <string>

namespace kq {

class QuoteReport;
struct QuoteSnapshot;

// A stock's snapshot record as the trading window's side lists hand it over with a pick.
struct QuoteSummarySnapshot {
    std::string itemCode;
    float nominal = 0;
    float prvClose = 0;
    float zde = 0;
    float zdf = 0;
    float high = 0;
    float open = 0;
    float low = 0;
    float share = 0;
    float turnover = 0;
};

// The texts of the trading window's quote summary after one load, and the entitlement rules behind them:
// a code whose pushes the user may not receive empties the panel; a US stock at the basic-market-price level
// or a mainland code without time-sharing permission shows only name, code and previous close (the reduced
// display), which pushes never overwrite.
struct QuoteSummaryValues {
    enum class Outcome {
        Clean,      // empty the name, the code and the nine values
        Unchanged,  // leave everything
        Reduced,    // name, code, previous close; "--" for the rest, neutral colour
        Full,
    };
    Outcome outcome = Outcome::Unchanged;
    // Whole-panel loads set name and code; pushes leave them.
    bool setsNameAndCode = false;
    std::string name;
    std::string code;
    std::string nominal;
    std::string change;
    std::string changePercent;
    std::string high;
    std::string open;
    std::string low;
    std::string prevClose;
    std::string turnover;
    std::string volume;
    // Last price, change and change in per cent take "g-appColor" instead of the colour of last against
    // previous close.
    bool neutralColor = true;
    float last = 0;
    float previous = 0;
    // Whole-panel loads of an entitled stock: whether the refresh button and its time are shown (a Hong Kong
    // stock, warrant or CBBC at the basic-market-price level).
    std::optional<bool> showRefresh;

    // A pick from the side lists with its snapshot record.
    static QuoteSummaryValues loadSnapshot(const std::string& code, const QuoteSummarySnapshot& snapshot,
                                           const TradingQuoteRights& rights);
    // A whole-panel load from the cached report (the single-stock snapshot's reply).
    static QuoteSummaryValues loadReport(const QuoteSnapshot* quote, const TradingQuoteRights& rights);
    static QuoteSummaryValues loadReport(const QuoteReport* report, const TradingQuoteRights& rights);
    // A push for the current stock: the values only; the change in per cent follows from last and previous
    // close.
    static QuoteSummaryValues loadPush(const QuoteSnapshot& quote, const TradingQuoteRights& rights);
    static QuoteSummaryValues loadPush(const QuoteReport& report, const TradingQuoteRights& rights);

    static bool isUSBMPStock(const std::string& code, const TradingQuoteRights& rights);
    static bool isHKBMPStock(const std::string& code, const TradingQuoteRights& rights);
    // "%.2f%%": no plus sign for a rise.
    static std::string percentText(float value);
};

}  // namespace kq
