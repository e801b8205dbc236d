/*
 * Builds the sign-up request for one match: the factory fills in the match and the phone, and the
 * body is put together from the current fields when it is asked for.
 */
#include "features/activities/core/RequestApplyCompetition.h"

#include "http/ApiAddress.h"
#include "http/ResponseServersDomain.h"

namespace kq {

RequestApplyCompetition RequestApplyCompetition::requestWithMatchNO(
    const std::optional<std::string>& match, const std::optional<std::string>& mobile) {
    // The default constructor leaves the invite unset and the source at kSourceApp, so the body
    // carries "" and "APP" for them.
    RequestApplyCompetition request;
    request.m_match = match;
    request.m_mobile = mobile;
    return request;
}

std::string RequestApplyCompetition::requestUrl() const {
    return ApiAddress::join(ResponseServersDomain::getMainServers(), kPath);
}

nlohmann::json RequestApplyCompetition::requestParamsDic() const {
    return nlohmann::json{{"mobile", m_mobile.value_or("")},
                          {"matchno", m_match.value_or("")},
                          {"invite", m_invite.value_or("")},
                          {"source", m_source.value_or("")}};
}

}  // namespace kq
