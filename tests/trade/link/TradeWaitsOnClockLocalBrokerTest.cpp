#include "LocalBrokerFixture.h"

#include "peers/TradeFaultProxy.h"
#include "platform/Bundle.h"
#include "platform/ManualClock.h"
#include "platform/ThreadPool.h"
#include "trade/messages/ReqMaxbuy.h"
#include "trade/messages/ReqQueryCash.h"
#include "trade/messages/ResLogin.h"
#include "trade/messages/ResMaxBuy.h"
#include "trade/messages/ResQueryCash.h"

namespace kq::test {
namespace {

using peers::TradeFaultProxy;
using namespace std::chrono_literals;

// The step of a session that the relay holds.
enum class Held { Answer, Login, Cash, MaxQuantity };

struct WaitRow {
    const char* name;
    Held held;
};

// What a held step's end told; set on the main queue.
struct Ended {
    bool ended = false;
    bool ok = false;
    std::string message;
    bool timedOut = false;
};

// Each wait of the trade link (the server's answer to the handshake, the login, the cash and maximum-quantity
// queries) stands on the link's clock, a manual one here, and holds no thread meanwhile: while the relay in
// front of the local broker keeps the step's reply, every pool worker sleeps, and only moving the clock past
// the step's deadline ends it.
class WaitsOnLinkClock : public TradeLinkTest, public ::testing::WithParamInterface<WaitRow> {
protected:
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
        timing.connectTimeOut = 12;
        timing.answerTimeOut = 13;
        timing.replyTimeOut = 13;
        timing.clock = m_clock;
        TradeProxy::setDefaultTiming(timing);
        m_relay = std::make_unique<TradeFaultProxy>("127.0.0.1", m_desk->port());
        std::string error;
        ASSERT_TRUE(m_relay->start(&error)) << error;
        m_host = ServerHost::serverWithHost(m_relay->host(), m_relay->port());
    }

