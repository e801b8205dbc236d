/*
 * Reads both texts as Decimal, applies one operator and writes the result back as text, so no
 * binary floating point enters here.
 */
#include "foundation/DecimalUtils.h"

#include "platform/Decimal.h"

namespace kq {

namespace {

// Decimal says NaN for an unreadable operand, a zero divisor and an overflow; these texts say "0".
std::string resultText(const Decimal& value) {
    // The "0" replaces the whole result, not the bad operand: "abc" plus "5" gives "0", and so
    // does "10" divided by "0".
    return value.isNaN() ? std::string("0") : value.toString();
}

}  // namespace

std::string DecimalUtils::jia(std::string_view a, std::string_view b) {
    return resultText(Decimal::fromString(a) + Decimal::fromString(b));
}

std::string DecimalUtils::jian(std::string_view a, std::string_view b) {
    return resultText(Decimal::fromString(a) - Decimal::fromString(b));
}

std::string DecimalUtils::chengyi(std::string_view a, std::string_view b) {
    return resultText(Decimal::fromString(a) * Decimal::fromString(b));
}

std::string DecimalUtils::chuyi(std::string_view a, std::string_view b) {
    return resultText(Decimal::fromString(a) / Decimal::fromString(b));
}

// With an unreadable operand all three comparisons are false, so a false dayu() does not prove
// "less or equal".
bool DecimalUtils::dayu(std::string_view a, std::string_view b) {
    return Decimal::fromString(a) > Decimal::fromString(b);
}

bool DecimalUtils::dengyu(std::string_view a, std::string_view b) {
    return Decimal::fromString(a) == Decimal::fromString(b);
}

bool DecimalUtils::xiaoyu(std::string_view a, std::string_view b) {
    return Decimal::fromString(a) < Decimal::fromString(b);
}

}  // namespace kq
