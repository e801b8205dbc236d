#include "http/RequestUserAllPower.h"

#include "http/ResponseServersDomain.h"

namespace kq {

std::string RequestUserAllPower::requestUrl() const {
    return ResponseServersDomain::getMainServers() + std::string(kPath);
}

nlohmann::json RequestUserAllPower::requestParamsDic() const {
    return nlohmann::json{{"mode", "IOS"}, {"packagecode", ""}, {"resolution", "3x"}};
}

}  // namespace kq
