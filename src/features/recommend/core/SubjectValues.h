#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace kq {

// How the subject records read the values of the API's dictionaries, which may send numbers as text and text
// as numbers. Nothing here throws, whatever the value's kind.
struct SubjectValues {
    // The member `key` of `dic`, or null when `dic` is not an object or has no such member.
    static const nlohmann::json& member(const nlohmann::json& dic, const char* key);
    // Text as it stands, a number as its decimal text; null, absent, flags, objects and arrays give nothing.
    static std::optional<std::string> text(const nlohmann::json& value);
    // As text(), but null gives the empty text.
    static std::optional<std::string> textOrEmptyForNull(const nlohmann::json& value);
    // A number, or text that begins with one (leading white space skipped), as a 32-bit float; else 0.
    static float floatValue(const nlohmann::json& value);
    // floatValue() truncated toward zero, clamped to 32 bits (NaN gives 0).
    static int32_t truncatedFloat(const nlohmann::json& value);
    // A number or text beginning with an integer, as 64 bits (a fraction truncated, out of range clamped).
    static int64_t integerValue(const nlohmann::json& value);
    // The elements of `value` when it is an array, else none: what a list key that is not an array gives.
    static const nlohmann::json& arrayOrEmpty(const nlohmann::json& value);
};

}  // namespace kq