    void TearDown() override {
        if (m_relay) m_relay->setPaused(false);
        if (m_proxy) m_proxy->disconnectServer();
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

    // Connects and logs in through the registry, as the log-in screens do, with nothing held.
    void logIn() {
        auto connected = std::make_shared<Ended>();
        const std::string org = m_desk->settings().org;
        registry().creatTradeProxyForOrgAsync(
            org, *m_host, [connected](std::shared_ptr<TradeProxy> session, const std::string& message) {
                MainQueue::shared().async([connected, ok = session != nullptr, message] {
                    *connected = {true, ok, message, false};
                });
            });
        ASSERT_TRUE(runUntil([&] { return connected->ended; }));
        ASSERT_TRUE(connected->ok) << connected->message;
        m_proxy = session(org);
        ASSERT_TRUE(m_proxy);
        auto loggedIn = std::make_shared<Ended>();
        m_proxy->tradeLoginsAsync(deskLogin(), [loggedIn](bool ok) {
            MainQueue::shared().async([loggedIn, ok] { *loggedIn = {true, ok, {}, false}; });
        });
        ASSERT_TRUE(runUntil([&] { return loggedIn->ended; }));
        ASSERT_TRUE(loggedIn->ok);
    }

    static bool noPoolThreadAwake() {
        return ThreadPool::shared().awakeCount() == 0 && ThreadPool::blocking().awakeCount() == 0;
    }

    static inline TempDir* s_dir = nullptr;
    static inline localmarket::LocalMarket* s_market = nullptr;
    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    localmarket::BrokerDesk* m_desk = nullptr;
    std::unique_ptr<TradeFaultProxy> m_relay;
    std::shared_ptr<ServerHost> m_host;
    std::shared_ptr<TradeProxy> m_proxy;
};

TEST_P(WaitsOnLinkClock, EndsAtItsDeadlineHoldingNoThread) {
    const WaitRow row = GetParam();
    auto end = std::make_shared<Ended>();
    const auto tell = [end](bool ok, std::string message, bool timedOut) {
        MainQueue::shared().async([end, ok, message = std::move(message), timedOut] {
            *end = {true, ok, message, timedOut};
        });
    };
    std::function<bool()> held;
    if (row.held == Held::Answer) {
        // The broker's answer to the challenge waits in the relay.
        m_relay->setPaused(true);
        m_proxy = TradeProxy::create(m_desk->settings().org);
        m_proxy->connectToHostAsync(
            *m_host, [tell](bool connected, const std::string& message) { tell(connected, message, false); });
        held = [this] { return m_proxy->awaitsAnswer(); };
    } else {
        ASSERT_NO_FATAL_FAILURE(logIn());
        m_relay->setBlackhole(true);
        const auto& settings = m_desk->settings();
        if (row.held == Held::Login) {
            const auto proxy = m_proxy;
            m_proxy->tradeLoginsAsync(deskLogin(), [tell, proxy](bool ok) {
                std::string message;
                bool timedOut = false;
                proxy->readStore([&](const TradeUserData& store) {
                    message = store.loginObj()->err_msg().value_or("");
                    timedOut = store.loginObj()->timeout();
                });
                tell(ok, message, timedOut);
            });
        } else if (row.held == Held::Cash) {
            auto cash = std::make_shared<ReqQueryCash>();
            cash->setUser_id(settings.account);
            cash->setPassword(settings.password);
            cash->setIsReqData(true);
            // Unmarked, as the ticket reads it: the completion's copy is not this request's reply.
            m_proxy->tradequerycash(cash, [tell, cash](std::shared_ptr<ResQueryCash> reply) {
                tell(reply && reply->msgnum() == std::to_string(cash->msgnum()), {}, false);
            });
        } else {
            auto maxBuy = std::make_shared<ReqMaxbuy>();
            maxBuy->setUser_id(settings.account);
            maxBuy->setPassword(settings.password);
            maxBuy->setMarket_code("HKG");
            maxBuy->setStock_code("00700");
            maxBuy->setPrice("10.00");
            m_proxy->tradeMaxBuy(maxBuy, [tell, maxBuy](std::shared_ptr<ResMaxBuy> reply) {
                tell(reply && reply->msgnum() == std::to_string(maxBuy->msgnum()), {}, false);
            });
        }
        held = [this] { return m_proxy->waitingCount() == 1; };
    }

    // Held: its deadline is the one call on the link's clock, and no worker of either pool is awake for it.
    ASSERT_TRUE(runUntil([&] { return held() && m_clock->pendingCount() == 1 && noPoolThreadAwake(); }))
        << row.name << ": a thread waits for the step, or its deadline is not on the link's clock";
    m_clock->advance(12700ms);
    EXPECT_EQ(m_clock->pendingCount(), 1u) << row.name << " ended before its deadline";
    EXPECT_FALSE(end->ended);
    m_clock->advance(400ms);
    ASSERT_TRUE(runUntil([&] { return end->ended; })) << row.name;
    EXPECT_FALSE(end->ok);
    switch (row.held) {
    case Held::Answer:
        EXPECT_EQ(end->message, LocalizedString(TradeProxy::kTextAnswerTimedOut));
        EXPECT_FALSE(m_proxy->isConnected());
        break;
    case Held::Login:
        EXPECT_EQ(end->message, LocalizedString(TradeProxy::kTextLoginTimedOut));
        EXPECT_TRUE(end->timedOut);
        break;
    case Held::Cash:
    case Held::MaxQuantity:
        // The time-out's probe of the link follows, on the same clock.
        EXPECT_TRUE(m_proxy->isProbing());
        break;
    }
}

constexpr WaitRow kWaitRows[] = {
    {"HandshakeAnswer", Held::Answer},
    {"Login", Held::Login},
    {"Cash", Held::Cash},
    {"MaxQuantity", Held::MaxQuantity},
};

INSTANTIATE_TEST_SUITE_P(Held, WaitsOnLinkClock, ::testing::ValuesIn(kWaitRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kq::test
