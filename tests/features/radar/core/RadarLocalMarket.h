#pragma once

#include "features/radar/core/KQRadarManager.h"
#include "foundation/MarketLinkNotifications.h"
#include "foundation/ServerHost.h"
#include "localmarket/DataRootWriter.h"
#include "localmarket/DemoAccounts.h"
#include "localmarket/MarketDataServer.h"
#include "localmarket/MarketHours.h"
#include "localmarket/QuoteDesk.h"
#include "localmarket/RadarDesk.h"
#include "localmarket/SecurityUniverse.h"
#include "marketdata/messages/history/HistoryMessages.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotRequest.h"
#include "marketdata/service/KQQuoteRouting.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/transport/KQSmartCommunicator.h"
#include "net/KQCommunicator.h"
#include "platform/MainQueue.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"
#include "support/MarketDataLogin.h"
#include "support/QueuedWork.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kq::test {

// The local market's quote server on loopback with the demo account logged in over the real market-data
// chain, and radar engines made over it. The market moves only when a test ticks it.
class RadarLocalMarket {
public:
    ::testing::AssertionResult open() {
        registerQuoteMessages();
        registerHistoryMessages();
        universe =
            std::make_unique<localmarket::SecurityUniverse>(localmarket::SecurityUniverse::generate(7));
        const auto hours =
            std::make_shared<const localmarket::MarketHours>(localmarket::MarketHours::Mode::Session);
        std::string error;
        if (!localmarket::DataRootWriter::write(
                *universe, root(), &error, hours->today(localmarket::SecurityUniverse::Exchange::HongKong))) {
            return ::testing::AssertionFailure() << error;
        }
        // A rate so low that the desk's own clock moves nothing.
        quotes = std::make_shared<localmarket::QuoteDesk>(*universe, 7, 1e-9, hours);
        server = std::make_unique<localmarket::MarketDataServer>(
            localmarket::DemoAccounts::parse("demo:demo1234"), root());
        server->attachQuoteDesk(quotes);
        if (!server->start(0, &error)) return ::testing::AssertionFailure() << error;
        server->peer().setLogging(true);

        manager = KQRDSDataManager::create(clock, center);
        smart = test::logInDemoToMarketData(
            *manager, clock, *server, "radar", [this](const auto& p) { return pumpUntil(p); }, &error);
        if (!smart) {
            return ::testing::AssertionFailure() << error;
        }
        return ::testing::AssertionSuccess();
    }
    void close() {
        if (smart) smart->disConnectServer();
        if (manager) manager->setCommunicator(nullptr);
        manager.reset();
        // What the link's end brings runs before the next test.
        if (server) server->peer().waitForOpenConnectionsAtMost(0, std::chrono::seconds(30));
        test::drainMainQueue();
        if (server) server->stop();
    }
    // An engine over the market's manager and universe, hearing this market's notifications.
    std::shared_ptr<KQRadarManager> makeEngine() {
        auto engine = KQRadarManager::create(manager, [this](const std::string& code) {
            const auto* security = universe->find(code);
            return security ? static_cast<uint8_t>(security->type) : uint8_t{0};
        });
        engine->setNotificationCenter(center.get());
        engine->setTermsPath(root() / localmarket::RadarDesk::kTermsFile);
        return engine;
    }
    bool pumpUntil(const std::function<bool()>& predicate) {
        using namespace std::chrono_literals;
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (!MainQueue::shared().runUntil(predicate, 1ms)) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            clock->advance(1s);
        }
        return true;
    }
    // Runs until everything the server sent by now has been handled and every request queued by now has
    // reached it, for pushes and requests that must not come: the server answers a later request after both,
    // and the client hands the link's frames on in order.
    void settle() {
        test::drainMainQueue();
        auto page = std::make_shared<VEZQueryPageSnapShotRequest>();
        page->setItemCodes({"E00700"});
        page->setPageCount(1);
        bool answered = false;
        const auto asker = std::make_shared<int>(0);
        const auto heard =
            requestReplies(manager, page, "", asker, [&](const QuoteUpdate&) { answered = true; });
        ASSERT_TRUE(pumpUntil([&] { return answered; })) << "no answer to a later request";
        test::drainMainQueue();
    }
    // The channel requests the server heard with this action (1 open, 0 close), on one connection or on any.
    size_t feedRequests(int8_t action,
                        std::optional<localmarket::MarketDataServer::ConnectionId> on = {}) const {
        size_t count = 0;
        for (const auto& frame : server->peer().frames(localmarket::QuoteDesk::kTypeMarketChannel)) {
            if (on && frame.connection != *on) continue;
            if (frame.body.size() >= 2 && static_cast<int8_t>(frame.body[1]) == action) ++count;
        }
        return count;
    }
    // The link drops; the service logs in again on a new connection and opens again what its holders kept,
    // as the log-in does, then tells the screens. The new connection.
    localmarket::MarketDataServer::ConnectionId logInAgain() {
        const auto first = server->peer().openConnections().front();
        manager->setConnectionLifeHooks(test::demoReLoginHooks(manager));
        server->peer().dropAllConnections();
        EXPECT_TRUE(pumpUntil([&] {
            const auto open = server->peer().openConnections();
            return !open.empty() && open.front() != first && server->isLoggedIn(open.front());
        }));
        manager->reopenChannels();
        center->post(std::string(kNotificationDidReLogin));
        return server->peer().openConnections().front();
    }
    std::filesystem::path root() const { return dir / "root"; }

    TempDir dir;
    std::unique_ptr<localmarket::SecurityUniverse> universe;
    std::shared_ptr<localmarket::QuoteDesk> quotes;
    std::unique_ptr<localmarket::MarketDataServer> server;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::shared_ptr<NotificationCenter> center = NotificationCenter::create();
    std::shared_ptr<KQRDSDataManager> manager;
    std::shared_ptr<KQSmartCommunicator> smart;
};

}  // namespace kq::test
