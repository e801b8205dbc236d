#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

// Reads a web address ("scheme://authority/path?query#fragment") as far as where it goes is concerned, with
// no decoding of any kind: the trust of a page and the policy of a navigation are decided on what the text
// says, never on what a lenient reader would make of it. Qt-free.
class WebAddress {
public:
    struct Parts {
        std::string scheme;           // lower case
        bool hasCredentials = false;  // "user[:password]@" before the host
        std::string host;             // as written
        std::optional<int> port;      // none when the address names none
        std::string path;             // up to the query or fragment, as written
    };

    // The parts of an address of the form scheme "://" authority; nothing for any other text, for a scheme of
    // anything but letters, digits, '+', '-' and '.', for a control character or space anywhere, and for a
    // port that is not 1 to 5 decimal digits below 65536.
    static std::optional<Parts> split(std::string_view url);

    // "scheme://host[:port]" of an http or https address, lower case, without the scheme's default port.
    // Empty for every address whose host could pass for another one's: credentials before it, a backslash or
    // percent sign in it, any character but ASCII letters, digits, '-' and '.' (an internationalised name
    // is trusted only in its ASCII form), an empty label, a trailing dot.
    static std::string originOf(std::string_view url);

    // Whether the address's origin is one of `trusted` (each an address or an origin, read the same way).
    static bool isTrusted(std::string_view url, const std::vector<std::string>& trusted);
};

}  // namespace kq
