#include "features/radar/core/KQRadarManager.h"

#include "RadarLocalMarket.h"
#include "foundation/MarketLinkNotifications.h"
#include "marketdata/model/records/ItemTradeTick.h"
#include "platform/MainQueue.h"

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
        ASSERT_TRUE(m_market.open());
        m_engine = m_market.makeEngine();
        m_engine->setDelegate(m_collector);
    }
    void TearDown() override {
        if (m_engine) m_engine->stop();
        m_engine.reset();
        m_market.close();
    }
    bool pumpUntil(const std::function<bool()>& predicate) { return m_market.pumpUntil(predicate); }
    size_t feedRequests(int8_t action) const { return m_market.feedRequests(action); }

    test::RadarLocalMarket m_market;
    std::shared_ptr<KQRadarManager> m_engine;
    std::shared_ptr<MarketCollector> m_collector = std::make_shared<MarketCollector>();
};

TEST_F(KQRadarManagerMarketTest, TheFeedCarriesMarkedTradesUntilStopped) {
    m_engine->start();
    ASSERT_TRUE(pumpUntil([&] { return m_market.quotes->subscriptionCount() == 1; }));
    m_market.quotes->tick(20000);
    ASSERT_TRUE(pumpUntil([&] { return m_collector->ticks.size() >= 10; }));
    for (const auto& tick : m_collector->ticks) {
        const auto* security = m_market.universe->find(tick->itemCode().value_or(""));
        ASSERT_TRUE(security);
        EXPECT_TRUE(security->type == 'A' || security->type == 'F');
        EXPECT_TRUE(tick->tickId() == 1 || tick->tickId() == 2 || tick->tickId() == 4 || tick->tickId() == 8);
    }
    m_engine->stop();
    ASSERT_TRUE(pumpUntil([&] { return m_market.quotes->subscriptionCount() == 0; }));
    const size_t heard = m_collector->ticks.size();
    m_market.quotes->tick(20000);
    m_market.settle();
    EXPECT_EQ(m_collector->ticks.size(), heard);
}

// The service holds the feed over the loss of the link: the new link hears it opened once, by the service,
// and the stop closes it there once; a re-login announced without a loss opens nothing.
TEST_F(KQRadarManagerMarketTest, AReLoginWhileStartedReopensTheFeedOnce) {
    m_market.center->post(std::string(kNotificationDidReLogin));
    m_engine->start();
    ASSERT_TRUE(pumpUntil([&] { return feedRequests(1) == 1; }));
    m_market.center->post(std::string(kNotificationDidReLogin));
    m_market.settle();
    EXPECT_EQ(feedRequests(1), 1u);
    const auto second = m_market.logInAgain();
    ASSERT_TRUE(pumpUntil([&] { return m_market.feedRequests(1, second) == 1; }));
    m_market.settle();
    EXPECT_EQ(m_market.feedRequests(1, second), 1u);
    m_engine->stop();
    ASSERT_TRUE(pumpUntil([&] { return feedRequests(0) == 1; }));  // the stop's alone
    m_market.center->post(std::string(kNotificationDidReLogin));
    m_market.settle();
    EXPECT_EQ(feedRequests(1), 2u);
    EXPECT_EQ(m_market.feedRequests(0, second), 1u);
}

}  // namespace
}  // namespace kq
