#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace kq {

// The typed reading of a broker's trade configuration document. The rule is the same at every level: a value
// of the wrong type counts as absent, so a stray null or a text where a flag belongs never switches anything
// on. Numbers may arrive as numeric text.
class JQWConfigValue {
public:
    // The member `key` of an object; null when `value` is no object or lacks it.
    static const nlohmann::json& member(const nlohmann::json& value, const char* key);
    // JSON booleans, and numbers (non-zero is on); anything else is off.
    static bool flag(const nlohmann::json& value);
    // Numbers truncated towards zero and numeric text by its leading integer, clamped to int64; anything else 0.
    static int64_t integer(const nlohmann::json& value);
    // `integer()` clamped to the range of T.
    template <class T>
    static T integerOf(const nlohmann::json& value) {
        const int64_t read = integer(value);
        if (read < static_cast<int64_t>(std::numeric_limits<T>::min())) {
            return std::numeric_limits<T>::min();
        }
        if (read > static_cast<int64_t>(std::numeric_limits<T>::max())) {
            return std::numeric_limits<T>::max();
        }
        return static_cast<T>(read);
    }
    // Text as it is; anything else is absent (empty).
    static std::string text(const nlohmann::json& value);
    // Whether `key` holds text.
    static bool hasText(const nlohmann::json& object, const char* key);
    // The text elements of an array, in order; other elements are left out, a non-array gives none.
    static std::vector<std::string> texts(const nlohmann::json& value);
    // The object itself; anything else gives an empty object.
    static nlohmann::json object(const nlohmann::json& value);
    // The text members of an object.
    static std::map<std::string, std::string> textMap(const nlohmann::json& value);

    // The C reading of an integer: leading blanks, an optional sign, then decimal digits; 0 without digits.
    // Clamped to int64.
    static int64_t leadingInteger(std::string_view text);
    // The same for a real, whatever the process's locale; 0 without a number (or for one out of range).
    static double leadingReal(std::string_view text);
};

}  // namespace kq
