/*
 * Turns a JSON value into display text and reads the number at the start of such a text.
 */
#include "features/moneyflow/core/RankingFieldText.h"
#include "foundation/JsonNumber.h"

#include <cmath>
#include <cstdlib>

namespace kq {

std::string rankingFieldText(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer()) return value.dump();
    // dump writes a non-finite number as "null", which would otherwise show in the table.
    if (value.is_number_float() && JsonNumber::of<double>(value)) return value.dump();
    return {};
}

double rankingLeadingNumber(std::string_view text) {
    // strtod needs a terminated buffer and would read hexadecimal and "inf"; only a plain decimal prefix
    // counts.
    size_t end = 0;
    if (end < text.size() && (text[end] == '-' || text[end] == '+')) ++end;
    bool digits = false;
    while (end < text.size() && ((text[end] >= '0' && text[end] <= '9') || text[end] == '.')) {
        digits = digits || text[end] != '.';
        ++end;
    }
    if (!digits) return 0;
    const std::string prefix(text.substr(0, end));
    // "1.2.3" is scanned whole, but strtod stops at the second point and gives 1.2; an overflow
    // gives infinity, which becomes 0.
    const double value = std::strtod(prefix.c_str(), nullptr);
    return std::isfinite(value) ? value : 0;
}

}  // namespace kq
