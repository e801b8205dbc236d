#pragma once

#include <optional>
#include <string>

namespace kq {

// A text value of an IPO request body: absent and empty both travel as the empty text.
inline std::string ipoBodyText(const std::optional<std::string>& value) {
    return value.value_or(std::string());
}

}  // namespace kq
