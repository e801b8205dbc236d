/*
 * Turns doubles into text and text into doubles, without state and, through to_chars and
 * from_chars, without regard to the locale. One pair of methods handles plain numbers, the other
 * numbers with thousands commas. The two parsers differ in strictness: leadingValue() takes the
 * number at the front and answers 0 when there is none, while parseGrouped() wants the whole text
 * to be a number and otherwise answers nothing. grouped() falls back on fixed() when its decimal
 * route gives no number.
 */
#include "marketdata/model/records/FloatText.h"

#include "platform/Decimal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace kq {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// "1234567" → "1,234,567"; the digits alone, no sign.
std::string groupThousands(std::string_view digits) {
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever a multiple of three digits remains: for seven digits before
        // indexes 1 and 4. The test on i keeps "123" from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            out.push_back(',');
        }
        out.push_back(digits[i]);
    }
    return out;
}

}  // namespace

std::string FloatText::fixed(double value, int decimals, int width) {
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    const bool leftJustify = width < 0;
    // Widened to 64 bits before the sign is turned, because negating the smallest int would
    // overflow. A negative width only means left-justified, so -8 pads to 8 on the right.
    const size_t minWidth = static_cast<size_t>(std::min(width < 0 ? -static_cast<int64_t>(width) : width,
                                                         static_cast<int64_t>(kMaxWidth)));
    std::string text;
    if (std::isnan(value)) {
        // A NaN compares false with everything, so its sign has to come from the sign bit.
        text = std::signbit(value) ? "-nan" : "nan";
    } else {
        // The largest double has 309 integer digits.
        std::array<char, 320 + kMaxDecimals> buffer{};
        char* const end = buffer.data() + buffer.size();
        const auto result = std::to_chars(buffer.data(), end, value, std::chars_format::fixed, decimals);
        // On failure the range is empty and so is the text, which is then still padded to the
        // width.
        text.assign(buffer.data(), result.ec == std::errc{} ? result.ptr : buffer.data());
    }
    if (text.size() < minWidth) {
        const std::string padding(minWidth - text.size(), ' ');
        text = leftJustify ? text + padding : padding + text;
    }
    return text;
}

double FloatText::leadingValue(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    bool negative = false;
    // The sign is taken off by hand because from_chars accepts no plus. Only one is removed, so
    // "--5" gives 0.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Only digits or a full stop may start the number: "inf" and "nan" are no numbers here.
    if (text.empty() || !(isDigit(text.front()) || text.front() == '.')) {
        return 0;
    }
    double value = 0;
    const char* const end = text.data() + text.size();
    // Parsing stops at the first character that does not fit: "12.5abc" gives 12.5, "1e3" gives
    // 1000 and "1,234" gives 1.
    const auto result = std::from_chars(text.data(), end, value, std::chars_format::general);
    // Reached by a full stop with no digit after it.
    if (result.ec == std::errc::invalid_argument) {
        return 0;
    }
    if (result.ec == std::errc::result_out_of_range) {
        // Too small reads as zero, too large as infinity, as the C library reads them.
        const std::string_view read(text.data(), static_cast<size_t>(result.ptr - text.data()));
        const size_t exponent = read.find_first_of("eE");
        const bool tiny =
            exponent != std::string_view::npos && exponent + 1 < read.size() && read[exponent + 1] == '-';
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    }
    return negative ? -value : value;
}

std::string FloatText::grouped(double value, int fractionDigits, int minimumIntegerDigits) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-∞" : "∞";
    }
    fractionDigits = std::clamp(fractionDigits, 0, kMaxDecimals);
    // Rounded on the shortest decimal text, so 2.675 gives 2.68 as the platform formatter writes it, not the
    // 2.67 of its binary value.
    std::string plain = Decimal::fromDouble(value).toFixed(fractionDigits, Decimal::RoundingMode::Bankers);
    if (plain == "NaN") {
        plain = fixed(value, fractionDigits);
    }
    std::string sign;
    // The sign is set aside so that only digits reach the grouping: -1234.5 with two decimals
    // becomes "-", "1,234" and ".50".
    if (!plain.empty() && plain.front() == '-') {
        sign = "-";
        plain.erase(0, 1);
    }
    const size_t point = plain.find('.');
    std::string integer = plain.substr(0, point);
    const std::string fraction = point == std::string::npos ? std::string() : plain.substr(point);
    // With a minimum of 0, 0.5 at two decimals prints as ".50". Without a fraction the zero stays,
    // or the text would be empty.
    if (minimumIntegerDigits <= 0 && integer == "0" && !fraction.empty()) {
        integer.clear();
    }
    return sign + groupThousands(integer) + fraction;
}

std::optional<double> FloatText::parseGrouped(std::string_view text) {
    text = trimmed(text);
    std::string plain;
    size_t at = 0;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
        if (text[at] == '-') {
            plain.push_back('-');
        }
        ++at;
    }
    size_t digits = 0;
    bool lastWasDigit = false;
    for (; at < text.size() && (isDigit(text[at]) || text[at] == ','); ++at) {
        if (text[at] == ',') {
            // A comma needs a digit right before it, so ",123" and "1,,2" are refused. Group sizes
            // are not checked: "12,34" reads as 1234.
            if (!lastWasDigit) {
                return std::nullopt;
            }
            lastWasDigit = false;
            continue;
        }
        plain.push_back(text[at]);
        lastWasDigit = true;
        ++digits;
    }
    // The integer part may not end in a comma, which refuses "1," and "1,.5".
    if (digits > 0 && !lastWasDigit) {
        return std::nullopt;
    }
    if (at < text.size() && text[at] == '.') {
        plain.push_back('.');
        for (++at; at < text.size() && isDigit(text[at]); ++at) {
            plain.push_back(text[at]);
            ++digits;
        }
    }
    // Refuses trailing text as well as a lone sign or full stop; ".5" and "5." both pass. From
    // here on plain holds at least one digit, so front() is valid.
    if (at != text.size() || digits == 0) {
        return std::nullopt;
    }
    const std::string_view number = plain.front() == '-' ? std::string_view(plain).substr(1) : plain;
    double value = 0;
    const auto result =
        std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::fixed);
    if (result.ec == std::errc::result_out_of_range) {
        // A fixed-point text is out of range only when huge, or when tiny with a zero integer part.
        const std::string_view integer = number.substr(0, number.find('.'));
        // from_chars leaves the value untouched when out of range, so the integer digits decide:
        // any digit but 0 there means infinity, otherwise the number was too small and reads as 0.
        const bool huge = integer.find_first_not_of('0') != std::string_view::npos;
        value = huge ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (result.ec != std::errc{} || result.ptr != number.data() + number.size()) {
        return std::nullopt;
    }
    return plain.front() == '-' ? -value : value;
}

}  // namespace kq
