#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/Decimal.h"
#include "trade/messages/ResQueryFundingcurrency.h"

namespace kq {

// How the account panels read and write money figures: a reply's text counts by its leading decimal number
// (0 when it has none), a figure is written as "%.2f" text, and a shown figure is read back as the screen
// shows it, so a comparison with an earlier figure sees only the two decimals that were written.
struct AccountFigures {
    // The leading decimal number of a text (blanks skipped); 0 for a missing text or one without a number.
    static double doubleOf(std::string_view text);
    static double doubleOf(const std::optional<std::string>& text);
    static double doubleOf(const std::string& text) { return doubleOf(std::string_view(text)); }
    static double doubleOf(const char* text) { return doubleOf(std::string_view(text)); }
    // "%.2f" of the value: two decimals, no grouping, a leading minus when negative.
    static std::string format2(double value);
    static std::string format2(const std::optional<std::string>& text) { return format2(doubleOf(text)); }
    // A shown figure read back: grouping separators accepted; 0 for a text that does not parse ("--", "").
    static double readBack(std::string_view shown);
    // The rate of a currency in the rate table, single precision: 1 when the table has no entry or an empty
    // one, and a rate that reads as 0 counts as 1 too, so amounts without a usable rate stay at face value.
    static float rateFor(const std::optional<ResQueryFundingcurrency::RateMap>& rates, std::string_view code);

    // Money is computed in decimal, never in binary floating point, and rounded once, where it is shown.
    // The leading decimal number of a text, 0 for none.
    static Decimal decimalOf(const std::optional<std::string>& text);
    // A quote's single-precision price as the decimal it was sent as (152.8, not 152.8000030517578).
    static Decimal decimalOfPrice(float price);
    // The rate of a currency as rateFor() finds it, in decimal.
    static Decimal decimalRateFor(const std::optional<ResQueryFundingcurrency::RateMap>& rates,
                                  std::string_view code);
};

}  // namespace kq
