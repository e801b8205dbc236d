/*
 * Collects the distinct origins of the server families and leaves both the parsing and the trust
 * decision to WebAddress. The list is built anew at each call, so a caller that keeps it does not
 * see a later change of servers.
 */
#include "app/core/WebOrigins.h"

#include "http/ResponseServersDomain.h"
#include "http/WebAddress.h"

#include <algorithm>

namespace kq {

std::string WebOrigins::originOf(std::string_view url) {
    return WebAddress::originOf(url);
}

std::vector<std::string> WebOrigins::operatorOrigins() {
    std::vector<std::string> origins;
    for (const std::string& base :
         {ResponseServersDomain::getMainServers(), ResponseServersDomain::getH5Servers(),
          ResponseServersDomain::getNewsServers(), ResponseServersDomain::getGGNewsServers(),
          ResponseServersDomain::getPriceServers(), ResponseServersDomain::getGateServers(),
          ResponseServersDomain::getTradingRingServers(), ResponseServersDomain::getVEZServers()}) {
        std::string origin = originOf(base);
        // Families may share a host: the first occurrence keeps its place, and an address with no
        // readable origin is left out.
        if (!origin.empty() && std::find(origins.begin(), origins.end(), origin) == origins.end()) {
            origins.push_back(std::move(origin));
        }
    }
    return origins;
}

bool WebOrigins::isTrusted(std::string_view origin, const std::vector<std::string>& trusted) {
    return WebAddress::isTrusted(origin, trusted);
}

}  // namespace kq
