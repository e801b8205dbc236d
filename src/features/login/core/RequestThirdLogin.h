#pragma once

#include "http/Request.h"

#include <optional>
#include <string>
#include <string_view>

namespace kq {

// The outside-account log-in: the outside type ("qq", "wb", "wx", "fb", "trade", "unknow"), the user's id at
// that provider and its token, with the user's union id, posted as the JSON body.
class RequestThirdLogin : public Request {
public:
    static constexpr std::string_view kPath = "/kthapp/login/3rd-login";
    static constexpr std::string_view kKeyType = "_3rd_type";
    static constexpr std::string_view kKeyUid = "_3rd_uid";
    static constexpr std::string_view kKeyToken = "_3rd_token";
    static constexpr std::string_view kKeyUnionid = "unionid";

    // An unset value is kept as "".
    RequestThirdLogin(const std::optional<std::string>& thirdType, const std::optional<std::string>& userId,
                      const std::optional<std::string>& token);

    std::string requestUrl() const override;
    // Exactly the four keys above.
    nlohmann::json requestParamsDic() const override;

    const std::string& thirdType() const { return m_thirdType; }
    const std::string& userId() const { return m_userId; }
    const std::string& token() const { return m_token; }
    const std::optional<std::string>& unionid() const { return m_unionid; }
    void setUnionid(std::optional<std::string> value) { m_unionid = std::move(value); }

private:
    std::string m_thirdType;
    std::string m_userId;
    std::string m_token;
    std::optional<std::string> m_unionid;
};

}  // namespace kq
