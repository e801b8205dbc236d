#include "app/KQLevel2Page.h"

#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/DateUtils.h"
#include "foundation/SecurityUtil.h"
#include "foundation/StringUtils.h"
#include "foundation/Tools.h"
#include "http/ApiAddress.h"
#include "platform/Log.h"

#include <fmt/format.h>

#include <algorithm>

namespace kq {

KQLevel2Page::KQLevel2Page(Settings settings, BrokerDifferences broker)
    : m_settings(std::move(settings)), m_broker(std::move(broker)) {}

KQLevel2Page::Outcome KQLevel2Page::decide(const AppUser& user) const {
    const std::string org = user.org().value_or(std::string());
    if (!user.isLedrinox() && m_broker.closesLv2Store && m_broker.closesLv2Store(org)) {
        if (m_broker.openLv2) {
            m_broker.openLv2(org);
        }
        return Outcome::BrokerMessage;
    }
    if (user.isMacAppStoreSpecialAccount() && !user.isOpenPurchase()) {
        return Outcome::Nothing;
    }
    return Outcome::OpenPage;
}

std::string KQLevel2Page::LV2Url(const AppUser& user, uint64_t lang, bool testEnvironment,
                                 Clock::time_point now) const {
    const std::string org = user.org().value_or(std::string());
    if (org == kJQWOrg) {
        if (m_settings.jqwWebHost.empty()) {
            return {};
        }
        const bool mainland = lang == AppSetting::kLangSimplifiedChinese || lang == AppSetting::kLangFollowSystem;
        return "https://" + m_settings.jqwWebHost +
               std::string(mainland ? kJQWMainlandPath : kJQWHongKongPath);
    }
    if (!user.isLedrinox() && m_broker.LV2Url) {
        std::string own = m_broker.LV2Url(org);
        // The broker's page comes from its downloaded configuration: only a web address goes to the browser,
        // anything else counts as no page of its own.
        if (ApiAddress::isWebAddress(own)) {
            return own;
        }
        if (!own.empty()) {
            KQ_LOG_WARN("the broker's level-2 page is no web address; the operator's page is offered");
        }
    }
    return paymentUrl(user, testEnvironment, now);
}

std::string KQLevel2Page::paymentUrl(const AppUser& user, bool testEnvironment, Clock::time_point now) const {
    const std::string& host = testEnvironment ? m_settings.paymentTestHost : m_settings.paymentHost;
    if (host.empty() || m_settings.pageKey.size() < kKeyLength) {
        KQ_LOG_WARN("the level-2 payment page is not configured (host or page key missing)");
        return {};
    }
    const std::string org = user.isLedrinox() ? std::string(AppUser::kDefaultOrg) : user.org().value_or("");
    // A delayed-quote user signed in without a passport of its own has only an anonymous session and no user
    // id: the page then learns the market-data account, as the free-quote application page does.
    std::string uid = user.uid().value_or("");
    if (uid.empty()) uid = user.UAPID().value_or("");
    const std::string session = user.session().value_or("");
    const std::string key = m_settings.pageKey.substr(0, kKeyLength);
    const std::optional<std::string> token =
        SecurityUtil::encryptAES128Data(tokenPlainText(uid, org, session, now), key, key);
    if (!token) {
        return {};
    }
    const std::string base =
        testEnvironment ? fmt::format("http://{}:{}", host, kTestPaymentPort) : ApiAddress::webOrigin(host);
    // The identity values are escaped as query values, so a session can never add parameters of its own; the
    // token keeps its Base64 "+/=" as the payment server reads it.
    return fmt::format("{}{}?uid={}&org={}&session={}&from={}&tradeid=&token={}", base, kPaymentPath,
                       StringUtils::C_UTF8String(uid), StringUtils::C_UTF8String(org),
                       StringUtils::C_UTF8String(session), kFrom, Tools::encodedStringOfUrl(*token));
}

std::string KQLevel2Page::siteOfAddress(std::string_view url) {
    const size_t scheme = url.find("://");
    if (scheme == std::string_view::npos) {
        return {};
    }
    const size_t hostStart = scheme + 3;
    const size_t hostEnd = std::min(url.find_first_of("/?#", hostStart), url.size());
    std::string_view authority = url.substr(hostStart, hostEnd - hostStart);
    // A user name and password before the host are as secret as the query.
    if (const size_t at = authority.rfind('@'); at != std::string_view::npos) {
        authority.remove_prefix(at + 1);
    }
    return std::string(url.substr(0, hostStart)) + std::string(authority);
}

std::string KQLevel2Page::tokenPlainText(std::string_view uid, std::string_view org, std::string_view session,
                                         Clock::time_point now) {
    const std::string minute = DateUtils::stringDate(now, "yyyy-MM-dd HH:mm");
    return fmt::format("{},{},{},{},{},{}", uid, org, session, kTokenFrom, "", minute);
}

}  // namespace kq
