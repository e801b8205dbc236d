#pragma once

#include "http/Response.h"

#include <string>
#include <string_view>

namespace kq {

// The reply to a share upload: the address of the page that shows the picture, followed by "&lang=" and the
// interface language's code; empty unless "data" is an object whose "url" is non-empty text. The address is
// the server's and is shown, never opened by the terminal itself.
class ResponseShareService : public Response {
public:
    static constexpr std::string_view kLangSuffix = "&lang=";

    void reinit() override;
    void initWithDic(const nlohmann::json& dic) override;

    const std::string& m_ShareUrl() const { return m_shareUrl; }

private:
    std::string m_shareUrl;
};

}  // namespace kq
