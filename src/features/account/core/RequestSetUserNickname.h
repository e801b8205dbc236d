#pragma once

#include "http/Request.h"

#include <optional>
#include <string>
#include <string_view>

namespace kq {

// A nickname change. The user travels in the body only: the query has the common pairs and no "uid".
class RequestSetUserNickname : public Request {
public:
    static constexpr std::string_view kPath = "/kthapp/user-settings/ch-nickname";

    RequestSetUserNickname(const std::optional<std::string>& oldName,
                           const std::optional<std::string>& newName);

    std::string requestUrl() const override;
    // "uid" (the user's UAPID), "old" and "_new", each empty rather than absent.
    nlohmann::json requestParamsDic() const override;

private:
    std::string m_uid;
    std::string m_oldName;
    std::string m_newName;
};

}  // namespace kq
