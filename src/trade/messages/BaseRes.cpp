#include "trade/messages/BaseRes.h"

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
            const size_t contentEnd = end == std::string::npos ? text.size() : end;
            text.replace(tagEnd + 1, contentEnd - tagEnd - 1, kMask);
            at = tagEnd + 1 + kMask.size();
        }
    }
    return text;
}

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
