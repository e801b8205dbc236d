#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "net/KQCommunicationDelegate.h"
#include "net/KQEncrypt.h"
#include "platform/Bytes.h"
#include "platform/DispatchQueue.h"
#include "trade/link/TradeOrderLedger.h"
#include "trade/link/TradeTable.h"
#include "trade/link/TradeUserData.h"

#include <nlohmann/json.hpp>

namespace kq {

class BaseReq;
class Clock;
class KQBankTransferReq;
class KQCashIOReq;
class KQQueryBankAccountReq;
class KQQueryCashInReq;
class KQQueryCashOutReq;
class KQQueryHisTransferReq;
class KQStockIOReq;
class KQUnbindDeviceReq;
class KQ_reset_pwd_Req;
class ReqAccountInfor;
class ReqIpoApply;
class ReqIpoModify;
class ReqIpoQuery;
class ReqIpocancel;
class ReqIpolist;
class ReqIpolistDetail;
class KQCommunicator;
class KQCurrencyReq;
class KQ_query_ex_Req;
class ReqCancelOrder;
class ReqChangPassword;
class ReqLogin;
class ReqLoginout;
class ReqMaxbuy;
class ReqModifyOrder;
class ReqOrderFee;
class ReqPlaceOrder;
class ReqQueryCash;
class ReqQueryFundingcurrency;
class ReqQueryHistoryOrder;
class ReqQueryHistoryTrade;
class ReqQueryHolding;
class ReqQueryTodayOrder;
class ReqQueryTodayTrade;
class ReqVerifycode;
class ServerHost;
class Timer;
class TradeXmlElement;

template <class T>
using TradeCompletion = std::function<void(std::shared_ptr<T>)>;

// One session with one broker's trading server, named by the broker's organisation code. It connects and
// runs the key handshake, sends each request document encrypted and ends its wait when the reply with the
// same message number arrives or a timer of the receive queue says the reply time-out passed (no thread
// waits), counts time-outs in a row, keeps the link alive with a heartbeat after login, turns pushes into
// notifications and cleans itself up when the link drops.
//
// Locks, always taken in this order: the handshake and receive lock (`condition`; held while a received
// frame is handled, so frames are handled one at a time), then `lock` (the waiting requests and the reply
// store), then a request's own lock, and innermost the crypto locks. A waiter releases its own lock before
// it takes `lock`. The field lock (token, timer) is a leaf. Nothing calls out under any of them.
//
// The link's events and received frames are handled in arrival order on the serial "receiveDataQueue": a
// dropped link is seen after every frame that arrived before it.
class TradeProxy : public KQCommunicationDelegate, public std::enable_shared_from_this<TradeProxy> {
    struct Private {
        explicit Private() = default;
    };

public:
    // Notifications, posted on the main queue with the session as object and {"org": code}.
    static constexpr std::string_view kNotificationTradeClean = "tradeClean";
    static constexpr std::string_view kNotificationDisconnectServer = "TRADEDisconnectServer";
    static constexpr std::string_view kNotificationKickOff = "traderepeatkicffoff";
    static constexpr std::string_view kUserInfoOrg = "org";
    static constexpr std::string_view kUserInfoErrorInfor = "errorinfor";
    // The pushed order's values, in the order push's notification.
    static constexpr std::string_view kUserInfoOrder = "order";
    static constexpr std::string_view kNotificationPushTodayOrder = "tradepushtodayorder";
    static constexpr std::string_view kNotificationPlaceOrderSuccess = "tradeplaceordersucess";
    static constexpr std::string_view kNotificationPushCash = "tradepushcash";
    static constexpr std::string_view kNotificationHoldChange = "tradeholdchange";
    // A request went unanswered ({"silent": true}: what the lists show may be stale) or the link answers
    // again ({"silent": false}); a link found lost ends with the clean-up's notices instead.
    static constexpr std::string_view kNotificationLinkSilent = "tradeLinkSilent";
    static constexpr std::string_view kUserInfoSilent = "silent";

    // The values of an order record as the push notification carries them (set fields only).
    static nlohmann::json orderInfo(const TradeStuctData& order);

