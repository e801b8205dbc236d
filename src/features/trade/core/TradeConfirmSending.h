#pragma once

#include "trade/brokers/TraderTools.h"
#include "trade/link/TradeOrderLedger.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

class BaseRes;
class ReqCancelOrder;
class ReqModifyOrder;
class ReqOrderFee;
class ReqPlaceOrder;
class ResQueryTradeFee;
class TradeInstancetype;
class TradeProxy;
class TradeStuctData;
class UserTradeAccountInfor;

// What the three order confirmations (place, cancel, modify) share below their screens: the trade-password
// check, the requests built from the checked order, and the hand-over to the broker's session with the
// reply's report and announcement. Qt-free; main thread.
namespace TradeConfirmSending {

// The current broker as the confirmations see it: its code, the simulated mode, its account and its session
// in `sessions` (either may be missing).
struct Context {
    std::string org;
    bool simulated = false;
    std::shared_ptr<UserTradeAccountInfor> account;
    std::shared_ptr<TradeProxy> proxy;
};
Context currentContext(const TradeInstancetype& sessions);

// -1: the shown field is empty (focused); 0: it differs from the kept password (emptied, focused); 1: go on.
// The comparison takes the same time whatever the texts share, and the typed text is neither logged nor kept.
int16_t checkPassword(std::string_view org, bool simulated, TraderTools::PasswordField& field,
                      const std::optional<std::string>& saved);
// Equal texts, compared in constant time for equal lengths.
bool samePassword(std::string_view typed, const std::optional<std::string>& saved);

// --- the place-order form's numbers
// "%.2f" of a fee field, "0.00" for a field that is no number.
std::string feeText(const std::optional<std::string>& value);
// The amount with the market's fraction digits and grouping.
std::string setTotalFee(double amount, std::string_view market);
// Price × quantity plus (buy) or minus (sell) the estimate's total fee, exactly; "0" as an operand that is no
// number gives 0, as does any other side.
double totalAmount(const ReqOrderFee& order, const ResQueryTradeFee& fee);

// --- requests, from the order record as checked, never from display texts read back
// `price` of types 3 and 6 is "--", as the back office expects of orders without a price.
std::shared_ptr<ReqPlaceOrder> placeOrderRequest(const ReqOrderFee& order,
                                                 const UserTradeAccountInfor& account, const std::string& org,
                                                 const std::string& password, const ResQueryTradeFee* fee,
                                                 const std::optional<std::string>& bcan);
// The whole order quantity and the record's own price, side and market.
std::shared_ptr<ReqCancelOrder> cancelOrderRequest(const TradeStuctData& order,
                                                   const UserTradeAccountInfor& account,
                                                   const std::string& org, const std::string& password);
// The checked price and quantity; type, side and market of the record. No stop price: the modify document
// has no place for one, and the back office keeps the order's own.
std::shared_ptr<ReqModifyOrder> modifyOrderRequest(const TradeStuctData& order,
                                                   const UserTradeAccountInfor& account,
                                                   const std::string& org, const std::string& password,
                                                   const std::string& price, const std::string& quantity);

// --- replies
enum class Kind { Place, Cancel, Modify };
enum class Outcome {
    Ignored,   // another request's reply, or the broker changed meanwhile
    Accepted,  // result 1
    Refused,   // the back office's refusal
    Unknown    // no reply in time, or the link lost while waiting: the order may have reached the broker
};
// `sameOrg`: the request's broker is still the current one (cancel and modify drop the reply otherwise).
Outcome classify(const BaseRes& reply, int32_t requestMsgnum, bool sameOrg);
// The text an outcome shows: the success prompt, the alert of a refusal (the broker's message or the kind's
// fallback), or the unknown-outcome alert that sends the user to today's orders.
std::string outcomeText(Kind kind, Outcome outcome, const BaseRes& reply);

// How the outcome reaches the user: the confirmations' owner gives the screens' prompts and alerts.
class Presenter {
public:
    virtual ~Presenter() = default;
    virtual void showSuccess(const std::string& text) = 0;
    virtual void showAlert(const std::string& text) = 0;
    // The unknown-outcome prompt, which stays until its fate is known: the key that fate names it by.
    // `dismiss` is the user's way to stop waiting for that fate, for a screen that offers one.
    virtual uint64_t showPending(const std::string& text, std::function<void()> dismiss) {
        (void)dismiss;
        showAlert(text);
        return 0;
    }
    // The fate of a pending prompt. A screen puts it in place of the prompt's text, or, the prompt closed,
    // leaves it to the order list's mark; without one it is a message of its own.
    virtual void showFate(uint64_t pending, const std::string& text, bool accepted) {
        (void)pending;
        accepted ? showSuccess(text) : showAlert(text);
    }
    // What the broker's lists tell of a pending prompt's order without settling it (an order like it that
    // may be another login's): the prompt, still waiting, shows it in place of its text.
    virtual void showNotice(uint64_t pending, const std::string& text) {
        (void)pending;
        showAlert(text);
    }
};
// The foundation's alert for every outcome: what a hand-over without a presenter of its own tells through.
std::shared_ptr<Presenter> alertPresenter();

// Where a form's outcomes go, from the owner that opened it.
struct Outlet {
    // Null: the foundation's alert.
    std::shared_ptr<Presenter> presenter;
    // How long after a success the announcement follows.
    std::chrono::milliseconds announcementDelay{1000};
};

// What the reply handler needs of the form once the dialog has closed.
struct Pending {
    Kind kind = Kind::Place;
    std::string org;
    std::shared_ptr<UserTradeAccountInfor> account;
    // The password as typed (empty when the field was hidden); wiped once the reply has been handled.
    std::string typed;
    // The "enter every time" option at OK: the account remembers its password when it is off.
    bool askEveryTime = true;
    // The object of the announcement.
    const void* form = nullptr;
    // Place-order only: told the outcome after the report.
    using Completion = std::function<void(bool accepted, const std::optional<std::string>& message)>;
    Completion completion;
    // Where the report goes.
    Outlet outlet;
};

// Held: a new order equal to one whose outcome is still being checked (same account, stock, side, price and
// quantity) is not sent, since the broker cannot tell the two apart.
enum class Handover { Sent, NotSent, Held };
// Hands the request to the session, which numbers it from its counter, and returns at once. A link that is
// down sends nothing and uses no number: NotSent, for the dialog to say so. When the outcome is unknown, the
// user is told once more when the broker's lists have told it.
Handover sendPlaceOrder(const std::shared_ptr<TradeProxy>& proxy, std::shared_ptr<ReqPlaceOrder> request,
                        Pending pending);
// An equal new order (same account, stock, side, price and quantity) is out and has had no answer yet: the
// user is asked before this one goes too.
bool sendsIdentical(const std::shared_ptr<TradeProxy>& proxy, const ReqPlaceOrder& request);
// An equal new order's outcome is still unknown, yet it no longer holds this one back: the user stopped
// waiting for it, or an earlier run's was told. This one may be a second order at the broker: the user is
// asked.
bool doubtsIdentical(const std::shared_ptr<TradeProxy>& proxy, const ReqPlaceOrder& request);
// From now on the fate of an order of `ledger` whose outcome an earlier run of the terminal left unknown is
// told, once, through `presenter` (null: the foundation's alert).
void tellRestoredFates(TradeOrderLedger& ledger, std::shared_ptr<Presenter> presenter);
// From now on a write of the ledger that fails is told through `presenter` at once (once until one goes
// through again), as is one that failed before.
void tellLedgerWrites(TradeOrderLedger& ledger, std::shared_ptr<Presenter> presenter);
// Under the confirmation while the ledger cannot write: what is sent now is not known after a restart.
inline constexpr std::string_view kTextFateNotKept = "委托记录无法写入，本笔委托的结果在重启后无法核实";
Handover sendCancelOrder(const std::shared_ptr<TradeProxy>& proxy, std::shared_ptr<ReqCancelOrder> request,
                         Pending pending);
Handover sendModifyOrder(const std::shared_ptr<TradeProxy>& proxy, std::shared_ptr<ReqModifyOrder> request,
                         Pending pending);

// Texts of the string table, keyed by themselves.
inline constexpr std::string_view kTextNotLoggedIn = "未登录交易账户";
inline constexpr std::string_view kTextLoginFirst = "请先登录交易账户";
inline constexpr std::string_view kTextLocked = "交易账户已锁定,请先解锁";
inline constexpr std::string_view kTextEnterPassword = "请输入交易密码";
inline constexpr std::string_view kTextWrongPassword = "交易密码输入错误";
inline constexpr std::string_view kTextNotSent = "交易连接已断开，请求未发送";
inline constexpr std::string_view kTextPlaced = "下单成功";
inline constexpr std::string_view kTextCancelled = "撤单成功";
inline constexpr std::string_view kTextModified = "改单成功";
inline constexpr std::string_view kTextPlaceFailed = "下单超时";
inline constexpr std::string_view kTextCancelFailed = "撤单失败";
inline constexpr std::string_view kTextModifyFailed = "改单失败";
inline constexpr std::string_view kTextPlaceUnknown = "下单结果未知，请查看当日委托";
inline constexpr std::string_view kTextCancelUnknown = "撤单结果未知，请查看当日委托";
inline constexpr std::string_view kTextModifyUnknown = "改单结果未知，请查看当日委托";
inline constexpr std::string_view kTextHeldIdentical = "相同委托的结果正在核实，请稍后再下单";
// An order as its fate names it: side, code, quantity, price and its time on the broker's clock; then its
// number, when known.
inline constexpr std::string_view kTextOrderNamed = "%@ %@ %@股 @ %@（%@）";
// The same where the broker's time of it is not known.
inline constexpr std::string_view kTextOrderUntimed = "%@ %@ %@股 @ %@";
inline constexpr std::string_view kTextOrderNumbered = "%@，委托号 %@";
// The fates, one pair for each kind: what the broker's lists showed of the order, or that they did not.
inline constexpr std::string_view kTextFatePlaced = "已下单：%@";
inline constexpr std::string_view kTextFateNotFound = "未找到委托：%@";
inline constexpr std::string_view kTextFateModified = "已改单：%@";
inline constexpr std::string_view kTextFateNotModified = "改单未生效：%@";
inline constexpr std::string_view kTextFateCancelled = "已撤单：%@";
inline constexpr std::string_view kTextFateNotCancelled = "撤单未生效：%@";
// A new order's row that may be another login's: its number, then the order.
inline constexpr std::string_view kTextFateLookalike =
    "券商处有一笔相同委托（委托号 %@），可能来自其他登录：%@";
// A new order's row that fits but whose time the broker's clock, not yet measured, cannot check: its number.
inline constexpr std::string_view kTextFateTimeUnchecked =
    "券商处有一笔相同委托（委托号 %@），时间无法核对，请在当日委托中确认";
// Under an unknown outcome's text on the screen while today's orders have not told yet.
inline constexpr std::string_view kTextStillChecking = "正在向券商核实委托结果…";
// The unknown outcome's button that stops waiting for it: it no longer holds back an equal order.
inline constexpr std::string_view kTextStopWaiting = "不再等待";
// Asked before an order goes while an equal one still waits for its answer.
inline constexpr std::string_view kTextSendingIdentical = "相同委托正在发送…";
// Asked before an order goes while an equal one's outcome is unknown and the user no longer waits for it.
inline constexpr std::string_view kTextDoubtedIdentical = "相同委托的结果尚未核实，是否再次下单？";

// What the user is told once an unknown outcome is known, in the words of its kind: the order placed, changed
// or cancelled, or not, named by its side, code, quantity, price, time on the broker's clock and (when known)
// number.
std::string settledText(const TradeOrderIntent& intent);
// A price as the fates write it, as the ticket does ("5.050" and "5.05" both "5.05"); a text that is no
// number as it is.
std::string fatePrice(const std::string& price);

// Confirmed places, modifies and cancels handed to the link whose completion has not run yet. Each change
// is posted on the main queue as kNotificationOutstanding with {"count": n}, for the controls that confirmed
// them to show that they wait.
size_t outstanding();
inline constexpr std::string_view kNotificationOutstanding = "tradeConfirmedRequestsOut";
inline constexpr std::string_view kUserInfoCount = "count";

}  // namespace TradeConfirmSending

}  // namespace kq
