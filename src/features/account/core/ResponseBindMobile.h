#pragma once

#include "http/Response.h"

#include <optional>
#include <string>

namespace kq {

// The send-code reply: with result -491 the number is bound to another account, named in "data"."outuid".
class ResponseBindMobile : public Response {
public:
    static constexpr int32_t kResultAlreadyBound = -491;

    void reinit() override;
    void initWithDic(const nlohmann::json& dic) override;

    // None without a non-empty "data" object; readers treat none and empty alike.
    const std::optional<std::string>& outUid() const { return m_outUid; }
    void setOutUid(std::optional<std::string> value) { m_outUid = std::move(value); }

private:
    std::optional<std::string> m_outUid;
};

}  // namespace kq
