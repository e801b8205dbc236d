#pragma once

#include "http/Request.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kq {

// The profile of one cornerstone investor of a new stock.
// Every value is text, an absent or empty one sent as the empty text.
class RequestInvestorProfile : public Request {
public:
    static constexpr std::string_view kPath = "/kthapp/F10Service/InvestorProfile";

    RequestInvestorProfile(std::optional<std::string> code = std::nullopt,
                           std::optional<std::string> name = std::nullopt)
        : m_code(std::move(code)), m_name(std::move(name)) {}

    std::string requestUrl() const override;
    nlohmann::json requestParamsDic() const override;

    const std::optional<std::string>& code() const { return m_code; }
    void setCode(std::optional<std::string> value) { m_code = std::move(value); }
    const std::optional<std::string>& name() const { return m_name; }
    void setName(std::optional<std::string> value) { m_name = std::move(value); }

private:
    std::optional<std::string> m_code;
    std::optional<std::string> m_name;
};

}  // namespace kq
