/*
 * Turns the back office's login and code replies into countdowns, tips and panel outcomes, and
 * sends the panel's three requests. The class keeps no state of its own: what a later reply needs
 * travels in the callbacks. currentAccount and currentSession find the pair that verifyLogin,
 * requestCode and unbindDevice take as arguments. verifyLogin puts its answer through
 * loginOutcome, and requestCode puts the new code's validity through the same countdown rule as
 * the login reply's.
 */
#include "features/tradelogin/core/DoubleAuthentication.h"

#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/UserTradeAccountInfor.h"
#include "platform/Bundle.h"
#include "platform/MainQueue.h"
#include "trade/link/TradeInstancetype.h"
#include "trade/link/TradeProxy.h"
#include "trade/messages/KQUnbindDeviceReq.h"
#include "trade/messages/KQUnbindDeviceRes.h"
#include "trade/messages/ReqLogin.h"
#include "trade/messages/ReqVerifycode.h"
#include "trade/messages/ResLogin.h"
#include "trade/messages/ResVerifycode.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>

namespace kq {

namespace {

// The leading integer of a text, as the back office writes its numbers; nothing for none.
std::optional<long long> leadingInteger(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    std::string_view view = *text;
    // std::from_chars skips no leading blanks, so they go first. The cast matters because
    // std::isspace is undefined for negative char values.
    while (!view.empty() && std::isspace(static_cast<unsigned char>(view.front())))
        view.remove_prefix(1);
    long long value = 0;
    // Parsing stops at the first character that is no digit: "180s" gives 180. "abc", "+60"
    // (from_chars takes no plus sign) and a number beyond long long all end as nothing.
    const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
    if (error != std::errc() || end == view.data()) return std::nullopt;
    return value;
}

// Fills just the first slot found, so that repeated calls fill equal slots from left to right; a
// text without the slot comes back unchanged.
std::string replaceFirst(std::string text, std::string_view slot, std::string_view value) {
    const size_t at = text.find(slot);
    if (at != std::string::npos) text.replace(at, slot.size(), value);
    return text;
}

}  // namespace

int DoubleAuthentication::countdownFromLoginReply(const std::optional<std::string>& validTimeout) {
    const auto value = leadingInteger(validTimeout);
    // The range is checked before the cast, so no value wraps into a wrong countdown: "90" gives
    // 90, while "0", "-5", "3000000000" and a missing text give 180.
    return value && *value >= 1 && *value <= std::numeric_limits<int>::max() ? static_cast<int>(*value)
                                                                             : kFallbackCountdown;
}

int DoubleAuthentication::countdownFromInterval(const std::optional<std::string>& intervalTime) {
    return countdownFromLoginReply(intervalTime);
}

std::string DoubleAuthentication::addressText(std::string_view address) {
    const size_t space = address.find(' ');
    // Without a word before a space there is nothing to translate. Otherwise the space stays with
    // the second part: "手机 +852 9***1234" splits into "手机" and " +852 9***1234".
    if (space == std::string_view::npos || space == 0) return std::string(address);
    return LocalizedString(address.substr(0, space)) + std::string(address.substr(space));
}

std::string DoubleAuthentication::sentAtTip(std::string_view address, int seconds, std::string_view time) {
    // A masked number such as "9***1234" has no letter and counts as a phone, as does an empty
    // address.
    const bool mailbox = std::any_of(address.begin(), address.end(),
                                     [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
    std::string text = LocalizedString("2.短讯已于%@发送至%@，验证码%d秒内有效.");
    // The order of these two calls counts: both slots are "%@", so the time must take the first
    // before the kind of address takes the second.
    text = replaceFirst(std::move(text), "%@", time);
    text = replaceFirst(std::move(text), "%@", LocalizedString(mailbox ? "邮箱" : "手机"));
    return replaceFirst(std::move(text), "%d", std::to_string(seconds));
}

DoubleAuthentication::Outcome DoubleAuthentication::loginOutcome(bool loggedIn, const ResLogin* reply) {
    if (loggedIn) return {kResponseDone, std::nullopt};
    // A null reply and a missing field both read as empty text, which the branches below treat as
    // not given.
    const std::string code = reply && reply->strresult() ? *reply->strresult() : std::string();
    const std::string message = reply && reply->err_msg() ? *reply->err_msg() : std::string();
    // The password codes are tested before the message, so a text sent along with them is dropped:
    // the response closes the panel and says what comes next.
    if (code == "VARO_000_00001" || code == "0") return {kResponseChangePassword, std::nullopt};
    if (code == "VARO_000_00007") return {kResponseSetPassword, std::nullopt};
    // Closing with 0 keeps the panel open for another code. The message is shown as it came,
    // unlike the general case below, which looks it up in the string table.
    if (code == "VARO_110_00005") {
        return {0, message.empty() ? LocalizedString("验证失败") : message};
    }
    std::string alert;
    if (!message.empty()) {
        alert = LocalizedString(message);
    } else if (!code.empty()) {
        // With a code but no message the alert carries the code twice, once looked up in the
        // string table and once raw in brackets, so that it can still be identified in any
        // language.
        alert = LocalizedString("登录服务器失败") + "：" + LocalizedString(code) + "(" + code + ")";
    } else {
        alert = LocalizedString("登录服务器失败");
    }
    // Even a timeout brings an alert; it differs from the other failures in that the panel closes
    // with -1001.
    return {reply && reply->timeout() ? kResponseTimedOut : 0, alert};
}

std::shared_ptr<UserTradeAccountInfor> DoubleAuthentication::currentAccount(const AppUser& user) {
    const auto org = user.currTradeOrg();
    return org ? user.findTradeUser(*org) : nullptr;
}

std::shared_ptr<TradeProxy> DoubleAuthentication::currentSession(const TradeInstancetype& sessions,
                                                                 const AppUser& user) {
    const auto account = currentAccount(user);
    if (!account || !account->org()) return nullptr;
    // The session is looked up by the account's own broker code, not by the one currentAccount
    // started from.
    return sessions.getTradeComObject(*account->org());
}

std::shared_ptr<ReqLogin> DoubleAuthentication::heldLoginRequest(const UserTradeAccountInfor& account,
                                                                 const AppSetting& setting) {
    // What loginReq() hands out is returned as it is, so the code verifyLogin sets is written to
    // that very object.
    if (auto held = account.loginReq()) return held;
    auto request = std::make_shared<ReqLogin>();
    request->setUser_id(account.loginAccount());
    request->setPassword(account.Tradepassword());
    request->setLanguage(ReqLogin::languageForSetting(setting.lang()));
    request->setTerminal_type(std::string("MAC"));
    return request;
}

void DoubleAuthentication::verifyLogin(const std::shared_ptr<TradeProxy>& session,
                                       const std::shared_ptr<UserTradeAccountInfor>& account,
                                       const std::string& code, const AppSetting& setting, OutcomeDone done) {
    if (!session || !account) {
        // Queued rather than called here, so that on this path too `done` runs after verifyLogin
        // has returned.
        MainQueue::shared().async([done = std::move(done)] { done({0, LocalizedString(kTextNoSession)}); });
        return;
    }
    const auto request = heldLoginRequest(*account, setting);
    request->setOtpcode(code);
    // The callback holds the session, because the reply is read from the session's store after the
    // login has answered.
    session->tradeLoginsAsync(request, [session, done = std::move(done)](bool loggedIn) {
        Outcome outcome;
        // The reply is reduced to an Outcome while the store is open for reading. The raw reply
        // pointer goes no further than this callback; the main queue gets a finished copy.
        session->readStore(
            [&](const TradeUserData& store) { outcome = loginOutcome(loggedIn, store.loginObj().get()); });
        MainQueue::shared().async([done, outcome] { done(outcome); });
    });
}

bool DoubleAuthentication::requestCode(const std::shared_ptr<TradeProxy>& session,
                                       const std::shared_ptr<UserTradeAccountInfor>& account,
                                       CodeCompletion done) {
    // On false `done` is dropped without a call, so the caller has to deal with this case through
    // the return value.
    if (!session || !account) return false;
    auto request = std::make_shared<ReqVerifycode>();
    request->setUser_id(account->loginAccount());
    request->setPassword(account->Tradepassword());
    session->tradeGetVerifycode(request, [done = std::move(done)](std::shared_ptr<ResVerifycode> reply) {
        if (!done) return;
        // Only a result of 1 means a code was sent; a null reply counts as a refusal.
        if (!reply || reply->result() != 1) {
            done(std::nullopt);
            return;
        }
        // Missing fields don't turn success into a refusal: without interval_time the countdown is
        // 180, and without an address the text is empty.
        done(std::make_pair(countdownFromInterval(reply->interval_time()), reply->address().value_or("")));
    });
    return true;
}

void DoubleAuthentication::unbindDevice(const std::shared_ptr<TradeProxy>& session,
                                        const std::shared_ptr<UserTradeAccountInfor>& account,
                                        const std::string& code, UnbindCompletion done) {
    if (!session || !account || !session->isConnected()) {
        const std::string text = LocalizedString(session ? TradeProxy::kTextLinkLost : kTextNoSession);
        MainQueue::shared().async([done = std::move(done), text] { done(false, text); });
        return;
    }
    auto request = std::make_shared<KQUnbindDeviceReq>();
    // The device is unbound under Ae_account(), whereas the code request goes out under
    // loginAccount().
    request->setUser_id(account->Ae_account());
    request->setPassword(account->Tradepassword());
    request->setOtpcode(code);
    session->tradeUnbindDeviceWithReq(
        request, [done = std::move(done)](std::shared_ptr<KQUnbindDeviceRes> reply) {
            if (reply && reply->result() == 1) {
                done(true, {});
                return;
            }
            const std::string message = reply && reply->err_msg() ? *reply->err_msg() : std::string();
            // An empty message is treated like a missing one, so the user gets a text in either
            // case.
            done(false, message.empty() ? LocalizedString("解绑设备失败") : LocalizedString(message));
        });
}

}  // namespace kq
