// The order ledger's side of TradeProxy: intents filed as they go out, settled by their replies (also late
// ones), and the unknown ones reconciled against today's orders, whose query doubles as the probe of a link
// that has stopped answering.
#include "trade/link/TradeProxy.h"

#include "platform/DispatchQueue.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"
#include "platform/MarketClock.h"
#include "platform/NotificationCenter.h"
#include "trade/messages/BaseReq.h"
#include "trade/messages/ReqQueryTodayOrder.h"
#include "trade/messages/ResLogin.h"
#include "trade/messages/ResPlaceOrder.h"
#include "trade/messages/ResQueryTodayOrder.h"
#include "trade/messages/TradeStuctData.h"
#include "trade/messages/TradeXmlElement.h"

#include <algorithm>

namespace kq {
namespace {

TradeOrderRow rowOf(const TradeStuctData& record) {
    return {record.order_id().value_or(""),   record.stock_code().value_or(""),
            record.order_side().value_or(""), record.order_price().value_or(""),
            record.order_qty().value_or(""),  record.order_status().value_or(""),
            record.order_date().value_or(""), record.order_time().value_or(""),
            record.terminal().value_or("")};
}

std::vector<TradeOrderRow> rowsOf(const ResQueryTodayOrder& reply) {
    std::vector<TradeOrderRow> rows;
    if (const auto& records = reply.records()) {
        for (const auto& record : *records) {
            rows.push_back(rowOf(*record));
        }
    }
    return rows;
}

bool acceptedBy(const BaseRes& reply) {
    return reply.result() == 1 && reply.strresult() != TradeProxy::kCodeNoReply;
}

// The order's number, where the broker's acceptance of a new order tells it.
std::string orderIdIn(const BaseRes& reply) {
    const auto* placed = dynamic_cast<const ResPlaceOrder*>(&reply);
    return placed && placed->order_id() ? *placed->order_id() : std::string();
}

}  // namespace

void TradeProxy::recordIntent(TradeOrderIntent::Kind kind, const BaseReq& request,
                              const std::optional<std::string>& market,
                              const std::optional<std::string>& stock, const std::optional<std::string>& side,
                              const std::optional<std::string>& price,
                              const std::optional<std::string>& quantity,
                              const std::optional<std::string>& orderId) {
    TradeOrderIntent intent;
    intent.kind = kind;
    intent.org = m_org;
    intent.account = request.user_id().value_or("");
    intent.marketCode = market.value_or("");
    intent.stockCode = stock.value_or("");
    intent.side = side.value_or("");
    intent.price = price.value_or("");
    intent.quantity = quantity.value_or("");
    intent.orderId = orderId.value_or("");
    intent.msgnum = request.msgnum();
    // Read as it goes, on both clocks: the span to its reply is the steady clock's, whatever the wall does.
    const TradeMoment sent = m_ledger->now();
    intent.sentAt = sent.wall;
    intent.sentSteady = sent.steady;
    intent.link = link();
    if (kind == TradeOrderIntent::Kind::Place) {
        // The orders of the stock and side in today's list as the session last heard of it, and in its
        // latest push, are older ones, whatever price and quantity a modify has left them with.
        std::lock_guard guard(m_lock);
        const auto& list = *m_tradeuserdata->querytodayorderObj();
        auto rows = rowsOf(list);
        if (list.pushOrder()) rows.push_back(rowOf(*list.pushOrder()));
        for (const auto& row : rows) {
            if (row.stockCode == intent.stockCode && row.side == intent.side && !row.orderId.empty() &&
                std::find(intent.priorIds.begin(), intent.priorIds.end(), row.orderId) ==
                    intent.priorIds.end()) {
                intent.priorIds.push_back(row.orderId);
            }
        }
    }
    // Written to the ledger's file before the request goes out.
    m_ledger->record(std::move(intent));
}

void TradeProxy::afterWait(int32_t msgnum, const WaitResult& outcome, bool counts) {
    auto& ledger = *m_ledger;
    const Wait wait = outcome.wait;
    if (wait == Wait::Answered && outcome.reply) {
        const BaseRes& reply = *outcome.reply;
        const bool accepted = acceptedBy(reply);
        const std::string orderId = orderIdIn(reply);
        ledger.settle(m_org, msgnum, accepted, link(), orderId, outcome.read);
        const auto intent = accepted ? ledger.find(m_org, msgnum) : std::nullopt;
        if (intent && intent->kind == TradeOrderIntent::Kind::Place) {
            // A broker that pushes the new order before its reply has told its number already, and the
            // push's time, seen before the acceptance was filed, measures the broker's clock now.
            std::shared_ptr<TradeStuctData> pushed;
            {
                std::lock_guard guard(m_lock);
                pushed = m_tradeuserdata->querytodayorderObj()->pushOrder();
            }
            if (pushed) ledger.learnPushed(m_org, intent->account, rowOf(*pushed), outcome.read);
        }
    } else if (wait != Wait::Answered) {
        // Reconciled at once while the link is up (the probe below), else after the next login.
        ledger.markUnknown(m_org, msgnum, link());
    }
    if (wait == Wait::TimedOut && counts && isConnected()) {
        // What the window shows may be stale until the probe is answered or the link ends.
        setSilent(true);
        reconcileUnknownIntents(true);
    }
}

void TradeProxy::setSilent(bool silent) {
    if (m_silent.exchange(silent) == silent) {
        return;
    }
    MainQueue::shared().async([self = shared_from_this(), silent] {
        NotificationCenter::defaultCenter().post(
            std::string(kNotificationLinkSilent), self.get(),
            {{std::string(kUserInfoOrg), self->m_org}, {std::string(kUserInfoSilent), silent}});
    });
}

bool TradeProxy::settleLateReply(const TradeXmlElement& root, int32_t msgnum, TradeSlot slot,
                                 const TradeMoment& read) {
    const auto intent = m_ledger->find(m_org, msgnum);
    if (!intent || intent->link != link()) {
        return false;
    }
    // Read into a copy: the slot already shows a later reply of its kind, or none.
    const auto copy = m_tradeuserdata->slot(slot)->clone();
    copy->parseXmlData(root);
    const bool accepted = acceptedBy(*copy);
    const std::string orderId = accepted ? orderIdIn(*copy) : std::string();
    if (!m_ledger->settleLate(m_org, msgnum, accepted, link(), orderId, read)) {
        return false;
    }
    KQ_LOG_WARN("late trade reply {} of {} settles its order: {}", root.name(), msgnum,
                accepted ? "accepted" : "refused");
    if (accepted && intent->kind == TradeOrderIntent::Kind::Place) {
        // Its row in today's list tells the broker's time of it, and its number when the reply named none.
        m_receiveDataQueue->async([weak = weak_from_this()] {
            if (const auto self = weak.lock()) {
                self->reconcileUnknownIntents();
            }
        });
    }
    return true;
}

void TradeProxy::reconcileUnknownIntents(bool probe) {
    std::optional<std::string> account;
    {
        std::lock_guard guard(m_fieldsMutex);
        account = m_loginAccount;
    }
    if (!account || !isConnected()) {
        return;
    }
    if (!probe && m_ledger->unknown(m_org).empty()) {
        return;
    }
    if (m_probing.exchange(true)) {
        return;
    }
    auto request = std::make_shared<ReqQueryTodayOrder>();
    request->setUser_id(account);
    prepare(*request);
    const double timeout = timing().replyTimeOut;
    sendAsync(request->toData(), timeout, std::to_string(request->msgnum()), false,
              [self = shared_from_this(), account = *account, probe, link = link()](WaitResult outcome) {
                  self->m_probing = false;
                  if (outcome.wait == Wait::Answered && outcome.reply) {
                      const auto& reply = static_cast<const ResQueryTodayOrder&>(*outcome.reply);
                      if (reply.result() == 1) {
                          self->reconcileWith(account, reply, link, outcome.read);
                      }
                      return;
                  }
                  if (outcome.wait == Wait::TimedOut && probe) {
                      KQ_LOG_ERROR("trade link to {} answers nothing: it counts as lost", self->m_org);
                      self->cleanUp(true);
                  }
              });
}

void TradeProxy::reconcileWith(const std::string& account, const ResQueryTodayOrder& reply,
                               uint64_t answeredOn, const TradeMoment& read) {
    m_ledger->reconcile(m_org, account, rowsOf(reply), answeredOn, read);
}

void TradeProxy::learnFromPush(const TradeStuctData& order, const TradeMoment& arrived) {
    std::optional<std::string> account;
    {
        std::lock_guard guard(m_fieldsMutex);
        account = m_loginAccount;
    }
    if (account) {
        m_ledger->learnPushed(m_org, *account, rowOf(order), arrived);
    }
}

}  // namespace kq

