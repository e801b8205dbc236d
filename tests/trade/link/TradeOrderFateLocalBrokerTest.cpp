#include "LocalBrokerFixture.h"

#include "localmarket/BrokerMoney.h"
#include "localmarket/SecurityUniverse.h"
#include "peers/TradeFaultProxy.h"
#include "platform/AtomicFile.h"
#include "platform/Log.h"
#include "platform/ManualClock.h"
#include "platform/MarketClock.h"
#include "support/TestSupport.h"
#include "trade/link/TradeOrderLedger.h"
#include "trade/messages/ReqCancelOrder.h"
#include "trade/messages/ReqModifyOrder.h"
#include "trade/messages/ReqPlaceOrder.h"
#include "trade/messages/ReqQueryTodayOrder.h"
#include "trade/messages/ResQueryTodayOrder.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>

namespace kq::test {
namespace {

using localmarket::BrokerBook;
using localmarket::BrokerMoney;
using localmarket::SecurityUniverse;
using peers::TradeFaultProxy;
using RelayFault = TradeFaultProxy::Fault;
using IntentKind = TradeOrderIntent::Kind;
using IntentState = TradeOrderIntent::State;
using namespace std::chrono_literals;

// Fault as the table names it; Blackhole is the relay's switch rather than an armed fault.
enum class RelayBreak { HoldReply, CutAfterRequest, CutBeforeBroker, Blackhole };

struct FateRow {
    const char* name;
    IntentKind kind;
    RelayBreak fault;
    // Whether the broker acted on the request.
    bool reachesBroker;
};

// The terminal's session reaches the local broker through a relay that loses replies on cue. Whatever is
// lost, the broker's book must hold exactly what the user confirmed and every intent must end known. The
// replies' 13-s deadlines run on a manual clock that the rows move.
class OrderFateOnLocalBroker : public TradeLinkTest {
protected:
    // One local market for every row (it takes seconds to start); each row reads only its own orders.
    static void SetUpTestSuite() {
        s_dir = new TempDir;
        std::string error;
        auto settings =
            localmarket::LocalMarketSettings::fromCommandLine({"--data-dir", s_dir->path().string()}, &error);
        ASSERT_TRUE(settings) << error;
        s_market = new localmarket::LocalMarket(std::move(*settings));
        ASSERT_TRUE(s_market->start(&error)) << error;
    }

    static void TearDownTestSuite() {
        if (s_market) s_market->stop();
        delete s_market;
        delete s_dir;
        s_market = nullptr;
        s_dir = nullptr;
    }

    void SetUp() override {
        TradeLinkTest::SetUp();
        ASSERT_TRUE(s_market);
        m_desk = s_market->broker();
        ASSERT_TRUE(m_desk);
        KQSecurityContext::Settings keys;
        keys.modulusHex = m_desk->modulusHex();
        KQSecurityContext::setDefaultSettings(keys);
        TradeProxy::Timing timing = TradeProxy::defaultTiming();
        timing.replyTimeOut = 13;
        timing.clock = m_clock;
        TradeProxy::setDefaultTiming(timing);
        for (const auto& order : m_desk->book().orders(m_desk->settings().account)) {
            m_before.insert(order.orderId);
        }
        m_relay = std::make_unique<TradeFaultProxy>("127.0.0.1", m_desk->port());
        std::string error;
        ASSERT_TRUE(m_relay->start(&error)) << error;
        ASSERT_NO_FATAL_FAILURE(logIn());
        pickSecurity();
    }

    void TearDown() override {
        registry().disconnectAllTradeServers();
        if (m_relay) m_relay->stop();
        TradeLinkTest::TearDown();
    }

    std::shared_ptr<ReqLogin> deskLogin() const {
        auto request = demoLogin();
        request->setUser_id(m_desk->settings().account);
        request->setPassword(m_desk->settings().password);
        return request;
    }

    // Gives the relay the broker's key and logs in again: the relay learns each link's keys from the
    // handshakes after this, a link made before has none.
    void relayReadsThePayloads() {
        const auto pem = AtomicFile::readAll(m_desk->keyFile());
        ASSERT_TRUE(pem);
        std::string error;
        ASSERT_TRUE(m_relay->setBrokerKey(std::string(pem->begin(), pem->end()), &error)) << error;
        registry().disconnectAllTradeServers();
        ASSERT_NO_FATAL_FAILURE(logIn());
    }

    void logIn() {
        const std::string org = m_desk->settings().org;
        const auto host = ServerHost::serverWithHost(m_relay->host(), m_relay->port());
        // A link the relay is still tearing down after a cut can end under the log-in on a loaded machine:
        // the session then leaves the registry and the next connect makes a new one.
        for (int attempt = 0; attempt < 3; ++attempt) {
            // A lost link leaves the registry on the main queue: the next connect makes a new session.
            ASSERT_TRUE(runUntil([&] { return !session(org); }) || session(org)->isConnected());
            std::string message;
            if (!session(org)) {
                ASSERT_TRUE(registry().creatTradeProxyForOrg(org, *host, &message)) << message;
            }
            m_proxy = session(org);
            ASSERT_TRUE(m_proxy);
            if (m_proxy->tradeLogins(deskLogin())) {
                m_proxy->setIsLogining(true);
                return;
            }
            ASSERT_FALSE(m_proxy->isConnected()) << "the log-in was refused on a live link";
            ASSERT_TRUE(runUntil([&] { return !session(org); }));
        }
        FAIL() << "no log-in took on three links";
    }

