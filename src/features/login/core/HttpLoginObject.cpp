/*
 * Chooses one of three log-in requests from the state of AppUser and writes a successful reply
 * back into it. loginWithSuccessBlock claims m_stillRequest on entry, and every way out must
 * release it: the early return without credentials and both handlers of each request. The handlers
 * release it before calling the caller's handler, so that handler may start another log-in.
 */
#include "features/login/core/HttpLoginObject.h"

#include "features/login/core/LoginReplyFields.h"
#include "features/login/core/ResponseLogin.h"
#include "features/login/core/ResponseThirdLogin.h"
#include "features/login/core/SettingLoginLogic.h"
#include "foundation/AppUser.h"
#include "foundation/SecurityUtil.h"
#include "platform/Log.h"

#include <fmt/format.h>

namespace kq {

namespace {

// Every type not listed here, including one this code does not know, takes the outside-account
// path in loginWithSuccessBlock.
bool usesAccountLogin(int16_t type) {
    return type == AppUser::kLoginPassport || type == AppUser::kLoginPhone || type == AppUser::kLoginMarketDataOnly;
}

// A missing part becomes empty text and the dot stays: no org and account "a" give ".a".
std::string brokerUserId(const AppUser& user) {
    return fmt::format("{}.{}", user.org().value_or(std::string()), user.account().value_or(std::string()));
}

// Changes only the bytes A to Z, whatever the locale; the bytes of multi-byte UTF-8 characters
// pass through unchanged.
std::string asciiLower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

}  // namespace

// The object has to be held by a shared_ptr, because loginWithSuccessBlock calls shared_from_this,
// which throws on an object that no shared_ptr owns.
std::shared_ptr<HttpLoginObject> HttpLoginObject::shared() {
    static const auto object = std::make_shared<HttpLoginObject>();
    return object;
}

std::string HttpLoginObject::thirdTypeOf(int16_t loginType) {
    switch (loginType) {
    case AppUser::kLoginWeibo: return std::string(kTypeWeibo);
    case AppUser::kLoginQQ: return std::string(kTypeQQ);
    case AppUser::kLoginWeChat: return std::string(kTypeWeChat);
    case AppUser::kLoginFacebook: return std::string(kTypeFacebook);
    case AppUser::kLoginBroker: return std::string(kTypeTrade);
    default: return std::string(kTypeUnknown);
    }
}

std::string HttpLoginObject::getThirdType() {
    return thirdTypeOf(AppUser::defaultUser().loginType());
}

std::string HttpLoginObject::cacheKey() {
    const AppUser& user = AppUser::defaultUser();
    if (user.loginType() == AppUser::kLoginBroker) {
        return brokerUserId(user);
    }
    return user.account().value_or(std::string());
}

// Every setter runs without a look at what the user held before, so the reply replaces the whole
// identity. Service packages are not part of it; the outside-account handler deals with them
// itself.
void HttpLoginObject::setAppUserInfo(const LoginReplyFields& fields) {
    AppUser& user = AppUser::defaultUser();
    user.setSession(fields.session);
    user.setUid(fields.userId);
    user.setUn(fields.un);
    user.setHead_url(fields.head_url);
    user.setUnn(fields.unn);
    user.setMobilePhone(fields.mobileNumber);
    user.setMobileVerified(fields.mobileVerified);
    user.setMail(fields.mail);
    user.setMailVerified(fields.mailVerified);
    user.setHasPass(fields.hasPass);
    user.setWb_uid(fields.wb.uid);
    user.setWb_nick(fields.wb.nick);
    user.setFb_uid(fields.fb.uid);
    user.setFb_nick(fields.fb.nick);
    user.setTxz_uid(fields.txz.uid);
    user.setTxz_nick(fields.txz.nick);
    user.setTrade_nick(fields.trade.nick);
    user.setTrade_uid(fields.trade.uid);
    user.setQq_uid(fields.qq.uid);
    user.setQq_nick(fields.qq.nick);
    user.setHq_uid(fields.hq.uid);
    user.setHq_nick(fields.hq.nick);
    user.setWechat_nick(fields.wx.nick);
    user.setWechat_uid(fields.wx.uid);
    user.setSimulatetradeuid(fields.simulatetrade.uid);
    user.setSimulatetradeunn(fields.simulatetrade.nick);
}

void HttpLoginObject::loginWithSuccessBlock(SuccessHandler success, FailureHandler failed) {
    // exchange sets the flag and returns its old value in one step, so of two threads calling
    // together only one goes on.
    if (m_stillRequest.exchange(true)) {
        return;
    }
    const AppUser& user = AppUser::defaultUser();
    const auto account = user.account();
    const auto password = user.password();
    if (!account || !password) {
        // No request was sent, so no handler will release the flag; left set, it would make every
        // later log-in return at once.
        m_stillRequest = false;
        return;
    }
    // The handlers capture self so that the object lives until the reply arrives.
    const auto self = shared_from_this();
    const int16_t type = user.loginType();
    if (!usesAccountLogin(type)) {
        std::string userId = *account;
        std::string token = *password;
        if (type == AppUser::kLoginBroker) {
            userId = brokerUserId(user);
            // Only the org is lowered. With org "AB" and account "Cd" the user id is "AB.Cd",
            // while the hash is taken over "ab.Cd". Other outside types send the account and
            // password as AppUser holds them.
            token = SecurityUtil::md5(asciiLower(user.org().value_or(std::string())) + "." +
                                      *account);
        }
        SettingLoginLogic::thirdLogin(
            thirdTypeOf(type), userId, token,
            [self, success](std::shared_ptr<ResponseThirdLogin> reply) {
                self->m_stillRequest = false;
                setAppUserInfo(reply->fields());
                AppUser& current = AppUser::defaultUser();
                const auto held = current.servicePackages();
                // The reply's packages only fill a gap: a list the user already holds is kept, and
                // an empty list in the reply is ignored.
                if (reply->sp() && !reply->sp()->empty() && (!held || held->empty())) {
                    current.setServicePackages(*reply->sp());
                }
                if (success) success();
            },
            [self, failed](std::shared_ptr<ResponseThirdLogin> reply) {
                self->m_stillRequest = false;
                KQ_LOG_ERROR("http第三方登录失败:{}", reply->msg());
                if (failed) failed(reply);
            });
        return;
    }
    // account is known to hold a value here, so a missing UAPID never compares equal. The test
    // looks at the id and the authority, not at which of the account types is in use.
    if (user.UAPID() == account && user.hkAuthority() == AppUser::kHkAuthorityDelayed) {
        SettingLoginLogic::anonymousLoginWithSuccessBlock(
            [self, success](std::shared_ptr<ResponseAnonymousLogin> reply) {
                self->m_stillRequest = false;
                // Only the session is taken from an anonymous reply; the identity fields keep
                // their values.
                AppUser::defaultUser().setSession(reply->session());
                if (success) success();
            },
            [self, failed](std::shared_ptr<ResponseAnonymousLogin> reply) {
                self->m_stillRequest = false;
                if (failed) failed(reply);
                KQ_LOG_ERROR("模拟uapid && 是延迟行情: http登录失败");
            });
        return;
    }
    SettingLoginLogic::login(
        account, password,
        [self, success](std::shared_ptr<ResponseLogin> reply) {
            self->m_stillRequest = false;
            setAppUserInfo(reply->fields());
            if (success) success();
        },
        [self, failed](std::shared_ptr<ResponseLogin> reply) {
            self->m_stillRequest = false;
            if (failed) failed(reply);
            KQ_LOG_ERROR("通行证登录: http登录失败");
        });
}

void HttpLoginObject::removeCacheFromDisk() {
    // The key is built from AppUser at the time of the call, so call this before the user changes.
    SettingLoginLogic::removeCacheFromDisk(cacheKey());
}

void HttpLoginObject::loginInBackground() {
    // With no handlers, the result shows only in AppUser on success and in the log on failure.
    loginWithSuccessBlock(nullptr, nullptr);
}

}  // namespace kq
