#pragma once

#include "http/RequestSmart.h"

#include <string>
#include <string_view>

namespace kq {

// The signed-in user's service packages and current offers, posted as the JSON body.
class RequestUserAllPower : public RequestSmart {
public:
    static constexpr std::string_view kPath = "/kthapp/user/UserAllPowerByDate";

    std::string requestUrl() const override;
    // Exactly "mode" ("IOS"), "packagecode" ("") and "resolution" ("3x").
    nlohmann::json requestParamsDic() const override;
};

}  // namespace kq
