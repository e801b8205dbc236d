/*
 * Reads the envelope fields of a reply from its root element, and prepares trade text for the log.
 * readEnvelope accepts a root only under the name that replyRoot gives, and turns the result text
 * into a number through resultValue and numberStart. On the log side, excerptForLog cuts the text
 * and then masks it with maskedForLog, while rootNameForLog picks out just the root's name.
 */
#include "trade/messages/BaseRes.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace kq {

size_t BaseRes::numberStart(std::string_view text, bool* negative) {
    size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) {
        ++at;
    }
    *negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        *negative = text[at] == '-';
        ++at;
    }
    return at;
}

// Takes the leading digits and ignores what follows: `12abc` gives 12, and text without digits
// gives 0. Values out of range stop at the int32 bounds: 99999999999 is held at 2147483648 while
// reading and returned as 2147483647, or as -2147483648 with a minus sign.
int32_t BaseRes::resultValue(std::string_view text) {
    bool negative = false;
    size_t at = numberStart(text, &negative);
    int64_t value = 0;
    constexpr int64_t limit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
        value = std::min(value * 10 + (text[at] - '0'), limit);
    }
    if (negative) {
        return static_cast<int32_t>(-value);
    }
    return static_cast<int32_t>(std::min(value, limit - 1));
}

std::string BaseRes::maskedForLog(std::string text) {
    static constexpr std::string_view kMask = "******";
    for (const std::string_view name : {"session", "token", "ssm_session"}) {
        const std::string open = "<" + std::string(name);
        const std::string close = "</" + std::string(name) + ">";
        size_t at = 0;
        while ((at = text.find(open, at)) != std::string::npos) {
            const size_t after = at + open.size();
            // "<session>" or "<session attr…>", never "<session_id>".
            if (after >= text.size() || (text[after] != '>' && text[after] != ' ' && text[after] != '/')) {
                at = after;
                continue;
            }
            const size_t tagEnd = text.find('>', after);
            if (tagEnd == std::string::npos) {
                break;
            }
            if (text[tagEnd - 1] == '/') {
                at = tagEnd;
                continue;
            }
            const size_t end = text.find(close, tagEnd);
            // Without a closing tag everything to the end is masked, which covers an excerpt that
            // was cut in the middle of a token.
            const size_t contentEnd = end == std::string::npos ? text.size() : end;
            text.replace(tagEnd + 1, contentEnd - tagEnd - 1, kMask);
            at = tagEnd + 1 + kMask.size();
        }
    }
    return text;
}

std::string BaseRes::excerptForLog(std::string_view text) {
    size_t length = std::min(text.size(), kLogExcerpt);
    // Never half a UTF-8 character: back off over continuation bytes to the start of the one cut.
    if (length < text.size()) {
        // `text[length]` is the first byte dropped. If it continues a character, the cut moves
        // back to that character's first byte, so a three-byte character cut after two bytes is
        // left out whole.
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
            --length;
        }
    }
    std::string excerpt = maskedForLog(std::string(text.substr(0, length)));
    for (char& c : excerpt) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            c = ' ';
        }
    }
    return excerpt;
}

std::string BaseRes::rootNameForLog(std::string_view text) {
    // The root comes after the declaration, comments and a DOCTYPE, near the start of any trade document.
    constexpr size_t kScanned = 1024;
    constexpr size_t kLongestName = 64;
    const std::string_view head = text.substr(0, kScanned);
    const auto isNameChar = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' || c == ':';
    };
    // A bracket followed by `?`, `!` or `/` is passed over; the first one followed by a letter or
    // an underscore gives the name.
    for (size_t at = head.find('<'); at != std::string_view::npos; at = head.find('<', at + 1)) {
        const size_t start = at + 1;
        if (start >= head.size()) {
            break;
        }
        const char first = head[start];
        if (!std::isalpha(static_cast<unsigned char>(first)) && first != '_') {
            continue;
        }
        size_t end = start;
        while (end < head.size() && end - start < kLongestName && isNameChar(head[end])) {
            ++end;
        }
        return std::string(head.substr(start, end - start));
    }
    return "-";
}

// A foreign root returns false before any field is touched. Otherwise a missing result counts as
// 0, and m_strresult keeps its earlier value unless keepsCodes is set.
bool BaseRes::readEnvelope(const TradeXmlElement& root, bool keepsCodes) {
    if (root.name() != replyRoot()) {
        return false;
    }
    m_msgnum = root.attribute("msgnum");
    const auto result = root.childText("result");
    m_result = result ? resultValue(*result) : 0;
    if (keepsCodes) {
        m_strresult = result;
    }
    m_err_msg = root.childText("err_msg");
    return true;
}

}  // namespace kq
