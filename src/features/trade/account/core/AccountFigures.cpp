/*
 * Turns money text into numbers along two parallel paths, one in double and one in Decimal. The
 * text parsers skip leading blanks and one plus sign and give zero for unusable input. The rate
 * lookups build on them and turn that zero into one, so a caller can divide by the result without
 * a check of its own.
 */
#include "features/trade/account/core/AccountFigures.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "marketdata/model/records/ReportBase.h"

namespace kq {

double AccountFigures::doubleOf(std::string_view text) {
    size_t start = 0;
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t'))
        ++start;
    // std::from_chars takes a leading minus but rejects a plus, so "+12.5" would otherwise read as
    // 0.
    if (start < text.size() && text[start] == '+') ++start;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data() + start, text.data() + text.size(), value);
    (void)end;
    // from_chars also parses "inf" and "nan", which isfinite stops here. Text after the number is
    // ignored, so "12.5 HKD" gives 12.5.
    if (error != std::errc() || !std::isfinite(value)) return 0;
    return value;
}

double AccountFigures::doubleOf(const std::optional<std::string>& text) {
    return text ? doubleOf(std::string_view(*text)) : 0;
}

std::string AccountFigures::format2(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

double AccountFigures::readBack(std::string_view shown) {
    return ReportBase::g_DelNumberFormatter(shown).value_or(0);
}

float AccountFigures::rateFor(const std::optional<ResQueryFundingcurrency::RateMap>& rates,
                              std::string_view code) {
    if (!rates) return 1;
    const auto found = rates->find(std::string(code));
    if (found == rates->end() || found->second.empty()) return 1;
    const auto rate = static_cast<float>(doubleOf(std::string_view(found->second)));
    // Tested after narrowing to float, so a rate too small for single precision also becomes 1.
    return rate == 0 ? 1 : rate;
}

Decimal AccountFigures::decimalOf(const std::optional<std::string>& text) {
    if (!text) return Decimal();
    std::string_view rest(*text);
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t'))
        rest.remove_prefix(1);
    if (!rest.empty() && rest.front() == '+') rest.remove_prefix(1);
    const Decimal value = Decimal::fromString(rest);
    return value.isNaN() ? Decimal() : value;
}

Decimal AccountFigures::decimalOfPrice(float price) {
    if (!std::isfinite(price)) return Decimal();
    // The shortest text that reads back as the same float.
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, price);
    // On failure the end pointer does not mark a finished number, so the buffer is not read.
    if (error != std::errc()) return Decimal();
    const Decimal value = Decimal::fromString(std::string_view(buffer, static_cast<size_t>(end - buffer)));
    return value.isNaN() ? Decimal() : value;
}

Decimal AccountFigures::decimalRateFor(const std::optional<ResQueryFundingcurrency::RateMap>& rates,
                                       std::string_view code) {
    const Decimal one = Decimal::fromInt64(1);
    if (!rates) return one;
    const auto found = rates->find(std::string(code));
    if (found == rates->end() || found->second.empty()) return one;
    const Decimal rate = decimalOf(found->second);
    return rate.isZero() ? one : rate;
}

}  // namespace kq
