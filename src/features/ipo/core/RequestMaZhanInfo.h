#pragma once

#include "http/RequestSmart.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kq {

// The margin financing of one new stock, for the signed-in user ("uid" in the query). The code is kept as
// it is sent: an absent one as the empty text.
class RequestMaZhanInfo : public RequestSmart {
public:
    static constexpr std::string_view kPath = "/kthapp/F10Service/MarginInfo";

    explicit RequestMaZhanInfo(const std::optional<std::string>& code = std::nullopt)
        : m_code(code.value_or(std::string())) {}

    std::string requestUrl() const override;
    nlohmann::json requestParamsDic() const override;

    const std::string& code() const { return m_code; }
    void setCode(std::string value) { m_code = std::move(value); }

private:
    std::string m_code;
};

}  // namespace kq
