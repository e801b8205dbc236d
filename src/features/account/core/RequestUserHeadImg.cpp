/*
 * Builds the address of the current user's head picture: a temporary request gets the user id and
 * one side for both members, and its URL is returned.
 */
#include "features/account/core/RequestUserHeadImg.h"

#include "foundation/AppUser.h"
#include "http/ResponseServersDomain.h"

#include <cmath>

namespace kq {

std::string RequestUserHeadImg::requestUrl() const {
    return ResponseServersDomain::getMainServers() + std::string(kPath);
}

nlohmann::json RequestUserHeadImg::requestParamsDic() const {
    return nlohmann::json{{"w", m_width}, {"h", m_height}};
}

std::string RequestUserHeadImg::headURLForScale(double scale) {
    RequestUserHeadImg request;
    request.setUserId(AppUser::defaultUser().UAPID().value_or(std::string()));
    // Rounded to an integer first, since std::to_string of a double prints six decimals: scale 1.5
    // gives "300".
    const auto side = std::to_string(static_cast<long long>(std::llround(kPointSide * scale)));
    request.setWidth(side);
    request.setHeight(side);
    return request.getRequestURL();
}

}  // namespace kq
