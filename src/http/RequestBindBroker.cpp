/*
 * Forms the address and JSON body that bind or move a trade account.
 */
#include "http/RequestBindBroker.h"

#include "http/ResponseServersDomain.h"

namespace kq {

std::string RequestBindBroker::requestUrl() const {
    std::string base = ResponseServersDomain::getMainServers();
    // kPath brings its own leading slash.
    while (!base.empty() && base.back() == '/') {
        base.pop_back();
    }
    return base + std::string(kPath);
}

// "org" is the broker's tradeOrg, not the inherited org().
nlohmann::json RequestBindBroker::requestParamsDic() const {
    return {{"type", type},   {"market", market},           {"org", tradeOrg},
            {"token", token}, {"tradeNumber", tradeNumber}, {"operate", operate}};
}

}  // namespace kq
