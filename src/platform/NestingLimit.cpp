#include "platform/NestingLimit.h"

namespace kq {
namespace {

constexpr std::size_t kEnd = std::string_view::npos;

// Just past the first `terminator` at or after `from`; the end of the text when there is none.
std::size_t skipPast(std::string_view text, std::size_t from, std::string_view terminator) {
    const std::size_t at = text.find(terminator, from);
    return at == kEnd ? text.size() : at + terminator.size();
}

// Just past the '>' that ends a tag whose name starts at `from`, skipping quoted attribute values.
// `empty` tells whether the tag closed with "/>".
std::size_t skipTag(std::string_view text, std::size_t from, bool& empty) {
    char quote = 0;
    for (std::size_t i = from; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            if (c == quote) {
                quote = 0;
            }
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            empty = i > from && text[i - 1] == '/';
            return i + 1;
        }
    }
    empty = false;
    return text.size();
}

// Just past a "<!DOCTYPE …>" style declaration, whose internal subset in brackets may hold '>' itself.
std::size_t skipDeclaration(std::string_view text, std::size_t from) {
    std::size_t brackets = 0;
    char quote = 0;
    for (std::size_t i = from; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            if (c == quote) {
                quote = 0;
            }
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '[') {
            ++brackets;
        } else if (c == ']' && brackets > 0) {
            --brackets;
        } else if (c == '>' && brackets == 0) {
            return i + 1;
        }
    }
    return text.size();
}

}  // namespace

bool NestingLimit::jsonWithin(std::string_view text, std::size_t maxDepth) {
    std::size_t depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
        case '"': inString = true; break;
        case '[':
        case '{':
            if (++depth > maxDepth) {
                return false;
            }
            break;
        case ']':
        case '}':
            // A stray closer makes the text malformed; the parser refuses it, so the count only keeps going.
            if (depth > 0) {
                --depth;
            }
            break;
        default: break;
        }
    }
    return true;
}

bool NestingLimit::xmlWithin(std::string_view text, std::size_t maxDepth) {
    std::size_t depth = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('<', at);
        if (open == kEnd) {
            break;
        }
        const std::string_view rest = text.substr(open);
        if (rest.starts_with("<!--")) {
            at = skipPast(text, open + 4, "-->");
        } else if (rest.starts_with("<![CDATA[")) {
            at = skipPast(text, open + 9, "]]>");
        } else if (rest.starts_with("<?")) {
            at = skipPast(text, open + 2, "?>");
        } else if (rest.starts_with("<!")) {
            at = skipDeclaration(text, open + 2);
        } else if (rest.starts_with("</")) {
            bool empty = false;
            at = skipTag(text, open + 2, empty);
            if (depth > 0) {
                --depth;
            }
        } else {
            bool empty = false;
            at = skipTag(text, open + 1, empty);
            if (!empty && ++depth > maxDepth) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace kq
