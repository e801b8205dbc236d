#pragma once

#include <string>
#include <string_view>

namespace kq {

// Exact decimal arithmetic on the money and quantity texts of the trade replies (prices, amounts, fees,
// quantities), so that 0.1 + 0.2 is 0.3. The names are pinyin: jia add, jian subtract, chengyi multiply,
// chuyi divide, dayu greater, dengyu equal, xiaoyu less.
//
// An operand is read from the start of its text: optional white space, sign, digits, a full-stop fraction
// and an exponent; reading stops at the first character that cannot continue the number ("12.5kg" is 12.5,
// "1,234.5" is 1). Results carry at most 38 significant digits, a quotient rounded half away from zero, and
// are written plainly: "-" for negatives, no exponent, no grouping, no trailing zeros, never "-0".
//
// Arithmetic answers "0" when an operand is not a number, for a zero divisor and for a result beyond the
// 38-digit range (about 10^165); the trading screens show that as a zero amount. Stateless, locale-free,
// any thread.
class DecimalUtils {
public:
    static std::string jia(std::string_view a, std::string_view b);
    static std::string jian(std::string_view a, std::string_view b);
    static std::string chengyi(std::string_view a, std::string_view b);
    static std::string chuyi(std::string_view a, std::string_view b);

    // Numeric comparisons (1.0 equals 1); false whenever an operand is not a number.
    static bool dayu(std::string_view a, std::string_view b);
    static bool dengyu(std::string_view a, std::string_view b);
    static bool xiaoyu(std::string_view a, std::string_view b);
};

}  // namespace kq
