/*
 * Copies an address pair by pair, leaving out the "session" ones.
 */
#include "http/SessionFreeAddress.h"

namespace kq {

std::string withoutSession(std::string_view url) {
    const size_t query = url.find('?');
    if (query == std::string_view::npos) return std::string(url);
    std::string out(url.substr(0, query));
    std::string_view rest = url.substr(query + 1);
    // Stays a question mark until a pair is kept: "/p?session=1&a=2" becomes "/p?a=2", and
    // "/p?session=1" becomes "/p".
    char separator = '?';
    while (!rest.empty()) {
        const size_t end = rest.find('&');
        const std::string_view pair = rest.substr(0, end);
        // The equals sign is part of the match, so "sessionid=5" is kept.
        if (!pair.starts_with("session=") && pair != "session") {
            out += separator;
            out += pair;
            separator = '&';
        }
        if (end == std::string_view::npos) break;
        rest = rest.substr(end + 1);
    }
    return out;
}

}  // namespace kq
