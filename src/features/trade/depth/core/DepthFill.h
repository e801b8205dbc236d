#pragma once

#include "features/trade/depth/core/TradingQuoteRights.h"
#include "marketdata/model/records/BuyOrSellBean.h"

#include <optional>
#include <string>
#include <vector>

namespace kq {

class QuoteReport;
struct QuoteSnapshot;

// What the depth panel shows of one quote: the three header texts and their colour, the price step,
// and, when the user may see the rows, one bean per level (5, or 10 for a non-mainland code when ten levels
// are wanted) with volumes in shares (×100 outside the mainland, whose records count lots of 100) and the
// ask side's share of the listed volume.
struct DepthFill {
    std::string nominalText;
    // The first change field holds the change in per cent for an index, the change for any other security;
    // the second the other one.
    std::string firstChangeText;
    std::string secondChangeText;
    // "step/step" at the last price.
    std::string stepText;
    // The three header texts take "g-appColor" instead of the rise/fall colour of last against previous
    // close (no last price, or a US code without US real-time rights).
    bool neutralColor = true;
    float nominal = 0;
    float prevClose = 0;

    // False when there was no record or the user lacks time-sharing permission: rows and bar keep theirs.
    bool rowsFilled = false;
    std::vector<BuyOrSellBean> levels;
    // 1 − bid total ÷ (bid total + ask total); nothing when both totals are 0, so the bar keeps its value
    // and the table is not reloaded.
    std::optional<float> askShare;

    static constexpr int kMainlandFactor = 1;
    static constexpr int kLotFactor = 100;

    static DepthFill fill(const QuoteSnapshot* quote, bool tenLevelsWanted, const TradingQuoteRights& rights);
    static DepthFill fill(const QuoteReport* report, bool tenLevelsWanted, const TradingQuoteRights& rights);
    static int volumeFactor(const std::string& code);
};

}  // namespace kq
