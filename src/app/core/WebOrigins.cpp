#include "app/core/WebOrigins.h"

#include "http/ResponseServersDomain.h"

#include <algorithm>
#include <cctype>

namespace kq {

namespace {

std::string originLower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// The default port of a scheme is the same origin as no port.
std::string withoutDefaultPort(std::string origin) {
    for (const std::string_view suffix : {std::string_view("https://"), std::string_view("http://")}) {
        if (origin.starts_with(suffix)) {
            const std::string_view port = suffix == "https://" ? ":443" : ":80";
            // Cut, not resized: resize's growing branch cannot be reached after ends_with, but GCC 12 cannot
            // tell and warns of a memset of a wrapped-around length (-Wstringop-overflow) there.
            if (origin.ends_with(port)) {
                origin.erase(origin.size() - port.size());
            }
        }
    }
    return origin;
}

}  // namespace

std::string WebOrigins::originOf(std::string_view url) {
    const size_t scheme = url.find("://");
    if (scheme == std::string_view::npos || scheme == 0) {
        return {};
    }
    const size_t end = url.find_first_of("/?#", scheme + 3);
    const std::string_view authority =
        url.substr(scheme + 3, end == std::string_view::npos ? url.npos : end - scheme - 3);
    // A user part ("trusted.example@elsewhere") would make the address name another host than it seems to.
    if (authority.empty() || authority.find('@') != std::string_view::npos ||
        authority.find_first_of(" \\") != std::string_view::npos) {
        return {};
    }
    // Scheme, "://" and authority stand together at the start of the address: one lower-case copy of them.
    return withoutDefaultPort(originLower(url.substr(0, scheme + 3 + authority.size())));
}

std::vector<std::string> WebOrigins::operatorOrigins() {
    std::vector<std::string> origins;
    for (const std::string& base :
         {ResponseServersDomain::getMainServers(), ResponseServersDomain::getH5Servers(),
          ResponseServersDomain::getNewsServers(), ResponseServersDomain::getGGNewsServers(),
          ResponseServersDomain::getPriceServers(), ResponseServersDomain::getGateServers(),
          ResponseServersDomain::getTradingRingServers(), ResponseServersDomain::getVEZServers()}) {
        std::string origin = originOf(base);
        if (!origin.empty() && std::find(origins.begin(), origins.end(), origin) == origins.end()) {
            origins.push_back(std::move(origin));
        }
    }
    return origins;
}

bool WebOrigins::isTrusted(std::string_view origin, const std::vector<std::string>& trusted) {
    const std::string asked = originOf(origin);
    return !asked.empty() && std::find(trusted.begin(), trusted.end(), asked) != trusted.end();
}

}  // namespace kq
