// The operations of TradeProxy for money, IPOs and sub-accounts: one per kind of request.
#include "trade/link/TradeOrderLedger.h"
#include "trade/link/TradeProxy.h"
#include "trade/link/TradeProxyPerform.h"

#include "trade/messages/KQBankTransferReq.h"
#include "trade/messages/KQCashIOReq.h"
#include "trade/messages/KQQueryBankAccountReq.h"
#include "trade/messages/KQQueryCashInReq.h"
#include "trade/messages/KQQueryCashOutReq.h"
#include "trade/messages/KQQueryHisTransferReq.h"
#include "trade/messages/KQStockIOReq.h"
#include "trade/messages/KQUnbindDeviceReq.h"
#include "trade/messages/KQ_reset_pwd_Req.h"
#include "trade/messages/ReqAccountInfor.h"
#include "trade/messages/ReqIpoApply.h"
#include "trade/messages/ReqIpoModify.h"
#include "trade/messages/ReqIpoQuery.h"
#include "trade/messages/ReqIpocancel.h"
#include "trade/messages/ReqIpolist.h"
#include "trade/messages/ReqIpolistDetail.h"

namespace kq {

// The class named here must be the one held by the slot of the table row: perform casts the reply,
// or the slot's clone, to it without a check, so a mismatch would compile. What comes back is the
// slot's own object, given without waiting for the reply, or null while the link is down. The
// answer to this request arrives through the completion, on the main queue.
std::shared_ptr<ResQueryAccountInfor> TradeProxy::tradequeryAccountInfor(
    std::shared_ptr<ReqAccountInfor> request, TradeCompletion<ResQueryAccountInfor> completion) {
    return perform<ResQueryAccountInfor>(TradeTable::kTradequeryAccountInfor, std::move(request),
                                         std::move(completion));
}

void TradeProxy::tradeUnbindDeviceWithReq(std::shared_ptr<KQUnbindDeviceReq> request,
                                          TradeCompletion<KQUnbindDeviceRes> completion) {
    perform<KQUnbindDeviceRes>(TradeTable::kTradeUnbindDeviceWithReq, std::move(request),
                               std::move(completion));
}

// IPO orders go out without a hook before sending, so no order intent is recorded for them as
// tradequeryPlaceOrder does for stock orders. The same holds for EIPOModifyOrder and
// EIPOCancelOrder.
void TradeProxy::EIPOPlaceOrder(std::shared_ptr<ReqIpoApply> request,
                                TradeCompletion<ResEIpoPlaceorder> completion) {
    perform<ResEIpoPlaceorder>(TradeTable::kEIPOPlaceOrder, std::move(request), std::move(completion));
}

void TradeProxy::EIPOOrderQuery(std::shared_ptr<ReqIpoQuery> request,
                                TradeCompletion<ResEIpoQueryOrder> completion) {
    perform<ResEIpoQueryOrder>(TradeTable::kEIPOOrderQuery, std::move(request), std::move(completion));
}

void TradeProxy::EIPOList(std::shared_ptr<ReqIpolist> request, TradeCompletion<ResEIPOQueryList> completion) {
    // Each offer states the broker's current time: one more reading of its clock, within this round trip, as
    // the steady clock measures it from the sending to the reply's reading.
    const TradeMoment sent = m_ledger->now();
    // The null is the unused hook before sending. The lambda after it runs when the wait ends,
    // before the completion is queued, so the ledger is told the time before the screen gets its
    // list. It captures by value, so the reading is filed under the organisation the list was
    // asked for.
    perform<ResEIPOQueryList>(
        TradeTable::kEIPOList, std::move(request), std::move(completion), nullptr,
        [ledger = m_ledger, org = m_org, sent](const WaitResult& outcome) {
            // The unchecked cast rests on the class given to perform above. A null reply stays
            // null and is turned away by the next test.
            const auto* reply = static_cast<const ResEIPOQueryList*>(outcome.reply.get());
            // The order of the tests matters: the reply is checked before its result is read, and
            // the records for presence and emptiness before front() is used. Leaving here only
            // skips the clock reading; the completion still runs.
            if (outcome.wait != Wait::Answered || !reply || reply->result() != 1 || !reply->records() ||
                reply->records()->empty())
                return;
            // Only the first offer is read, and a time that brokerMomentOf cannot turn into a
            // moment gives no reading. With sent at 100 s and the reply read at 102 s, the stated
            // time was taken somewhere within those 2 s.
            if (const auto stated = brokerMomentOf(reply->records()->front()->current_time().value_or("")))
                ledger->brokerTimeStated(org, *stated, sent, outcome.read);
        });
}

void TradeProxy::EIPOlistdetail(std::shared_ptr<ReqIpolistDetail> request,
                                TradeCompletion<ResEIpoDetailList> completion) {
    // Copied out before the request is moved away. It stays optional, so a request without a code
    // also clears the code left by an earlier query.
    const std::optional<std::string> stock = request->stock_code();
    perform<ResEIpoDetailList>(TradeTable::kEIPOlistdetail, std::move(request), std::move(completion),
                               [this, stock](int32_t) {
                                   // The hook runs inside perform on the caller's thread, so the
                                   // bare this is enough. The lock is the one completionCopy holds
                                   // while it clones a slot, so a clone cannot catch the code half
                                   // written. If perform returns early, the slot's code is not
                                   // touched here.
                                   std::lock_guard guard(m_lock);
                                   m_tradeuserdata->eipoDetailListObj()->setStock_code(stock);
                               });
}

void TradeProxy::EIPOModifyOrder(std::shared_ptr<ReqIpoModify> request,
                                 TradeCompletion<ResEIpoModifyOrder> completion) {
    perform<ResEIpoModifyOrder>(TradeTable::kEIPOModifyOrder, std::move(request), std::move(completion));
}

void TradeProxy::EIPOCancelOrder(std::shared_ptr<ReqIpocancel> request,
                                 TradeCompletion<ResEIpoCancleorder> completion) {
    perform<ResEIpoCancleorder>(TradeTable::kEIPOCancelOrder, std::move(request), std::move(completion));
}

void TradeProxy::reqestStockIO(std::shared_ptr<KQStockIOReq> request,
                               TradeCompletion<KQStockIORes> completion) {
    perform<KQStockIORes>(TradeTable::kReqestStockIO, std::move(request), std::move(completion));
}

void TradeProxy::reqestCashIO(std::shared_ptr<KQCashIOReq> request, TradeCompletion<KQCashIORes> completion) {
    perform<KQCashIORes>(TradeTable::kReqestCashIO, std::move(request), std::move(completion));
}

void TradeProxy::requestBankList(std::shared_ptr<KQQueryBankAccountReq> request,
                                 TradeCompletion<KQQueryBankAccountRes> completion) {
    perform<KQQueryBankAccountRes>(TradeTable::kRequestBankList, std::move(request), std::move(completion));
}

void TradeProxy::requestHisTransfer(std::shared_ptr<KQQueryHisTransferReq> request,
                                    TradeCompletion<KQQueryHisTransferRes> completion) {
    perform<KQQueryHisTransferRes>(TradeTable::kRequestHisTransfer, std::move(request),
                                   std::move(completion));
}

// Each call is one request with its own message number; perform does not send it again. A timeout
// only says that no reply came in time, not that the transfer failed, so a repeated call could
// move the money twice.
void TradeProxy::requestBankTransfer(std::shared_ptr<KQBankTransferReq> request,
                                     TradeCompletion<KQBankTransferRes> completion) {
    perform<KQBankTransferRes>(TradeTable::kRequestBankTransfer, std::move(request), std::move(completion));
}

void TradeProxy::requestCashIN(std::shared_ptr<KQQueryCashInReq> request,
                               TradeCompletion<KQQueryCashInRes> completion) {
    perform<KQQueryCashInRes>(TradeTable::kRequestCashIN, std::move(request), std::move(completion));
}

void TradeProxy::requestCashOut(std::shared_ptr<KQQueryCashOutReq> request,
                                TradeCompletion<KQQueryCashOutRes> completion) {
    perform<KQQueryCashOutRes>(TradeTable::kRequestCashOut, std::move(request), std::move(completion));
}

// No hook is passed, so this method itself changes neither the stored session nor the login slot;
// the outcome is left to the completion.
void TradeProxy::request_reset_pwd(std::shared_ptr<KQ_reset_pwd_Req> request,
                                   TradeCompletion<KQ_reset_pwd_Res> completion) {
    perform<KQ_reset_pwd_Res>(TradeTable::kRequest_reset_pwd, std::move(request), std::move(completion));
}

}  // namespace kq
