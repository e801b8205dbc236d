#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "http/Request.h"
#include "http/Response.h"

namespace kq {

// Where the operator publishes the directory of CE-listed brokerages: posted with the common parameters only.
class RequestGetCerefList : public Request {
public:
    static constexpr std::string_view kPath = "/kthapp/user/GetCerefList";
    std::string requestUrl() const override;
};

// The reply: the address of the version file and of "centerCode.json" (filled only for result 1, and left
// empty when it is not http(s) on a configured host).
class ResponseGetCerefList : public Response {
public:
    void reinit() override;
    void initWithDic(const nlohmann::json& dic) override;

    std::string versionUrl;
    std::string fileUrl;

    using Block = std::function<void(std::shared_ptr<ResponseGetCerefList>)>;
    // Posts on a background queue; on the main queue `success` for result 1, else `failed`.
    static void requestCerefListWithSuccessBlock(Block success, Block failed);
};

}  // namespace kq
