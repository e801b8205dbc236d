#pragma once

#include "http/Request.h"

#include <cstdint>
#include <string>

namespace kq {

// Binds a broker trade account to the passport user (operate 1), or moves an existing binding of that
// account to this user (operate 2). Posted to the main API.
class RequestBindBroker : public Request {
public:
    static constexpr std::string_view kPath = "/kthapp/userservice/trade";
    static constexpr int32_t kOperateBind = 1;
    static constexpr int32_t kOperateMove = 2;

    std::string requestUrl() const override;
    nlohmann::json requestParamsDic() const override;

    std::string type;
    std::string market;
    std::string tradeOrg;
    std::string token;
    std::string tradeNumber;
    int32_t operate = kOperateBind;
};

}  // namespace kq
