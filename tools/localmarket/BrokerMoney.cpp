/*
 * Converts decimal text and floating-point prices to integer units and back to text, using integer
 * arithmetic alone for the text.
 */
#include "localmarket/BrokerMoney.h"

#include <cmath>
#include <cstdlib>

namespace kq::localmarket {

std::optional<int64_t> BrokerMoney::parse(std::string_view text) {
    const auto dot = text.find('.');
    const std::string_view whole = text.substr(0, dot);
    const std::string_view fraction = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
    // Twelve whole digits and four decimals keep the result below 10^16, so the loops cannot
    // overflow int64_t.
    if (whole.empty() || whole.size() > 12 || fraction.size() > 4) return std::nullopt;
    if (dot != std::string_view::npos && fraction.empty()) return std::nullopt;
    int64_t units = 0;
    for (const char c : whole) {
        if (c < '0' || c > '9') return std::nullopt;
        units = units * 10 + (c - '0');
    }
    int64_t scale = kScale;
    for (const char c : fraction) {
        if (c < '0' || c > '9') return std::nullopt;
        scale /= 10;
        units = units * 10 + (c - '0');
    }
    // The scale left over makes up for the decimals not written: "12.5" gives 125 with scale 1000,
    // so 125000.
    return units * scale;
}

std::string BrokerMoney::format(int64_t units, int minDecimals) {
    const bool negative = units < 0;
    // Adding one before negating keeps the smallest int64_t from overflowing.
    const uint64_t magnitude = negative ? static_cast<uint64_t>(-(units + 1)) + 1 : static_cast<uint64_t>(units);
    std::string fraction = std::to_string(magnitude % kScale);
    // Without the padding, 5 units would read 0.5 instead of 0.0005.
    fraction.insert(0, 4 - fraction.size(), '0');
    while (static_cast<int>(fraction.size()) > minDecimals && fraction.back() == '0') fraction.pop_back();
    std::string text = (negative ? "-" : "") + std::to_string(magnitude / kScale);
    if (!fraction.empty()) text += "." + fraction;
    return text;
}

int64_t BrokerMoney::fromPrice(double price) {
    return static_cast<int64_t>(std::llround(price * kScale));
}

}  // namespace kq::localmarket
