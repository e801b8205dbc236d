#pragma once

#include "http/Response.h"

#include <string>

namespace kq {

// The reply to a share upload: the address of the page that shows the picture, empty unless "data" is an
// object whose "url" is text. The address is the server's and is shown, never opened by the terminal itself.
class ResponseShareService : public Response {
public:
    void reinit() override;
    void initWithDic(const nlohmann::json& dic) override;

    const std::string& m_ShareUrl() const { return m_shareUrl; }

private:
    std::string m_shareUrl;
};

}  // namespace kq
