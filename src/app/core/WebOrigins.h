#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kq {

// The origins ("scheme://host[:port]", lower case) of the operator's own servers, whose pages may talk to
// the terminal through script messages; a page of any other origin may not. Qt-free.
class WebOrigins {
public:
    // The origin of an address as WebAddress::originOf reads it; empty for any but a plain http or https one.
    static std::string originOf(std::string_view url);
    // The origins of the HTTP API's server families for the environment of the moment.
    static std::vector<std::string> operatorOrigins();
    static bool isTrusted(std::string_view origin, const std::vector<std::string>& trusted);
};

}  // namespace kq
