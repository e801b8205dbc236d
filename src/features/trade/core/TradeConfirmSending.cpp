/*
 * Builds the place, cancel and modify requests, hands them to the broker's link and turns each
 * reply into a prompt and a call of the caller's completion. A caller takes account and link from
 * currentContext, checks the password, builds a request and passes it with a Pending to one of the
 * send functions. These wrap the Pending in one shared handler, which classifies the reply; an
 * outcome that stays unknown is left to the order ledger, whose later finding is worded by
 * settledText. The one state kept here is the count of requests still out, which is posted on the
 * main queue whenever it changes.
 */
#include "features/trade/core/TradeConfirmSending.h"

#include "features/trade/core/ModifyOrderConfirmRules.h"
#include "features/trade/core/TradeOrderTicketNumbers.h"
#include "foundation/AppUser.h"
#include "foundation/JQWPermissionSwitch.h"
#include "foundation/JQWTradeConfig.h"
#include "foundation/Tools.h"
#include "foundation/UserTradeAccountInfor.h"
#include "marketdata/model/records/ReportBase.h"
#include "platform/Bundle.h"
#include "platform/Crypto.h"
#include "platform/Decimal.h"
#include "platform/MainQueue.h"
#include "platform/MarketClock.h"
#include "platform/NotificationCenter.h"
#include "trade/link/TradeInstancetype.h"
#include "trade/link/TradeProxy.h"
#include "trade/messages/BaseReq.h"
#include "trade/messages/ReqCancelOrder.h"
#include "trade/messages/ReqModifyOrder.h"
#include "trade/messages/ReqOrderFee.h"
#include "trade/messages/ReqPlaceOrder.h"
#include "trade/messages/ResCancelOrder.h"
#include "trade/messages/ResModifyOrder.h"
#include "trade/messages/ResPlaceOrder.h"
#include "trade/messages/ResQueryTradeFee.h"
#include "trade/messages/TradeStuctData.h"

#include <fmt/format.h>

#include <atomic>
#include <cstdio>
#include <initializer_list>

namespace kq::TradeConfirmSending {

namespace {

// Changed by OutstandingMark alone, one up and one down per mark, so it cannot fall below zero.
std::atomic<size_t> g_outstanding{0};

// The count as it is when the post runs: the last post after a change carries the count that holds.
void postOutstanding() {
    // The count is read inside the block, so two quick changes can post the same number twice.
    // Observers should take it as the present level, not as a step up or down.
    MainQueue::shared().async([] {
        NotificationCenter::defaultCenter().post(std::string(kNotificationOutstanding), nullptr,
                                                 {{std::string(kUserInfoCount), g_outstanding.load()}});
    });
}

// Counts one confirmed request from its handing over until its completion ran, or was dropped unrun (a
// link that went down before the request got out).
class OutstandingMark {
public:
    OutstandingMark() {
        ++g_outstanding;
        postOutstanding();
    }
    ~OutstandingMark() { end(); }
    // A copy would lower the count a second time when it is destroyed; the reply handler shares
    // one mark through a shared_ptr instead.
    OutstandingMark(const OutstandingMark&) = delete;
    OutstandingMark& operator=(const OutstandingMark&) = delete;

