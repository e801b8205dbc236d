/*
 * Checks a password change, sends it over the broker's logged-in session and turns the reply into
 * a kind and a text for the form. Refusals known beforehand come back from submit() directly,
 * while the broker's outcome arrives later through the callback. A separate step logs the current
 * broker out, with the same notification that a refused trade login posts.
 */
#include "features/tradelogin/core/ModifyTradePassword.h"

#include "features/tradelogin/core/KQTradeLogin.h"
#include "foundation/AppUser.h"
#include "foundation/UserTradeAccountInfor.h"
#include "platform/Bundle.h"
#include "platform/NotificationCenter.h"
#include "trade/link/TradeInstancetype.h"
#include "trade/link/TradeProxy.h"
#include "trade/messages/ReqChangPassword.h"
#include "trade/messages/ResChangePassword.h"

namespace kq {

namespace {

// The one organisation whose request carries a reset type, and the only one that can stay logged
// in after a change.
constexpr std::string_view kOrgJQW = "JQW";

}  // namespace

// The first failing rule decides which field is named. With "a" in all three fields, the empty and
// mismatch checks pass and the last rule refuses, because the new password equals the current one.
std::optional<ModifyTradePassword::Refusal> ModifyTradePassword::check(const std::string& current,
                                                                       const std::string& newPassword,
                                                                       const std::string& confirmation) {
    if (current.empty()) return Refusal{LocalizedString("请输入原始密码！"), Field::Current, false};
    if (newPassword.empty()) return Refusal{LocalizedString("请输入新密码！"), Field::New, false};
    if (confirmation.empty()) return Refusal{LocalizedString("请再次确认密码！"), Field::Confirm, false};
    if (newPassword != confirmation)
        return Refusal{LocalizedString("两次输入的新密码不相同！"), Field::New, true};
    if (current == newPassword) return Refusal{LocalizedString("新密码不能与原密码相同!"), Field::New, true};
    return std::nullopt;
}

ModifyTradePassword::Submitted ModifyTradePassword::submit(
    const TradeInstancetype& sessions, const AppUser& user, const std::string& org, int createType,
    const std::string& resetType, const std::string& current, const std::string& newPassword,
    const std::string& confirmation, std::function<void(Reply)> done) {
    const auto account = user.findTradeUser(org);
    // The session is looked up only for a known account. A missing account and a missing session
    // give the same refusal, ahead of any complaint about the typed passwords.
    const auto session = account ? sessions.getTradeComObject(org) : nullptr;
    if (!account || !session) return {Refusal{LocalizedString(kTextNoAccount), Field::Current, false}};
    if (auto refusal = check(current, newPassword, confirmation)) return {std::move(refusal)};
    // A session whose link is down never answers: said now, so the form leaves its loading state.
    if (!session->isConnected()) {
        return {Refusal{LocalizedString(TradeProxy::kTextLinkLost), Field::Current, false}};
    }

    auto request = std::make_shared<ReqChangPassword>();
    request->setAe_id(account->Ae_account());
    request->setUser_id(account->Tradeaccount());
    request->setPassword(current);
    // check() has made sure the confirmation equals the new password, so either could be sent.
    request->setNewpassword(confirmation);
    if (org == kOrgJQW) request->setReset_type(resetType);
    // Worked out before sending and captured, so the reply is judged by what was asked. All three
    // conditions must hold: opened from the settings, this organisation, and the trade password as
    // the one reset.
    const bool keepsLogin = createType == kCreateTypeSettings && org == kOrgJQW && resetType == kResetTrade;
    session->tradechangPassword(request, [request, account, keepsLogin,
                                          done = std::move(done)](std::shared_ptr<ResChangePassword> reply) {
        if (!reply) {
            done({Reply::Kind::Ignored, {}});
        } else if (reply->timeout()) {
            // Tested before the message number, so a timeout reaches the form without having to
            // match the request.
            done({Reply::Kind::TimedOut, LocalizedString(kTextTimedOut)});
        } else if (BaseRes::resultValue(reply->msgnum().value_or("")) != request->msgnum()) {
            // A reply whose number differs from the request's answers something else and must not
            // settle this change. The captured request supplies the number for the comparison.
            done({Reply::Kind::Ignored, {}});
        } else if (reply->result() == 1) {
            // Only a change that keeps the login clears the reminder mark on the account; for the
            // others the form gets Changed with no text.
            if (keepsLogin) account->setBRemindpwd(false);
            done({keepsLogin ? Reply::Kind::TradePasswordChanged : Reply::Kind::Changed,
                  keepsLogin ? LocalizedString(kTextTradePasswordChanged) : std::string()});
        } else {
            done({Reply::Kind::Refused, reply->err_msg().value_or("")});
        }
    });
    // An empty result means the request is on its way and the outcome will come through the
    // callback.
    return {};
}

std::optional<std::string> ModifyTradePassword::logOutCurrentBroker(TradeInstancetype& sessions,
                                                                    AppUser& user, const void* sender) {
    // A copy, so the name still serves the removals and the notification after the user's current
    // account has been deleted.
    const std::string org = user.currTradeOrg().value_or("");
    const auto session = sessions.getTradeComObject(org);
    if (!session) return LocalizedString(kTextNoAccount);
    const auto account = user.findTradeUser(org);
    // Session and account are both confirmed before anything is changed, so a refusal leaves the
    // login as it was.
    if (!account) return LocalizedString(kTextNoUser);
    session->disconnectServer();
    account->setBTradeLogin(false);
    sessions.delTradeComObject(org);
    user.delCurTradeAccount(org);
    NotificationCenter::defaultCenter().post(std::string(TradeProxy::kNotificationTradeClean), sender,
                                             {{std::string(KQTradeLogin::kUserInfoOrg), org}});
    return std::nullopt;
}

}  // namespace kq
