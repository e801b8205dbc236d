#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace kq {

// Absent text travels as empty text: no body member of the account requests is ever null or left out.
inline std::string accountText(const std::optional<std::string>& text) {
    return text.value_or(std::string());
}

// A reply member read as text only when it is one; anything else (null, a number, a list) counts as absent.
inline std::optional<std::string> accountReplyText(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) return std::nullopt;
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

}  // namespace kq
