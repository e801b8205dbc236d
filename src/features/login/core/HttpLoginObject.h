#pragma once

#include "http/HttpReloginHandler.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace kq {

class Response;
class ResponseThirdLogin;
struct LoginReplyFields;

// Runs the HTTP log-in of the user AppUser describes: the account log-in for account, phone and
// market-data-only users (or the anonymous log-in for a market-data-only user with delayed Hong Kong data),
// the outside-account log-in for everyone else. A success copies the reply's session and identity into
// AppUser on the main queue. One log-in at a time: a call while one runs is dropped, handlers and all.
//
// One per process, installed as RequestManager's re-login handler: an expired session forgets the cached
// reply and logs in afresh.
class HttpLoginObject : public HttpReloginHandler, public std::enable_shared_from_this<HttpLoginObject> {
public:
    using SuccessHandler = std::function<void()>;
    // The failed reply: a ResponseLogin, ResponseThirdLogin or ResponseAnonymousLogin.
    using FailureHandler = std::function<void(std::shared_ptr<Response>)>;

    static constexpr std::string_view kTypeQQ = "qq";
    static constexpr std::string_view kTypeWeibo = "wb";
    static constexpr std::string_view kTypeWeChat = "wx";
    static constexpr std::string_view kTypeFacebook = "fb";
    static constexpr std::string_view kTypeTrade = "trade";
    static constexpr std::string_view kTypeUnknown = "unknow";

    static std::shared_ptr<HttpLoginObject> shared();

    // Returns at once; at most one handler runs, later, on the main queue. Nothing runs when a log-in is
    // under way or the user has no account or password.
    void loginWithSuccessBlock(SuccessHandler success, FailureHandler failed);
    bool isRequesting() const { return m_stillRequest.load(); }

    // The outside type text of AppUser's log-in type.
    static std::string getThirdType();
    static std::string thirdTypeOf(int16_t loginType);
    // The cache key of the current log-in: "org.account" for a broker account, else the account.
    static std::string cacheKey();
    // Copies the identity of a successful reply into AppUser; main queue.
    static void setAppUserInfo(const LoginReplyFields& fields);

    // HttpReloginHandler
    void removeCacheFromDisk() override;
    void loginInBackground() override;

private:
    std::atomic<bool> m_stillRequest{false};
};

}  // namespace kq
