#include "marketdata/messages/quote/VEZSearchItemRequest.h"

#include <mutex>

namespace kq {
namespace {

std::mutex g_searchItemSessionMutex;
// Guarded by g_searchItemSessionMutex.
std::string g_searchItemSessionID(VEZSearchItemRequest::kDefaultFixedSessionID);

struct SearchItemTypes {
    int16_t type;
    int16_t responseType;
};

constexpr SearchItemTypes kSearchItemTypes[] = {{15069, 15070}, {15004, 15005}, {15037, 15038}};

}  // namespace

VEZSearchItemRequest::VEZSearchItemRequest() {
    setLang(1);
    setSessionID(fixedSessionID());
    setSearchType(kSearchTicks);
}

std::string VEZSearchItemRequest::fixedSessionID() {
    std::lock_guard lock(g_searchItemSessionMutex);
    return g_searchItemSessionID;
}

void VEZSearchItemRequest::setFixedSessionID(std::string sessionID) {
    std::lock_guard lock(g_searchItemSessionMutex);
    g_searchItemSessionID = std::move(sessionID);
}

void VEZSearchItemRequest::setSearchType(int64_t searchType) {
    m_searchType = searchType;
    if (searchType < kSearchTicks || searchType > kSearchBaseInfoExt) {
        return;
    }
    const SearchItemTypes& types = kSearchItemTypes[searchType];
    setType(types.type);
    setResponseType(types.responseType);
}

Bytes VEZSearchItemRequest::toData() const {
    return {};
}

}  // namespace kq
