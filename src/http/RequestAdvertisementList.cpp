/*
 * Turns four optional texts and the inherited organisation code into an address and a JSON body;
 * the main server is looked up on each requestUrl() call, not kept from construction.
 */
#include "http/RequestAdvertisementList.h"

#include "http/ApiAddress.h"
#include "http/ResponseServersDomain.h"

namespace kq {
namespace {

// The search resumes at the cut, so copies standing side by side all go. `piece` must not be
// empty: an empty one would be found at the same place for ever.
void adsEraseEvery(std::string& text, std::string_view piece) {
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at)) {
        text.erase(at, piece.size());
    }
}

}  // namespace

RequestAdvertisementList::RequestAdvertisementList(std::optional<std::string> dataType,
                                                   std::optional<std::string> resolution,
                                                   std::optional<std::string> resourceType,
                                                   std::optional<std::string> resource)
    : m_dataTypeValue(std::move(dataType)),
      m_resolutionValue(std::move(resolution)),
      m_resourcetypeValue(std::move(resourceType)),
      m_resourceValue(std::move(resource)) {}

std::string RequestAdvertisementList::requestUrl() const {
    return ApiAddress::join(ResponseServersDomain::getMainServers(), kPath);
}

std::string RequestAdvertisementList::strippedOrg(std::string org) {
    // "org_abc_mob" becomes "abc_mob" here and "abc" on the next line.
    adsEraseEvery(org, "org_");
    adsEraseEvery(org, "_mob");
    return org;
}

nlohmann::json RequestAdvertisementList::requestParamsDic() const {
    // An absent value is sent as empty text, so the body has the same five keys on every call.
    return nlohmann::json{{"datatype", m_dataTypeValue.value_or("")},
                          {"resolution", m_resolutionValue.value_or("")},
                          {"resourcetype", m_resourcetypeValue.value_or("")},
                          {"resource", m_resourceValue.value_or("")},
                          {"org", strippedOrg(org())}};
}

}  // namespace kq
