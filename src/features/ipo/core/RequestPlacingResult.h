#pragma once

#include "http/RequestSmart.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kq {

// The placing result of one new stock, for the signed-in user ("uid" in the query). The code goes into the
// body as given, so a request without one is not sent (`canBeSent`).
class RequestPlacingResult : public RequestSmart {
public:
    static constexpr std::string_view kPath = "/kthapp/IPOService/GetPlacingResult";

    explicit RequestPlacingResult(std::optional<std::string> code = std::nullopt) : m_code(std::move(code)) {}

    std::string requestUrl() const override;
    // Without a code: an empty object, which no sender posts.
    nlohmann::json requestParamsDic() const override;
    bool canBeSent() const { return m_code.has_value(); }

    const std::optional<std::string>& code() const { return m_code; }
    void setCode(std::optional<std::string> value) { m_code = std::move(value); }

private:
    std::optional<std::string> m_code;
};

}  // namespace kq
