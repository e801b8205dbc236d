/*
 * Builds the address and the body of the activity page request from the values held at the time of
 * each call.
 */
#include "features/activities/core/RequestActivePageList.h"

#include "http/ApiAddress.h"
#include "http/ResponseServersDomain.h"

namespace kq {

std::string RequestActivePageList::requestUrl() const {
    return ApiAddress::join(ResponseServersDomain::getMainServers(), kPath);
}

nlohmann::json RequestActivePageList::requestParamsDic() const {
    // Each inner pair starts with a string, so the list becomes a JSON object, not an array.
    return nlohmann::json{
        {"page", std::to_string(m_pageValue)}, {"num", std::to_string(m_numValue)}, {"type", m_typeValue}};
}

}  // namespace kq
