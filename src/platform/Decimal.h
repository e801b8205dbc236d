#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kq {

// An exact decimal number: sign, a mantissa of at most 38 significant decimal digits and a power-of-ten
// exponent, or NaN ("not a number"). Money and quantity texts are computed with it so that 0.1 + 0.2 is 0.3.
//
// Every result is rounded to 38 significant digits, half away from zero. Values are kept compact (no
// trailing zeros in the mantissa), so 1.50 and 1.5 are the same value and print the same. The smallest
// non-zero magnitude is 10^-128 (smaller results round to a multiple of it, possibly zero); a result of
// magnitude 10^165 or more is NaN. Zero is never negative.
//
// NaN is what an unreadable text, a division by zero and an overflow give; arithmetic with a NaN operand
// gives NaN. Nothing here depends on the process locale.
class Decimal {
public:
    static constexpr int kMaxDigits = 38;
    static constexpr int kMinExponent = -128;

    // How rounded() and toFixed() treat the digits they drop.
    enum class RoundingMode {
        Plain,         // to nearest, a half away from zero (2.5 → 3, -2.5 → -3)
        Down,          // toward negative infinity (2.7 → 2, -2.1 → -3)
        Up,            // toward positive infinity (2.1 → 3, -2.7 → -2)
        Bankers,       // to nearest, a half to the even neighbour (2.5 → 2, 3.5 → 4)
        TowardZero,    // truncation (2.7 → 2, -2.7 → -2)
        AwayFromZero,  // (2.1 → 3, -2.1 → -3)
    };

    // Zero.
    Decimal() = default;

    static Decimal notANumber();
    static Decimal fromInt64(int64_t value);
    static Decimal fromUInt64(uint64_t value);
    // The shortest decimal text that reads back as the same double (0.1 gives exactly 0.1), rounded to 38
    // digits; NaN for a NaN or infinite double.
    static Decimal fromDouble(double value);
    // (-1)^negative × mantissa × 10^exponent, rounded to 38 digits.
    static Decimal fromParts(bool negative, unsigned __int128 mantissa, int exponent);

    // Reads the number at the start of `text`: leading white space is skipped, then an optional sign, digits
    // with an optional full stop and fraction (".5" and "5." both read), and an optional exponent ("e" or
    // "E", optional sign, digits; an "e" without digits is not part of the number). Reading stops at the
    // first character that cannot continue the number, so "12.5kg" is 12.5 and "1,234.5" is 1. A text that
    // does not begin with a number (after the white space) is NaN; so are "inf", "nan" and numbers out of
    // range ("1e200"), while "1e-200" reads as zero. More than 38 significant digits round half away from
    // zero. `consumed`, when given, receives the number of bytes read (0 for NaN), so a caller that needs
    // the whole text to be a number can compare it with the text's size.
    static Decimal fromString(std::string_view text, std::size_t* consumed = nullptr);

    bool isNaN() const { return m_nan; }
    bool isZero() const { return !m_nan && m_mantissa == 0; }
    // False for zero and NaN.
    bool isNegative() const { return m_negative; }

    // NaN when either operand is NaN; division by zero gives NaN.
    Decimal operator+(const Decimal& other) const;
    Decimal operator-(const Decimal& other) const;
    Decimal operator*(const Decimal& other) const;
    Decimal operator/(const Decimal& other) const;
    Decimal operator-() const;
    Decimal& operator+=(const Decimal& other) { return *this = *this + other; }
    Decimal& operator-=(const Decimal& other) { return *this = *this - other; }
    Decimal& operator*=(const Decimal& other) { return *this = *this * other; }
    Decimal& operator/=(const Decimal& other) { return *this = *this / other; }
    Decimal abs() const { return m_negative ? -*this : *this; }
    // × 10^power, exactly unless the result leaves the range.
    Decimal scaledByPowerOf10(int power) const;

    // Numeric comparison (scale does not matter: 1.0 == 1). NaN is unordered: every relation with a NaN,
    // == included, is false.
    std::partial_ordering operator<=>(const Decimal& other) const;
    bool operator==(const Decimal& other) const { return (*this <=> other) == 0; }
    // A total order for sorting: -1, 0 or 1, with NaN below every number and equal to NaN.
    int compare(const Decimal& other) const;

    // The value rounded to `places` digits after the point (a negative count rounds to tens, hundreds...).
    Decimal rounded(int places, RoundingMode mode = RoundingMode::Plain) const;

    // Plain notation: a leading "-" for negative values, no exponent, no grouping, a full stop only when
    // there is a fraction, no trailing zeros ("3", "0.3", "-749.5", "100000"); "NaN" for NaN.
    std::string toString() const;
    // Rounded to `places` digits after the point and written with exactly that many ("2.50" for 2.5 and 2);
    // a rounded zero prints without a minus. "NaN" for NaN.
    std::string toFixed(int places, RoundingMode mode = RoundingMode::Plain) const;
    // The nearest double (NaN for NaN).
    double toDouble() const;

private:
    bool m_nan = false;
    bool m_negative = false;
    unsigned __int128 m_mantissa = 0;  // < 10^38, no trailing zeros unless zero
    int m_exponent = 0;                // 0 for zero

    friend struct DecimalBuilder;
};

}  // namespace kq
