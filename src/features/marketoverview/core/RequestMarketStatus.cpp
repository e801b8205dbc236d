/*
 * Adds only an address to the base request: the main server followed by kPath.
 */
#include "features/marketoverview/core/RequestMarketStatus.h"

#include "http/ResponseServersDomain.h"

namespace kq {

std::string RequestMarketStatus::requestUrl() const {
    return ResponseServersDomain::getMainServers() + std::string(kPath);
}

}  // namespace kq
