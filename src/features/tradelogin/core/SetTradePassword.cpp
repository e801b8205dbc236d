#include "features/tradelogin/core/SetTradePassword.h"

#include "foundation/AppUser.h"
#include "foundation/UserTradeAccountInfor.h"
#include "platform/Bundle.h"
#include "trade/link/TradeInstancetype.h"
#include "trade/link/TradeProxy.h"
#include "trade/messages/ReqChangPassword.h"
#include "trade/messages/ResChangePassword.h"

namespace kq {

std::optional<std::string> SetTradePassword::submit(const TradeInstancetype& sessions, const AppUser& user,
                                                    const std::string& org, const std::string& password,
                                                    const std::string& confirmation,
                                                    std::function<void(Reply)> done) {
    if (password != confirmation) return LocalizedString(kTextMismatch);
    const auto account = user.findTradeUser(org);
    const auto session = account ? sessions.getTradeComObject(org) : nullptr;
    if (!account || !session) return LocalizedString(kTextNoAccount);
    // A session whose link is down never answers: said now, so the form does not wait for ever.
    if (!session->isConnected()) return LocalizedString(TradeProxy::kTextLinkLost);

    auto request = std::make_shared<ReqChangPassword>();
    request->setAe_id(account->Ae_account());
    request->setUser_id(account->Tradeaccount());
    request->setNewpassword(confirmation);
    request->setReset_type(std::string("2"));
    // The session numbers the request as it sends it; a reply of another number answers an older request.
    session->tradechangPassword(
        request, [request, done = std::move(done)](std::shared_ptr<ResChangePassword> reply) {
            if (!done) return;
            if (!reply || BaseRes::resultValue(reply->msgnum().value_or("")) != request->msgnum()) {
                done({Reply::Kind::Ignored, {}});
            } else if (reply->result() == 1) {
                done({Reply::Kind::Accepted, {}});
            } else {
                done({Reply::Kind::Refused, reply->err_msg().value_or("")});
            }
        });
    return std::nullopt;
}

}  // namespace kq
