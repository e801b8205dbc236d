#pragma once

#include "http/RequestSmart.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kq {

// A graphic captcha of the phone binding; the server answers the picture's address.
class RequestGetCaptcheCode : public RequestSmart {
public:
    static constexpr std::string_view kPath = "/kthapp/SendMsgService/GetCaptcheCode";
    // What the phone-binding dialog asks for.
    static constexpr int32_t kTypeBindPhone = 2;

    std::string requestUrl() const override;
    // "requestType" as decimal text and "keycode".
    nlohmann::json requestParamsDic() const override;

    int32_t requestType() const { return m_requestType; }
    void setRequestType(int32_t value) { m_requestType = value; }

private:
    int32_t m_requestType = 0;
};

}  // namespace kq
