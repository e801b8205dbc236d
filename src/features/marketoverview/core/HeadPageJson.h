#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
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

    // The rules above for a value already found.
    static std::string textOf(const nlohmann::json& value);
    static HeadPageText numberOrTextOf(const nlohmann::json& value);

    // Whether `keys` ascend in the order an object keeps its members.
    template <size_t N>
    static constexpr bool ascending(const std::array<std::string_view, N>& keys) {
        for (size_t i = 1; i < N; ++i) {
            if (!(keys[i - 1] < keys[i])) return false;
        }
        return true;
    }

    // Calls visit(i, value) for each member of `dic` named keys[i], in one walk: an object keeps its members
    // sorted by key, so with `keys` ascending (check with ascending()) every step compares a single pair,
    // where a lookup per key would search the whole object each time. Nothing is visited for a non-object.
    template <size_t N, class Visit>
    static void forEachMember(const nlohmann::json& dic, const std::array<std::string_view, N>& keys,
                              Visit&& visit) {
        using Order = nlohmann::json::object_t::key_compare;
        static_assert(std::is_same_v<Order, std::less<>> || std::is_same_v<Order, std::less<std::string>>,
                      "the walk needs an object's members sorted by key");
        if (!dic.is_object()) return;
        const auto& members = dic.get_ref<const nlohmann::json::object_t&>();
        auto member = members.begin();
        size_t at = 0;
        while (member != members.end() && at < N) {
            const int order = std::string_view(member->first).compare(keys[at]);
            if (order < 0) {
                ++member;
            } else if (order > 0) {
                ++at;
            } else {
                visit(at, member->second);
                ++member;
                ++at;
            }
        }
    }
};

}  // namespace kq