    // Texts of the string table, keyed by themselves.
    static constexpr std::string_view kTextNoNetwork = "您的设备没有接入互联网";
    static constexpr std::string_view kTextConnectTimedOut = "连接服务器超时";
    static constexpr std::string_view kTextLinkLost = "与交易服务器连接断开了";
    static constexpr std::string_view kTextAnswerTimedOut = "与交易服务器挑战应答超时";
    static constexpr std::string_view kTextAnswerFailed = "与交易服务器挑战应答失败";
    static constexpr std::string_view kTextRequestTimedOut = "请求超时，请稍后再试！";
    static constexpr std::string_view kTextLoginTimedOut = "登录超时，无法登录服务器！";
    static constexpr std::string_view kTextKickOff = "Trade_KickOff";
    static constexpr std::string_view kTextPasswordSoon = "placemodifypasswordsoon";

    // The result a completion sees when no reply came, or the link was lost while it waited.
    static constexpr int32_t kResultNoReply = -100;
    static constexpr std::string_view kCodeNoReply = "VARO_010_00007";
    // Result codes of any reply that end the session once logged in.
    static constexpr std::string_view kCodeKickOff1 = "VARO_110_00002";
    static constexpr std::string_view kCodeKickOff2 = "VARO_110_00003";
    // The organisation whose servers expect their own challenge marker.
    static constexpr std::string_view kOrgOwnMarker = "ZJQ";

    static constexpr int32_t kFirstMsgnum = 120;
    static constexpr int kMaxTimeOutsInARow = 30;

    // The waits, settable so that tests run in milliseconds.
    struct Timing {
        double connectTimeOut = 12;  // the socket's connect
        double answerTimeOut = 13;   // the server's answer to the challenge
        double replyTimeOut = 13;    // every reply
        double heartbeatInterval = 45;
        double pushDelay = 0.1;  // a push's notification follows it by this much
        // The clock the replies' deadlines run on; the system's when null.
        std::shared_ptr<Clock> clock;
    };
    // What new sessions take.
    static Timing defaultTiming();
    static void setDefaultTiming(Timing timing);

    // How a request's wait ended.
    enum class Wait { Answered, TimedOut, LinkLost };

    // Not connected; with the default timing and link settings. Its intents go to `ledger`; null: a ledger
    // of its own, for a session that never orders (a password reset).
    static std::shared_ptr<TradeProxy> create(std::string org,
                                              std::shared_ptr<TradeOrderLedger> ledger = nullptr);
    TradeProxy(Private, std::string org, std::shared_ptr<TradeOrderLedger> ledger);
    ~TradeProxy() override;
    TradeProxy(const TradeProxy&) = delete;
    TradeProxy& operator=(const TradeProxy&) = delete;

    const std::string& org() const { return m_org; }
    Timing timing() const;
    void setTiming(Timing timing);

    // --- the session ---
    // How a connect ended: connected, or the user's text of why not.
    using ConnectCompletion = std::function<void(bool connected, const std::string& message)>;
    // Connects and runs the handshake with no thread waiting: the connect and the server's answer each wait
    // on a timer of the link's clock. `done` runs once on the receive queue; on failure the socket is
    // closed.
    void connectToHostAsync(const ServerHost& host, ConnectCompletion done);
    // The same, blocking the calling thread until `done` would run (never on the receive queue).
    bool connectToHost(const ServerHost& host, std::string* message = nullptr);
    bool isConnected() const;
    // Closes the link at a caller's request: the user counts as logged out, the waiting requests are
    // forgotten (they end at their time-outs) and the token is emptied. The clean-up that follows posts
    // nothing.
    void disconnectServer();
    // At exit: the session's timer stops, the link is dropped without a report and ended for good, its
    // threads joined. The session is not used again.
    void shutdown();
    // Wakes every waiting request as link-lost, empties the store's lists, resets the time-out count, and
    // has the main queue take the session out of the registry (cleanInMainThread).
    void clean();
    void cleanInMainThread();
    // How the session's clean-up takes it out of the registry that made it: true when it was registered
    // there. A session no registry made leaves none.
    using LeaveRegistry = std::function<bool(const TradeProxy& session)>;
    void setLeaveRegistry(LeaveRegistry leave);
    // A reply object marked as timed out gets the no-reply result.
    static void checkResponse(BaseRes& reply);

    // --- message numbers: the session hands them out, 120 first ---
    int32_t msgnum() const { return m_msgnum.load(); }
    int32_t nextMsgnum() { return m_msgnum.fetch_add(1); }

    // --- heartbeat, on the main queue, after login only ---
    void startTimer();
    void stopTimer();
    bool isHeartbeatRunning() const;
    void heartbeatPKG();