    void end() {
        // The exchange lets just the first call through. The destructor calls end() again after a
        // normal reply, and that call must change nothing.
        if (!m_ended.exchange(true)) {
            --g_outstanding;
            postOutstanding();
        }
    }

private:
    std::atomic<bool> m_ended{false};
};

// The shell's prompts are screens; without one given, the outcome goes to the alert of the foundation.
class AlertPresenter final : public Presenter {
public:
    // Success and failure look alike here. The prompts for unknown outcomes are not overridden, so
    // they run as Presenter itself defines them.
    void showSuccess(const std::string& text) override { Tools::showAlertInGCD(text); }
    void showAlert(const std::string& text) override { Tools::showAlertInGCD(text); }
};

// A missing field is read like an empty one. Callers have to test isNaN before they calculate with
// the result.
Decimal numberOf(const std::optional<std::string>& text) {
    return Decimal::fromString(text.value_or(""));
}

// The switch names each Kind and has no default; the return behind it serves a value outside the
// enum and falls back to the place-order words. The two functions below follow the same pattern.
std::string_view successText(Kind kind) {
    switch (kind) {
    case Kind::Place:
        return kTextPlaced;
    case Kind::Cancel:
        return kTextCancelled;
    case Kind::Modify:
        return kTextModified;
    }
    return kTextPlaced;
}

std::string_view failedText(Kind kind) {
    switch (kind) {
    case Kind::Place:
        return kTextPlaceFailed;
    case Kind::Cancel:
        return kTextCancelFailed;
    case Kind::Modify:
        return kTextModifyFailed;
    }
    return kTextPlaceFailed;
}

std::string_view unknownText(Kind kind) {
    switch (kind) {
    case Kind::Place:
        return kTextPlaceUnknown;
    case Kind::Cancel:
        return kTextCancelUnknown;
    case Kind::Modify:
        return kTextModifyUnknown;
    }
    return kTextPlaceUnknown;
}

// Declared ahead because the handler template below uses it; the definition further down is in the
// same unnamed namespace of this source.
std::string currentOrg();

// Fills each "%@" of `format` with the next value.
std::string filled(std::string_view format, std::initializer_list<std::string_view> values) {
    std::string text(format);
    size_t from = 0;
    for (const auto value : values) {
        const size_t at = text.find("%@", from);
        // Values left over when the placeholders run out are dropped; placeholders left over stay
        // in the text as they are.
        if (at == std::string::npos) break;
        text.replace(at, 2, value);
        // The search goes on behind the inserted value, so a "%@" inside a value is not taken for
        // a placeholder. settledText relies on this when it fills a finished text into another
        // one.
        from = at + value.size();
    }
    return text;
}

// The reply handler every kind shares. The pending state lives in the handler until it has run.
// The link numbers the request as it takes it; the handler reads that number when the reply comes.
template <class Res>
std::function<void(std::shared_ptr<Res>)> handlerFor(std::shared_ptr<const BaseReq> request,
                                                     std::shared_ptr<Pending> pending,
                                                     std::shared_ptr<TradeOrderLedger> ledger) {
    // std::function may copy the lambda, so its state is held through shared pointers: all copies
    // see one Pending and one mark. If the link drops the last copy without running it, the mark's
    // destructor still lowers the count. The request is shared with the link too, which is how the
    // number set there becomes visible here.
    return
        [request, pending, ledger, mark = std::make_shared<OutstandingMark>()](std::shared_ptr<Res> reply) {
            // Comes before the early returns, so a null or ignored reply also takes its request
            // off the count.
            mark->end();
            if (!reply) return;
            const int32_t msgnum = request->msgnum();
            // Place-order replies belong to the broker they were sent to, whichever is current now.
            const bool sameOrg = pending->kind == Kind::Place || pending->org == currentOrg();
            const Outcome outcome = classify(*reply, msgnum, sameOrg);
            // An ignored reply shows no prompt and does not run the completion, so a caller must
            // not wait for the completion to release something.
            if (outcome == Outcome::Ignored) {
                Crypto::cleanse(pending->typed);
                return;
            }
            // Held in a local because the callbacks below capture it: the presenter has to live
            // until the ledger has settled the order, long after this handler is done.
            const auto shown = pending->outlet.presenter ? pending->outlet.presenter : alertPresenter();
            const std::string text = outcomeText(pending->kind, outcome, *reply);
            if (outcome == Outcome::Accepted) {
                // The account changes only after an accepted reply; a refused or unknown one
                // leaves the saved password and the reminder setting alone. An empty typed text,
                // as from a hidden field, must not overwrite the saved password.
                if (pending->account) {
                    pending->account->setBRemindpwd(!pending->askEveryTime);
                    if (!pending->typed.empty() &&
                        !samePassword(pending->typed, pending->account->Tradepassword())) {
                        pending->account->setTradepassword(pending->typed);
                    }
                }
                shown->showSuccess(text);
                // Copied out so that the delayed block does not hold the Pending. It serves as the
                // sender of the notification and is not dereferenced here, so the form may be gone
                // by then.
                const void* form = pending->form;
                MainQueue::shared().asyncAfter(pending->outlet.announcementDelay, [form] {
                    NotificationCenter::defaultCenter().post(
                        std::string(TradeProxy::kNotificationPlaceOrderSuccess), form);
                });
            } else if (outcome == Outcome::Unknown) {
                // One prompt for one fate: it stays, as being checked, until the broker's lists tell or the
                // user stops waiting.
                const uint64_t prompt = shown->showPending(
                    text, [weak = std::weak_ptr<TradeOrderLedger>(ledger), org = pending->org, msgnum] {
                        if (const auto kept = weak.lock()) kept->dismiss(org, msgnum);
                    });
                // Has to follow showPending, whose returned number tells the presenter which
                // prompt to update.
                ledger->whenSettled(pending->org, msgnum, [shown, prompt](const TradeOrderIntent& intent) {
                    // A settlement can still be Unknown, for instance when a similar order was
                    // found. That is passed on as a notice, without the accepted-or-not flag that
                    // showFate takes.
                    if (intent.state == TradeOrderIntent::State::Unknown) {
                        shown->showNotice(prompt, settledText(intent));
                        return;
                    }
                    shown->showFate(prompt, settledText(intent),
                                    intent.state == TradeOrderIntent::State::Accepted);
                });
            } else {
                shown->showAlert(text);
            }
            // Wiped only after the branch above had its chance to store it in the account.
            Crypto::cleanse(pending->typed);
            // Runs last, with the account updated and the prompt already shown. It gets false for
            // Unknown as well as for Refused, so false does not prove that the broker has no such
            // order.
            if (pending->completion) pending->completion(outcome == Outcome::Accepted, reply->err_msg());
        };
}

// A missing link counts as one that is down, so the send functions answer NotSent for both.
bool linkUp(const std::shared_ptr<TradeProxy>& proxy) {
    return proxy && proxy->isConnected();
}

}  // namespace

namespace {
std::string currentOrg() {
    return AppUser::defaultUser().currTradeOrg().value_or("");
}
}  // namespace

Context currentContext(const TradeInstancetype& sessions) {
    Context context;
    auto& user = AppUser::defaultUser();
    context.org = user.currTradeOrg().value_or("");
    context.simulated = user.isTradeSimulate();
    // Without a current broker the account and the link stay unset. The send functions accept a
    // missing link, but the request builders take the account by reference, so test it first.
    if (context.org.empty()) return context;
    context.account = user.findTradeUser(context.org);
    context.proxy = sessions.getTradeComObject(context.org);
    return context;
}

// Answers -1 for an empty field, 0 for a password that differs from the saved one and 1 to go on.
// In the first two cases the field has the focus again. A simulated account or a hidden field
// passes without either check.
int16_t checkPassword(std::string_view org, bool simulated, TraderTools::PasswordField& field,
                      const std::optional<std::string>& saved) {
    const std::string typed = field.text();
    const bool counts = !simulated && !field.isHidden();
    if (counts && typed.empty()) {
        field.focus();
        return -1;
    }
    const auto config = TraderTools::tradeConfigOf(org);
    const auto switches = config ? config->permission() : nullptr;
    // Stands after the empty test and before the comparison: with this switch on, a visible field
    // must still be filled, but its text is not compared with the saved password.
    if (switches && switches->ownTradePassWord()) return 1;
    if (counts && !samePassword(typed, saved)) {
        // An account without a saved password also ends here, as samePassword then answers false.
        field.clear();
        field.focus();
        return 0;
    }
    return 1;
}

// Without a saved password nothing matches, not even an empty text. In the reply handler the same
// answer makes a typed password get stored for the first time.
bool samePassword(std::string_view typed, const std::optional<std::string>& saved) {
    if (!saved) return false;
    return Crypto::constantTimeEquals(typed, *saved);
}

std::string feeText(const std::optional<std::string>& value) {
    const Decimal number = numberOf(value);
    if (number.isNaN()) return "0.00";
    // The largest float has 39 digits before the point; with a sign, the point, two decimals and
    // the closing zero that is 44 characters, so the text is not cut off.
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(static_cast<float>(number.toDouble())));
    return text;
}

