/*
 * Turns a view count into its short text and its ramp colour, the latter by finding the count's
 * step and parsing that step's hex text.
 */
#include "features/recommend/core/HaveLookAmount.h"

#include "platform/Bundle.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>

namespace kq {

std::string HaveLookAmount::getStrAmountOfHavelooked(int64_t count) {
    if (count < 0) return "--";
    if (count < 10000) return std::to_string(count);
    char text[64];
    // A count of 12345 becomes "1.2" before the unit is added.
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(count) / 10000.0);
    return text + LocalizedString(kTenThousand);
}

HaveLookAmount::Rgb HaveLookAmount::mapColorWithValue(int64_t count) {
    for (size_t i = 0; i < kThresholds.size(); ++i) {
        int64_t threshold = 0;
        std::from_chars(kThresholds[i].data(), kThresholds[i].data() + kThresholds[i].size(), threshold);
        // The first threshold above the count wins. For 150 that is 200 at index 2, giving
        // "0xf0dc00", or 240, 220, 0; a count of exactly 100 lands there too.
        if (threshold > count) return hexStringToColor(kColors[i]);
    }
    return kBeyondRamp;
}

HaveLookAmount::Rgb HaveLookAmount::hexStringToColor(std::string_view text) {
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    std::string upper(text);
    // With everything in upper case, one prefix test and one letter range are enough below.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    std::string_view digits = upper;
    if (digits.starts_with("0X")) {
        digits.remove_prefix(2);
    } else if (digits.starts_with("#")) {
        digits.remove_prefix(1);
    }
    // The check also keeps the reads at positions 0 to 5 within the text.
    if (digits.size() != 6) return {};
    const auto pair = [&digits](size_t at) {
        const auto nibble = [](char c) {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'A' && c <= 'F') return c - 'A' + 10;
            return 0;  // the ramp never writes another character
        };
        // "F2" gives 15 * 16 + 2 = 242.
        return static_cast<uint8_t>(nibble(digits[at]) * 16 + nibble(digits[at + 1]));
    };
    return {pair(0), pair(2), pair(4)};
}

}  // namespace kq