    // --- link frames ---
    bool challenge();
    bool proc_CMS_Server_Challenge_Client(ByteView frame);
    bool challengePass();
    bool encrptAndSend(ByteView inner, bool encrypt = true);
    bool procCMS_EncryptPkg(ByteView frame);
    // Loads the session key as an accepted answer does, so that a session that never met a server (the fuzz
    // target's) reads data frames under a key its caller chose.
    void setSessionKey(std::string_view keyText);

    // --- dispatch, on the receive queue under `condition` ---
    void xmlparseData(ByteView document);
    void xmlparseDataPush(ByteView document);
    void kickOff(const TradeXmlElement& root);
    // Main thread.
    void delayShowKickOff(std::optional<std::string> text);
    void notifyDisconnect();

    // --- the socket's events ---
    void onConnect() override {}
    void onDisconnect(const std::optional<Error>& error) override;
    void onReceiveData(const Bytes& frame) override;
    void onReceiveEnd() override;
    void m_onReceiveData(const Bytes& frame);

    // --- state ---
    // The reply store. Its objects are filled under `lock`; read them through readStore() off the main
    // queue's completions.
    TradeUserData& tradeuserdata() { return *m_tradeuserdata; }
    void readStore(const std::function<void(const TradeUserData&)>& reader) const;
    std::optional<std::string> strsession() const;
    bool isLogining() const { return m_isLogining.load(); }
    void setIsLogining(bool value) { m_isLogining = value; }
    bool nologin() const { return m_nologin.load(); }
    void setNologin(bool value) { m_nologin = value; }
    int timeOutCount() const { return m_timeOutCount.load(); }
    // Requests that wait for their replies, each with its deadline already on the link's clock.
    size_t waitingCount() const;
    // Links this session has lost, each counted once the frames read before its end have been handled.
    uint64_t drops() const;
    // Whether a connect has sent its challenge and waits for the server's answer, its deadline on the
    // link's clock.
    bool awaitsAnswer() const { return m_awaitsAnswer.load(); }

    // --- the order ledger: every place, modify and cancel is an intent until its fate is known ---
    // Asks the broker for today's orders and settles this broker's unknown intents against them. As the probe
    // after a time-out (`probe`), an unanswered query ends the link: a link that takes bytes and never
    // answers is lost. Does nothing while a query of its own is out or nobody has logged in.
    void reconcileUnknownIntents(bool probe = false);
    // Whether a probe or reconciliation query is out.
    bool isProbing() const { return m_probing.load(); }
    // Names the link of this connection in the ledger; another connection, of this session or another, has
    // another.
    uint64_t link() const { return m_link.load(); }
    const std::shared_ptr<TradeOrderLedger>& orderLedger() const { return m_ledger; }

    // --- operations: completions run on the main queue with their own copy of the slot ---
    std::shared_ptr<ResVerifycode> tradeGetVerifycode(std::shared_ptr<ReqVerifycode> request,
                                                      TradeCompletion<ResVerifycode> completion);
    // Sends the login; `done` runs once on the receive queue with whether it let the user in, the reply
    // then in the store's login slot. No thread waits: the reply's deadline is a timer of the link.
    void tradeLoginsAsync(std::shared_ptr<ReqLogin> request, std::function<void(bool loggedIn)> done);
    // The same, blocking the calling thread until `done` would run (never on the receive queue).
    bool tradeLogins(std::shared_ptr<ReqLogin> request);
    void tradelogout(std::shared_ptr<ReqLoginout> request, TradeCompletion<ResLogout> completion);
    void tradechangPassword(std::shared_ptr<ReqChangPassword> request,
                            TradeCompletion<ResChangePassword> completion);

    // Orders. Each completion gets its own copy of the slot as its own reply left it.
    void tradequeryPlaceOrder(std::shared_ptr<ReqPlaceOrder> request,
                              TradeCompletion<ResPlaceOrder> completion);
    void tradeModifyOrder(std::shared_ptr<ReqModifyOrder> request,
                          TradeCompletion<ResModifyOrder> completion);
    // Does nothing at all when not connected.
    void tradeCancelOrder(std::shared_ptr<ReqCancelOrder> request,
                          TradeCompletion<ResCancelOrder> completion);
    // One cancellation per order of today's list still open (by the organisation's back-office family),
    // each with its own number and sent without waiting for the others; `prototype` gives the account
    // values and password. `completion` gets each order with its own result. The number of requests sent.
    using CancelAllCompletion =
        std::function<void(std::shared_ptr<TradeStuctData> order, std::shared_ptr<ResCancelOrder> reply)>;
    size_t tradeCancelAllOrders(const ReqCancelOrder& prototype, CancelAllCompletion completion);
    void tradequeryPlaceOrderFee(std::shared_ptr<ReqOrderFee> request,
                                 TradeCompletion<ResQueryTradeFee> completion);
    std::shared_ptr<ResMaxBuy> tradeMaxBuy(std::shared_ptr<ReqMaxbuy> request,
                                           TradeCompletion<ResMaxBuy> completion);
    void request_query_ex(std::shared_ptr<KQ_query_ex_Req> request,
                          TradeCompletion<KQ_query_ex_Res> completion);

