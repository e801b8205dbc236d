#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Error.h"

namespace kq {

// Regular expressions in ICU syntax (the syntax of the validation patterns: "^[0-9]*$", "^[5689]\\d{7}$",
// "^[一-龥]+$") over UTF-8 text. Character classes and counts work on code points, so "." and "[一-龥]" take
// one Chinese character, never a byte of one.
//
// Compiled patterns are cached, so passing the same literal pattern again is cheap. A pattern that does not
// compile matches nothing and replaces nothing; the first use logs a warning. Nothing here throws, and every
// operation may run on any thread.
class Regex {
public:
    enum Option : uint32_t {
        kNoOptions = 0,
        kCaseInsensitive = 1u << 0,
        kMultiline = 1u << 1,  // ^ and $ also match at line ends
        kDotAll = 1u << 2,     // . also matches line ends
    };

    // One match; offsets are byte offsets into the searched text.
    struct Match {
        std::size_t begin = 0;
        std::size_t end = 0;
        // groups[0] is the whole match, groups[i] capture group i; nothing for a group that took no part.
        std::vector<std::optional<std::string>> groups;

        const std::string& text() const { return *groups.front(); }
    };

    // The pattern covers the whole text, as the input validations want; "^" and "$" are not needed.
    static bool matches(std::string_view pattern, std::string_view text, uint32_t options = kNoOptions);
    // matches() with the captures.
    static std::optional<Match> wholeMatch(std::string_view pattern, std::string_view text,
                                           uint32_t options = kNoOptions);
    // The pattern matches somewhere in the text.
    static bool contains(std::string_view pattern, std::string_view text, uint32_t options = kNoOptions);
    // The first match anywhere in the text.
    static std::optional<Match> search(std::string_view pattern, std::string_view text,
                                       uint32_t options = kNoOptions);
    // Every match, left to right, not overlapping.
    static std::vector<Match> findAll(std::string_view pattern, std::string_view text,
                                      uint32_t options = kNoOptions);
    // Every match replaced; in `replacement` "$1" stands for group 1 and "\$" for a dollar sign. An invalid
    // pattern or replacement gives the text unchanged (and a warning).
    static std::string replaceAll(std::string_view pattern, std::string_view text,
                                  std::string_view replacement, uint32_t options = kNoOptions);

    // Whether the pattern compiles; `error` gets ICU's reason and the offset when it does not.
    static bool isValid(std::string_view pattern, Error* error = nullptr, uint32_t options = kNoOptions);
};

}  // namespace kq
