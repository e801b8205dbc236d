#pragma once

#include "http/Request.h"

#include <optional>
#include <string>
#include <string_view>

namespace kq {

// A change of the passport's login password. Both passwords travel as typed: the API's TLS is what keeps
// them private, so they never reach a log.
class RequestSetUserPassword : public Request {
public:
    static constexpr std::string_view kPath = "/kthapp/user-settings/ch-userpass";
    static constexpr std::string_view kSubTypePassport = "txz";
    static constexpr std::string_view kSubTypeMobile = "mobile";

    RequestSetUserPassword(const std::optional<std::string>& oldPwd, const std::optional<std::string>& newPwd,
                           const std::optional<std::string>& subType);

    std::string requestUrl() const override;
    // Exactly "uid", "old", "_new" and "subType", each empty rather than absent.
    nlohmann::json requestParamsDic() const override;

private:
    std::string m_userId;
    std::string m_old;
    std::string m_new;
    std::string m_subType;
};

}  // namespace kq
