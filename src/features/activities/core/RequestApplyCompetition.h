/*
 * Holds what a user sends to sign up for a match. Callers start from the factory, may then change
 * fields through the setters, and the body reflects whatever is set when it is built.
 */
#pragma once

#include "http/RequestSmart.h"

#include <optional>
#include <string>
#include <string_view>

namespace kq {

// Signs the user up for one match.
class RequestApplyCompetition : public RequestSmart {
public:
    static constexpr std::string_view kPath = "kthapp/user/partakecompete";
    static constexpr std::string_view kSourceApp = "APP";

    // The match comes first and the phone second; both have the same type, so swapped arguments
    // would still compile.
    static RequestApplyCompetition requestWithMatchNO(const std::optional<std::string>& match,
                                                      const std::optional<std::string>& mobile);

    std::string requestUrl() const override;
    // "mobile", "matchno", "invite" and "source", each the empty text when unset.
    nlohmann::json requestParamsDic() const override;

    const std::optional<std::string>& mobile() const { return m_mobile; }
    void setMobile(std::optional<std::string> v) { m_mobile = std::move(v); }
    const std::optional<std::string>& match() const { return m_match; }
    void setMatch(std::optional<std::string> v) { m_match = std::move(v); }
    const std::optional<std::string>& invite() const { return m_invite; }
    void setInvite(std::optional<std::string> v) { m_invite = std::move(v); }
    const std::optional<std::string>& source() const { return m_source; }
    // Passing no value sends an empty source; it does not bring back kSourceApp.
    void setSource(std::optional<std::string> v) { m_source = std::move(v); }

private:
    std::optional<std::string> m_mobile;
    std::optional<std::string> m_match;
    std::optional<std::string> m_invite;
    // Converted explicitly, because a string_view does not turn into a std::string by itself.
    std::optional<std::string> m_source = std::string(kSourceApp);
};

}  // namespace kq
