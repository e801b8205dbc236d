/*
 * Turns JSON values of uncertain kind into texts, numbers and arrays with a fixed fallback for
 * each. Lookups return references, to the caller's JSON or to shared static constants, so nothing
 * is copied until a value is converted. Number conversions settle NaN and range before any
 * narrowing cast.
 */
#include "features/recommend/core/SubjectValues.h"
#include "foundation/JsonNumber.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace kq {

namespace {

// Static because member() hands out a reference to it, which has to outlive the call.
const nlohmann::json& nullValue() {
    static const nlohmann::json value;
    return value;
}

const nlohmann::json& emptyArray() {
    static const nlohmann::json value = nlohmann::json::array();
    return value;
}

// strtod on a copy: the text need not end where the number does.
double leadingNumber(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    // strtod leaves `end` at `begin` when it finds no number: "12.5%" gives 12.5, "--" gives 0.
    return end == begin ? 0 : value;
}

double numberOf(const nlohmann::json& value) {
    if (value.is_number()) return JsonNumber::of<double>(value).value_or(0);
    if (value.is_string()) return leadingNumber(value.get_ref<const std::string&>());
    return 0;
}

template <typename Int>
Int clampTruncated(double value) {
    // NaN would pass both range checks below, and casting it to an integer is undefined.
    if (std::isnan(value)) return 0;
    const double truncated = std::trunc(value);
    if (truncated <= static_cast<double>(std::numeric_limits<Int>::min())) {
        return std::numeric_limits<Int>::min();
    }
    // Needs >= because the 64-bit maximum, 2^63 - 1, rounds up to 2^63 as a double, which no
    // longer fits the cast.
    if (truncated >= static_cast<double>(std::numeric_limits<Int>::max())) {
        return std::numeric_limits<Int>::max();
    }
    return static_cast<Int>(truncated);
}

}  // namespace

const nlohmann::json& SubjectValues::member(const nlohmann::json& dic, const char* key) {
    if (!dic.is_object()) return nullValue();
    const auto found = dic.find(key);
    return found == dic.end() ? nullValue() : *found;
}

std::optional<std::string> SubjectValues::text(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number()) return value.dump();
    return std::nullopt;
}

std::optional<std::string> SubjectValues::textOrEmptyForNull(const nlohmann::json& value) {
    if (value.is_null()) return std::string();
    return text(value);
}

float SubjectValues::floatValue(const nlohmann::json& value) {
    const double number = numberOf(value);
    if (std::isnan(number)) return 0;
    // A double beyond the float range becomes infinity explicitly, which truncatedFloat() then
    // clamps: 1e39 ends as 2147483647.
    if (number > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
    if (number < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(number);
}

int32_t SubjectValues::truncatedFloat(const nlohmann::json& value) {
    // The detour through float costs precision above 2^24: 16777217 gives 16777216.
    return clampTruncated<int32_t>(floatValue(value));
}

int64_t SubjectValues::integerValue(const nlohmann::json& value) {
    // Integers skip the double path, which cannot hold every value above 2^53, such as
    // 9007199254740993.
    if (value.is_number_integer()) return JsonNumber::saturated<int64_t>(value).value_or(0);
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        const char* begin = text.c_str();
        char* end = nullptr;
        // Reads base-10 digits up to the first other character, so "12.7" gives 12 and "1e3" gives
        // 1; strtoll itself clamps on overflow.
        const long long number = std::strtoll(begin, &end, 10);
        return end == begin ? 0 : static_cast<int64_t>(number);
    }
    return clampTruncated<int64_t>(numberOf(value));
}

const nlohmann::json& SubjectValues::arrayOrEmpty(const nlohmann::json& value) {
    return value.is_array() ? value : emptyArray();
}

}  // namespace kq
