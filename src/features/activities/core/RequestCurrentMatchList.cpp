/*
 * Joins the main server's address and the match list's path anew on each call.
 */
#include "features/activities/core/RequestCurrentMatchList.h"

#include "http/ApiAddress.h"
#include "http/ResponseServersDomain.h"

namespace kq {

std::string RequestCurrentMatchList::requestUrl() const {
    return ApiAddress::join(ResponseServersDomain::getMainServers(), kPath);
}

}  // namespace kq
