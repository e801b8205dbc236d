#pragma once

#include <cstddef>
#include <string_view>

namespace kq {

// Cheap scans that measure how deep a document nests before a recursive reader (or a recursive dump,
// copy or comparison of what it built) sees it. A reply from a bad server can nest a hundred thousand
// levels in a few hundred kilobytes, which is enough to overflow any thread's stack.
//
// The scans look at structure only and never judge whether the text is well formed: the real parser does
// that afterwards. For well-formed text the depth they see is the depth the parser builds.
class NestingLimit {
public:
    // Plenty for every reply and settings document we read; far below what overflows a worker's stack.
    static constexpr std::size_t kMaxJsonDepth = 512;

    // True when no array or object in the JSON text lies more than `maxDepth` levels deep (a top-level
    // array is level 1). Brackets inside strings do not count.
    static bool jsonWithin(std::string_view text, std::size_t maxDepth = kMaxJsonDepth);
    // True when no element in the XML text lies more than `maxDepth` elements deep (the root is level 1).
    // Declarations, comments, CDATA sections and processing instructions do not count; neither do empty
    // elements' closing slashes or '>' inside quoted attribute values.
    static bool xmlWithin(std::string_view text, std::size_t maxDepth);
};

}  // namespace kq
