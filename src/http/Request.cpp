#include "http/Request.h"

#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"

#include <mutex>

namespace kq {
namespace {

#ifndef KQ_APP_VERSION
#define KQ_APP_VERSION ""
#endif

std::mutex g_versionMutex;
std::string g_applicationShortVersion = KQ_APP_VERSION;  // guarded by g_versionMutex

}  // namespace

std::string Request::applicationShortVersion() {
    std::lock_guard lock(g_versionMutex);
    return g_applicationShortVersion;
}

void Request::setApplicationShortVersion(std::string version) {
    std::lock_guard lock(g_versionMutex);
    g_applicationShortVersion = std::move(version);
}

Request::Request() {
    const AppUser& user = AppUser::defaultUser();
    m_common.session = user.session().value_or("");
    m_common.lang = langForSetting(AppSetting::defaultSetting().lang());
    m_common.network = std::string(kNetworkWifi);
    m_common.version = std::string(kApiVersion);
    m_common.org = user.isLedrinox() ? std::string(kPublicEditionOrg) : user.org().value_or("");
    m_common.ver = applicationShortVersion();
}

std::string Request::requestUrl() const {
    return {};
}

nlohmann::json Request::requestParamsDic() const {
    return nlohmann::json::object();
}

std::string Request::postRequestURL() const {
    return joinAddress(requestUrl(), commonPairs(true));
}

std::string Request::getRequestURL() const {
    Pairs pairs;
    const nlohmann::json params = requestParamsDic();
    if (params.is_object()) {
        for (const auto& [key, value] : params.items()) pairs.emplace_back(key, queryText(value));
    }
    for (auto& [name, value] : commonPairs(true)) setPair(pairs, name, std::move(value));
    return joinAddress(requestUrl(), pairs);
}

std::string Request::getRequestURL(std::string_view baseUrl) const {
    Pairs pairs;
    const nlohmann::json params = requestParamsDic();
    if (params.is_object()) {
        for (const auto& [key, value] : params.items()) pairs.emplace_back(key, queryText(value));
    }
    for (auto& [name, value] : commonPairs(false)) setPair(pairs, name, std::move(value));
    return joinAddress(baseUrl, pairs);
}

std::string Request::langForSetting(uint64_t lang) {
    switch (lang) {
    case AppSetting::kLangTraditionalChinese: return std::string(kLangTraditional);
    case AppSetting::kLangEnglish: return std::string(kLangEnglish);
    default: return std::string(kLangSimplified);
    }
}

std::string Request::queryText(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return {};
    return value.dump();
}

Request::Pairs Request::commonPairs(bool withVer) const {
    Pairs pairs;
    pairs.emplace_back(kKeyVersion, m_common.version);
    if (withVer) pairs.emplace_back(kKeyVer, m_common.ver);
    pairs.emplace_back(kKeyLang, m_common.lang);
    pairs.emplace_back(kKeyNetwork, m_common.network);
    pairs.emplace_back(kKeySession, m_common.session);
    pairs.emplace_back(kKeyOrg, m_common.org);
    return pairs;
}

std::string Request::joinAddress(std::string_view base, const Pairs& pairs) {
    std::string out(base);
    out.push_back('?');
    bool first = true;
    for (const auto& [name, value] : pairs) {
        if (!first) out.push_back('&');
        first = false;
        out += name;
        out.push_back('=');
        out += value;
    }
    return out;
}

void Request::setPair(Pairs& pairs, std::string_view name, std::string value) {
    for (auto& [existing, existingValue] : pairs) {
        if (existing == name) {
            existingValue = std::move(value);
            return;
        }
    }
    pairs.emplace_back(std::string(name), std::move(value));
}

}  // namespace kq
