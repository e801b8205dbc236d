#include "features/tradelogin/core/ZuvaRozar2fa.h"

#include "foundation/AppSetting.h"
#include "foundation/UserTradeAccountInfor.h"
#include "platform/Bundle.h"
#include "platform/MainQueue.h"
#include "trade/link/TradeProxy.h"
#include "trade/messages/ReqLogin.h"
#include "trade/messages/ReqVerifycode.h"
#include "trade/messages/ResLogin.h"
#include "trade/messages/ResVerifycode.h"

#include <algorithm>

namespace kq {

std::string ZuvaRozar2fa::mobileName() {
    return LocalizedString("移动电话");
}

std::string ZuvaRozar2fa::emailName() {
    return LocalizedString("电邮");
}

bool ZuvaRozar2fa::isPhone(std::string_view text) {
    return text == mobileName();
}

bool ZuvaRozar2fa::isEmail(std::string_view text) {
    return text == emailName();
}

ZuvaRozar2fa::Channels ZuvaRozar2fa::channelsOf(const std::shared_ptr<TradeProxy>& session) {
    Channels channels;
    const auto reply = session ? session->tradeuserdata().loginObj() : nullptr;
    if (!reply) return channels;
    for (const auto& row : reply->devices()) {
        if (!row) continue;
        const std::string way = row->send_way().value_or("");
        if (way == "S") row->setSend_way(mobileName());
        if (way == "E") row->setSend_way(emailName());
        const std::string name = row->send_way().value_or("");
        if (std::find(channels.arrType.begin(), channels.arrType.end(), name) == channels.arrType.end()) {
            channels.arrType.push_back(name);
        }
        if (isPhone(name)) channels.arrPhone.push_back(row->verifycode_adderss().value_or(""));
        if (isEmail(name)) channels.arrEmail.push_back(row->verifycode_adderss().value_or(""));
    }
    if (!channels.arrType.empty() && isEmail(channels.arrType.front())) channels.EMcur = kChannelEmail;
    return channels;
}

const std::vector<std::string>& ZuvaRozar2fa::addressesOf(const Channels& channels, int32_t EMcur) {
    static const std::vector<std::string> kNone;
    if (EMcur == kChannelMobile) return channels.arrPhone;
    if (EMcur == kChannelEmail) return channels.arrEmail;
    return kNone;
}

bool ZuvaRozar2fa::requestCode(const std::shared_ptr<TradeProxy>& session,
                               const std::shared_ptr<UserTradeAccountInfor>& account,
                               const std::string& channelTitle, const std::string& address,
                               CodeCompletion done) {
    if (!session || !account) return false;
    if (!session->isConnected()) {
        // The session never answers a request it cannot send: said now, so the button comes back.
        MainQueue::shared().async(
            [done = std::move(done)] { done(false, LocalizedString(TradeProxy::kTextLinkLost)); });
        return true;
    }
    auto request = std::make_shared<ReqVerifycode>();
    request->setUser_id(account->loginAccount());
    request->setPassword(account->Tradepassword());
    request->setSend_way(std::string(isPhone(channelTitle) ? "S" : "E"));
    request->setVerifycode_adderss(address);
    session->tradeGetVerifycode(request, [done = std::move(done)](std::shared_ptr<ResVerifycode> reply) {
        if (reply && reply->result() == 1) {
            done(true, {});
            return;
        }
        done(false, reply && reply->err_msg() ? *reply->err_msg() : std::string());
    });
    return true;
}

ZuvaRozar2fa::Prepared ZuvaRozar2fa::prepareLogin(const std::shared_ptr<TradeProxy>& session,
                                                  const std::shared_ptr<UserTradeAccountInfor>& account,
                                                  const std::string& code, int32_t EMcur,
                                                  const std::string& addressTitle,
                                                  const AppSetting& setting) {
    if (!session || !account) return {nullptr, LocalizedString(kTextNoSession)};
    const auto request = DoubleAuthentication::heldLoginRequest(*account, setting);
    const auto sent = session->tradeuserdata().VerifycodeObj();
    const std::string sentTo = sent ? sent->verifycode_adderss().value_or("") : std::string();
    const std::string serial = sent ? sent->sms_serialno().value_or("") : std::string();
    if (serial.empty()) return {nullptr, LocalizedString(kTextGetCodeFirst)};
    request->setOtpcode(code);
    request->setVerifycode_adderss(sentTo.empty() ? addressTitle : sentTo);
    request->setSms_serialno(serial);
    request->setSend_way(std::string(EMcur == kChannelEmail ? "E" : "S"));
    return {request, std::nullopt};
}

void ZuvaRozar2fa::sendLogin(const std::shared_ptr<TradeProxy>& session,
                             const std::shared_ptr<ReqLogin>& request,
                             DoubleAuthentication::OutcomeDone done) {
    if (!session || !request) {
        MainQueue::shared().async([done = std::move(done)] { done({0, LocalizedString(kTextNoSession)}); });
        return;
    }
    request->setIszuvarozaroptcode(true);
    session->tradeLoginsAsync(request, [session, done = std::move(done)](bool loggedIn) {
        DoubleAuthentication::Outcome outcome;
        session->readStore([&](const TradeUserData& store) {
            outcome = DoubleAuthentication::loginOutcome(loggedIn, store.loginObj().get());
        });
        MainQueue::shared().async([done, outcome] { done(outcome); });
    });
    // The kept request serves a later plain login too: the code's fields go with this one only. The
    // document was built as it went out.
    request->setIszuvarozaroptcode(false);
}

}  // namespace kq