// Only formats and returns; nothing is stored, whatever the name suggests. The limits are
// inclusive: for "USA" an amount of 1 gets 4 digits and 1.01 gets 2, for "XASX" or "SIN" they get
// 3 and 2, and elsewhere both get 2.
std::string setTotalFee(double amount, std::string_view market) {
    unsigned digits = 2;
    const bool small = amount <= 1 && amount >= -1;
    if (small && market == "USA") digits = 4;
    if (small && (market == "XASX" || market == "SIN")) digits = 3;
    return ReportBase::g_NumberFormatter(amount, digits);
}

double totalAmount(const ReqOrderFee& order, const ResQueryTradeFee& fee) {
    const Decimal price = numberOf(order.order_price());
    const Decimal quantity = numberOf(order.order_qty());
    const Decimal total = numberOf(fee.total_fee());
    // One unreadable number makes the whole amount 0, as does an unknown side below, so a result
    // of 0 can also mean that there is nothing to calculate.
    if (price.isNaN() || quantity.isNaN() || total.isNaN()) return 0;
    const Decimal base = price * quantity;
    const std::string side = order.order_side().value_or("");
    // Fees add to what a buyer pays and come off what a seller gets: 100 at 10 with a fee of 25
    // gives 1025 for side "1" and 975 for side "2". The sum stays in Decimal until the end, so
    // binary rounding enters only with the final conversion.
    if (side == "1") return (base + total).toDouble();
    if (side == "2") return (base - total).toDouble();
    return 0;
}

