#pragma once

#include "http/Response.h"

#include <optional>

namespace kq {

// The reply to the quotation treaty: the whole reply kept when its "data" carries packages ("pkg").
class ResponseUQBind : public Response {
public:
    void reinit() override;
    void initWithDic(const nlohmann::json& dic) override;

    const std::optional<nlohmann::json>& pkgService() const { return m_pkgService; }

private:
    std::optional<nlohmann::json> m_pkgService;
};

}  // namespace kq
