/*
 * Turns text into a 64-bit integer or a double through std::from_chars, which ignores the locale.
 * The typed entry points share one template; JsonNumber::fromText calls them and then narrows the
 * result to the type its caller wants.
 */
#include "foundation/JsonNumber.h"

#include <charconv>
#include <system_error>

namespace kq {

namespace {

// Where a leading number starts: past blanks and a plus sign, which from_chars does not take.
std::string_view leadingPart(std::string_view text) {
    size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r'))) {
        ++at;
    }
    if (at < text.size() && text[at] == '+') {
        ++at;
    }
    return text.substr(at);
}

template <class T>
std::optional<T> numberOfText(std::string_view text, bool leading) {
    const std::string_view part = leading ? leadingPart(text) : text;
    T number{};
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), number);
    // A number outside T is an error as well, so it gives nothing instead of a bound. For "12abc"
    // parsing stops at the "a": a leading read gives 12, a whole read gives nothing because text
    // is left over.
    if (error != std::errc() || (!leading && end != part.data() + part.size())) {
        return std::nullopt;
    }
    return number;
}

}  // namespace

std::optional<int64_t> JsonNumber::int64OfText(std::string_view text, bool leading) {
    return numberOfText<int64_t>(text, leading);
}

// For an unsigned type from_chars takes no minus sign, so "-1" gives nothing rather than wrapping
// to a huge number.
std::optional<uint64_t> JsonNumber::uint64OfText(std::string_view text, bool leading) {
    return numberOfText<uint64_t>(text, leading);
}

std::optional<double> JsonNumber::doubleOfText(std::string_view text, bool leading) {
    return numberOfText<double>(text, leading);
}

}  // namespace kq
