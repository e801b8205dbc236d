/*
 * Builds a GoogleTest fixture in which a market-data manager talks over loopback to a server that
 * the test itself starts. A test calls logIn() first, which prepares the universe, server,
 * manager, cached stocks and link in that order, and then waits through pump(). Waiting runs the
 * main queue and moves the one manual clock that the manager and link share, so paced work goes
 * forward without real delays. TearDown() takes the chain apart from the link back to the server.
 */
#pragma once

#include "localmarket/MarketDataServer.h"
#include "localmarket/SecurityUniverse.h"
#include "marketdata/messages/history/HistoryMessages.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/model/CMarket.h"
#include "marketdata/model/CMarketGroup.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/service/KQCacheManager.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/transport/KQSmartCommunicator.h"
#include "platform/MainQueue.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"
#include "support/LocalQuoteServer.h"
#include "support/MarketDataLogin.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kq::test {

inline bool pumpUntil(const std::function<bool()>& predicate, const std::shared_ptr<ManualClock>& clock) {
    using namespace std::chrono_literals;
    // The limit is in real time because the manual clock gains a whole second on each failed pass:
    // a predicate that holds on the fourth pass has moved it by 3 s. One that holds on the first
    // pass leaves it untouched.
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (!MainQueue::shared().runUntil(predicate, 1ms)) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        clock->advance(1s);  // the send queue paces its writes on the manager's clock
    }
    return true;
}

// The real market-data chain logged in to the local market's quote server on loopback as the demo user, the
// Hong Kong securities `codes` known to its cache. The server keeps the frames it hears (`heardChannels`).
// `Fixture` is the GoogleTest fixture it extends: `::testing::Test`, or a `TestWithParam` for a table.
template <class Fixture = ::testing::Test>
class LoggedInLocalMarket : public Fixture {
protected:
    // A failed ASSERT_TRUE returns from this function only, so the calling test runs on unless it
    // checks HasFatalFailure().
    void logIn(const std::vector<std::string>& codes, const std::string& linkName) {
        registerQuoteMessages();
        registerHistoryMessages();
        m_universe =
            std::make_unique<localmarket::SecurityUniverse>(localmarket::SecurityUniverse::generate(7));
        std::string error;
        m_server = startQuoteServer(*m_universe, m_dir / "root", &error);
        ASSERT_TRUE(m_server) << error;
        m_server->peer().setLogging(true);

        m_manager = KQRDSDataManager::create(m_clock, m_center);
        auto group = std::make_shared<CMarketGroup>();
        group->addMarketWithType('E', (m_dir / "market").string(), "HK");
        for (const std::string& code : codes) {
            group->findMarketWithType('E')->addToStockCopyFromStock(code, CStock::create());
        }
        // The stocks are in the cache before the link opens, so the first answers already find
        // their codes.
        m_manager->cacheManager()->setMarketGroup(group);
        m_smart = logInDemoToMarketData(
            *m_manager, m_clock, *m_server, linkName, [this](const auto& p) { return pump(p); }, &error);
        ASSERT_TRUE(m_smart) << error;
    }
    void TearDown() override {
        if (m_smart) m_smart->disConnectServer();
        // Needed even when m_smart is null: the log-in helper gives the manager its link before
        // connecting, so a failed log-in can leave one there.
        if (m_manager) m_manager->setCommunicator(nullptr);
        m_manager.reset();
        // Tasks still queued run here, while the server and the fixture's members exist, and
        // cannot spill into the next test.
        MainQueue::shared().drain();
        if (m_server) m_server->stop();
    }
    bool pump(const std::function<bool()>& predicate) { return pumpUntil(predicate, m_clock); }

    // Members are destroyed in reverse order, so the directory outlasts the server and market
    // group whose paths lie in it, and m_universe outlasts m_server.
    TempDir m_dir;
    std::unique_ptr<localmarket::SecurityUniverse> m_universe;
    std::unique_ptr<localmarket::MarketDataServer> m_server;
    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    std::shared_ptr<NotificationCenter> m_center = NotificationCenter::create();
    std::shared_ptr<KQRDSDataManager> m_manager;
    std::shared_ptr<KQSmartCommunicator> m_smart;
};

}  // namespace kq::test
