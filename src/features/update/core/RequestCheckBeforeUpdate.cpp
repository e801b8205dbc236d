/*
 * Builds the request's address by appending the fixed path to the main server's base.
 */
#include "features/update/core/RequestCheckBeforeUpdate.h"

#include "http/ResponseServersDomain.h"

namespace kq {

std::string RequestCheckBeforeUpdate::requestUrl() const {
    return ResponseServersDomain::getMainServers() + std::string(kPath);
}

}  // namespace kq
