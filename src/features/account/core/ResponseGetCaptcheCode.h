#pragma once

#include "http/Response.h"

#include <optional>
#include <string>

namespace kq {

// The captcha picture's address, which travels in "msg"; none unless the result is 1.
class ResponseGetCaptcheCode : public Response {
public:
    void reinit() override;
    void initWithDic(const nlohmann::json& dic) override;

    const std::optional<std::string>& imgUrl() const { return m_imgUrl; }

private:
    std::optional<std::string> m_imgUrl;
};

}  // namespace kq
