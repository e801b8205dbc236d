/*
 * Stops an empty password with a prompt before anything is sent and passes any other one on to
 * DoubleAuthentication's login.
 */
#include "features/tradelogin/core/JWX2faLogin.h"

#include "platform/Bundle.h"
#include "platform/MainQueue.h"

namespace kq {

std::optional<std::string> JWX2faLogin::refusalOf(const std::string& password) {
    if (password.empty()) return LocalizedString(kTextEnterToken);
    return std::nullopt;
}

void JWX2faLogin::verify(const std::shared_ptr<TradeProxy>& session,
                         const std::shared_ptr<UserTradeAccountInfor>& account, const std::string& password,
                         const AppSetting& setting, DoubleAuthentication::OutcomeDone done) {
    if (const auto refusal = refusalOf(password)) {
        // Posted, not called here, so a refusal also arrives on the main queue. `done` is moved
        // only on this returning path.
        MainQueue::shared().async([done = std::move(done), refusal] { done({0, refusal}); });
        return;
    }
    DoubleAuthentication::verifyLogin(session, account, password, setting, std::move(done));
}

}  // namespace kq
