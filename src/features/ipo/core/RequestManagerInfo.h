#pragma once

#include "http/Request.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kq {

// The directors and managers of one new stock.
// Every value is text, an absent or empty one sent as the empty text.
class RequestManagerInfo : public Request {
public:
    static constexpr std::string_view kPath = "/kthapp/F10Service/ManagerInfo";

    explicit RequestManagerInfo(std::optional<std::string> code = std::nullopt) : m_code(std::move(code)) {}

    std::string requestUrl() const override;
    nlohmann::json requestParamsDic() const override;

    const std::optional<std::string>& code() const { return m_code; }
    void setCode(std::optional<std::string> value) { m_code = std::move(value); }

private:
    std::optional<std::string> m_code;
};

}  // namespace kq
