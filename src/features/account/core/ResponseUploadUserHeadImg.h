#pragma once

#include "http/Response.h"

#include <string>

namespace kq {

// The upload's reply; "url" sits beside "result" and is empty, never absent, when the reply has none.
class ResponseUploadUserHeadImg : public Response {
public:
    void reinit() override;
    void initWithDic(const nlohmann::json& dic) override;

    const std::string& url() const { return m_url; }

private:
    std::string m_url;
};

}  // namespace kq
