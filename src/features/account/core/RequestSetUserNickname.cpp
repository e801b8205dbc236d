#include "features/account/core/RequestSetUserNickname.h"

#include "features/account/core/AccountText.h"
#include "foundation/AppUser.h"
#include "http/ResponseServersDomain.h"

namespace kq {

RequestSetUserNickname::RequestSetUserNickname(const std::optional<std::string>& oldName,
                                               const std::optional<std::string>& newName)
    : m_uid(AppUser::defaultUser().UAPID().value_or(std::string())),
      m_oldName(accountText(oldName)),
      m_newName(accountText(newName)) {}

std::string RequestSetUserNickname::requestUrl() const {
    return ResponseServersDomain::getMainServers() + std::string(kPath);
}

nlohmann::json RequestSetUserNickname::requestParamsDic() const {
    return nlohmann::json{{"uid", m_uid}, {"old", m_oldName}, {"_new", m_newName}};
}

}  // namespace kq
