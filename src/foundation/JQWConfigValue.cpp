/*
 * Reads single values out of a JSON document, testing the type before each conversion: member()
 * finds a value and the typed readers turn it into a C++ one. A missing member comes back as a
 * JSON null, which the readers map to false, 0 or an empty result, so calls can be nested without
 * checks between them.
 */
#include "foundation/JQWConfigValue.h"
#include "foundation/JsonNumber.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace kq {

const nlohmann::json& JQWConfigValue::member(const nlohmann::json& value, const char* key) {
    // One shared null lets the function return a reference in all cases; a found member is
    // referenced inside `value`, which has to outlive the result.
    static const nlohmann::json kNull;
    if (!value.is_object()) {
        return kNull;
    }
    const auto found = value.find(key);
    return found == value.end() ? kNull : *found;
}

bool JQWConfigValue::flag(const nlohmann::json& value) {
    if (value.is_boolean()) {
        return value.get<bool>();
    }
    if (value.is_number()) {
        return JsonNumber::of<double>(value).value_or(0.0) != 0.0;
    }
    // Numeric text is off as well: "1" gives false here, while integer() reads it as 1.
    return false;
}

int64_t JQWConfigValue::integer(const nlohmann::json& value) {
    if (value.is_number()) {
        return JsonNumber::saturated<int64_t>(value).value_or(0);
    }
    if (value.is_string()) {
        return leadingInteger(value.get_ref<const std::string&>());
    }
    return 0;
}

std::string JQWConfigValue::text(const nlohmann::json& value) {
    return value.is_string() ? value.get<std::string>() : std::string();
}

bool JQWConfigValue::hasText(const nlohmann::json& object, const char* key) {
    return member(object, key).is_string();
}

std::vector<std::string> JQWConfigValue::texts(const nlohmann::json& value) {
    std::vector<std::string> out;
    if (value.is_array()) {
        for (const auto& item : value) {
            if (item.is_string()) {
                out.push_back(item.get<std::string>());
            }
        }
    }
    return out;
}

nlohmann::json JQWConfigValue::object(const nlohmann::json& value) {
    return value.is_object() ? value : nlohmann::json::object();
}

std::map<std::string, std::string> JQWConfigValue::textMap(const nlohmann::json& value) {
    std::map<std::string, std::string> out;
    if (value.is_object()) {
        for (const auto& [key, item] : value.items()) {
            if (item.is_string()) {
                out.emplace(key, item.get<std::string>());
            }
        }
    }
    return out;
}

int64_t JQWConfigValue::leadingInteger(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    int64_t magnitude = 0;
    bool saturated = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const int digit = text[i] - '0';
        // Tests before multiplying, since signed overflow is undefined. With 922337203685477580
        // read so far, a 7 still fits and an 8 saturates.
        if (!saturated && magnitude > (kMax - digit) / 10) {
            saturated = true;
        }
        if (!saturated) {
            magnitude = magnitude * 10 + digit;
        }
    }
    if (saturated) {
        // -9223372036854775808 also comes through here: its magnitude does not fit, and the
        // minimum is its exact value.
        return negative ? std::numeric_limits<int64_t>::min() : kMax;
    }
    return negative ? -magnitude : magnitude;
}

double JQWConfigValue::leadingReal(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || (text.front() >= '\t' && text.front() <= '\r'))) {
        text.remove_prefix(1);
    }
    // from_chars() takes a leading minus but rejects a plus.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    double read = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), read);
    // from_chars() also accepts "inf" and "nan", which the isfinite() test turns into 0; trailing
    // text is ignored, so "1.5x" gives 1.5.
    return result.ec == std::errc() && std::isfinite(read) ? read : 0;
}

}  // namespace kq