    // Lists. The returned object is the live slot (null when not connected).
    std::shared_ptr<ResQueryTodayOrder> tradequeryTodayOrder(std::shared_ptr<ReqQueryTodayOrder> request,
                                                             TradeCompletion<ResQueryTodayOrder> completion);
    std::shared_ptr<ResQueryTodayTrade> tradequeryTodayTrade(std::shared_ptr<ReqQueryTodayTrade> request,
                                                             TradeCompletion<ResQueryTodayTrade> completion);
    // The fills of one order of today: the reply goes to its own slot.
    void tradequeryTodayOrderDetail(std::shared_ptr<ReqQueryTodayTrade> request,
                                    TradeCompletion<ResQueryTodayTrade> completion);
    std::shared_ptr<ResQueryHistoryOrder> tradequeryHistoryOrder(
        std::shared_ptr<ReqQueryHistoryOrder> request, TradeCompletion<ResQueryHistoryOrder> completion);
    std::shared_ptr<ResQueryHistoryTrade> tradequeryHistoryTrade(
        std::shared_ptr<ReqQueryHistoryTrade> request, TradeCompletion<ResQueryHistoryTrade> completion);
    // Holdings and cash go out only when the request's isReqData is set; otherwise nothing is sent, no
    // completion runs and the stored reply is returned.
    std::shared_ptr<ResQueryHoldingStock> tradequeryHolding(std::shared_ptr<ReqQueryHolding> request,
                                                            TradeCompletion<ResQueryHoldingStock> completion);
    std::shared_ptr<ResQueryCash> tradequerycash(std::shared_ptr<ReqQueryCash> request,
                                                 TradeCompletion<ResQueryCash> completion);
    std::shared_ptr<ResQueryFundingcurrency> tradequerycashRate(
        std::shared_ptr<ReqQueryFundingcurrency> request,
        TradeCompletion<ResQueryFundingcurrency> completion);
    void reqestCurrency(std::shared_ptr<KQCurrencyReq> request, TradeCompletion<KQCurrencyRes> completion);

