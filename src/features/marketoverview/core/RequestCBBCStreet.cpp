/*
 * Joins the main server, asked for at each call, and kPath.
 */
#include "features/marketoverview/core/RequestCBBCStreet.h"

#include "http/ResponseServersDomain.h"

namespace kq {

std::string RequestCBBCStreet::requestUrl() const {
    return ResponseServersDomain::getMainServers() + std::string(kPath);
}

}  // namespace kq
