#include "../OrderListsBroker.h"
#include "LocalBrokerFixture.h"

#include "features/trade/orders/core/HistoryQueryRange.h"
#include "features/trade/orders/core/TodayOrderRules.h"
#include "features/trade/orders/core/TradeListQueries.h"
#include "foundation/UserTradeAccountInfor.h"
#include "localmarket/BrokerMoney.h"
#include "localmarket/SecurityUniverse.h"
#include "platform/ManualClock.h"
#include "trade/messages/ReqPlaceOrder.h"

namespace kq::test {
namespace {

using localmarket::BrokerBook;
using localmarket::BrokerMoney;
using localmarket::SecurityUniverse;

// The trading broker and its account as the test sets them; the links come from the registry.
class TestSession final : public OrderListSession {
public:
    explicit TestSession(const TradeInstancetype& sessions) : m_sessions(sessions) {}

    std::string org;
    std::shared_ptr<UserTradeAccountInfor> account;
    std::string currTradeOrg() const override { return org; }
    std::shared_ptr<UserTradeAccountInfor> tradeAccount(std::string_view o) const override {
        return o == org ? account : nullptr;
    }
    std::shared_ptr<TradeProxy> link(std::string_view o) const override {
        return m_sessions.getTradeComObject(std::string(o));
    }
    bool isTradeSimulate() const override { return false; }

private:
    const TradeInstancetype& m_sessions;
};

// The order lists' queries through the terminal's session against the local broker, and against a
// scripted trade server where the broker cannot misbehave on purpose.
class OrderListsLocalBrokerTest : public TradeLinkLocalBrokerTest {
protected:
    void SetUp() override {
        TradeLinkLocalBrokerTest::SetUp();
        std::string message;
        m_proxy = connectToDesk(&message);
        ASSERT_TRUE(m_proxy) << message;
        ASSERT_TRUE(m_proxy->tradeLogins(deskLogin()));
        m_proxy->setIsLogining(true);
        m_session.org = m_desk->settings().org;
        m_session.account = std::make_shared<UserTradeAccountInfor>();
        m_session.account->setAe_account(m_desk->settings().account);
        m_session.account->setTradeaccount(m_desk->settings().account);
        m_session.account->setTradepassword(m_desk->settings().password);
        m_session.account->setBTradeLogin(true);
        m_security = CheapSecurity::pick(*m_desk);
        ASSERT_FALSE(m_security.code.empty());
    }

    void TearDown() override {
        m_today.reset();
        TradeLinkLocalBrokerTest::TearDown();
    }

    // Places a buy far under the market, so that only the trades the test gives fill it; its order number.
    std::string place() {
        auto order = m_security.buy(*m_desk);
        std::shared_ptr<ResPlaceOrder> placed;
        m_proxy->tradequeryPlaceOrder(order, [&](auto reply) { placed = reply; });
        EXPECT_TRUE(runUntil([&] { return placed != nullptr; }));
        EXPECT_EQ(placed->result(), 1) << placed->err_msg().value_or("");
        return m_desk->book().orders(m_desk->settings().account).back().orderId;
    }

    static std::string statusOf(const TradeListController& list, const std::string& orderId) {
        for (const auto& row : list.rows()) {
            if (row->order_id() == orderId) {
                return row->order_status().value_or("");
            }
        }
        return "absent";
    }

    // Runs the main queue until the list's next answer; whether it was taken.
    static std::optional<bool> nextAnswer(TradeListController& list, const std::function<void()>& start) {
        std::optional<bool> taken;
        list.onAnswer = [&](bool accepted) { taken = accepted; };
        start();
        runUntil([&] { return taken.has_value(); });
        list.onAnswer = nullptr;
        return taken;
    }

    // The same, with the reply's deadline on a clock of the test's own, moved past it once the query waits.
    std::optional<bool> nextAnswerAfterTimeOut(TradeListController& list, const std::function<void()>& start) {
        const auto clock = std::make_shared<ManualClock>();
        const auto usual = m_proxy->timing();
        auto timing = usual;
        timing.clock = clock;
        m_proxy->setTiming(timing);
        std::optional<bool> taken;
        list.onAnswer = [&](bool accepted) { taken = accepted; };
        start();
        EXPECT_TRUE(expireWaitingRequests(*m_proxy, *clock));
        runUntil([&] { return taken.has_value(); });
        list.onAnswer = nullptr;
        m_proxy->setTiming(usual);
        return taken;
    }

