#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

namespace kq {

// A text of a head-page model: absent until a reader fills it, so "never given" and "given empty" stay apart.
using HeadPageText = std::optional<std::string>;

// The reading rules shared by the head-page models. Every reader takes any JSON value under any key: a value
// of an unexpected kind gives the rule's starting value, never an exception.
class HeadPageJson {
public:
    // The member `key` of `value`; null when `value` is no object or lacks it.
    static const nlohmann::json* member(const nlohmann::json& value, std::string_view key);
    static bool isNonEmptyObject(const nlohmann::json& value);
    static bool isNonEmptyArray(const nlohmann::json& value);
    // The array under `key` when it has at least one element.
    static const nlohmann::json* nonEmptyArray(const nlohmann::json& dic, std::string_view key);

    // A string as it stands; missing, null, "" and every other kind give "".
    static std::string text(const nlohmann::json& dic, std::string_view key);
    // A string as it stands; anything else leaves the text absent.
    static HeadPageText strictText(const nlohmann::json& dic, std::string_view key);
    // A string as it stands, a number as its shortest decimal text; anything else leaves the text absent.
    static HeadPageText numberOrText(const nlohmann::json& dic, std::string_view key);
    // A number's integer part, or the leading decimal digits of a text after optional spaces and a sign (0
    // without any); every other kind gives 0. Values beyond the range are clamped.
    static int64_t integer(const nlohmann::json& value);
    static int32_t integer32(const nlohmann::json& value);
    // integer32() of the member `key`, or `missing` when it is absent or null.
    static int32_t integer32(const nlohmann::json& dic, std::string_view key, int32_t missing);
};

}  // namespace kq
