// The end of the road below the screens, as the terminal's quit runs it: a live market-data link, a broker
// session logged in, work queued on both pools and a timer still pending. The ordered stop leaves no thread
// of the road running. The thread-sanitized stage runs this binary, so the stop also races nothing.
#include "TradeLinkFixture.h"
#include "app/road/RoadStop.h"

#include "foundation/ServerHost.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/service/KQRDSRequestProxy.h"
#include "marketdata/transport/KQSmartCommunicator.h"
#include "marketdata/transport/VEZProxy.h"
#include "net/KQCommunicator.h"
#include "peers/HttpTestServer.h"
#include "peers/MarketDataPeer.h"
#include "platform/DispatchQueue.h"
#include "platform/HttpClient.h"
#include "platform/SystemClock.h"
#include "platform/ThreadPool.h"
#include "support/ProcessThreads.h"
#include "support/TestSupport.h"

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace kq::test {
namespace {

using namespace std::chrono_literals;

constexpr std::chrono::milliseconds kLinkWait = 30s;

class RoadStopTest : public TradeLinkTest {};

TEST_F(RoadStopTest, TradeSessionsThenLinksThenPoolsLeaveNoThreadOfTheRoad) {
    registerQuoteMessages();
    peers::MarketDataPeer market;
    std::string error;
    ASSERT_TRUE(market.start(&error)) << error;
    // Both peers run a thread of their own from here on; whatever starts after is the terminal's.
    const auto before = threadsOfProcess();

    const auto clock = SystemClock::shared();
    const auto& manager = KQRDSDataManager::defaultManager();
    auto link =
        KQSmartCommunicator::smartWithCommunicator(std::make_shared<KQCommunicator>("smartZaziv"), clock);
    link->setServerHost(ServerHost::serverWithHost(market.host(), market.port()));
    manager->setCommunicator(link);
    Error connectError;
    ASSERT_TRUE(link->connectServerWithTimeOut(3, &connectError)) << connectError.description;
    ASSERT_TRUE(market.waitForConnections(1, kLinkWait));

    const auto session = loggedIn();
    ASSERT_NE(session, nullptr);
    ASSERT_TRUE(session->isConnected());

    // Work that is still queued or waiting when the quit comes: a blocking task that waits for a timer, and a
    // timer due after the pools drained once.
    std::atomic<int> ran{0};
    ThreadPool::blocking().submit([&] {
        clock->schedule(clock->now() + 50ms, [&] { ThreadPool::blocking().submit([&] { ++ran; }); });
        ThreadPool::shared().submit([&] { ++ran; });
        ++ran;
    });
    clock->schedule(clock->now() + 20ms, [&] { ThreadPool::shared().submit([&] { ++ran; }); });
    EXPECT_FALSE(threadsStartedSince(before).empty());

    road::stopTradeSessions(registry());
    EXPECT_TRUE(registry().tradeObjectMap().empty());
    EXPECT_FALSE(session->isConnected());
    road::stopMarketLinks(
        {KQRDSDataManager::defaultManager(), KQRDSRequestProxy::shareProxy(), VEZProxy::shareProxy()});
    EXPECT_FALSE(link->isConnected());
    // The link's threads end with the last hold on it: the service's went, this one is the login's.
    link.reset();
    EXPECT_TRUE(market.waitForOpenConnectionsAtMost(0, kLinkWait));
    road::stopPoolsAndTimers();

    EXPECT_GE(ran.load(), 2);
    EXPECT_EQ(threadsStartedSince(before), "");
    market.stop();
}

// An exchange with a server that never answers holds the quit no longer than its bound: the stop ends it.
TEST(RoadStopPools, AnExchangeInFlightEndsWithinTheBound) {
    peers::HttpTestServer server;
    std::string error;
    ASSERT_TRUE(server.start(&error)) << error;
    peers::HttpTestServer::Reply silent;
    silent.delay = 60s;  // cut short when the server stops
    server.route("GET", "/silent", silent);
    auto answer = std::make_shared<std::promise<HttpClient::Response>>();
    auto answered = answer->get_future();
    DispatchQueue::blocking()->async(
        [answer, url = server.url("/silent")] { answer->set_value(HttpClient::get(url, {}, {}, 60.0)); });
    ASSERT_TRUE(server.waitForRequests(1, kLinkWait));

    const auto began = std::chrono::steady_clock::now();
    EXPECT_TRUE(road::stopPoolsAndTimers());
    EXPECT_LT(std::chrono::steady_clock::now() - began, road::kPoolsStopBound);
    ASSERT_EQ(answered.wait_for(0s), std::future_status::ready);
    EXPECT_TRUE(answered.get().isStopped());
    // The client takes exchanges again once the pools have stopped.
    server.route("GET", "/ping", peers::HttpTestServer::Reply{200, {}, "pong"});
    auto again = std::async(std::launch::async, [&] { return HttpClient::get(server.url("/ping")); });
    EXPECT_TRUE(again.get().isSuccess());
}

}  // namespace
}  // namespace kq::test