    TodayOrderList& today() {
        if (!m_today) {
            m_today = std::make_unique<TodayOrderList>(m_session);
            // The throttle is tested on its own; here every refresh goes out.
            m_today->clock = [this] { return m_clock += 10; };
        }
        return *m_today;
    }

    TestSession m_session{m_registry};
    std::shared_ptr<TradeProxy> m_proxy;
    std::unique_ptr<TodayOrderList> m_today;
    double m_clock = 100;
    CheapSecurity m_security;
};

TEST_F(OrderListsLocalBrokerTest, PlacedOrderAppearsFillsAndShowsItsFills) {
    auto& list = today();
    ASSERT_EQ(nextAnswer(list, [&] { ASSERT_TRUE(list.QueryTodayOrder()); }), true);
    EXPECT_TRUE(list.rows().empty());
    EXPECT_EQ(list.tip(), std::string(TradeListController::kTipNoData));

    // The push alone brings the new order in: no query.
    const std::string orderId = place();
    ASSERT_TRUE(runUntil([&] { return statusOf(list, orderId) == "1"; }));
    list.ChooseShowOrder(TodayOrderRules::kShowPending);
    EXPECT_EQ(statusOf(list, orderId), "1");
    EXPECT_FALSE(list.tip());

    m_security.fillOne(*m_desk);
    // Filled: it leaves the pending rows, which then say they are empty, and the completed filter shows it.
    ASSERT_TRUE(runUntil([&] { return statusOf(list, orderId) == "absent"; }));
    EXPECT_TRUE(list.rows().empty());
    EXPECT_EQ(list.tip(), std::string(TradeListController::kTipNoData));
    list.ChooseShowOrder(TodayOrderRules::kShowCompleted);
    EXPECT_EQ(statusOf(list, orderId), "3");
    EXPECT_FALSE(list.tip());

    OrderFillsList fills(0, m_session);
    ASSERT_EQ(
        nextAnswer(fills,
                   [&] { ASSERT_TRUE(fills.QueryTodayTradeWithOrder_id(orderId, std::string("HKG"))); }),
        true);
    ASSERT_EQ(fills.rows().size(), 1u);
    EXPECT_EQ(fills.rows()[0]->order_id(), orderId);
    EXPECT_EQ(fills.rows()[0]->filled_qty(), std::to_string(m_security.lot));

    // The day's trades list the fill too.
    TodayTradeList trades(m_session);
    ASSERT_EQ(nextAnswer(trades, [&] { ASSERT_TRUE(trades.QueryTodayTrade()); }), true);
    EXPECT_EQ(trades.rows().size(), 1u);
}

TEST_F(OrderListsLocalBrokerTest, CancelAndModifyFromTheRowReachTheBroker) {
    auto& list = today();
    const std::string first = place();
    const std::string second = place();
    ASSERT_EQ(nextAnswer(list, [&] { ASSERT_TRUE(list.QueryTodayOrder()); }), true);
    ASSERT_EQ(list.rows().size(), 2u);

    std::optional<int32_t> cancelled;
    ASSERT_TRUE(OrderActions::cancelOrder(
        *list.rows()[0], [&](int32_t result, const std::string&) { cancelled = result; }, m_session));
    ASSERT_TRUE(runUntil([&] { return cancelled.has_value(); }));
    EXPECT_EQ(cancelled, 1);
    const std::string cancelledId = *list.rows()[0]->order_id();
    ASSERT_TRUE(runUntil([&] { return statusOf(list, cancelledId) == "4"; }));

    const auto open = list.rows()[1];
    std::optional<int32_t> modified;
    ASSERT_TRUE(OrderActions::modifyOrder(
        *open, BrokerMoney::format(m_security.limit - 10), std::to_string(2 * m_security.lot),
        [&](int32_t result, const std::string&) { modified = result; }, m_session));
    ASSERT_TRUE(runUntil([&] { return modified.has_value(); }));
    EXPECT_EQ(modified, 1);
    ASSERT_TRUE(runUntil([&] {
        for (const auto& row : list.rows()) {
            if (row->order_id() == open->order_id() && row->order_qty() == std::to_string(2 * m_security.lot))
                return true;
        }
        return false;
    }));
    EXPECT_NE(first, second);
    const auto names = noticeNames();
    EXPECT_GE(std::count(names.begin(), names.end(), "tradeplaceordersucess"), 2);
}

TEST_F(OrderListsLocalBrokerTest, CancelAllSendsOnePerOpenOrderRefusalSilent) {
    auto& list = today();
    for (int i = 0; i < 3; ++i) {
        place();
    }
    ASSERT_EQ(nextAnswer(list, [&] { ASSERT_TRUE(list.QueryTodayOrder()); }), true);
    ASSERT_EQ(list.rows().size(), 3u);
    // One order fills at the broker while the rows still show it open: its cancellation is refused. The
    // list follows its broker's order pushes: while the fill is pushed, it trades with another broker.
    m_session.org = "another";
    m_security.fillOne(*m_desk);
    // Today's orders at the broker (its book also holds the past week's).
    const auto book = [&] {
        auto orders = m_desk->book().orders(m_desk->settings().account);
        std::erase_if(orders, [](const auto& o) { return o.date != BrokerBook::chinaNow().first; });
        return orders;
    };
    ASSERT_TRUE(runUntil([&] {
        const auto orders = book();
        return std::count_if(orders.begin(), orders.end(),
                             [](const auto& o) { return o.status == BrokerBook::kFilled; }) == 1;
    }));
    settle(*m_proxy);
    m_session.org = m_desk->settings().org;
    clearNotices();
    EXPECT_EQ(list.TradeCancelAllOrder(), 3u);

    ASSERT_TRUE(runUntil([&] {
        const auto orders = book();
        return std::count_if(orders.begin(), orders.end(),
                             [](const auto& o) { return o.status == BrokerBook::kCancelled; }) == 2;
    }));
    // One refresh request per success, from the list; the refusal posts nothing.
    const auto fromList = [&] {
        const auto all = notices();
        return std::count_if(all.begin(), all.end(), [&](const Notification& n) {
            return n.name == "tradeplaceordersucess" && n.object == &list;
        });
    };
    ASSERT_TRUE(runUntil([&] { return fromList() == 2; }));
    runUntil([&] { return m_proxy->waitingCount() == 0; });
    settle(*m_proxy);
    EXPECT_EQ(fromList(), 2);

    // Under the completed filter nothing is listed open, so nothing is sent.
    list.ChooseShowOrder(TodayOrderRules::kShowCompleted);
    EXPECT_EQ(list.TradeCancelAllOrder(), 0u);
}

TEST_F(OrderListsLocalBrokerTest, HistoryListsShowThePastWeekAndTheirFills) {
    const auto now = MarketClock::now();
    const std::string begin = HistoryQueryRange::defaultBegin(now);
    const std::string end = HistoryQueryRange::defaultEnd(now);
    HistoryList orders(TradeListKind::HistoryOrders, m_session);
    std::vector<bool> enabled;
    orders.onQueryEnabled = [&](bool on) { enabled.push_back(on); };
    ASSERT_EQ(nextAnswer(orders, [&] { ASSERT_TRUE(orders.viewWillAppear(begin, end, end)); }), true);
    EXPECT_EQ(enabled, (std::vector<bool>{false, true}));
    ASSERT_GE(orders.rows().size(), 6u);
    EXPECT_FALSE(orders.tip());
    // Unchanged range: coming back sends nothing.
    EXPECT_FALSE(orders.viewWillAppear(begin, end, end));

    HistoryList trades(TradeListKind::HistoryTrades, m_session);
    ASSERT_EQ(nextAnswer(trades, [&] { ASSERT_TRUE(trades.query(begin, end)); }), true);
    EXPECT_GE(trades.rows().size(), 6u);

    std::shared_ptr<TradeStuctData> filled;
    for (const auto& row : orders.rows()) {
        if (row->order_status() == "3") filled = row;
    }
    ASSERT_TRUE(filled);
    OrderFillsList fills(1, m_session);
    ASSERT_EQ(nextAnswer(fills,
                         [&] {
                             ASSERT_TRUE(fills.QueryHistoryTradeWithOrder_id(
                                 filled->order_id(), filled->order_date(), *HistoryQueryRange::Gettime(begin),
                                 *HistoryQueryRange::Gettime(end), filled->market_code()));
                         }),
              true);
    ASSERT_EQ(fills.rows().size(), 2u);
    // Newest fill first.
    EXPECT_GT(fills.rows()[0]->filled_time().value_or(""), fills.rows()[1]->filled_time().value_or(""));
    std::shared_ptr<TradeStuctData> detail;
    trades.onDetail = [&](auto record) { detail = record; };
    ASSERT_TRUE(trades.QueryTradeDetail(*filled, begin, end));
    ASSERT_TRUE(runUntil([&] { return detail != nullptr; }));
    EXPECT_EQ(detail->order_id(), filled->order_id());
}

TEST_F(OrderListsLocalBrokerTest, StaleReplyAndAnotherBrokersReplyChangeNothing) {
    auto& list = today();
    place();
    // The broker answers after the link stopped waiting: the completion sees the earlier number.
    m_desk->peer().addFault({TradeServerPeer::FaultKind::Hold, "today_order", 1, 0});
    EXPECT_EQ(nextAnswerAfterTimeOut(list, [&] { ASSERT_TRUE(list.QueryTodayOrder()); }), false);
    m_desk->peer().releaseHeld();
    ASSERT_TRUE(runUntil([&] { return m_desk->peer().heldCount() == 0; }));
    // Once a later request's answer is in, the late one has been read and its completion run.
    ASSERT_TRUE(roundTrip(*m_proxy));
    // The late answer lands in the store; the list took nothing from the stale completion.
    EXPECT_TRUE(list.rows().size() <= 1u);
    const double throttle = list.timeThrottle();
    EXPECT_NE(throttle, 0);

    // A broker switch while the query runs: the answer is dropped.
    auto timing = m_proxy->timing();
    timing.replyTimeOut = 5;
    m_proxy->setTiming(timing);
    list.clean();
    TradeRecords before;
    const auto answer = nextAnswer(list, [&] {
        ASSERT_TRUE(list.QueryTodayOrder());
        before = list.rows();
        m_session.org = "OTHER";
    });
    EXPECT_EQ(answer, false);
    EXPECT_EQ(list.rows(), before);

    // History: another broker's answer leaves the rows but frees the button and takes the loading tip away.
    m_session.org = m_desk->settings().org;
    const auto now = MarketClock::now();
    HistoryList orders(TradeListKind::HistoryOrders, m_session);
    EXPECT_EQ(nextAnswer(orders,
                         [&] {
                             ASSERT_TRUE(orders.query(HistoryQueryRange::defaultBegin(now),
                                                      HistoryQueryRange::defaultEnd(now)));
                             EXPECT_EQ(orders.tip(), std::string(TradeListController::kTipLoading));
                             EXPECT_FALSE(orders.queryEnabled());
                             m_session.org = "OTHER";
                         }),
              false);
    EXPECT_TRUE(orders.rows().empty());
    EXPECT_TRUE(orders.queryEnabled());
    EXPECT_FALSE(orders.tip());
}

TEST_F(OrderListsLocalBrokerTest, HistoryTimeOutShowsItsTipAndKeepsTheRows) {
    const auto now = MarketClock::now();
    HistoryList trades(TradeListKind::HistoryTrades, m_session);
    ASSERT_EQ(nextAnswer(trades,
                         [&] {
                             ASSERT_TRUE(trades.query(HistoryQueryRange::defaultBegin(now),
                                                      HistoryQueryRange::defaultEnd(now)));
                         }),
              true);
    const size_t rows = trades.rows().size();
    ASSERT_GT(rows, 0u);
    m_desk->peer().addFault({TradeServerPeer::FaultKind::Silence, "history_trade", 1, 0});
    ASSERT_EQ(nextAnswerAfterTimeOut(trades,
                         [&] {
                             ASSERT_TRUE(trades.query(HistoryQueryRange::defaultBegin(now),
                                                      HistoryQueryRange::defaultEnd(now)));
                         }),
              true);
    EXPECT_EQ(trades.tip(), std::string(TradeListController::kTipTimedOut));
    EXPECT_EQ(trades.rows().size(), rows);
    EXPECT_TRUE(trades.queryEnabled());
}

// A link that is down never answers: the history bar does not wait for it.
TEST_F(OrderListsLocalBrokerTest, HistoryQueryOnADownLinkFreesTheButton) {
    // Still registered (its clean-up waits for the main queue), but no longer connected.
    m_proxy->disconnectServer();
    ASSERT_FALSE(m_proxy->isConnected());
    ASSERT_TRUE(registry().getTradeComObject(m_session.org));
    const auto now = MarketClock::now();
    HistoryList orders(TradeListKind::HistoryOrders, m_session);
    std::vector<bool> enabled;
    orders.onQueryEnabled = [&](bool on) { enabled.push_back(on); };
    EXPECT_FALSE(orders.query(HistoryQueryRange::defaultBegin(now), HistoryQueryRange::defaultEnd(now)));
    EXPECT_EQ(enabled, (std::vector<bool>{false, true}));
    EXPECT_TRUE(orders.queryEnabled());
    EXPECT_FALSE(orders.tip());
}

// A trade server that refuses: the scripted peer of the link tests, as a second broker.
TEST_F(OrderListsLocalBrokerTest, RefusalResetsTheThrottleAndKeepsTheRows) {
    setHandler([](TradeServerPeer::SessionId, const PeerElement& request) -> std::optional<PeerElement> {
        PeerElement reply{request.name + "_response"};
        if (request.name == "login") {
            reply.add("result", "1").add("session", "S").add("default_account", "D001");
            return reply;
        }
        reply.add("result", "0").add("err_msg", "back office closed");
        return reply;
    });
    KQSecurityContext::Settings keys;
    keys.modulusHex = m_peer->modulusHex();
    keys.exponentHex = m_peer->exponentHex();
    KQSecurityContext::setDefaultSettings(keys);
    std::string message;
    ASSERT_TRUE(connect(&message, "RFS")) << message;
    ASSERT_TRUE(session("RFS")->tradeLogins(demoLogin()));
    m_session.org = "RFS";
    double clock = 1000;
    TodayOrderList list(m_session);
    list.clock = [&] { return clock; };
    ASSERT_EQ(nextAnswer(list, [&] { ASSERT_TRUE(list.QueryTodayOrder()); }), true);
    EXPECT_EQ(list.timeThrottle(), 0);
    EXPECT_TRUE(list.rows().empty());
    EXPECT_FALSE(list.tip());
    // Reset by the refusal: the next refresh goes out at once, and one within the second does not.
    ASSERT_EQ(nextAnswer(list, [&] { ASSERT_TRUE(list.QueryTodayOrder()); }), true);

    HistoryList orders(TradeListKind::HistoryOrders, m_session);
    std::vector<std::string> prompts;
    orders.onPrompt = [&](const std::string& text, bool) { prompts.push_back(text); };
    const auto now = MarketClock::now();
    ASSERT_EQ(nextAnswer(orders,
                         [&] {
                             ASSERT_TRUE(orders.query(HistoryQueryRange::defaultBegin(now),
                                                      HistoryQueryRange::defaultEnd(now)));
                         }),
              true);
    EXPECT_EQ(prompts, (std::vector<std::string>{"back office closed"}));
    EXPECT_FALSE(orders.tip());
    EXPECT_TRUE(orders.queryEnabled());
}

TEST_F(OrderListsLocalBrokerTest, ThrottleSendsOneQueryPerSecond) {
    double clock = 1000;
    TodayOrderList list(m_session);
    list.clock = [&] { return clock; };
    EXPECT_TRUE(list.QueryTodayOrder());
    clock += 0.5;
    EXPECT_FALSE(list.QueryTodayOrder());
    clock += 0.6;
    EXPECT_TRUE(list.QueryTodayOrder());
    runUntil([&] { return m_proxy->waitingCount() == 0; });
}

}  // namespace
}  // namespace kq::test
