#pragma once

#include "http/Response.h"

#include <string>

namespace kq {

// The check-before-update reply: the announced maintenance window.
class ResponseCheckBeforeUpdate : public Response {
public:
    // The result that announces a window.
    static constexpr int32_t kResultAnnounced = -50101;

    void reinit() override;
    void initWithDic(const nlohmann::json& dic) override;

    std::string m_start;
    std::string m_end;
    std::string m_description;
    std::string m_version;
};

}  // namespace kq