std::shared_ptr<ReqPlaceOrder> placeOrderRequest(const ReqOrderFee& order,
                                                 const UserTradeAccountInfor& account, const std::string& org,
                                                 const std::string& password, const ResQueryTradeFee* fee,
                                                 const std::optional<std::string>& bcan) {
    auto request = std::make_shared<ReqPlaceOrder>();
    const int type = static_cast<int>(ModifyOrderConfirmRules::integerOf(order.trade_type()));
    request->setCurrcompany(org);
    request->setAe_id(account.Ae_account());
    request->setUser_id(account.Tradeaccount());
    request->setPassword(password);
    request->setOrder_side(order.order_side());
    // An order type without a price carries "--" instead of whatever price the order holds. The
    // same text goes into the ledger's identical-order questions, so two such orders count as
    // equal in price.
    request->setOrder_price(ModifyOrderConfirmRules::isUnpricedType(type) ? std::optional<std::string>("--")
                                                                          : order.order_price());
    request->setOrder_qty(order.order_qty());
    request->setStock_code(order.stock_code());
    request->setTrade_type(order.trade_type());
    request->setMarket_code(order.market_code());
    const auto& stop = order.stopLossPrice();
    // The stop price is passed on for the stop-loss type alone. A stop price left in an order of
    // another type is replaced by "0", and so is a missing or empty one.
    request->setOption_price(
        type == ModifyOrderConfirmRules::kStopLossType && stop && !stop->empty() ? *stop : std::string("0"));
    // The fee reply's currency goes before the order's own; fee may be null when no fee reply is
    // at hand.
    request->setCcy_code(fee && fee->ccy_code() ? fee->ccy_code() : order.ccy_code());
    request->setBcan(bcan);
    return request;
}

