#include "localmarket/AccountServicesDesk.h"

#include "foundation/SecurityUtil.h"
#include "localmarket/ApiAnswer.h"
#include "peers/HttpApiPeer.h"
#include "platform/Log.h"

#include <nlohmann/json.hpp>

namespace kq::localmarket {

namespace {

using Reply = peers::HttpTestServer::Reply;

Reply servicesResult(int result, std::string_view msg) {
    return peers::HttpApiPeer::json(nlohmann::json{{"result", result}, {"msg", msg}}.dump());
}

std::string servicesMember(const nlohmann::json& object, const char* key) {
    return object.is_object() && object.contains(key) && object[key].is_string()
               ? object[key].get<std::string>()
               : std::string();
}

}  // namespace

void AccountServicesDesk::addRoutes(peers::HttpTestServer& server) {
    server.route("POST", std::string(kChangePasswordPath),
                 messagesInAskedLanguage([this](const auto& request) { return changePassword(request); }));
    server.route("POST", std::string(kApplyPackagePath),
                 messagesInAskedLanguage([this](const auto& request) { return applyPackage(request); }));
    server.route("POST", std::string(kTreatyPath),
                 [](const peers::HttpTestServer::Request& request) { return signTreaty(request); });
}

Reply AccountServicesDesk::changePassword(const peers::HttpTestServer::Request& request) const {
    const auto body = nlohmann::json::parse(request.body, nullptr, false);
    const std::string uid = servicesMember(body, "uid");
    const std::string newPassword = servicesMember(body, "_new");
    const std::string subType = servicesMember(body, "subType");
    if (uid.empty() || !m_accounts.find(uid)) return servicesResult(0, "用户未登录");
    if (subType != "txz" && subType != "mobile") return servicesResult(0, "账号类型不正确");
    if (newPassword.size() < kMinPasswordBytes || newPassword.size() > kMaxPasswordBytes) {
        return servicesResult(0, "新密码不合规范");
    }
    if (!m_accounts.changePassword(uid, servicesMember(body, "old"), newPassword)) {
        KQ_LOG_INFO("password change of \"{}\": the current password is wrong", uid);
        return servicesResult(0, "原密码错误");
    }
    KQ_LOG_INFO("password change of \"{}\": changed for this run", uid);
    return servicesResult(1, "");
}

Reply AccountServicesDesk::applyPackage(const peers::HttpTestServer::Request& request) const {
    const auto body = nlohmann::json::parse(request.body, nullptr, false);
    const std::string uid = servicesMember(body, "uid");
    if (uid.empty() || !m_accounts.find(uid)) return servicesResult(0, "用户未登录");
    // Every code but the plain trial one travels field-encrypted.
    std::string code = servicesMember(body, "packagecode");
    if (code != "30900") code = SecurityUtil::decryptAESData(code).value_or(std::string());
    if (code != std::to_string(kFreePackage)) return servicesResult(0, "该服务不可申请");
    if (!m_accounts.grantPackage(uid, kFreePackage)) {
        KQ_LOG_INFO("free application of \"{}\": used up", uid);
        return servicesResult(kResultUsedUp, "您的免费申请次数已用完");
    }
    KQ_LOG_INFO("free application of \"{}\": package {} granted for this run", uid, kFreePackage);
    return servicesResult(1, "");
}

Reply AccountServicesDesk::signTreaty(const peers::HttpTestServer::Request& request) {
    const auto body = nlohmann::json::parse(request.body, nullptr, false);
    if (servicesMember(body, "org").empty() || servicesMember(body, "source").empty() ||
        !body.contains("operate")) {
        return servicesResult(0, "参数错误");
    }
    return peers::HttpApiPeer::json(
        nlohmann::json{{"result", 1}, {"msg", ""}, {"data", nlohmann::json::object()}}.dump());
}

}  // namespace kq::localmarket
