#pragma once

#include "http/RequestSmart.h"

#include <string>
#include <string_view>

namespace kq {

// The research agencies' ratings of one security (GET). The code goes through the request's parameter
// encoding like every other value, never into the address as it stands.
class RequestCommentGrade : public RequestSmart {
public:
    static constexpr std::string_view kPath = "/kthapp/F10Service/AgencyRatingInfo";

    // An empty code is sent as an empty value.
    explicit RequestCommentGrade(std::string code = {}) : m_code(std::move(code)) {}

    std::string requestUrl() const override;
    // The one entry "code".
    nlohmann::json requestParamsDic() const override;

    const std::string& code() const { return m_code; }

private:
    std::string m_code;
};

}  // namespace kq