    void pickSecurity() {
        const auto& universe = m_desk->book().universe();
        const auto list = universe.ofExchange(SecurityUniverse::Exchange::HongKong);
        for (size_t i = 10; i < list.size(); ++i) {
            const size_t index = static_cast<size_t>(list[i] - universe.securities().data());
            const int64_t last = m_desk->book().lastPrice(index);
            if (last * list[i]->lot > 5000'0000 || last < 10000) continue;
            m_code = list[i]->bareCode();
            m_lot = list[i]->lot;
            // Each row orders at a price of its own: the rows before left their orders in the book.
            m_limit = last / 2 / 10 * 10 - 20 * s_row++;
            return;
        }
        FAIL() << "no cheap Hong Kong security";
    }

    template <class Req>
    std::shared_ptr<Req> accountRequest() const {
        auto request = std::make_shared<Req>();
        request->setUser_id(m_desk->settings().account);
        request->setPassword(m_desk->settings().password);
        request->setMarket_code("HKG");
        request->setStock_code(m_code);
        request->setOrder_side("1");
        return request;
    }

    std::shared_ptr<ReqPlaceOrder> placeRequest(int64_t price) const {
        auto order = accountRequest<ReqPlaceOrder>();
        order->setTrade_type("2");
        order->setOrder_price(BrokerMoney::format(price));
        order->setOrder_qty(std::to_string(m_lot));
        return order;
    }

    // Sends the row's request; its number and whether its completion came.
    int32_t send(IntentKind kind, const std::string& orderId, bool& done) {
        const auto finished = [&done](auto) { done = true; };
        if (kind == IntentKind::Place) {
            auto order = placeRequest(m_limit);
            m_proxy->tradequeryPlaceOrder(order, finished);
            return order->msgnum();
        }
        if (kind == IntentKind::Modify) {
            auto modify = accountRequest<ReqModifyOrder>();
            modify->setOrder_id(orderId);
            modify->setOrder_price(BrokerMoney::format(m_limit - 10));
            modify->setOrder_qty(std::to_string(m_lot));
            m_proxy->tradeModifyOrder(modify, finished);
            return modify->msgnum();
        }
        auto cancel = accountRequest<ReqCancelOrder>();
        cancel->setOrder_id(orderId);
        m_proxy->tradeCancelOrder(cancel, finished);
        return cancel->msgnum();
    }

    size_t cashPushes() const {
        const auto names = noticeNames();
        return static_cast<size_t>(
            std::count(names.begin(), names.end(), std::string(TradeProxy::kNotificationPushCash)));
    }

    // An order of ours below the row's prices, its reply and its push seen: the broker's clock is measured by
    // it, and the login before the next one is known as ours. The lists of the row leave it out.
    void measureTheBrokersClock() {
        const size_t pushes = cashPushes();
        bool placed = false;
        m_proxy->tradequeryPlaceOrder(placeRequest(m_limit - 50),
                                      [&](auto reply) { placed = reply && reply->result() == 1; });
        ASSERT_TRUE(runUntil([&] { return placed; }));
        ASSERT_TRUE(
            runUntil([&] { return cashPushes() > pushes && m_ledger->clockOffset(m_desk->settings().org); }));
        for (const auto& order : todayBook())
            m_before.insert(order.orderId);
    }

    std::vector<BrokerBook::Order> todayBook() const {
        auto orders = m_desk->book().orders(m_desk->settings().account);
        std::erase_if(orders, [&](const auto& o) { return m_before.count(o.orderId) > 0; });
        return orders;
    }

    std::optional<TradeOrderIntent> intent(int32_t msgnum) const {
        return m_ledger->find(m_desk->settings().org, msgnum);
    }

    // Moves the link's clock up to just before the deadline just set, and then past it. A wait set from
    // inside an earlier deadline's call may count from that deadline rather than from where the clock then
    // stopped (the clock runs each call at its own time), so "just before" stays 300 ms short of it.
    void runOutTheDeadline(const char* what, const std::function<bool()>& endedEarly) {
        ASSERT_TRUE(runUntil([&] { return m_clock->pendingCount() == 1; }));
        m_clock->advance(12700ms);
        m_elapsed += 12700ms;
        // What the clock brought due has gone through the pools and the main queue by now.
        ASSERT_TRUE(finishQueuedWork());
        EXPECT_FALSE(endedEarly()) << what << " ended before its 13 s";
        m_clock->advance(400ms);
        m_elapsed += 400ms;
    }

    // Today's orders as the session lists them against the broker's book, by order number and status; the
    // orders the rows before left are the same in both.
    void expectTheListMatchesTheBook() {
        bool answered = false;
        std::map<std::string, std::string> listed;
        auto query = std::make_shared<ReqQueryTodayOrder>();
        query->setUser_id(m_desk->settings().account);
        m_proxy->tradequeryTodayOrder(query, [&](std::shared_ptr<ResQueryTodayOrder> reply) {
            answered = reply && reply->result() == 1;
            if (answered && reply->records()) {
                for (const auto& record : *reply->records()) {
                    const std::string id = record->order_id().value_or("");
                    if (!m_before.count(id)) listed[id] = record->order_status().value_or("");
                }
            }
        });
        ASSERT_TRUE(runUntil([&] { return answered; }));
        std::map<std::string, std::string> booked;
        for (const auto& order : todayBook())
            booked[order.orderId] = std::to_string(order.status);
        EXPECT_EQ(listed, booked);
    }

    static inline TempDir* s_dir = nullptr;
    static inline localmarket::LocalMarket* s_market = nullptr;
    static inline int s_row = 0;
    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    std::chrono::milliseconds m_elapsed{0};
    localmarket::BrokerDesk* m_desk = nullptr;
    std::set<std::string> m_before;
    std::unique_ptr<TradeFaultProxy> m_relay;
    std::shared_ptr<TradeProxy> m_proxy;
    std::string m_code;
    int64_t m_lot = 1;
    int64_t m_limit = 0;
};

class OrderFateLocalBroker : public OrderFateOnLocalBroker, public ::testing::WithParamInterface<FateRow> {};

TEST_P(OrderFateLocalBroker, EndsKnown) {
    const FateRow row = GetParam();
    const std::string org = m_desk->settings().org;
    const std::string account = m_desk->settings().account;
    ASSERT_NO_FATAL_FAILURE(measureTheBrokersClock());

    // Modify and cancel work on an order placed without a fault.
    std::string orderId;
    if (row.kind != IntentKind::Place) {
        const size_t pushes = cashPushes();
        bool placed = false;
        m_proxy->tradequeryPlaceOrder(placeRequest(m_limit),
                                      [&](auto reply) { placed = reply->result() == 1; });
        ASSERT_TRUE(runUntil([&] { return placed; }));
        ASSERT_EQ(todayBook().size(), 1u);
        orderId = todayBook().front().orderId;
        // The pushes of the new order follow its reply: once through, the relay's next frame back is the
        // reply to the row's own request.
        ASSERT_TRUE(runUntil([&] { return cashPushes() > pushes; }));
    }

    const size_t swallowedBefore = m_relay->requestsSwallowed();
    if (row.fault == RelayBreak::Blackhole) {
        m_relay->setBlackhole(true);
    } else {
        m_relay->arm(row.fault == RelayBreak::HoldReply         ? RelayFault::HoldReply
                     : row.fault == RelayBreak::CutAfterRequest ? RelayFault::CutAfterRequest
                                                                : RelayFault::CutBeforeBroker);
    }
    // The window hears of the silence as soon as the request times out, before the link is found lost.
    std::vector<bool> silences;
    const auto silenceToken = NotificationCenter::defaultCenter().addObserver(
        std::string(TradeProxy::kNotificationLinkSilent), [&](const Notification& notification) {
            silences.push_back(
                notification.userInfo.at(std::string(TradeProxy::kUserInfoSilent)).get<bool>());
        });
    bool done = false;
    const int32_t msgnum = send(row.kind, orderId, done);
    const bool timesOut = row.fault == RelayBreak::HoldReply || row.fault == RelayBreak::Blackhole;
    if (row.fault == RelayBreak::Blackhole) {
        // In the hole before its time runs out and the hole is lifted: under load the request may still be on
        // its way, and a frame the relay reads after the lifting goes on to the broker.
        ASSERT_TRUE(runUntil([&] { return m_relay->requestsSwallowed() > swallowedBefore; }));
    }
    if (timesOut) {
        ASSERT_NO_FATAL_FAILURE(runOutTheDeadline("the request", [&] { return done; }));
    }
    ASSERT_TRUE(runUntil([&] { return done; }));
    ASSERT_TRUE(intent(msgnum));
    int told = 0;
    m_ledger->whenSettled(org, msgnum, [&](const TradeOrderIntent&) { ++told; });

    const auto price = BrokerMoney::format(m_limit), quantity = std::to_string(m_lot);
    if (row.kind == IntentKind::Place && intent(msgnum)->state == IntentState::Unknown) {
        // The same order again could be a second one at the broker; another one goes through.
        EXPECT_TRUE(m_ledger->holdsIdentical(org, account, m_code, "1", price, quantity));
        EXPECT_FALSE(
            m_ledger->holdsIdentical(org, account, m_code, "1", BrokerMoney::format(m_limit - 10), quantity));
    }

    if (row.fault == RelayBreak::Blackhole) {
        ASSERT_TRUE(runUntil([&] { return !silences.empty(); }));
        EXPECT_TRUE(silences.front());
        // The probe after the time-out goes unanswered as well: the link is declared lost, within 30 s of
        // the request, and the window's mark stays meanwhile.
        ASSERT_NO_FATAL_FAILURE(runOutTheDeadline("the probe", [&] { return !session(org); }));
        ASSERT_TRUE(runUntil([&] { return !session(org); }));
        EXPECT_LE(m_elapsed, 30s);
        EXPECT_EQ(silences, std::vector<bool>{true}) << "stale until the link ended";
        m_relay->setBlackhole(false);
    }
    if (row.fault != RelayBreak::HoldReply) {
        ASSERT_NO_FATAL_FAILURE(logIn());
    }
    if (row.fault == RelayBreak::Blackhole) {
        ASSERT_NO_FATAL_FAILURE(expectTheListMatchesTheBook());
    }
    ASSERT_TRUE(runUntil([&] {
        const auto now = intent(msgnum);
        return now && (now->state == IntentState::Accepted || now->state == IntentState::Refused);
    }));
    if (row.fault == RelayBreak::HoldReply) {
        // The reply that comes at last changes nothing any more.
        m_relay->releaseHeld();
    }
    settle(*m_proxy);
    const auto ended = *intent(msgnum);
    EXPECT_EQ(ended.state, row.reachesBroker ? IntentState::Accepted : IntentState::Refused);
    EXPECT_EQ(told, 1);

    const auto book = todayBook();
    switch (row.kind) {
    case IntentKind::Place:
        ASSERT_EQ(book.size(), row.reachesBroker ? 1u : 0u);
        if (row.reachesBroker) {
            EXPECT_EQ(ended.orderId, book.front().orderId);
        }
        EXPECT_FALSE(m_ledger->holdsIdentical(org, account, m_code, "1", price, quantity));
        break;
    case IntentKind::Modify:
        ASSERT_EQ(book.size(), 1u);
        EXPECT_EQ(book.front().price, row.reachesBroker ? m_limit - 10 : m_limit);
        break;
    case IntentKind::Cancel:
        ASSERT_EQ(book.size(), 1u);
        EXPECT_EQ(book.front().status, row.reachesBroker ? BrokerBook::kCancelled : BrokerBook::kQueued);
        break;
    }

    // Once known, the same order goes through.
    if (row.kind == IntentKind::Place) {
        bool again = false;
        m_proxy->tradequeryPlaceOrder(placeRequest(m_limit),
                                      [&](auto reply) { again = reply->result() == 1; });
        ASSERT_TRUE(runUntil([&] { return again; }));
        EXPECT_EQ(todayBook().size(), row.reachesBroker ? 2u : 1u);
    }
}

const FateRow kRows[] = {
    {"PlaceReplyLate", IntentKind::Place, RelayBreak::HoldReply, true},
    {"PlaceCutAfterBroker", IntentKind::Place, RelayBreak::CutAfterRequest, true},
    {"PlaceCutBeforeBroker", IntentKind::Place, RelayBreak::CutBeforeBroker, false},
    {"PlaceBlackholed", IntentKind::Place, RelayBreak::Blackhole, false},
    {"ModifyReplyLate", IntentKind::Modify, RelayBreak::HoldReply, true},
    {"ModifyCutAfterBroker", IntentKind::Modify, RelayBreak::CutAfterRequest, true},
    {"ModifyCutBeforeBroker", IntentKind::Modify, RelayBreak::CutBeforeBroker, false},
    {"ModifyBlackholed", IntentKind::Modify, RelayBreak::Blackhole, false},
    {"CancelReplyLate", IntentKind::Cancel, RelayBreak::HoldReply, true},
    {"CancelCutAfterBroker", IntentKind::Cancel, RelayBreak::CutAfterRequest, true},
    {"CancelCutBeforeBroker", IntentKind::Cancel, RelayBreak::CutBeforeBroker, false},
    {"CancelBlackholed", IntentKind::Cancel, RelayBreak::Blackhole, false},
};

INSTANTIATE_TEST_SUITE_P(Faults, OrderFateLocalBroker, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

// What can leave an order's fate in doubt for longer: a broker that stops for minutes while the request
// waits in its socket, and the terminal itself killed after OK with the request lost or delivered. The
// broker's clock is the test's: the order it takes late carries that late time.
enum class Doubt { BrokerStopped, TerminalKilledRequestLost, TerminalKilledRequestDelivered };

struct DoubtRow {
    const char* name;
    Doubt doubt;
    std::chrono::seconds stopped;  // BrokerStopped: how long the broker stands still
    bool reachesBroker;
};

class OrderFateDoubt : public OrderFateOnLocalBroker, public ::testing::WithParamInterface<DoubtRow> {
protected:
    void SetUp() override {
        MarketClock::setClock(m_clock, std::chrono::system_clock::now());
        m_ledger->setSteadyClock(m_clock);
        localmarket::BrokerBook::setClock([] { return MarketClock::now(); });
        OrderFateOnLocalBroker::SetUp();
        ASSERT_TRUE(m_ledger->open(m_ledgerDir.path() / "ledger.json"));
        // Logged in again with the ledger open, as the terminal logs in: the file keeps the login.
        registry().disconnectAllTradeServers();
        ASSERT_NO_FATAL_FAILURE(logIn());
        // The orders go after the login, not at its very moment (which the file keeps to the millisecond).
        m_clock->advance(1s);
        ASSERT_NO_FATAL_FAILURE(measureTheBrokersClock());
        m_ledger->setRestoredWatcher(
            [this](const TradeOrderIntent& intent) { m_restoredTold.push_back(intent); });
    }

    void TearDown() override {
        m_ledger->setRestoredWatcher(nullptr);
        m_ledger->open({});
        OrderFateOnLocalBroker::TearDown();
        localmarket::BrokerBook::setClock(nullptr);
        MarketClock::useSystemClock();
    }

    Bytes ledgerFile() const {
        return AtomicFile::readAll(m_ledgerDir.path() / "ledger.json").value_or(Bytes());
    }

    // A new run of the terminal: the ledger as the killed one left its file.
    void restartWith(const Bytes& file) {
        ASSERT_TRUE(AtomicFile::write(m_ledgerDir.path() / "ledger.json", file));
        ASSERT_TRUE(m_ledger->open(m_ledgerDir.path() / "ledger.json"));
    }

    bool heldIdentical() const {
        return m_ledger->holdsIdentical(m_desk->settings().org, m_desk->settings().account, m_code, "1",
                                        BrokerMoney::format(m_limit), std::to_string(m_lot));
    }
    bool doubtedIdentical() const {
        return m_ledger->doubtsIdentical(m_desk->settings().org, m_desk->settings().account, m_code, "1",
                                         BrokerMoney::format(m_limit), std::to_string(m_lot));
    }

    TempDir m_ledgerDir;
    std::vector<TradeOrderIntent> m_restoredTold;
};

TEST_P(OrderFateDoubt, ToldOnce) {
    const DoubtRow row = GetParam();
    const std::string org = m_desk->settings().org;
    std::string earlierId;
    if (row.doubt != Doubt::BrokerStopped) {
        // The same order, made and accepted before: its row is in today's list too.
        const size_t pushes = cashPushes();
        bool placed = false;
        m_proxy->tradequeryPlaceOrder(placeRequest(m_limit),
                                      [&](auto reply) { placed = reply->result() == 1; });
        ASSERT_TRUE(runUntil([&] { return placed; }));
        ASSERT_EQ(todayBook().size(), 1u);
        earlierId = todayBook().front().orderId;
        ASSERT_TRUE(runUntil([&] { return cashPushes() > pushes; }));
    }
    switch (row.doubt) {
    case Doubt::BrokerStopped:
        m_relay->setPaused(true);
        break;
    case Doubt::TerminalKilledRequestLost:
        m_relay->arm(RelayFault::CutBeforeBroker);
        break;
    case Doubt::TerminalKilledRequestDelivered:
        m_relay->arm(RelayFault::HoldReply);
        break;
    }
    bool done = false;
    const int32_t msgnum = send(IntentKind::Place, {}, done);
    const auto sent = m_ledger->find(org, msgnum);
    ASSERT_TRUE(sent);
    int told = 0;
    if (row.doubt == Doubt::BrokerStopped) {
        m_ledger->whenSettled(org, msgnum, [&](const TradeOrderIntent&) { ++told; });
        // The request and then the probe go unanswered: the link is lost, the intent stays unknown.
        ASSERT_NO_FATAL_FAILURE(runOutTheDeadline("the request", [&] { return done; }));
        ASSERT_TRUE(runUntil([&] { return done; }));
        ASSERT_NO_FATAL_FAILURE(runOutTheDeadline("the probe", [&] { return !session(org); }));
        ASSERT_TRUE(runUntil([&] { return !session(org); }));
        EXPECT_TRUE(heldIdentical());
        // Minutes on, the broker runs again and takes the request that waited in its socket.
        m_clock->advance(row.stopped - m_elapsed);
        EXPECT_TRUE(heldIdentical());
        EXPECT_EQ(m_ledger->find(org, msgnum)->state, IntentState::Unknown);
        m_relay->setPaused(false);
        ASSERT_TRUE(runUntil([&] { return todayBook().size() == 1; }));
    } else {
        // Killed after OK: what its file said then is what the next run finds.
        if (row.reachesBroker) {
            ASSERT_TRUE(runUntil([&] { return m_relay->heldCount() == 1; }));
        }
        const Bytes atTheKill = ledgerFile();
        registry().disconnectAllTradeServers();
        ASSERT_TRUE(runUntil([&] { return done; }));
        ASSERT_NO_FATAL_FAILURE(restartWith(atTheKill));
        ASSERT_TRUE(m_ledger->find(org, msgnum));
        EXPECT_EQ(m_ledger->find(org, msgnum)->state, IntentState::Unknown);
        EXPECT_TRUE(heldIdentical()) << "held across the restart";
        ASSERT_EQ(todayBook().size(), row.reachesBroker ? 2u : 1u);
    }

    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_TRUE(runUntil([&] {
        const auto now = m_ledger->find(org, msgnum);
        return now && (now->state != IntentState::Unknown || !now->lookalikeId.empty());
    }));
    settle(*m_proxy);
    const auto ended = *m_ledger->find(org, msgnum);
    const auto book = todayBook();
    // Delivered before the kill: its row is there, yet this run has measured nothing of the broker's clock,
    // and the login the broker names is the killed run's, which nothing of this run shows to be ours. The
    // row is told as the broker's record of the order whose time cannot be checked.
    const bool doubted = row.doubt == Doubt::TerminalKilledRequestDelivered;
    if (doubted) {
        EXPECT_EQ(ended.state, IntentState::Unknown);
        EXPECT_TRUE(ended.lookalikeByClock);
        ASSERT_FALSE(book.empty());
        EXPECT_EQ(ended.lookalikeId, book.back().orderId);
    } else {
        EXPECT_EQ(ended.state, row.reachesBroker ? IntentState::Accepted : IntentState::Refused);
    }
    if (row.reachesBroker && !doubted) {
        ASSERT_FALSE(book.empty());
        EXPECT_EQ(ended.orderId, book.back().orderId) << "its own row, not the earlier order's";
        EXPECT_NE(ended.orderId, earlierId);
    }
    if (row.doubt == Doubt::BrokerStopped) {
        EXPECT_EQ(told, 1);
    } else {
        ASSERT_EQ(m_restoredTold.size(), 1u) << "told once after the restart";
        EXPECT_EQ(m_restoredTold.front().state, ended.state);
        // A later list and a later run tell nothing again.
        bool answered = false;
        auto query = std::make_shared<ReqQueryTodayOrder>();
        query->setUser_id(m_desk->settings().account);
        m_proxy->tradequeryTodayOrder(query, [&](auto) { answered = true; });
        ASSERT_TRUE(runUntil([&] { return answered; }));
        ASSERT_NO_FATAL_FAILURE(restartWith(ledgerFile()));
        // Told, its words the user's to act on: it holds nothing back, yet while the row that may be ours
        // stands it stays unknown, never "not found", and the same order again is asked about.
        EXPECT_EQ(m_ledger->find(org, msgnum)->state, ended.state);
        settle(*m_proxy);
        EXPECT_EQ(m_restoredTold.size(), 1u);
        EXPECT_EQ(doubtedIdentical(), doubted);
    }
    EXPECT_FALSE(heldIdentical());
}

const DoubtRow kDoubtRows[] = {
    {"BrokerStopped150s", Doubt::BrokerStopped, std::chrono::seconds(150), true},
    {"BrokerStopped10min", Doubt::BrokerStopped, std::chrono::minutes(10), true},
    {"KilledRequestLost", Doubt::TerminalKilledRequestLost, {}, false},
    {"KilledRequestDelivered", Doubt::TerminalKilledRequestDelivered, {}, true},
};

INSTANTIATE_TEST_SUITE_P(Doubt, OrderFateDoubt, ::testing::ValuesIn(kDoubtRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Two equal orders at the broker, the first's reply lost and the second's in time: each intent is told the
// row of its own order.
class OrderFateEqualPair : public OrderFateOnLocalBroker {};

TEST_F(OrderFateEqualPair, EqualLiveOrdersEachGetTheirOwnRow) {
    const std::string org = m_desk->settings().org;
    m_relay->arm(RelayFault::HoldReply);
    bool firstDone = false, secondDone = false;
    const int32_t first = send(IntentKind::Place, {}, firstDone);
    ASSERT_TRUE(runUntil([&] { return m_relay->heldCount() == 1; }));
    const int32_t second = send(IntentKind::Place, {}, secondDone);
    ASSERT_TRUE(runUntil([&] { return secondDone; }));
    EXPECT_EQ(m_ledger->find(org, second)->state, IntentState::Accepted);
    ASSERT_NO_FATAL_FAILURE(runOutTheDeadline("the first", [&] { return firstDone; }));
    ASSERT_TRUE(runUntil([&] {
        const auto now = m_ledger->find(org, first);
        return now && now->state == IntentState::Accepted;
    }));
    const auto book = todayBook();
    ASSERT_EQ(book.size(), 2u);
    EXPECT_EQ(m_ledger->find(org, first)->orderId, book[0].orderId);
    EXPECT_EQ(m_ledger->find(org, second)->orderId, book[1].orderId);
    m_relay->releaseHeld();
}

// The relay that reads the payloads drops the second new order by its name alone and logs each document it
// saw: the orders either side of it and the requests between go on.
class OrderFateNamedDrop : public OrderFateOnLocalBroker {
protected:
    void SetUp() override {
        OrderFateOnLocalBroker::SetUp();
        m_relay->setWireLog([this](const std::string& line) {
            std::lock_guard guard(m_linesMutex);
            m_lines.push_back(line);
        });
        ASSERT_NO_FATAL_FAILURE(relayReadsThePayloads());
    }

    std::vector<std::string> lines() {
        std::lock_guard guard(m_linesMutex);
        return m_lines;
    }

    std::mutex m_linesMutex;
    std::vector<std::string> m_lines;  // guarded by m_linesMutex
};

TEST_F(OrderFateNamedDrop, DropsTheNthOrderOnlyAndLogsWhatPassed) {
    m_relay->armForRequestNamed("place_order", 2);
    bool firstDone = false, secondDone = false, thirdDone = false;
    send(IntentKind::Place, {}, firstDone);
    ASSERT_TRUE(runUntil([&] { return firstDone; }));
    send(IntentKind::Place, {}, secondDone);
    ASSERT_TRUE(runUntil([&] { return m_relay->requestsDropped() == 1; }));
    EXPECT_TRUE(roundTrip(*m_proxy));
    send(IntentKind::Place, {}, thirdDone);
    ASSERT_TRUE(runUntil([&] { return thirdDone; }));
    EXPECT_EQ(todayBook().size(), 2u);
    EXPECT_EQ(m_relay->requestsDropped(), 1u);

    std::vector<std::string> orders;
    for (const auto& line : lines()) {
        EXPECT_EQ(line.find(m_desk->settings().password), std::string::npos) << line;
        const auto name = line.find(" place_order");
        if (name != std::string::npos) orders.push_back(line.substr(0, line.find(' ', name + 1)));
    }
    const std::vector<std::string> expected = {"to broker place_order", "to terminal place_order_response",
                                               "dropped place_order", "to broker place_order",
                                               "to terminal place_order_response"};
    EXPECT_EQ(orders, expected);
    const auto all = lines();
    const auto dropped =
        std::find_if(all.begin(), all.end(), [](const auto& line) { return line.starts_with("dropped"); });
    ASSERT_NE(dropped, all.end());
    EXPECT_NE(dropped->find("stock_code=" + m_code), std::string::npos) << *dropped;
}

// Armed by name to cut after the broker: the second new order reaches the broker and its reply is lost with
// the link; the first goes through, and the log tells which one was cut.
TEST_F(OrderFateNamedDrop, CutsTheNthOrdersReplyOnlyOnceTheBrokerHasIt) {
    m_relay->armForRequestNamed("place_order", 2, RelayFault::CutAfterRequest);
    bool firstDone = false, secondDone = false;
    send(IntentKind::Place, {}, firstDone);
    ASSERT_TRUE(runUntil([&] { return firstDone; }));
    const int32_t second = send(IntentKind::Place, {}, secondDone);
    ASSERT_TRUE(runUntil([&] { return secondDone; }));
    EXPECT_EQ(m_ledger->find(m_desk->settings().org, second)->state, IntentState::Unknown);
    EXPECT_EQ(todayBook().size(), 2u) << "the broker never saw the order whose reply was cut";
    EXPECT_EQ(m_relay->requestsDropped(), 0u);
    const auto all = lines();
    EXPECT_EQ(std::count_if(all.begin(), all.end(),
                            [](const auto& line) {
                                return line.starts_with("to broker, its reply cut: place_order ");
                            }),
              1);
}

// Our request is lost on its way; meanwhile another device logs in to the account and places the same
// order. At our login the broker names that device's login as the one before ours: its row is an order like
// ours that may be that device's, never ours, and ours still holds the same order back.
class OrderFateAnotherDevice : public OrderFateOnLocalBroker {};

TEST_F(OrderFateAnotherDevice, ItsEqualOrderIsNeverTakenForOurs) {
    const std::string org = m_desk->settings().org;
    const std::string account = m_desk->settings().account;
    std::vector<TradeOrderIntent> told;
    // Swallowed on its way; the link itself stays.
    m_relay->arm(RelayFault::DropRequest);
    bool done = false;
    const int32_t msgnum = send(IntentKind::Place, {}, done);
    ASSERT_TRUE(runUntil([&] { return m_relay->requestsDropped() == 1; }));
    m_ledger->whenSettled(org, msgnum, [&](const TradeOrderIntent& ended) { told.push_back(ended); });

    // The other device: a terminal of its own, straight to the broker.
    TradeInstancetype device(std::make_shared<TradeOrderLedger>());
    std::string message;
    ASSERT_TRUE(
        device.creatTradeProxyForOrg(org, *ServerHost::serverWithHost("127.0.0.1", m_desk->port()), &message))
        << message;
    const auto other = device.getTradeComObject(org);
    ASSERT_TRUE(other && other->tradeLogins(deskLogin()));
    // Its login sends ours off, our request still unanswered.
    ASSERT_TRUE(runUntil([&] { return done && !session(org); }));
    ASSERT_EQ(intent(msgnum)->state, IntentState::Unknown);
    bool placed = false;
    other->tradequeryPlaceOrder(placeRequest(m_limit),
                                [&](auto reply) { placed = reply && reply->result() == 1; });
    ASSERT_TRUE(runUntil([&] { return placed; }));
    const auto book = todayBook();
    ASSERT_EQ(book.size(), 1u);

    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_TRUE(runUntil([&] { return !told.empty(); }));
    const auto ours = *intent(msgnum);
    EXPECT_EQ(ours.state, IntentState::Unknown);
    EXPECT_TRUE(ours.orderId.empty());
    EXPECT_EQ(ours.lookalikeId, book.front().orderId);
    EXPECT_EQ(told.front().lookalikeId, book.front().orderId);
    EXPECT_TRUE(m_ledger->holdsIdentical(org, account, m_code, "1", BrokerMoney::format(m_limit),
                                         std::to_string(m_lot)));
    device.disconnectAllTradeServers();
    settle(*m_proxy);
}

// Our clock five minutes apart from the broker's, either way. What the broker writes is read on its clock, by
// the offset that an order of ours measured: the login before our re-login is known as ours to the second,
// and another's 30 s after it never is. Both clocks are the test's and move together.
struct ApartRow {
    const char* name;
    std::chrono::seconds ourLead;  // how far our clock runs ahead of the broker's
};

class OrderFateApart : public OrderFateOnLocalBroker, public ::testing::WithParamInterface<ApartRow> {
protected:
    void SetUp() override {
        const auto lead = GetParam().ourLead;
        MarketClock::setClock(m_clock, std::chrono::system_clock::now() + lead);
        m_ledger->setSteadyClock(m_clock);
        localmarket::BrokerBook::setClock([lead] { return MarketClock::now() - lead; });
        OrderFateOnLocalBroker::SetUp();
        ASSERT_NO_FATAL_FAILURE(measureTheBrokersClock());
    }

    void TearDown() override {
        OrderFateOnLocalBroker::TearDown();
        localmarket::BrokerBook::setClock(nullptr);
        MarketClock::useSystemClock();
    }

    bool holdsTheSameOrder() const {
        return m_ledger->holdsIdentical(m_desk->settings().org, m_desk->settings().account, m_code, "1",
                                        BrokerMoney::format(m_limit), std::to_string(m_lot));
    }
};

TEST_P(OrderFateApart, CutPlaceIsToldPlaced) {
    const std::string org = m_desk->settings().org;
    m_relay->arm(RelayFault::CutAfterRequest);
    bool done = false;
    const int32_t msgnum = send(IntentKind::Place, {}, done);
    std::vector<TradeOrderIntent> told;
    m_ledger->whenSettled(org, msgnum, [&](const TradeOrderIntent& ended) { told.push_back(ended); });
    ASSERT_TRUE(runUntil([&] { return done && !session(org); }));
    ASSERT_EQ(intent(msgnum)->state, IntentState::Unknown);
    EXPECT_TRUE(holdsTheSameOrder());

    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_TRUE(runUntil([&] { return !told.empty(); }));
    settle(*m_proxy);
    const auto book = todayBook();
    ASSERT_EQ(book.size(), 1u);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told.front().state, IntentState::Accepted);
    EXPECT_EQ(told.front().orderId, book.front().orderId);
    EXPECT_FALSE(holdsTheSameOrder());
}

TEST_P(OrderFateApart, OtherLoginHoldsTheSameOrder) {
    const std::string org = m_desk->settings().org;
    const std::string account = m_desk->settings().account;
    // Our link ends with the request, which the broker never sees: no kick-off tells of what follows.
    m_relay->arm(RelayFault::CutBeforeBroker);
    bool done = false;
    const int32_t msgnum = send(IntentKind::Place, {}, done);
    std::vector<TradeOrderIntent> told;
    m_ledger->whenSettled(org, msgnum, [&](const TradeOrderIntent& ended) { told.push_back(ended); });
    ASSERT_TRUE(runUntil([&] { return done && !session(org); }));
    ASSERT_EQ(intent(msgnum)->state, IntentState::Unknown);

    // 30 s after our login another terminal logs in, places the same order and leaves.
    m_clock->advance(30s);
    TradeInstancetype device(std::make_shared<TradeOrderLedger>());
    std::string message;
    ASSERT_TRUE(
        device.creatTradeProxyForOrg(org, *ServerHost::serverWithHost("127.0.0.1", m_desk->port()), &message))
        << message;
    const auto other = device.getTradeComObject(org);
    ASSERT_TRUE(other && other->tradeLogins(deskLogin()));
    bool placed = false;
    other->tradequeryPlaceOrder(placeRequest(m_limit),
                                [&](auto reply) { placed = reply && reply->result() == 1; });
    ASSERT_TRUE(runUntil([&] { return placed; }));
    device.disconnectAllTradeServers();
    const auto book = todayBook();
    ASSERT_EQ(book.size(), 1u);

    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_TRUE(runUntil([&] { return !told.empty(); }));
    settle(*m_proxy);
    const auto ours = *intent(msgnum);
    EXPECT_EQ(ours.state, IntentState::Unknown);
    EXPECT_TRUE(ours.orderId.empty());
    EXPECT_EQ(ours.lookalikeId, book.front().orderId);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told.front().state, IntentState::Unknown);
    EXPECT_EQ(told.front().lookalikeId, book.front().orderId);
    EXPECT_TRUE(holdsTheSameOrder());
}

const ApartRow kApartRows[] = {
    {"Fast5min", std::chrono::minutes(5)},
    {"Slow5min", -std::chrono::minutes(5)},
};

INSTANTIATE_TEST_SUITE_P(Clocks, OrderFateApart, ::testing::ValuesIn(kApartRows),
                         [](const auto& info) { return std::string(info.param.name); });

// The terminal killed with SIGKILL just after a request left keeps its log line: the line is on disk
// before the bytes leave. The relay's count says the request got out; the file is read as the kill leaves
// it, without a flush of this process's own.
class OrderRequestLogLocalBroker : public OrderFateOnLocalBroker {
protected:
    static std::string fileText(const std::string& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(OrderRequestLogLocalBroker, EachOrderRequestIsOnDiskBeforeItLeaves) {
    Log::start("kq_trade_link_tests",
               ::testing::TempDir() + "kq_trade_link_logs-" + std::to_string(::getpid()));
    const std::string file = Log::currentFile();
    ASSERT_FALSE(file.empty());
    std::string orderId;
    for (const IntentKind kind : {IntentKind::Place, IntentKind::Modify, IntentKind::Cancel}) {
        // Paused, the relay takes the request and holds it; what the file holds then is what a kill keeps.
        m_relay->setPaused(true);
        const size_t before = m_relay->requestsForwarded();
        bool done = false;
        const int32_t msgnum = send(kind, orderId, done);
        const char* root = kind == IntentKind::Place    ? "place_order"
                           : kind == IntentKind::Modify ? "modify_order"
                                                        : "cancel_order";
        const std::string line = fmt::format("交易req:{} msgnum {} ", root, msgnum);
        EXPECT_NE(fileText(file).find(line), std::string::npos) << line;
        m_relay->setPaused(false);
        ASSERT_TRUE(runUntil([&] { return m_relay->requestsForwarded() > before && done; }));
        if (kind == IntentKind::Place) {
            ASSERT_EQ(todayBook().size(), 1u);
            orderId = todayBook().front().orderId;
        }
    }
}

// One order through its life, each of its requests' replies lost in turn, with the broker's acceptance naming
// the new order and without: P placed, modified to a price of its own, the same order placed again (Q) and Q
// cancelled. Each intent ends with its own fate, the order placed again is never taken for the first, and
// while one in doubt the same order is held back.
enum class Step { Place, Modify, PlaceAgain, Cancel };

struct AgainRow {
    const char* name;
    bool numbered;  // the acceptance carries the order's number
    Step lost;
    RelayBreak fault;  // HoldReply or CutAfterRequest
};

class OrderFateAgain : public OrderFateOnLocalBroker, public ::testing::WithParamInterface<AgainRow> {
protected:
    void SetUp() override {
        OrderFateOnLocalBroker::SetUp();
        ASSERT_NO_FATAL_FAILURE(relayReadsThePayloads());
        m_relay->setStripOrderNumbers(!GetParam().numbered);
        ASSERT_NO_FATAL_FAILURE(measureTheBrokersClock());
    }

    bool holdsTheSameOrder() const {
        return m_ledger->holdsIdentical(m_desk->settings().org, m_desk->settings().account, m_code, "1",
                                        BrokerMoney::format(m_limit), std::to_string(m_lot));
    }

    // Sends the step's request, its reply lost when the row says so, and runs until its intent has ended;
    // the intent as it ended (a later session's requests reuse its number), and the states told, in `told`.
    TradeOrderIntent runStep(Step step, const std::string& orderId, std::vector<IntentState>& told) {
        const AgainRow row = GetParam();
        const std::string org = m_desk->settings().org;
        const bool lost = row.lost == step;
        const size_t pushes = cashPushes();
        if (lost)
            m_relay->arm(row.fault == RelayBreak::HoldReply ? RelayFault::HoldReply
                                                            : RelayFault::CutAfterRequest);
        bool done = false;
        const IntentKind kind = step == Step::Modify   ? IntentKind::Modify
                                : step == Step::Cancel ? IntentKind::Cancel
                                                       : IntentKind::Place;
        const int32_t msgnum = send(kind, orderId, done);
        m_ledger->whenSettled(org, msgnum,
                              [&told](const TradeOrderIntent& intent) { told.push_back(intent.state); });
        if (lost && row.fault == RelayBreak::HoldReply) {
            runOutTheDeadline("the lost reply", [&] { return done; });
        }
        EXPECT_TRUE(runUntil([&] { return done; }));
        if (lost && row.fault == RelayBreak::CutAfterRequest) {
            // In doubt until the next login's list: the same order waits.
            EXPECT_TRUE(runUntil([&] { return !session(org); }));
            EXPECT_EQ(intent(msgnum)->state, IntentState::Unknown);
            if (kind == IntentKind::Place) {
                EXPECT_TRUE(holdsTheSameOrder()) << "held while in doubt";
            }
            logIn();
        }
        EXPECT_TRUE(runUntil([&] {
            const auto now = intent(msgnum);
            return now && now->state != IntentState::Sent && now->state != IntentState::Unknown;
        }));
        if (!lost || row.fault == RelayBreak::HoldReply) {
            // Its pushes are through before the next request, whose reply the relay may hold.
            EXPECT_TRUE(runUntil([&] { return cashPushes() > pushes; }));
        }
        const auto ended = intent(msgnum).value_or(TradeOrderIntent{});
        if (lost && row.fault == RelayBreak::HoldReply) m_relay->releaseHeld();
        settle(*m_proxy);
        return ended;
    }
};

TEST_P(OrderFateAgain, EachToldItsOwn) {
    const AgainRow row = GetParam();
    std::vector<IntentState> toldP, toldM, toldQ, toldC;

    const auto p = runStep(Step::Place, {}, toldP);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(todayBook().size(), 1u);
    const std::string pId = todayBook().front().orderId;
    EXPECT_FALSE(holdsTheSameOrder());

    const auto m = runStep(Step::Modify, pId, toldM);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(todayBook().size(), 1u);
    EXPECT_EQ(todayBook().front().price, m_limit - 10);

    const auto q = runStep(Step::PlaceAgain, {}, toldQ);
    ASSERT_FALSE(HasFatalFailure());
    const auto book = todayBook();
    ASSERT_EQ(book.size(), 2u);
    const std::string qId = book.back().orderId;
    EXPECT_FALSE(holdsTheSameOrder());

    const auto c = runStep(Step::Cancel, qId, toldC);
    ASSERT_FALSE(HasFatalFailure());

    // Each told once, and each as found: the order placed again is live, never "not found".
    for (const auto* told : {&toldP, &toldM, &toldQ, &toldC}) {
        EXPECT_EQ(*told, std::vector<IntentState>{IntentState::Accepted});
    }
    EXPECT_TRUE(p.orderId == pId || (p.orderId.empty() && !row.numbered)) << p.orderId;
    EXPECT_EQ(m.kind, IntentKind::Modify);
    EXPECT_EQ(m.orderId, pId);
    EXPECT_EQ(q.kind, IntentKind::Place);
    EXPECT_EQ(q.orderId, qId) << "its own row, not the modified first's";
    EXPECT_EQ(c.kind, IntentKind::Cancel);
    EXPECT_EQ(c.orderId, qId);
    EXPECT_EQ(todayBook().back().status, BrokerBook::kCancelled);
    EXPECT_EQ(todayBook().front().status, BrokerBook::kQueued);
    if (!row.numbered) {
        EXPECT_GT(m_relay->orderNumbersStripped(), 0u);
    }
}

const AgainRow kAgainRows[] = {
    {"NumberedPlaceLate", true, Step::Place, RelayBreak::HoldReply},
    {"NumberedPlaceCut", true, Step::Place, RelayBreak::CutAfterRequest},
    {"NumberedModifyLate", true, Step::Modify, RelayBreak::HoldReply},
    {"NumberedModifyCut", true, Step::Modify, RelayBreak::CutAfterRequest},
    {"NumberedAgainLate", true, Step::PlaceAgain, RelayBreak::HoldReply},
    {"NumberedAgainCut", true, Step::PlaceAgain, RelayBreak::CutAfterRequest},
    {"NumberedCancelLate", true, Step::Cancel, RelayBreak::HoldReply},
    {"NumberedCancelCut", true, Step::Cancel, RelayBreak::CutAfterRequest},
    {"UnnumberedPlaceLate", false, Step::Place, RelayBreak::HoldReply},
    {"UnnumberedPlaceCut", false, Step::Place, RelayBreak::CutAfterRequest},
    {"UnnumberedModifyLate", false, Step::Modify, RelayBreak::HoldReply},
    {"UnnumberedModifyCut", false, Step::Modify, RelayBreak::CutAfterRequest},
    {"UnnumberedAgainLate", false, Step::PlaceAgain, RelayBreak::HoldReply},
    {"UnnumberedAgainCut", false, Step::PlaceAgain, RelayBreak::CutAfterRequest},
    {"UnnumberedCancelLate", false, Step::Cancel, RelayBreak::HoldReply},
    {"UnnumberedCancelCut", false, Step::Cancel, RelayBreak::CutAfterRequest},
};

INSTANTIATE_TEST_SUITE_P(Lost, OrderFateAgain, ::testing::ValuesIn(kAgainRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kq::test
