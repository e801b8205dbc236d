// The operations of TradeProxy that the screens call: one per kind of request.
#include "trade/link/TradeProxy.h"
#include "trade/link/TradeProxyPerform.h"

#include "foundation/AppUser.h"
#include "foundation/Tools.h"
#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"
#include "trade/brokers/TraderTools.h"
#include "trade/messages/KQCurrencyReq.h"
#include "trade/messages/KQ_query_ex_Req.h"
#include "trade/messages/ReqCancelOrder.h"
#include "trade/messages/ReqChangPassword.h"
#include "trade/messages/ReqLogin.h"
#include "trade/messages/ReqLoginout.h"
#include "trade/messages/ReqMaxbuy.h"
#include "trade/messages/ReqModifyOrder.h"
#include "trade/messages/ReqOrderFee.h"
#include "trade/messages/ReqPlaceOrder.h"
#include "trade/messages/ReqQueryCash.h"
#include "trade/messages/ReqQueryFundingcurrency.h"
#include "trade/messages/ReqQueryHistoryOrder.h"
#include "trade/messages/ReqQueryHistoryTrade.h"
#include "trade/messages/ReqQueryHolding.h"
#include "trade/messages/ReqQueryTodayOrder.h"
#include "trade/messages/ReqQueryTodayTrade.h"
#include "trade/messages/ReqVerifycode.h"

#include <future>