namespace kq {

void TradeProxy::noteLoggedInElsewhere(const TradeMoment& at) {
    std::optional<std::string> account;
    {
        std::lock_guard guard(m_fieldsMutex);
        account = m_loginAccount;
    }
    if (account) m_ledger->loggedInElsewhere(m_org, *account, at);
}

std::optional<MarketClock::WallTime> TradeProxy::brokerMomentOf(std::string_view text) {
    std::string digits;
    for (const char c : text) {
        if (c >= '0' && c <= '9') digits.push_back(c);
    }
    if (digits.size() != 14) return std::nullopt;
    return MarketClock::at(std::stoi(digits.substr(0, 8)), std::stoi(digits.substr(8)));
}

void TradeProxy::noteLoggedIn(const ResLogin& reply, const TradeMoment& read) {
    std::optional<std::string> account;
    TradeMoment sent;
    {
        std::lock_guard guard(m_fieldsMutex);
        account = m_loginAccount;
        sent = m_loginSent;
    }
    if (!account) return;
    // The broker's "last login" is the one before this: another's unless it is one of ours.
    TradeBrokerLogin previous;
    previous.at = brokerMomentOf(reply.last_login_time().value_or(""));
    previous.ip = reply.last_ip().value_or("");
    previous.device = reply.last_2fa_device().value_or("");
    m_ledger->loggedIn(m_org, *account, sent, read, previous);
}

void TradeProxy::noteLinkEnded() {
    const TradeMoment ended = m_ledger->now();
    std::optional<std::string> account;
    {
        std::lock_guard guard(m_fieldsMutex);
        account = m_loginAccount;
    }
    if (account) m_ledger->linkEnded(m_org, *account, ended);
}

}  // namespace kq
