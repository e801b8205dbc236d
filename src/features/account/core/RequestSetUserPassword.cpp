#include "features/account/core/RequestSetUserPassword.h"

#include "features/account/core/AccountText.h"
#include "foundation/AppUser.h"
#include "http/ResponseServersDomain.h"

namespace kq {

namespace {

std::string passwordChangeUserId() {
    const AppUser& user = AppUser::defaultUser();
    if (auto uid = user.uid()) return *uid;
    return user.UAPID().value_or(std::string());
}

}  // namespace

RequestSetUserPassword::RequestSetUserPassword(const std::optional<std::string>& oldPwd,
                                               const std::optional<std::string>& newPwd,
                                               const std::optional<std::string>& subType)
    : m_userId(passwordChangeUserId()),
      m_old(accountText(oldPwd)),
      m_new(accountText(newPwd)),
      m_subType(accountText(subType)) {}

std::string RequestSetUserPassword::requestUrl() const {
    return ResponseServersDomain::getMainServers() + std::string(kPath);
}

nlohmann::json RequestSetUserPassword::requestParamsDic() const {
    return nlohmann::json{{"uid", m_userId}, {"old", m_old}, {"_new", m_new}, {"subType", m_subType}};
}

}  // namespace kq