    // Money, IPOs and sub-accounts. The sub-account query returns the live slot (null when not connected).
    std::shared_ptr<ResQueryAccountInfor> tradequeryAccountInfor(
        std::shared_ptr<ReqAccountInfor> request, TradeCompletion<ResQueryAccountInfor> completion);
    void tradeUnbindDeviceWithReq(std::shared_ptr<KQUnbindDeviceReq> request,
                                  TradeCompletion<KQUnbindDeviceRes> completion);
    void EIPOPlaceOrder(std::shared_ptr<ReqIpoApply> request, TradeCompletion<ResEIpoPlaceorder> completion);
    void EIPOOrderQuery(std::shared_ptr<ReqIpoQuery> request, TradeCompletion<ResEIpoQueryOrder> completion);
    void EIPOList(std::shared_ptr<ReqIpolist> request, TradeCompletion<ResEIPOQueryList> completion);
    // The stock asked for goes into the detail slot first: its parser reads only that stock's row.
    void EIPOlistdetail(std::shared_ptr<ReqIpolistDetail> request,
                        TradeCompletion<ResEIpoDetailList> completion);
    void EIPOModifyOrder(std::shared_ptr<ReqIpoModify> request,
                         TradeCompletion<ResEIpoModifyOrder> completion);
    void EIPOCancelOrder(std::shared_ptr<ReqIpocancel> request,
                         TradeCompletion<ResEIpoCancleorder> completion);
    void reqestStockIO(std::shared_ptr<KQStockIOReq> request, TradeCompletion<KQStockIORes> completion);
    void reqestCashIO(std::shared_ptr<KQCashIOReq> request, TradeCompletion<KQCashIORes> completion);
    void requestBankList(std::shared_ptr<KQQueryBankAccountReq> request,
                         TradeCompletion<KQQueryBankAccountRes> completion);
    void requestHisTransfer(std::shared_ptr<KQQueryHisTransferReq> request,
                            TradeCompletion<KQQueryHisTransferRes> completion);
    void requestBankTransfer(std::shared_ptr<KQBankTransferReq> request,
                             TradeCompletion<KQBankTransferRes> completion);
    void requestCashIN(std::shared_ptr<KQQueryCashInReq> request,
                       TradeCompletion<KQQueryCashInRes> completion);
    void requestCashOut(std::shared_ptr<KQQueryCashOutReq> request,
                        TradeCompletion<KQQueryCashOutRes> completion);
    void request_reset_pwd(std::shared_ptr<KQ_reset_pwd_Req> request,
                           TradeCompletion<KQ_reset_pwd_Res> completion);

private:
    struct WaitResult {
        Wait wait = Wait::TimedOut;
        std::shared_ptr<BaseRes> reply;  // the copy the reply left, when answered
        TradeMoment read{};              // answered: both clocks as the dispatcher took the reply
    };
    // One request waiting for its reply: no thread waits for it. Its deadline is a timer on the receive
    // queue, and whichever comes first, the reply, the deadline or the link's end, ends it; `done` then runs
    // on the receive queue. Its lock is taken inside `lock`, never around it.
    struct PendingRequest {
        std::mutex mutex;
        std::optional<Wait> end;               // guarded by mutex; set once
        std::function<void(WaitResult)> done;  // guarded by mutex; taken by the end
        DispatchQueue::DelayedTask deadline;   // guarded by mutex
        bool armed = false;                    // guarded by mutex; the deadline is on its clock
        std::shared_ptr<DispatchQueue> queue;  // where `done` runs
        bool counts = true;                    // an answer resets the time-outs in a row

        bool ended();
        // False when the wait had already ended.
        bool finish(Wait wait, std::shared_ptr<BaseRes> copy, TradeMoment read = {});
    };
    // One connect under way, from the socket's connect to the server's answer: whichever comes first, the
    // step's outcome, its deadline on the link's clock or the link's end, ends it. Receive queue only, once
    // made.
    struct Handshake {
        ConnectCompletion done;
        DispatchQueue::DelayedTask deadline;
        uint64_t attempt = 0;  // the socket's connect attempt
        uint64_t drops = 0;    // links lost when the challenge went out
        bool challenged = false;
        bool ended = false;
    };
    using HandshakePtr = std::shared_ptr<Handshake>;
    // On the receive queue.
    void socketConnected(const HandshakePtr& handshake, bool connected, const Error& error);
    void handshakeAnswered(const HandshakePtr& handshake, bool passed);
    void handshakeFailed(const HandshakePtr& handshake, std::string_view key, std::string message = {});
    void armHandshakeDeadline(const HandshakePtr& handshake, double seconds, std::string_view key);
    // The login's reply, on the receive queue.
    bool loginEnded(const WaitResult& outcome);

