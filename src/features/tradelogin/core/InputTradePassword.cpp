/*
 * Sends the typed trade password as a query and sorts the answer into the kinds of Reply. What can
 * be told at once comes back as the return value, and all that follows a sent query comes through
 * `done`, so a caller handles both. The reply callback keeps the request to match a successful
 * answer against it.
 */
#include "features/tradelogin/core/InputTradePassword.h"

#include "foundation/AppUser.h"
#include "foundation/UserTradeAccountInfor.h"
#include "platform/Bundle.h"
#include "trade/link/TradeInstancetype.h"
#include "trade/link/TradeProxy.h"
#include "trade/messages/KQ_query_ex_Req.h"
#include "trade/messages/KQ_query_ex_Res.h"

namespace kq {

std::optional<std::string> InputTradePassword::submit(const TradeInstancetype& sessions, const AppUser& user,
                                                      const std::string& org, const std::string& password,
                                                      std::function<void(Reply)> done) {
    if (password.empty()) return LocalizedString(kTextEnterPassword);
    const auto account = user.findTradeUser(org);
    const auto session = account ? sessions.getTradeComObject(org) : nullptr;
    if (!account || !session) return LocalizedString(kTextNoAccount);
    // Checked before anything is built, so a link that is down gives its alert at once.
    if (!session->isConnected()) return LocalizedString(TradeProxy::kTextLinkLost);

    auto request = std::make_shared<KQ_query_ex_Req>();
    request->setAe(account->Ae_account());
    request->setUser_id(account->Tradeaccount());
    request->setPassword(password);
    request->setType(std::string(kQueryType));
    // The request is captured whole because its number isn't set here; it is read from the request
    // when the reply arrives.
    session->request_query_ex(request, [request,
                                        done = std::move(done)](std::shared_ptr<KQ_query_ex_Res> reply) {
        if (!reply) {
            done({Reply::Kind::Refused, LocalizedString(kTextFailed)});
            return;
        }
        if (reply->result() == 1) {
            // Both number and type must match. A success that answers something else becomes a
            // default Reply, whose kind is Ignored.
            const bool ours = BaseRes::resultValue(reply->msgnum().value_or("")) == request->msgnum() &&
                              reply->type() == request->type();
            done(ours ? Reply{Reply::Kind::Encrypted, reply->encryptTradePassword().value_or("")} : Reply{});
            return;
        }
        // A refusal is shown whatever request it answers.
        if (reply->strresult() == kCodeNoTradePassword) {
            // The value stays empty, as the kind alone decides what comes next.
            done({Reply::Kind::NoTradePassword, {}});
            return;
        }
        const std::string message = reply->err_msg().value_or("");
        done({Reply::Kind::Refused, message.empty() ? LocalizedString(kTextFailed) : message});
    });
    return std::nullopt;
}

}  // namespace kq