std::shared_ptr<ReqCancelOrder> cancelOrderRequest(const TradeStuctData& order,
                                                   const UserTradeAccountInfor& account,
                                                   const std::string& org, const std::string& password) {
    auto request = std::make_shared<ReqCancelOrder>();
    request->setUser_id(account.Tradeaccount());
    request->setAe_id(account.Ae_account());
    request->setPassword(password);
    request->setOrder_id(order.order_id());
    request->setCurrcompany(org);
    request->setStock_code(order.stock_code());
    request->setMarket_code(order.market_code());
    // Quantity and price are those of the order as it stands, whereas modifyOrderRequest writes
    // the caller's new values into these two fields.
    request->setOrder_qty(order.order_qty());
    request->setOrder_price(order.order_price());
    request->setOrder_side(order.order_side());
    return request;
}

std::shared_ptr<ReqModifyOrder> modifyOrderRequest(const TradeStuctData& order,
                                                   const UserTradeAccountInfor& account,
                                                   const std::string& org, const std::string& password,
                                                   const std::string& price, const std::string& quantity) {
    auto request = std::make_shared<ReqModifyOrder>();
    request->setAe_id(account.Ae_account());
    request->setUser_id(account.Tradeaccount());
    request->setPassword(password);
    request->setCurrcompany(org);
    request->setOrder_id(order.order_id());
    request->setStock_code(order.stock_code());
    request->setMarket_code(order.market_code());
    // Price and quantity are both written each time, so a caller that changes one of them passes
    // the old value for the other. The stop price is not part of this request.
    request->setOrder_price(price);
    request->setOrder_qty(quantity);
    request->setOrder_side(order.order_side());
    request->setTrade_type(order.trade_type());
    return request;
}

// The tests depend on their order. For request 7, a reply numbered 7 with result 1 is Accepted,
// one numbered 8 is Ignored, and a time-out is Unknown even if it carries 8. A reply for another
// broker is ignored before all that, a time-out included.
Outcome classify(const BaseRes& reply, int32_t requestMsgnum, bool sameOrg) {
    if (!sameOrg) return Outcome::Ignored;
    // The link marks a reply that never came (time-out) or that the lost link cut off with the no-reply code;
    // the copy then carries another request's number, yet it is this request's end.
    const bool noReply = reply.timeout() || reply.strresult() == TradeProxy::kCodeNoReply;
    if (!noReply && ModifyOrderConfirmRules::integerOf(reply.msgnum()) != requestMsgnum)
        return Outcome::Ignored;
    // A no-reply copy may have any result in it, so a 1 there must not count as accepted. Refused
    // is thereby left for replies that did come, with another result than 1.
    if (reply.result() == 1 && !noReply) return Outcome::Accepted;
    if (noReply) return Outcome::Unknown;
    return Outcome::Refused;
}

std::string outcomeText(Kind kind, Outcome outcome, const BaseRes& reply) {
    switch (outcome) {
    case Outcome::Accepted:
        // Chinese reads the place-order prompt as it is written; English has its own words for it.
        return LocalizedString(successText(kind));
    case Outcome::Refused:
        // The broker's own message is shown as it came, without translation; the general text
        // stands in when it is missing or empty.
        return reply.err_msg() && !reply.err_msg()->empty() ? *reply.err_msg()
                                                            : LocalizedString(failedText(kind));
    case Outcome::Unknown:
        return LocalizedString(unknownText(kind));
    case Outcome::Ignored:
        // Gives an empty text. The reply handler returns before it would ask for one.
        break;
    }
    return {};
}

std::shared_ptr<Presenter> alertPresenter() {
    return std::make_shared<AlertPresenter>();
}

