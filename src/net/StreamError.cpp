/*
 * Turns a socket's std::error_code into an Error, described either by the socket's own message or
 * by a localized text chosen from the code.
 */
#include "net/StreamError.h"

#include "platform/Bundle.h"

#include "platform/Asio.h"

#include <cerrno>
#include <string>

namespace kq {

Error StreamError::fromSocketError(const std::error_code& code) {
    return Error{code.category().name(), code.value(), code.message()};
}

Error StreamError::fromStreamError(const std::error_code& code) {
    // asio reports socket errors in a category of its own, so compare the system's numbers.
    const bool system = code.category() == asio::error::get_system_category() ||
                        code.category() == std::system_category() ||
                        code.category() == std::generic_category();
    std::string_view text;
    // Numbers are compared only within the system categories: the same value in another category
    // can mean something else, and such a code keeps its own message below.
    if (system && code.value() == ECONNRESET) {
        text = kTextReset;
    } else if (system && code.value() == ETIMEDOUT) {
        text = kTextTimedOut;
    } else if (system && code.value() == ECONNREFUSED) {
        text = kTextRefused;
    } else if (system && code.value() == EHOSTUNREACH) {
        text = kTextUnreachable;
    } else {
        return fromSocketError(code);
    }
    return Error{code.category().name(), code.value(), LocalizedString(text)};
}

Error StreamError::endOfStream(const std::error_code& code) {
    // A plain end has no system number to report, so it gets the fixed domain and code; a reset on
    // Linux would keep 104.
    if (!code || code == asio::error::eof) {
        return Error{std::string(kDomain), kCodeEnded, LocalizedString(kTextEnded)};
    }
    return Error{code.category().name(), code.value(), LocalizedString(kTextEnded)};
}

}  // namespace kq
