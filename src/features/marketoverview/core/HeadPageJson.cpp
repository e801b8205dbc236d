/*
 * Reads single values out of parsed JSON: member() finds a value or gives null, and the readers
 * that take a key pass what it finds to a rule for text, number-or-text or integer. The 32-bit
 * integer readers go through the 64-bit one and clamp afterwards. Pointers handed out look into
 * the caller's document and last no longer than it does.
 */
#include "features/marketoverview/core/HeadPageJson.h"
#include "foundation/JsonNumber.h"

#include <cctype>
#include <cmath>
#include <limits>

namespace kq {

namespace {

// "  -12.5" gives -12: reading stops at the first character that is no digit, and a text with no
// digit in that place gives 0.
int64_t leadingInteger(const std::string& text) {
    size_t at = 0;
    // isspace() and isdigit() are undefined for most negative arguments, which the bytes of
    // non-ASCII text can be as plain char; hence the casts.
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    int64_t value = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
        const int digit = text[at] - '0';
        // Tested before the multiplication, because signed overflow is undefined. With
        // 922337203685477580 read so far, a 7 still fits and gives exactly the maximum, while an 8
        // does not and returns the limit for the sign.
        if (value > (kMax - digit) / 10) return negative ? std::numeric_limits<int64_t>::min() : kMax;
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

}  // namespace

const nlohmann::json* HeadPageJson::member(const nlohmann::json& value, std::string_view key) {
    if (!value.is_object()) return nullptr;
    const auto it = value.find(key);
    return it == value.end() ? nullptr : &*it;
}

bool HeadPageJson::isNonEmptyObject(const nlohmann::json& value) {
    return value.is_object() && !value.empty();
}

bool HeadPageJson::isNonEmptyArray(const nlohmann::json& value) {
    return value.is_array() && !value.empty();
}

const nlohmann::json* HeadPageJson::nonEmptyArray(const nlohmann::json& dic, std::string_view key) {
    const auto* value = member(dic, key);
    return value && isNonEmptyArray(*value) ? value : nullptr;
}

std::string HeadPageJson::text(const nlohmann::json& dic, std::string_view key) {
    const auto* value = member(dic, key);
    return value ? textOf(*value) : std::string();
}

std::string HeadPageJson::textOf(const nlohmann::json& value) {
    return value.is_string() ? value.get_ref<const std::string&>() : std::string();
}

HeadPageText HeadPageJson::strictText(const nlohmann::json& dic, std::string_view key) {
    const auto* value = member(dic, key);
    // A member given as "" comes back as a present, empty text, which text() does not tell apart
    // from a missing one.
    if (!value || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

HeadPageText HeadPageJson::numberOrText(const nlohmann::json& dic, std::string_view key) {
    const auto* value = member(dic, key);
    return value ? numberOrTextOf(*value) : std::nullopt;
}

HeadPageText HeadPageJson::numberOrTextOf(const nlohmann::json& value) {
    if (value.is_string()) return value.get_ref<const std::string&>();
    // nlohmann writes numbers in their shortest round-trip form: 3, 12.5, -0.25.
    if (value.is_number()) return value.dump();
    return std::nullopt;
}

int64_t HeadPageJson::integer(const nlohmann::json& value) {
    if (value.is_number()) return JsonNumber::saturated<int64_t>(value).value_or(0);
    if (value.is_string()) return leadingInteger(value.get_ref<const std::string&>());
    return 0;
}

int32_t HeadPageJson::integer32(const nlohmann::json& value) {
    const int64_t wide = integer(value);
    // 3000000000 becomes 2147483647, where a bare cast could turn it negative.
    if (wide > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (wide < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(wide);
}

int32_t HeadPageJson::integer32(const nlohmann::json& dic, std::string_view key, int32_t missing) {
    const auto* value = member(dic, key);
    // Only absence and null give `missing`; a text without digits, or an object, still gives 0.
    if (!value || value->is_null()) return missing;
    return integer32(*value);
}

}  // namespace kq