namespace {

// What the ledger knows of new orders with the request's fields: `question` is one of its identical-order
// questions (held, sent, doubted).
using IdenticalQuestion = bool (TradeOrderLedger::*)(const std::string&, const std::string&,
                                                     const std::string&, const std::string&,
                                                     const std::string&, const std::string&) const;
// Without a link there is no ledger to ask and the answer is false. Missing fields are passed as
// empty texts. Orders are told apart by broker, user, stock, side, price and quantity; trade type
// and market are not passed, so orders that differ in those alone look identical.
bool ledgerAnswers(const std::shared_ptr<TradeProxy>& proxy, const ReqPlaceOrder& request,
                   IdenticalQuestion question) {
    return proxy && ((*proxy->orderLedger()).*question)(
                        proxy->org(), request.user_id().value_or(""), request.stock_code().value_or(""),
                        request.order_side().value_or(""), request.order_price().value_or(""),
                        request.order_qty().value_or(""));
}

}  // namespace

Handover sendPlaceOrder(const std::shared_ptr<TradeProxy>& proxy, std::shared_ptr<ReqPlaceOrder> request,
                        Pending pending) {
    if (!request || !linkUp(proxy)) return Handover::NotSent;
    // Asked before the handler is built, because building it already raises the count and posts
    // it. After Held or NotSent no completion runs; the returned value is all the caller gets.
    if (ledgerAnswers(proxy, *request, &TradeOrderLedger::holdsIdentical)) return Handover::Held;
    // The handler takes its own reference to the request before the next statement moves the
    // pointer away. Both point to one object.
    auto handler = handlerFor<ResPlaceOrder>(request, std::make_shared<Pending>(std::move(pending)),
                                             proxy->orderLedger());
    proxy->tradequeryPlaceOrder(std::move(request), std::move(handler));
    return Handover::Sent;
}

// Only answers a question. sendPlaceOrder stops for a held order but not for an identical one that
// was sent or is in doubt, so a caller who wants to ask the user first has to call this and
// doubtsIdentical before it sends.
bool sendsIdentical(const std::shared_ptr<TradeProxy>& proxy, const ReqPlaceOrder& request) {
    return ledgerAnswers(proxy, request, &TradeOrderLedger::sendsIdentical);
}

bool doubtsIdentical(const std::shared_ptr<TradeProxy>& proxy, const ReqPlaceOrder& request) {
    return ledgerAnswers(proxy, request, &TradeOrderLedger::doubtsIdentical);
}

void tellRestoredFates(TradeOrderLedger& ledger, std::shared_ptr<Presenter> presenter) {
    // The watcher owns the presenter for as long as the ledger keeps the watcher, so the caller
    // need not hold it.
    ledger.setRestoredWatcher(
        [told = presenter ? std::move(presenter) : alertPresenter()](const TradeOrderIntent& intent) {
            // Every state other than Accepted goes to the alert, also an order whose fate is still
            // unknown; settledText makes the difference in words.
            if (intent.state == TradeOrderIntent::State::Accepted) {
                told->showSuccess(settledText(intent));
            } else {
                told->showAlert(settledText(intent));
            }
        });
}

void tellLedgerWrites(TradeOrderLedger& ledger, std::shared_ptr<Presenter> presenter) {
    ledger.setWriteWatcher([told = presenter ? std::move(presenter) : alertPresenter()](bool writable) {
        // Speaks up only when writing fails; the message that the ledger can be written again
        // passes without a prompt.
        if (!writable) told->showAlert(LocalizedString(TradeOrderLedger::kTextWriteFailed));
    });
}

// Asks the ledger no identical-order question, so Held is not among its answers. If the user has
// moved to another broker by the time the reply comes, the handler treats it as Ignored.
Handover sendCancelOrder(const std::shared_ptr<TradeProxy>& proxy, std::shared_ptr<ReqCancelOrder> request,
                         Pending pending) {
    if (!request || !linkUp(proxy)) return Handover::NotSent;
    auto handler = handlerFor<ResCancelOrder>(request, std::make_shared<Pending>(std::move(pending)),
                                              proxy->orderLedger());
    proxy->tradeCancelOrder(std::move(request), std::move(handler));
    return Handover::Sent;
}

