#pragma once

#include "ScreenTest.h"
#include "foundation/AppUser.h"
#include "foundation/ServerHost.h"
#include "localmarket/DataRootWriter.h"
#include "localmarket/DemoAccounts.h"
#include "localmarket/MarketDataServer.h"
#include "localmarket/MarketHours.h"
#include "localmarket/QuoteDesk.h"
#include "localmarket/SecurityUniverse.h"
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
#include "support/MarketDataLogin.h"
#include "support/QueuedWork.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kq::test {

inline constexpr auto kMarketWait = std::chrono::seconds(10);

// The market-overview screens on the real market-data chain against the local market's quote server on
// loopback, whose market moves only when the test ticks it.
class OverviewMarketTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        AppUser::resetForTesting();
        registerQuoteMessages();
        m_universe =
            std::make_unique<localmarket::SecurityUniverse>(localmarket::SecurityUniverse::generate(7));
        const auto hours =
            std::make_shared<const localmarket::MarketHours>(localmarket::MarketHours::Mode::Session);
        std::string error;
        ASSERT_TRUE(localmarket::DataRootWriter::write(
            *m_universe, m_dir / "root", &error,
            hours->today(localmarket::SecurityUniverse::Exchange::HongKong)))
            << error;
        m_quotes = std::make_shared<localmarket::QuoteDesk>(*m_universe, 7, 0.0, hours);
        // Some trades, so that the rankings differ from the listing order.
        m_quotes->tick(400);
        m_server = std::make_unique<localmarket::MarketDataServer>(
            localmarket::DemoAccounts::parse("demo:demo1234"), m_dir / "root");
        m_server->attachQuoteDesk(m_quotes);
        ASSERT_TRUE(m_server->start(0, &error)) << error;

        m_manager = KQRDSDataManager::create(m_clock, m_center);
        m_smart = test::logInDemoToMarketData(
            *m_manager, m_clock, *m_server, "ranking", [this](const auto& p) { return pumpUntil(p); },
            &error);
        ASSERT_TRUE(m_smart) << error;
    }
    void TearDown() override {
        endScreens();
        if (m_smart) m_smart->disConnectServer();
        if (m_manager) m_manager->setCommunicator(nullptr);
        m_manager.reset();
        // What the links' and screens' ends queued runs before the next test.
        kq::test::drainMainQueue();
        if (m_server) m_server->stop();
        AppUser::resetForTesting();
        ScreenTest::TearDown();
    }

    // The screens end before the link does.
    virtual void endScreens() {}

    // Gives the test's market data a market of `type` that lists `index`, whose clock the test then sets:
    // the judgement of whether a market trades reads that clock.
    std::shared_ptr<CMarket> marketOfIndex(char type, const std::string& index) {
        auto group = std::make_shared<CMarketGroup>();
        group->addMarketWithType(type, (m_dir / "markets").string(), std::string(1, type));
        auto market = group->findMarketWithType(type);
        market->addToStockCopyFromStock(index, CStock::create());
        m_manager->cacheManager()->setMarketGroup(group);
        return market;
    }

    // The send queue paces its writes on the manual clock: it moves on while the test waits.
    bool pumpUntil(const std::function<bool()>& predicate) {
        const auto deadline = std::chrono::steady_clock::now() + kMarketWait;
        while (!predicate()) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            m_clock->advance(std::chrono::milliseconds(10));
            QApplication::processEvents(QEventLoop::AllEvents, 5);
            MainQueue::shared().runUntil(predicate, std::chrono::milliseconds(1));
        }
        return true;
    }

    std::unique_ptr<localmarket::SecurityUniverse> m_universe;
    std::shared_ptr<localmarket::QuoteDesk> m_quotes;
    std::unique_ptr<localmarket::MarketDataServer> m_server;
    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    std::shared_ptr<NotificationCenter> m_center = NotificationCenter::create();
    std::shared_ptr<KQRDSDataManager> m_manager;
    std::shared_ptr<KQSmartCommunicator> m_smart;
    bool m_open = true;
    std::vector<std::string> m_asked;
};

}  // namespace kq::test
