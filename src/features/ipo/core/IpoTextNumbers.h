#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

// How the IPO tables read the numbers and dates the server sends as text.
struct IpoTextNumbers {
    // The number a text begins with, as a single-precision value; 0 for a missing text or one that does not
    // begin with a number.
    static float leadingFloat(const std::optional<std::string>& text);
    // UTF-8 characters, not bytes: a cut never splits one.
    static size_t characterCount(std::string_view text);
    static std::string firstCharacters(std::string_view text, size_t count);
};

}  // namespace kq
