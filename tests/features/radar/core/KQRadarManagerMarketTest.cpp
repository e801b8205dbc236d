#include "features/radar/core/KQRadarManager.h"

#include "foundation/MarketLinkNotifications.h"
#include "foundation/ServerHost.h"
#include "localmarket/DataRootWriter.h"
#include "localmarket/DemoAccounts.h"
#include "localmarket/MarketDataServer.h"
#include "localmarket/MarketHours.h"
#include "localmarket/QuoteDesk.h"
#include "localmarket/SecurityUniverse.h"
#include "marketdata/messages/history/HistoryMessages.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/model/records/ItemTradeTick.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/transport/KQSmartCommunicator.h"
#include "platform/MainQueue.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"
#include "support/MarketDataLogin.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <vector>

namespace kq {
namespace {

using namespace std::chrono_literals;

class MarketCollector : public KQRadarManagerDelegate {
public:
    void onReceiveNewRadarInfo(const std::shared_ptr<ItemTradeTick>& tick) override { ticks.push_back(tick); }
    std::vector<std::shared_ptr<ItemTradeTick>> ticks;
};

// The engine on the real market-data chain against the local market's quote server: the feed opens, carries
// marked trades of stocks and futures, closes on stop, and opens again once at a re-login while started.
class KQRadarManagerMarketTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerQuoteMessages();
        registerHistoryMessages();
        m_universe =
            std::make_unique<localmarket::SecurityUniverse>(localmarket::SecurityUniverse::generate(7));
        const auto hours =
            std::make_shared<const localmarket::MarketHours>(localmarket::MarketHours::Mode::Session);
        std::string error;
        ASSERT_TRUE(localmarket::DataRootWriter::write(
            *m_universe, m_dir / "root", &error,
            hours->today(localmarket::SecurityUniverse::Exchange::HongKong)))
            << error;
        // A rate so low that the desk's own clock moves nothing: the test moves the market.
        m_quotes = std::make_shared<localmarket::QuoteDesk>(*m_universe, 7, 1e-9, hours);
        m_server = std::make_unique<localmarket::MarketDataServer>(
            localmarket::DemoAccounts::parse("demo:demo1234"), m_dir / "root");
        m_server->attachQuoteDesk(m_quotes);
        ASSERT_TRUE(m_server->start(0, &error)) << error;
        m_server->peer().setLogging(true);

        m_manager = KQRDSDataManager::create(m_clock, m_center);
        m_smart = test::logInDemoToMarketData(
            *m_manager, m_clock, *m_server, "radar", [this](const auto& p) { return pumpUntil(p); }, &error);
        ASSERT_TRUE(m_smart) << error;
        m_engine = KQRadarManager::create(m_manager, [this](const std::string& code) {
            const auto* security = m_universe->find(code);
            return security ? static_cast<uint8_t>(security->type) : uint8_t{0};
        });
        m_engine->setNotificationCenter(m_center.get());
        m_engine->setDelegate(m_collector);
    }
    void TearDown() override {
        if (m_engine) m_engine->stop();
        m_engine.reset();
        if (m_smart) m_smart->disConnectServer();
        if (m_manager) m_manager->setCommunicator(nullptr);
        m_manager.reset();
        MainQueue::shared().runUntil([] { return false; }, 10ms);
        if (m_server) m_server->stop();
    }
    bool pumpUntil(const std::function<bool()>& predicate) {
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (!MainQueue::shared().runUntil(predicate, 1ms)) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            m_clock->advance(1s);
        }
        return true;
    }
    size_t feedRequests(int8_t action) const {
        size_t count = 0;
        for (const auto& frame : m_server->peer().frames(localmarket::QuoteDesk::kTypeMarketChannel)) {
            if (frame.body.size() >= 2 && static_cast<int8_t>(frame.body[1]) == action) ++count;
        }
        return count;
    }

    test::TempDir m_dir;
    std::unique_ptr<localmarket::SecurityUniverse> m_universe;
    std::shared_ptr<localmarket::QuoteDesk> m_quotes;
    std::unique_ptr<localmarket::MarketDataServer> m_server;
    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    std::shared_ptr<NotificationCenter> m_center = NotificationCenter::create();
    std::shared_ptr<KQRDSDataManager> m_manager;
    std::shared_ptr<KQSmartCommunicator> m_smart;
    std::shared_ptr<KQRadarManager> m_engine;
    std::shared_ptr<MarketCollector> m_collector = std::make_shared<MarketCollector>();
};

TEST_F(KQRadarManagerMarketTest, TheFeedCarriesMarkedTradesUntilStopped) {
    m_engine->start();
    ASSERT_TRUE(pumpUntil([&] { return m_quotes->subscriptionCount() == 1; }));
    m_quotes->tick(20000);
    ASSERT_TRUE(pumpUntil([&] { return m_collector->ticks.size() >= 10; }));
    for (const auto& tick : m_collector->ticks) {
        const auto* security = m_universe->find(tick->itemCode().value_or(""));
        ASSERT_TRUE(security);
        EXPECT_TRUE(security->type == 'A' || security->type == 'F');
        EXPECT_TRUE(tick->tickId() == 1 || tick->tickId() == 2 || tick->tickId() == 4 || tick->tickId() == 8);
    }
    m_engine->stop();
    ASSERT_TRUE(pumpUntil([&] { return m_quotes->subscriptionCount() == 0; }));
    const size_t heard = m_collector->ticks.size();
    m_quotes->tick(20000);
    MainQueue::shared().runUntil([] { return false; }, 200ms);
    EXPECT_EQ(m_collector->ticks.size(), heard);
}

TEST_F(KQRadarManagerMarketTest, AReLoginWhileStartedReopensTheFeedOnce) {
    m_center->post(std::string(kNotificationDidReLogin));
    m_engine->start();
    ASSERT_TRUE(pumpUntil([&] { return feedRequests(1) == 1; }));
    m_center->post(std::string(kNotificationDidReLogin));
    ASSERT_TRUE(pumpUntil([&] { return feedRequests(1) == 2; }));
    m_engine->stop();
    ASSERT_TRUE(pumpUntil([&] { return feedRequests(0) == 1; }));
    m_center->post(std::string(kNotificationDidReLogin));
    MainQueue::shared().runUntil([] { return false; }, 200ms);
    EXPECT_EQ(feedRequests(1), 2u);
}

}  // namespace
}  // namespace kq
