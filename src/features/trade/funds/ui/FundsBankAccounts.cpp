/*
 * Sends one bank account query and hands its reply to the caller's callbacks, after checking that
 * the owner, the broker and the message number still fit.
 */
#include "features/trade/funds/ui/FundsBankAccounts.h"

#include <QPointer>

#include "features/trade/funds/core/FundsRequests.h"
#include "features/trade/funds/core/FundsRules.h"
#include "features/trade/funds/ui/FundsMessages.h"
#include "trade/link/TradeProxy.h"
#include "trade/messages/KQQueryBankAccountReq.h"
#include "trade/messages/KQQueryBankAccountRes.h"

namespace kq {

void requestBankAccounts(QObject* owner, FundsSession& session, const FundsSession::Ready& ready,
                         std::string business, std::string type,
                         std::function<void(const BankRows& rows, bool depositBusiness)> onRows,
                         std::function<void()> after) {
    auto request = FundsRequests::bankList(ready, std::move(business), std::move(type));
    QPointer<QObject> guard(owner);
    // The session is held by reference and read once the guard has passed, so it must live at
    // least as long as `owner`.
    ready.link->requestBankList(request, [guard, &session, request, onRows = std::move(onRows),
                                          after = std::move(after)](
                                             std::shared_ptr<KQQueryBankAccountRes> reply) {
        if (!guard || !reply || !FundsRequests::sameBroker(request->currcompany(), session.currTradeOrg()) ||
            !FundsRequests::accepts(request->msgnum(), *reply)) {
            return;
        }
        if (reply->result() == 1) {
            // `onRows` is called unchecked, so it must not be empty. A reply without a list gives
            // zero rows, and a business of "1" makes depositBusiness true.
            onRows(reply->list().value_or(BankRows{}),
                   FundsRules::leadingInteger(request->business().value_or("")) == 1);
        } else {
            FundsMessages(session).error(reply->err_msg() ? QString::fromStdString(*reply->err_msg())
                                                          : FundsMessages::text("请求银行列表失败"));
        }
        // The callback or the message may have destroyed the owner, hence the second look at the
        // guard; `after` may be empty.
        if (guard && after) after();
    });
}

}  // namespace kq
