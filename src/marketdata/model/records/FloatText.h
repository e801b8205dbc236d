#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kq {

// Locale-free counterparts of the C formatted output and number reading that quote texts are built with. The
// screens may run under a comma-decimal locale, and a price must still read "12.50": nothing here consults
// the C or C++ locale. Stateless; any thread.
class FloatText {
public:
    // "%W.Df" of the value: the decimal text nearest to the stored binary value (ties as the C library breaks
    // them), at least |width| characters, blanks in front, or behind when width is negative (as "%-W.Df").
    // Decimals below 0 count as 0 and above kMaxDecimals as kMaxDecimals; widths beyond kMaxWidth are
    // clamped. NaN and infinities give "nan", "-nan", "inf" and "-inf" as the C library writes them.
    static std::string fixed(double value, int decimals, int width = 0);

    // The number at the start of the text as a string's numeric value is read: leading white space, an
    // optional sign, digits with an optional full stop and fraction, an optional exponent; reading stops at
    // the first character that cannot continue it. 0 when the text does not begin with a number.
    static double leadingValue(std::string_view text);

    // Thousands grouped with "," and the fraction behind "." with exactly `fractionDigits` digits, rounded
    // half to even on the shortest decimal text of the value, as the platform's decimal number style does
    // ("1,234,567.50"). `minimumIntegerDigits` 0 leaves a lone "0" out before the point (".50"), as a
    // pattern of only "#" in the integer part does. NaN and infinities give "NaN", "∞" and "-∞".
    static std::string grouped(double value, int fractionDigits, int minimumIntegerDigits = 1);

    // Grouped decimal text back to a number: an optional "-" or "+", digits that "," may separate, an
    // optional "." with a fraction; white space around is allowed. Nothing for anything else.
    static std::optional<double> parseGrouped(std::string_view text);

    static constexpr int kMaxDecimals = 40;
    static constexpr int kMaxWidth = 256;
};

}  // namespace kq