Handover sendModifyOrder(const std::shared_ptr<TradeProxy>& proxy, std::shared_ptr<ReqModifyOrder> request,
                         Pending pending) {
    if (!request || !linkUp(proxy)) return Handover::NotSent;
    // As in the other two, the ledger handed to the handler is that of the link the request goes
    // out on, so an unknown outcome is followed up with the broker that got the request.
    auto handler = handlerFor<ResModifyOrder>(request, std::make_shared<Pending>(std::move(pending)),
                                              proxy->orderLedger());
    proxy->tradeModifyOrder(std::move(request), std::move(handler));
    return Handover::Sent;
}

// 12.5 becomes 12.50, while 0.125 keeps its third digit. A text that does not read as a number
// comes back unchanged.
std::string fatePrice(const std::string& price) {
    const Decimal value = Decimal::fromString(price);
    if (value.isNaN()) return price;
    // As the ticket writes it: two decimals at least, and the digits the price has beyond them.
    return value.toFixed(std::max(2, TradeOrderTicketNumbers::fractionDigits(value)));
}

std::string settledText(const TradeOrderIntent& intent) {
    const bool accepted = intent.state == TradeOrderIntent::State::Accepted;
    // Starts with the words for a placed order and replaces them for the other two kinds. Every
    // state but Accepted picks the negative wording, so an Unknown intent without a similar order
    // is told with that wording too.
    std::string_view fate = accepted ? kTextFatePlaced : kTextFateNotFound;
    if (intent.kind == TradeOrderIntent::Kind::Modify)
        fate = accepted ? kTextFateModified : kTextFateNotModified;
    if (intent.kind == TradeOrderIntent::Kind::Cancel)
        fate = accepted ? kTextFateCancelled : kTextFateNotCancelled;
    // A side other than "1" or "2" is shown as its raw code.
    const std::string side = intent.side == "1"   ? LocalizedString("买入")
                             : intent.side == "2" ? LocalizedString("卖出")
                                                  : intent.side;
    // The broker's clock, as today's orders show the order's time; without it no time at all, never ours.
    std::string order;
    if (intent.brokerAt) {
        const int32_t time = MarketClock::timeOfDay(*intent.brokerAt);
        // The time is packed as hours, minutes and seconds in one number: 93005 gives 9, 930 % 100
        // = 30 and 5, written 09:30:05.
        const std::string at = fmt::format("{:02}:{:02}:{:02}", time / 10000, time / 100 % 100, time % 100);
        order = filled(LocalizedString(kTextOrderNamed),
                       {side, intent.stockCode, intent.quantity, fatePrice(intent.price), at});
    } else {
        order = filled(LocalizedString(kTextOrderUntimed),
                       {side, intent.stockCode, intent.quantity, fatePrice(intent.price)});
    }
    // A similar order leaves the fate open, so this returns before the wording chosen above is
    // used. If the likeness rests on the clock, the text names just the similar order's number;
    // otherwise it names that number and the user's own order.
    if (intent.state == TradeOrderIntent::State::Unknown && !intent.lookalikeId.empty()) {
        if (intent.lookalikeByClock)
            return filled(LocalizedString(kTextFateTimeUnchecked), {intent.lookalikeId});
        return filled(LocalizedString(kTextFateLookalike), {intent.lookalikeId, order});
    }
    // Wraps the description once more, adding the broker's number when there is one, and the
    // result then goes as a single value into the fate text.
    if (!intent.orderId.empty()) order = filled(LocalizedString(kTextOrderNumbered), {order, intent.orderId});
    return filled(LocalizedString(fate), {order});
}

size_t outstanding() {
    // The count at this moment. It can be ahead of the last notification, which waits its turn on
    // the main queue.
    return g_outstanding.load();
}

}  // namespace kq::TradeConfirmSending
