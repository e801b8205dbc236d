/*
 * Reads leading numbers from server text and counts or cuts UTF-8 by the bytes that begin a
 * character, holding no state.
 */
#include "features/ipo/core/IpoTextNumbers.h"

#include <charconv>
#include <cmath>

namespace kq {
namespace {

bool isContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

float IpoTextNumbers::leadingFloat(const std::optional<std::string>& text) {
    if (!text || text->empty()) return 0;
    const char* begin = text->data();
    const char* end = begin + text->size();
    // from_chars accepts a minus sign but no plus.
    if (*begin == '+') ++begin;
    float value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value, std::chars_format::fixed);
    // from_chars also accepts "inf" and "nan", hence the isfinite test.
    if (error != std::errc() || stop == begin || !std::isfinite(value)) return 0;
    return value;
}

size_t IpoTextNumbers::characterCount(std::string_view text) {
    size_t count = 0;
    for (const char c : text) {
        if (!isContinuation(c)) ++count;
    }
    return count;
}

std::string IpoTextNumbers::firstCharacters(std::string_view text, size_t count) {
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!isContinuation(text[i])) {
            // Stopping at the next character's first byte keeps the previous one's trailing bytes.
            if (seen == count) return std::string(text.substr(0, i));
            ++seen;
        }
    }
    return std::string(text);
}

}  // namespace kq
