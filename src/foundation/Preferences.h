#pragma once

#include "foundation/ThemeColor.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kq {

// The rules that decide what means "up", "down" and "flat" on screen: the colours of prices, changes, trade
// directions and watchlist marks, the arrows that go with them and two number formats.
//
// Which of red and green rises is the user's convention (`AppSetting` `isGreenUP`); every colour here that
// depends on it comes through riseColor()/fallColor()/pingColor(), so the convention is applied in one place.
// The forms taking `isGreenUP` exist for callers that already hold it. No state; safe from any thread.
class Preferences {
public:
    // Up/down state.
    static constexpr int64_t kStateUp = 0;
    static constexpr int64_t kStateDown = 1;
    static constexpr int64_t kStateFlat = 2;

    // Trade direction flags of a tick: the buy side lifted the offer, the sell side hit the bid.
    static constexpr int32_t kInOutBuy = -1;
    static constexpr int32_t kInOutSell = 1;

    // A price within this of the previous close is flat.
    static constexpr double kFlatTolerance = 0.000001;

    // Big-trade thresholds by price: at 20 and above, at 5 and above, below 5.
    static constexpr double kBigTradePriceHigh = 20;
    static constexpr double kBigTradePriceMiddle = 5;
    static constexpr double kBigTradeAmountHigh = 500000;
    static constexpr double kBigTradeAmountMiddle = 400000;
    static constexpr double kBigTradeAmountLow = 300000;

    // ⬆︎ and ⬇︎ with the text-presentation selector, so they never turn into colour emoji; ♦ for
    // neutral.
    static constexpr std::string_view kUpArrow = "\u2B06\uFE0E";
    static constexpr std::string_view kDownArrow = "\u2B07\uFE0E";
    static constexpr std::string_view kNeutralMark = "\u2666";

    // 0 up, 1 down, 2 flat: price − previous close in single precision, compared against ±0.000001.
    static int64_t getUPDOWNKEEPWithNomailPrice(float price, float prevclose);
    static ThemeColor getUPDOWNKEEPColourWithNomailPrice(float price, float prevclose);
    // The up or down arrow; the empty string when flat.
    static std::string getArrowStringWithNomailPrice(float price, float prevclose);

    // Positive always "g-red", negative always "g-green", whatever the convention; zero "g-appColor".
    static ThemeColor getColorFromFolat(float value);
    static std::string_view colorKeyFromFloat(float value);

    // The rise colour for the buy side (-1), the fall colour for the sell side (1), else the flat colour.
    static ThemeColor getColourWithInOutFlag(int32_t flag);
    // As above, with big trades marked: a big buy "g-blue", a big sell fixed orange; other directions flat.
    static ThemeColor getColourWithInOutFlag(int32_t flag, double amount, double price);
    static double bigTradeThreshold(double price);
    // Up arrow for -1, down arrow for 1, "♦" otherwise.
    static std::string getArrowWithInOutFlag(int32_t flag);

    // "%.2f%%": 1.5 gives "1.50%", -0.004 gives "-0.00%".
    static std::string formatchgPer(float value);
    // "%.2f".
    static std::string formatLB(float value);

    static ThemeColor riseColor();
    static ThemeColor fallColor();
    static ThemeColor pingColor();
    // The keys behind them: "g-green" rises when green rises, else "g-red".
    static std::string_view riseColorKey();
    static std::string_view riseColorKey(bool isGreenUP);
    static std::string_view fallColorKey();
    static std::string_view fallColorKey(bool isGreenUP);
    static std::string_view pingColorKey();

    // "g-blue" when the code is in the signed-in user's watchlist, else "g-yellow".
    static ThemeColor returnColorIsInPortfolioWithStockCode(std::string_view code);
    static std::string_view portfolioColorKey(std::string_view code);
};

}  // namespace kq
