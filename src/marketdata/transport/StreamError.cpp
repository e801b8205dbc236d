/*
 * Turns asio and system error codes into Error values with localized text, separately for failures
 * and for a stream that ended.
 */
#include "marketdata/transport/StreamError.h"

#include "platform/Bundle.h"

#include <asio.hpp>

#include <cerrno>
#include <string>

namespace kq {

Error StreamError::fromStreamError(const std::error_code& code) {
    // asio reports socket errors in a category of its own, so compare the system's numbers.
    const bool system = code.category() == asio::error::get_system_category() ||
                        code.category() == std::system_category() ||
                        code.category() == std::generic_category();
    std::string description;
    if (system && code.value() == ECONNRESET) {
        description = LocalizedString(kTextReset);
    } else if (system && code.value() == ETIMEDOUT) {
        description = LocalizedString(kTextTimedOut);
    } else if (system && code.value() == ECONNREFUSED) {
        description = LocalizedString(kTextRefused);
    } else if (system && code.value() == EHOSTUNREACH) {
        description = LocalizedString(kTextUnreachable);
    } else {
        // A resolver's host-not-found, for example, has a category outside those three, so it
        // lands here whatever its number.
        description = code.message();
    }
    // Domain and number come from the code unchanged, whichever text was chosen.
    return Error{code.category().name(), code.value(), std::move(description)};
}

Error StreamError::endOfStream(const std::error_code& code) {
    // An empty code and eof both become kDomain with kCodeEnded; other codes keep their category
    // and number under the same text.
    if (!code || code == asio::error::eof) {
        return Error{std::string(kDomain), kCodeEnded, LocalizedString(kTextEnded)};
    }
    return Error{code.category().name(), code.value(), LocalizedString(kTextEnded)};
}

}  // namespace kq
