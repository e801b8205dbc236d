/*
 * Sorts a posted page message by checks that run from name to origin to body, each failure
 * returning at once with its own fate.
 */
#include "http/WebScriptMessage.h"

#include "foundation/JsonValue.h"
#include "http/WebAddress.h"

namespace kq {

WebScriptMessage WebScriptMessage::read(const std::set<std::string>& names,
                                        const std::vector<std::string>& trusted, std::string_view name,
                                        std::string_view pageUrl, std::string_view bodyText) {
    WebScriptMessage message;
    if (!names.contains(std::string(name))) {
        message.fate = Fate::UnknownName;
        return message;
    }
    message.origin = WebAddress::originOf(pageUrl);
    // The origin is stored before this test, so a refused message still carries it.
    if (!WebAddress::isTrusted(message.origin, trusted)) {
        message.fate = Fate::UntrustedOrigin;
        return message;
    }
    // Size is tested first, so a body over 1,048,576 bytes never reaches the parser.
    auto body = bodyText.size() <= kMaxBodyBytes ? JsonValue::parse(bodyText) : std::nullopt;
    if (!body) {
        message.fate = Fate::Unreadable;
        return message;
    }
    message.fate = Fate::Delivered;
    message.body = std::move(*body);
    return message;
}

}  // namespace kq