namespace kq {

// Must run before toData() and msgnum() are read, since the bytes sent and the number given to
// sendAsync have to agree. A session or number the caller had set is overwritten.
void TradeProxy::prepare(BaseReq& request) {
    request.setSession(strsession());
    // The session hands out the numbers: two callers on two threads never share one.
    request.setMsgnum(nextMsgnum());
}

// Gives the completion an object to read however the wait ended: the reply itself if there is one,
// otherwise a clone of what the slot last held. So after a timeout the content may be older than
// the request, and the marks set below tell the two apart.
std::shared_ptr<BaseRes> TradeProxy::completionCopy(const TradeTable::OperationRow& row,
                                                    const WaitResult& outcome) {
    std::shared_ptr<BaseRes> copy = outcome.reply;
    if (!copy) {
        // The clone is made under the lock because other threads write the slots. Marking a clone
        // keeps the timeout or lost link of this one request out of the shared slot.
        std::lock_guard guard(m_lock);
        copy = m_tradeuserdata->slot(row.slot)->clone();
    }
    // Rows without marks pass the object on as it is, so for them a timeout is not flagged here.
    if (!row.marks) {
        return copy;
    }
    switch (outcome.wait) {
    case Wait::Answered:
        copy->setTimeout(false);
        break;
    // The flag is set before checkResponse gets the copy, so that call sees it as timed out.
    case Wait::TimedOut:
        copy->setTimeout(true);
        checkResponse(*copy);
        break;
    case Wait::LinkLost:
        markLinkLost(*copy);
        break;
    }
    return copy;
}

std::shared_ptr<ResVerifycode> TradeProxy::tradeGetVerifycode(std::shared_ptr<ReqVerifycode> request,
                                                              TradeCompletion<ResVerifycode> completion) {
    return perform<ResVerifycode>(TradeTable::kTradeGetVerifycode, std::move(request), std::move(completion));
}

void TradeProxy::tradelogout(std::shared_ptr<ReqLoginout> request, TradeCompletion<ResLogout> completion) {
    perform<ResLogout>(TradeTable::kTradelogout, std::move(request), std::move(completion));
}

void TradeProxy::tradechangPassword(std::shared_ptr<ReqChangPassword> request,
                                    TradeCompletion<ResChangePassword> completion) {
    perform<ResChangePassword>(TradeTable::kTradechangPassword, std::move(request), std::move(completion));
}

// The request is kept here as well as passed on, so the reference order stays valid while the hook
// reads it. The hook may capture by reference because perform runs it before returning and does
// not store it.
void TradeProxy::tradequeryPlaceOrder(std::shared_ptr<ReqPlaceOrder> request,
                                      TradeCompletion<ResPlaceOrder> completion) {
    const auto& order = *request;
    // Recorded once prepare has set the session and number, and before anything is sent, so no
    // reply can overtake the record. The last argument is empty because a new order has no order
    // number yet.
    perform<ResPlaceOrder>(TradeTable::kTradequeryPlaceOrder, request, std::move(completion), [&](int32_t) {
        recordIntent(TradeOrderIntent::Kind::Place, order, order.market_code(), order.stock_code(),
                     order.order_side(), order.order_price(), order.order_qty(), std::nullopt);
    });
}

void TradeProxy::tradeModifyOrder(std::shared_ptr<ReqModifyOrder> request,
                                  TradeCompletion<ResModifyOrder> completion) {
    const auto& order = *request;
    // Unlike placing, the intent carries the number of the order to be changed, along with the
    // side, price and quantity that the request states.
    perform<ResModifyOrder>(TradeTable::kTradeModifyOrder, request, std::move(completion), [&](int32_t) {
        recordIntent(TradeOrderIntent::Kind::Modify, order, order.market_code(), order.stock_code(),
                     order.order_side(), order.order_price(), order.order_qty(), order.order_id());
    });
}

void TradeProxy::tradeCancelOrder(std::shared_ptr<ReqCancelOrder> request,
                                  TradeCompletion<ResCancelOrder> completion) {
    const auto& order = *request;
    // A cancel is recorded as an intent like any other order, so one whose reply is lost is not
    // forgotten by this side.
    perform<ResCancelOrder>(TradeTable::kTradeCancelOrder, request, std::move(completion), [&](int32_t) {
        recordIntent(TradeOrderIntent::Kind::Cancel, order, order.market_code(), order.stock_code(),
                     order.order_side(), order.order_price(), order.order_qty(), order.order_id());
    });
}

// Works from the today's orders already held and does not ask the broker for a fresh list, so a
// list never loaded gives 0, as does a link that is down. The result counts the cancels passed on,
// not those confirmed: with 8 orders listed and 3 selected it returns 3 at once, and the outcomes
// follow one by one.
size_t TradeProxy::tradeCancelAllOrders(const ReqCancelOrder& prototype, CancelAllCompletion completion) {
    if (!isConnected()) {
        return 0;
    }
    // The orders are collected under the lock and sent after it is released. Sending inside it
    // would hold up each thread that needs a slot, among them the completions of the first
    // cancels.
    TradeRecords open;
    {
        std::lock_guard guard(m_lock);
        if (const auto& records = m_tradeuserdata->querytodayorderObj()->records()) {
            for (const auto& order : *records) {
                if (TraderTools::OrderisfinshStatus(*order, m_org)) {
                    open.push_back(order);
                }
            }
        }
    }
    for (const auto& order : open) {
        // A fresh request for each order, because prepare writes a number into it and the order
        // fields differ. The prototype gives only the account fields. Side, price and quantity are
        // not filled in, so the intent recorded for such a cancel gets none from here.
        auto request = std::make_shared<ReqCancelOrder>();
        request->setUser_id(prototype.user_id());
        request->setPassword(prototype.password());
        request->setAe_id(prototype.ae_id());
        request->setCurrcompany(prototype.currcompany());
        request->setOrder_id(order->order_id());
        request->setStock_code(order->stock_code());
        request->setMarket_code(order->market_code());
        // The order is captured so that the caller can tell which one a reply belongs to, and the
        // completion is copied, not moved, because each pass of the loop needs it.
        tradeCancelOrder(std::move(request), [order, completion](std::shared_ptr<ResCancelOrder> reply) {
            if (completion) {
                completion(order, std::move(reply));
            }
        });
    }
    return open.size();
}

void TradeProxy::tradequeryPlaceOrderFee(std::shared_ptr<ReqOrderFee> request,
                                         TradeCompletion<ResQueryTradeFee> completion) {
    perform<ResQueryTradeFee>(TradeTable::kTradequeryPlaceOrderFee, std::move(request),
                              std::move(completion));
}

std::shared_ptr<ResMaxBuy> TradeProxy::tradeMaxBuy(std::shared_ptr<ReqMaxbuy> request,
                                                   TradeCompletion<ResMaxBuy> completion) {
    return perform<ResMaxBuy>(TradeTable::kTradeMaxBuy, std::move(request), std::move(completion));
}

void TradeProxy::request_query_ex(std::shared_ptr<KQ_query_ex_Req> request,
                                  TradeCompletion<KQ_query_ex_Res> completion) {
    perform<KQ_query_ex_Res>(TradeTable::kRequest_query_ex, std::move(request), std::move(completion));
}

// The hook is built before the request is moved, since it takes the account from it. The link is
// read now as well, so reconcileWith gets the one current at the asking and not at the arrival.
std::shared_ptr<ResQueryTodayOrder> TradeProxy::tradequeryTodayOrder(
    std::shared_ptr<ReqQueryTodayOrder> request, TradeCompletion<ResQueryTodayOrder> completion) {
    // Every answered list is a later look for the intents still unknown, before its screen reads it.
    auto reconciling = [weak = weak_from_this(), account = request->user_id().value_or(""),
                        link = link()](const WaitResult& outcome) {
        const auto self = weak.lock();
        const auto* reply = static_cast<const ResQueryTodayOrder*>(outcome.reply.get());
        // Only an answered list with result 1 says anything about orders; a refusal or timeout
        // must not be read as an order being absent. The ledger is asked last, which skips the
        // matching when no intent waits for rows.
        if (self && outcome.wait == Wait::Answered && reply && reply->result() == 1 &&
            self->m_ledger->awaitsRows(self->m_org)) {
            self->reconcileWith(account, *reply, link, outcome.read);
        }
    };
    return perform<ResQueryTodayOrder>(TradeTable::kTradequeryTodayOrder, std::move(request),
                                       std::move(completion), nullptr, std::move(reconciling));
}

std::shared_ptr<ResQueryTodayTrade> TradeProxy::tradequeryTodayTrade(
    std::shared_ptr<ReqQueryTodayTrade> request, TradeCompletion<ResQueryTodayTrade> completion) {
    return perform<ResQueryTodayTrade>(TradeTable::kTradequeryTodayTrade, std::move(request),
                                       std::move(completion));
}

// Asks with the same request and reply classes as tradequeryTodayTrade, so the reply's root cannot
// tell the two apart; the message number does.
void TradeProxy::tradequeryTodayOrderDetail(std::shared_ptr<ReqQueryTodayTrade> request,
                                            TradeCompletion<ResQueryTodayTrade> completion) {
    perform<ResQueryTodayTrade>(
        TradeTable::kTradequeryTodayOrderDetail, std::move(request), std::move(completion),
        [this](int32_t msgnum) {
            std::lock_guard guard(m_lock);
            // Stored before sending, so that slotForReplyRoot can match the reply however soon it
            // comes. If this request got number 41, a reply with "41" goes to this slot and one
            // with "42" falls through to the today's trades slot. A newer detail request replaces
            // the number.
            m_tradeuserdata->querytodayorderObjDetail()->setMsgnum(std::to_string(msgnum));
        });
}

std::shared_ptr<ResQueryHistoryOrder> TradeProxy::tradequeryHistoryOrder(
    std::shared_ptr<ReqQueryHistoryOrder> request, TradeCompletion<ResQueryHistoryOrder> completion) {
    return perform<ResQueryHistoryOrder>(TradeTable::kTradequeryHistoryOrder, std::move(request),
                                         std::move(completion));
}

std::shared_ptr<ResQueryHistoryTrade> TradeProxy::tradequeryHistoryTrade(
    std::shared_ptr<ReqQueryHistoryTrade> request, TradeCompletion<ResQueryHistoryTrade> completion) {
    return perform<ResQueryHistoryTrade>(TradeTable::kTradequeryHistoryTrade, std::move(request),
                                         std::move(completion));
}

std::shared_ptr<ResQueryHoldingStock> TradeProxy::tradequeryHolding(
    std::shared_ptr<ReqQueryHolding> request, TradeCompletion<ResQueryHoldingStock> completion) {
    return perform<ResQueryHoldingStock>(TradeTable::kTradequeryHolding, std::move(request),
                                         std::move(completion));
}

std::shared_ptr<ResQueryCash> TradeProxy::tradequerycash(std::shared_ptr<ReqQueryCash> request,
                                                         TradeCompletion<ResQueryCash> completion) {
    return perform<ResQueryCash>(TradeTable::kTradequerycash, std::move(request), std::move(completion));
}

std::shared_ptr<ResQueryFundingcurrency> TradeProxy::tradequerycashRate(
    std::shared_ptr<ReqQueryFundingcurrency> request, TradeCompletion<ResQueryFundingcurrency> completion) {
    return perform<ResQueryFundingcurrency>(TradeTable::kTradequerycashRate, std::move(request),
                                            std::move(completion));
}

void TradeProxy::reqestCurrency(std::shared_ptr<KQCurrencyReq> request,
                                TradeCompletion<KQCurrencyRes> completion) {
    perform<KQCurrencyRes>(TradeTable::kReqestCurrency, std::move(request), std::move(completion));
}

// Blocks the calling thread until the login has ended. It must not be called from a thread that
// has to run the callback, or the wait would never end.
bool TradeProxy::tradeLogins(std::shared_ptr<ReqLogin> request) {
    // Shared because std::function needs a copyable callable and a promise cannot be copied. The
    // callback must run exactly once: a second set_value would throw, and none would leave get()
    // waiting.
    auto ended = std::make_shared<std::promise<bool>>();
    auto result = ended->get_future();
    tradeLoginsAsync(std::move(request), [ended](bool loggedIn) { ended->set_value(loggedIn); });
    return result.get();
}

// Does not use perform: the login resets its slot first, reports a plain yes or no, and calls done
// where the wait ends instead of on the main queue.
void TradeProxy::tradeLoginsAsync(std::shared_ptr<ReqLogin> request,
                                  std::function<void(bool loggedIn)> done) {
    if (!isConnected()) {
        // Queued rather than called directly, so done does not run on the caller's stack, even
        // when the link is down.
        m_receiveDataQueue->async([done = std::move(done)] { done(false); });
        return;
    }
    const auto login = m_tradeuserdata->loginObj();
    {
        // Wipes the outcome of the last attempt, so that a reader of the slot does not take an old
        // code or message for this login's.
        std::lock_guard guard(m_lock);
        login->setStrresult(std::nullopt);
        login->setErr_msg(std::nullopt);
        login->setResult(-1);
        login->setTimeout(false);
    }
    prepare(*request);
    {
        // This mutex guards the login fields and the session, while m_lock guards the slots. The
        // fields are filled before sending, as the reply may be handled on another thread at once.
        std::lock_guard guard(m_fieldsMutex);
        m_loginAccount = request->user_id();
        // Its span to the reply is the steady clock's: the broker's "last login" is measured by it.
        m_loginSent = m_ledger->now();
    }
    // The captured self keeps the proxy alive until the wait ends. done is called only after
    // loginEnded has finished its steps, so its caller finds the session already stored.
    sendAsync(request->toData(), timing().replyTimeOut, std::to_string(request->msgnum()), false,
              [self = shared_from_this(), done = std::move(done)](WaitResult outcome) {
                  done(self->loginEnded(outcome));
              });
}

// Turns the end of the wait into yes or no. Accepted are code "1", code "2" without an expiry
// date, and "VARO_000_00004"; "2" with an expiry date and other codes give false.
bool TradeProxy::loginEnded(const WaitResult& outcome) {
    const auto login = m_tradeuserdata->loginObj();
    // With no reply to carry the reason, it is written into the login slot, where the caller can
    // read it after a false.
    if (outcome.wait != Wait::Answered) {
        std::lock_guard guard(m_lock);
        if (outcome.wait == Wait::TimedOut) {
            KQ_LOG_ERROR("登录超时，无法登录服务器！,切断连接");
            login->setStrresult(std::string(kCodeNoReply));
            login->setErr_msg(LocalizedString(kTextLoginTimedOut));
            login->setTimeout(true);
        } else {
            markLinkLost(*login);
        }
    }
    // Done after the block above has released m_lock, so the disconnect does not run under it.
    // Only a timeout needs it; in the other case the link is already lost.
    if (outcome.wait == Wait::TimedOut) {
        disconnectServer();
    }
    if (outcome.wait != Wait::Answered) {
        return false;
    }
    const auto reply = std::static_pointer_cast<ResLogin>(outcome.reply);
    {
        // Stored whatever the code says, and before the timer and the reconciling start, so that
        // they find the new session in place.
        std::lock_guard guard(m_fieldsMutex);
        m_strsession = reply->session();
    }
    const std::string code = reply->strresult().value_or("");
    // This must stay the sum of the two accepting branches below; a code added to one place only
    // would start the timer without noting the login, or the reverse.
    const bool loggedIn = code == "1" || (code == "2" && reply->pwd_expiry_date().value_or("").empty()) ||
                          code == "VARO_000_00004";
    if (loggedIn) noteLoggedIn(*reply, outcome.read);
    if (code == "1") {
        startTimer();
        reconcileUnknownIntents();
        return true;
    }
    const bool expiring = !reply->pwd_expiry_date().value_or("").empty();
    if ((code == "2" && !expiring) || code == "VARO_000_00004") {
        // The app's own warning appears only when the broker sent no text. The icon is read now,
        // so a change of organisation before the main queue gets to the alert does not alter it.
        if (reply->err_msg().value_or("").empty()) {
            MainQueue::shared().async([icon = AppUser::defaultUser().currTradeOrg()] {
                Tools::showAlertWithErrorMsg(LocalizedString(kTextPasswordSoon), LocalizedString("提示"),
                                             LocalizedString("确定"), icon);
            });
        }
        startTimer();
        reconcileUnknownIntents();
        return true;
    }
    // A refused login neither starts the timer nor cuts the link here, unlike a timeout.
    return false;
}

}  // namespace kq
