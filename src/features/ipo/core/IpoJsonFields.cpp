/*
 * Reads loosely typed JSON values so that an unexpected kind becomes an absent value instead of an
 * error. find() does the lookup, and the readers built on it check the kind and convert.
 */
#include "features/ipo/core/IpoJsonFields.h"
#include "foundation/JsonNumber.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace kq {

const nlohmann::json* IpoJsonFields::find(const nlohmann::json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    // A key holding null still gives a pointer, to the null value; telling it apart is left to the
    // reader.
    return it == object.end() ? nullptr : &*it;
}

std::optional<std::string> IpoJsonFields::text(const nlohmann::json& object, std::string_view key) {
    const auto* value = find(object, key);
    if (!value) return std::nullopt;
    if (value->is_string()) return value->get<std::string>();
    // Integers are written digit for digit; going through a double could alter those beyond 2^53.
    if (value->is_number_integer()) return value->dump();
    if (value->is_number_float()) return numberText(JsonNumber::of<double>(*value).value_or(0));
    return std::nullopt;
}

std::optional<double> IpoJsonFields::number(const nlohmann::json& object, std::string_view key) {
    const auto* value = find(object, key);
    if (!value) return std::nullopt;
    if (value->is_number()) return JsonNumber::of<double>(*value);
    if (value->is_string()) return parseNumber(value->get_ref<const std::string&>());
    return std::nullopt;
}

std::string IpoJsonFields::numberText(double value) {
    if (!std::isfinite(value)) return {};
    return fmt::format("{}", value);
}

std::optional<double> IpoJsonFields::parseNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    // std::from_chars takes neither leading blanks nor a plus sign, so both are removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "3.5%" is refused although 3.5 could be read from it. The
    // finite test turns away "inf" and "nan", which from_chars accepts.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

}  // namespace kq