    // Sends and returns at once; `done` gets the end on the receive queue.
    void sendAsync(const Bytes& frame, double timeoutSeconds, const std::string& key, bool counts,
                   std::function<void(WaitResult)> done);
    void deadlinePassed(const std::shared_ptr<PendingRequest>& pending, const std::string& key, bool counts);
    void cleanUp(bool closeSocket);
    // The drop's clean-up, once both the drop and the end of its reading are seen; on the receive queue.
    void linkDroppedOnceRead();
    void linkDropped(const std::optional<Error>& error);
    // False only when the link is down: the frame was not queued.
    bool sendEncrypted(ByteView inner);
    void prepare(BaseReq& request);
    // The copy a completion gets, with its marks.
    std::shared_ptr<BaseRes> completionCopy(const TradeTable::OperationRow& row, const WaitResult& outcome);
    static void markLinkLost(BaseRes& reply);
    // The intent of an order request, filed as it goes out.
    void recordIntent(TradeOrderIntent::Kind kind, const BaseReq& request,
                      const std::optional<std::string>& market, const std::optional<std::string>& stock,
                      const std::optional<std::string>& side, const std::optional<std::string>& price,
                      const std::optional<std::string>& quantity, const std::optional<std::string>& orderId);
    // Settles the unknown intents against a list answered on the link `answeredOn`, read at `read`.
    void reconcileWith(const std::string& account, const ResQueryTodayOrder& reply, uint64_t answeredOn,
                       const TradeMoment& read);
    // An order push, come at `arrived`, may name the order of an accepted intent whose reply did not.
    void learnFromPush(const TradeStuctData& order, const TradeMoment& arrived);
    // The ledger's word of who may have ordered on the account: a kick-off, and each login of ours (its reply
    // read at `read`) with the login before it as the broker tells it.
    void noteLoggedInElsewhere(const TradeMoment& at);
    void noteLoggedIn(const ResLogin& reply, const TradeMoment& read);
    // A moment as the broker writes it (its digits: yyyyMMddHHmmss, China's time); none when it has no such.
    static std::optional<MarketClock::WallTime> brokerMomentOf(std::string_view text);
    // The link of the logged-in account ended: from now on another may log in until ours does again.
    void noteLinkEnded();
    // Posts the change of silence, if it is one.
    void setSilent(bool silent);
    // A request's wait ended: its intent, if it has one, moves; a time-out sends the probe.
    void afterWait(int32_t msgnum, const WaitResult& outcome, bool counts);
    // A reply whose request no longer waits, read at `read`; under `condition` and `lock`. True when it
    // settled an intent.
    bool settleLateReply(const TradeXmlElement& root, int32_t msgnum, TradeSlot slot,
                         const TradeMoment& read);
    void schedulePushNotice(std::string_view name, bool carriesOrder = false);
    void post(std::string_view name, std::optional<std::string> errorInfor = std::nullopt,
              const std::shared_ptr<TradeStuctData>& order = nullptr);

    // `marked` runs with the request's number before it goes out; `ended` on the receive queue with the
    // wait's end (the reply and when it was read), before the completion is posted.
    template <class Res, class Req>
    std::shared_ptr<Res> perform(const TradeTable::OperationRow& row, std::shared_ptr<Req> request,
                                 TradeCompletion<Res> completion,
                                 const std::function<void(int32_t)>& marked = nullptr,
                                 std::function<void(const WaitResult&)> ended = nullptr);

    const std::string m_org;
    const std::shared_ptr<TradeOrderLedger> m_ledger;
    std::shared_ptr<KQCommunicator> m_comm;
    std::shared_ptr<DispatchQueue> m_receiveDataQueue;
    std::unique_ptr<TradeUserData> m_tradeuserdata;

    // `condition`: the handling of received frames.
    mutable std::mutex m_conditionMutex;
    uint64_t m_drops = 0;  // guarded by m_conditionMutex; links lost so far
    // The receive queue only: the connect waiting for the server's answer.
    HandshakePtr m_handshake;

    // `lock`: the waiting requests and the store's objects.
    mutable std::mutex m_lock;
    std::map<std::string, std::shared_ptr<PendingRequest>> m_conditionMap;  // guarded by m_lock

    // The handshake record of the link; its cipher context locks itself.
    std::mutex m_cryptoMutex;
    KQEncrypt m_encrypt;  // record guarded by m_cryptoMutex
    // The plaintext of the frame being read: its room is kept, so that a large reply is decrypted without a
    // fresh allocation. Used by procCMS_EncryptPkg() alone, on the receive queue, one frame at a time.
    Bytes m_plaintext;

    mutable std::mutex m_fieldsMutex;
    Timing m_timing;                          // guarded by m_fieldsMutex
    std::optional<std::string> m_strsession;  // guarded by m_fieldsMutex
    std::unique_ptr<Timer> m_connectTimer;    // guarded by m_fieldsMutex
    LeaveRegistry m_leaveRegistry;            // guarded by m_fieldsMutex

    std::atomic<int32_t> m_msgnum{kFirstMsgnum};
    std::atomic<int> m_timeOutCount{0};
    std::atomic<bool> m_isLogining{false};
    std::atomic<bool> m_nologin{false};
    std::atomic<bool> m_probing{false};
    std::atomic<bool> m_silent{false};
    std::atomic<bool> m_awaitsAnswer{false};
    std::atomic<uint64_t> m_link;
    std::optional<std::string> m_loginAccount;  // guarded by m_fieldsMutex; the account of the last login
    TradeMoment m_loginSent{};                  // guarded by m_fieldsMutex; when the last login went

    // The receive queue only: a drop seen, and the reading after it ended, in either order.
    bool m_dropSeen = false;
    bool m_readerDone = false;
    std::optional<Error> m_dropError;
};

}  // namespace kq
