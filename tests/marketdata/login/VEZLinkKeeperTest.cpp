#include <gtest/gtest.h>

#include "RecordingDelegate.h"
#include "TestDataService.h"
#include "foundation/AppUser.h"
#include "foundation/MarketLinkNotifications.h"
#include "foundation/ServerHost.h"
#include "marketdata/login/AppLoginObject.h"
#include "marketdata/login/VEZLinkKeeper.h"
#include "marketdata/login/VEZLoginObject.h"
#include "marketdata/messages/base/TransportConstants.h"
#include "marketdata/service/KQRDSRequestProxy.h"
#include "marketdata/transport/KQSmartCommunicator.h"
#include "net/KQCommunicator.h"
#include "net/MarketDataFrame.h"
#include "peers/FrameBuilder.h"
#include "peers/MarketDataLoginScript.h"
#include "peers/MarketDataPeer.h"
#include "platform/MainQueue.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"
#include "support/QueuedWork.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kq {
namespace link_keeper_test {

using peers::FrameBuilder;
using peers::MarketDataLoginScript;
using peers::MarketDataPeer;
using test::pumpMainUntil;
using test::TestDataService;
using namespace std::chrono_literals;
using LinkState = VEZLinkKeeper::LinkState;

constexpr auto kWait = 30s;
constexpr double kFirstLoginTimeOut = 10;
constexpr double kReLoginTimeOut = 0.3;
constexpr int16_t kPong = 10013;

// A logged-in market-data-only user on a peer that answers the log-in and the keep-alive, the chain's and the
// keeper's timers on one manual clock, and a data service that reacts to the chain as the real one does.
class VEZLinkKeeperTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppUser::resetForTesting();
        auto& user = AppUser::defaultUser();
        user.setStatus(2);
        user.setLedrinox(false);
        user.setLoginType(AppUser::kLoginMarketDataOnly);
        user.setAccount("abc");
        user.setPassword("pw");
        m_proxy->setDataManager(m_service);
        m_proxy->setConnectTimeOut(1.0);
        m_proxy->setLoginTimeOut(kReLoginTimeOut);
        m_proxy->setAccountInfoTimeOut(kReLoginTimeOut);

        ASSERT_TRUE(m_peer.start());
        m_script.passwords = {{"abc", "pw"}};
        m_script.packages = {{30000, 20991231, 30, 0}};
        m_script.install(m_peer);
        m_peer.reply(kFrameTypePing, FrameBuilder(kPong).i32(0).build());

        m_smart = KQSmartCommunicator::smartWithCommunicator(std::make_shared<KQCommunicator>("smartTolmar"),
                                                             m_clock);
        m_service->setCommunicator(m_smart);
        m_login->linkKeeper()->setClock(m_clock);
        auto& center = NotificationCenter::defaultCenter();
        m_service->onReconnected = [this] { m_login->reLogin(false); };
        m_service->onLoss = [&center] { center.post(std::string(kNotificationDidDisconnect)); };
        m_service->onGivenUp = [&center] { center.post(std::string(kNotificationReConnectFailure)); };
        m_observers.push_back(center.addObserver(
            "", [this](const Notification& notification) { m_notifications.push_back(notification.name); }));
    }
    void TearDown() override {
        m_proxy->disconnectServer();
        m_observers.clear();
        m_service->onReconnected = nullptr;
        // Clean-ups the link's end brings run before the next test.
        m_peer.waitForOpenConnectionsAtMost(0, kWait);
        test::drainMainQueue();
        AppUser::resetForTesting();
    }

    void logIn() {
        // The log-in's exchanges wait in real time: the first one as long as a loaded machine needs, the
        // re-logins after it briefly, so that one on a link reset under it ends soon.
        m_proxy->setLoginTimeOut(kFirstLoginTimeOut);
        m_proxy->setAccountInfoTimeOut(kFirstLoginTimeOut);
        auto site = ServerHost::serverWithHost(m_peer.host(), m_peer.port());
        site->setKey("a");
        std::optional<int16_t> state;
        m_login->loginOnlyVEZWithBestServer(site, {},
                                            [&](int16_t s, bool, const std::string&) { state = s; });
        ASSERT_TRUE(pumpMainUntil([&] { return state.has_value(); }, kWait));
        m_proxy->setLoginTimeOut(kReLoginTimeOut);
        m_proxy->setAccountInfoTimeOut(kReLoginTimeOut);
        ASSERT_EQ(*state, VEZLoginObject::kStateLoggedIn);
        ASSERT_TRUE(pumpMainUntil([&] { return keeper().status().state == LinkState::Connected; }, kWait));
    }

    // For a test whose re-logins all run on a link that stays up: they are meant to be answered, and a
    // loaded machine may take longer than the brief wait to do so.
    void waitLongForReLogins() {
        m_proxy->setLoginTimeOut(kFirstLoginTimeOut);
        m_proxy->setAccountInfoTimeOut(kFirstLoginTimeOut);
    }

    VEZLinkKeeper& keeper() { return *m_login->linkKeeper(); }

    size_t count(std::string_view name) const {
        size_t n = 0;
        for (const auto& seen : m_notifications) n += seen == name ? 1 : 0;
        return n;
    }

    // Moves the clock one reconnect interval while the chain waits on it, and waits for what that brings: the
    // try it set going (the one due, or the first of a cycle the keeper's pause ended) has ended, and a cycle
    // that ended with it, given up or back on a link, has been handed to the main thread and heard there.
    // A tick the chain's queue has not yet taken would absorb the next one: each waits for its try's end.
    bool tick() {
        const int64_t tries = m_smart->reconnectCount();
        const bool reconnecting = m_smart->isReconnecting();
        const size_t ends = m_service->count("failure") + m_service->count("didReconnect");
        m_clock->advance(KQSmartCommunicator::kDefaultReconnectInterval);
        // The keeper's pause counts on the main queue: once it has run, a cycle it ended has started.
        test::drainMainQueue();
        const bool started = !reconnecting && m_smart->isReconnecting();
        if (!reconnecting && !started) return true;
        const int64_t failedBefore = started ? 0 : tries;
        if (!pumpMainUntil(
                [&] { return m_smart->reconnectCount() > failedBefore || !m_smart->isReconnecting(); },
                kWait))
            return false;
        if (m_smart->isReconnecting()) return true;
        if (!pumpMainUntil(
                [&] { return m_service->count("failure") + m_service->count("didReconnect") > ends; }, kWait))
            return false;
        // The keeper hears a given-up cycle through a notice on the main queue.
        test::drainMainQueue();
        return true;
    }

    // Whether the chain waits on the clock alone: a reconnect try or a retry is due on it, and no log-in is
    // under way and no link is up whose answers a moved clock could overtake (the keep-alive's watchdog
    // counts on the clock too). A cycle's first try runs at its start: until it has failed, none is due.
    bool waitsOnTheClock() {
        if (m_login->isReLoginUnderWay()) return false;
        if (keeper().isRetryPending()) return true;
        return !m_smart->isConnected() && m_smart->isReconnecting() && m_smart->reconnectCount() > 0;
    }

    // Moves the clock one reconnect interval once the chain waits on it, never while it waits on the peer;
    // nothing once `done` holds. False when the chain came to neither within the wait.
    bool tickWhenWaiting(const std::function<bool()>& done) {
        if (!pumpMainUntil([&] { return done() || waitsOnTheClock(); }, kWait)) return false;
        return done() || tick();
    }

    bool loggedInAgain(size_t reLogins) {
        return count(kNotificationDidReLogin) == reLogins && m_smart->isConnected() &&
               !m_login->isReLoginUnderWay() && keeper().status().state == LinkState::Connected;
    }

    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    std::shared_ptr<TestDataService> m_service = std::make_shared<TestDataService>();
    std::shared_ptr<KQRDSRequestProxy> m_proxy = KQRDSRequestProxy::create();
    AppLoginObject m_coordinator{m_proxy};
    std::shared_ptr<VEZLoginObject> m_login = m_coordinator.vezLoginObj();
    std::shared_ptr<KQSmartCommunicator> m_smart;
    MarketDataPeer m_peer;
    MarketDataLoginScript m_script;
    std::vector<ObserverToken> m_observers;
    std::vector<std::string> m_notifications;
};

TEST_F(VEZLinkKeeperTest, FirstLoginLinkThatGoesSilentIsDroppedAndLoggedInAgain) {
    logIn();
    waitLongForReLogins();
    // The keep-alive runs from the first log-in: a ping at once, answered.
    ASSERT_TRUE(m_peer.waitForFrames(kFrameTypePing, 1, kWait));
    ASSERT_TRUE(test::waitUntil([&] {
        for (const auto& frame : m_service->frames()) {
            if (MarketDataFrame::readHead(frame)->type == kPong) return true;
        }
        return false;
    }));

    // Live: the status says when silence would begin, so a screen can look again then instead of polling.
    const auto live = keeper().status();
    ASSERT_EQ(live.state, LinkState::Connected);
    ASSERT_TRUE(live.silentFrom);
    EXPECT_GT(*live.silentFrom, m_clock->now());
    EXPECT_LE(*live.silentFrom, m_clock->now() + keeper().silentAfter());

    m_peer.setStalled(true);
    // Each ping the clock brings is sent after the watchdog's look: once it has come, the link was kept.
    for (int i = 2; i <= 3; ++i) {
        m_clock->advance(KQSmartCommunicator::kDefaultPingInterval);
        ASSERT_TRUE(m_peer.waitForFrames(kFrameTypePing, static_cast<size_t>(i), kWait));
    }
    // 80 s without a byte: still connected, but its prices are no longer live.
    EXPECT_EQ(keeper().status().state, LinkState::Silent);
    EXPECT_FALSE(keeper().status().silentFrom);
    EXPECT_EQ(m_service->count("loss"), 0u);

    // The third interval without an answer is the watchdog's limit: the link is dropped and comes back.
    m_peer.setStalled(false);
    m_clock->advance(KQSmartCommunicator::kDefaultPingInterval);
    ASSERT_TRUE(pumpMainUntil([&] { return m_service->count("loss") == 1; }, kWait));
    ASSERT_TRUE(pumpMainUntil([&] { return loggedInAgain(1); }, kWait));
    EXPECT_EQ(count(kNotificationReConnectFailure), 0u);
    EXPECT_EQ(m_peer.frames(11017).size(), 2u);
}

TEST_F(VEZLinkKeeperTest, TwoDropsWithResetsEndInOneReLogin) {
    logIn();
    const size_t logins = m_peer.frames(11017).size();
    m_peer.setCloseOnAccept(true);
    const size_t accepted = m_peer.acceptedCount();
    m_peer.dropAllConnections();
    // The second drop once the reconnection's first try has come and been reset.
    ASSERT_TRUE(m_peer.waitForConnections(accepted + 1, kWait));
    m_peer.dropAllConnections();

    // Every new connection is reset for a while, as the clock moves on one reconnect interval whenever the
    // chain waits on it: cycles of tries are given up and retried after growing pauses. The resets end where
    // the keeper's pause is all that is left, so that no try or log-in of theirs is still on its way.
    const size_t resetsUntil = m_peer.acceptedCount() + 12;
    const auto given = [&] {
        return m_peer.acceptedCount() >= resetsUntil && keeper().isRetryPending() &&
               !m_smart->isReconnecting() && !m_smart->isConnected() && !m_login->isReLoginUnderWay();
    };
    const auto resetsEnd = std::chrono::steady_clock::now() + kWait;
    while (!given()) {
        ASSERT_LT(std::chrono::steady_clock::now(), resetsEnd) << "no retry pause after the resets";
        ASSERT_TRUE(tickWhenWaiting(given)) << "the chain waits on neither clock nor peer";
        // Never two re-logins at once: each one announced has ended before the next is announced.
        ASSERT_LE(count(VEZLoginObject::kNotificationWillReLogin),
                  count(kNotificationReConnectFailure) + count(kNotificationDidReLogin) + 1);
    }
    EXPECT_EQ(count(kNotificationDidReLogin), 0u);
    EXPECT_EQ(keeper().status().state, LinkState::Reconnecting);

    m_peer.setCloseOnAccept(false);
    const auto deadline = std::chrono::steady_clock::now() + kWait;
    while (!loggedInAgain(1) && std::chrono::steady_clock::now() < deadline) {
        ASSERT_TRUE(tickWhenWaiting([&] { return loggedInAgain(1); })) << "no re-login and nothing due";
    }
    ASSERT_TRUE(loggedInAgain(1));
    // A second re-login would start from news the main queue holds by now: the link is up and no
    // reconnection runs.
    test::drainMainQueue();
    EXPECT_FALSE(m_smart->isReconnecting());
    EXPECT_EQ(count(kNotificationDidReLogin), 1u);
    EXPECT_GT(m_peer.frames(11017).size(), logins);
    // The link that stays is the one logged in on.
    const auto open = m_peer.openConnections();
    ASSERT_EQ(open.size(), 1u);
    bool loggedInOnIt = false;
    for (const auto& frame : m_peer.frames(11017)) loggedInOnIt = loggedInOnIt || frame.connection == open[0];
    EXPECT_TRUE(loggedInOnIt);
}

TEST_F(VEZLinkKeeperTest, ALinkBackDuringAReLoginThatRanOnItIsNotLoggedInAgain) {
    logIn();
    waitLongForReLogins();
    const uint64_t losses = m_smart->lossCount();

    // The link drops and comes back on the reconnection's first try while the main queue is held, so the
    // news of both waits there (the try has posted it once reconnection is over); meanwhile a re-login starts
    // on the link that is up, as the keeper's retry starts one. The news then reaches the re-login under way,
    // whose exchange runs on that very link.
    m_peer.dropAllConnections();
    ASSERT_TRUE(test::waitUntil(
        [&] { return m_smart->lossCount() > losses && m_smart->isConnected() && !m_smart->isReconnecting(); },
        kWait));
    m_login->reLogin(false);
    ASSERT_TRUE(m_login->isReLoginUnderWay());

    ASSERT_TRUE(pumpMainUntil(
        [&] { return count(kNotificationDidReLogin) > 0 && !m_login->isReLoginUnderWay(); }, kWait));
    // A second re-login would start from news the main queue holds by now: the link is up and no
    // reconnection runs.
    ASSERT_TRUE(pumpMainUntil([&] { return m_smart->isConnected() && !m_smart->isReconnecting(); }, kWait));
    test::drainMainQueue();
    EXPECT_TRUE(loggedInAgain(1)) << count(kNotificationDidReLogin) << " re-logins";
    EXPECT_EQ(count(VEZLoginObject::kNotificationWillReLogin), 1u);
    const auto open = m_peer.openConnections();
    ASSERT_EQ(open.size(), 1u);
    size_t onIt = 0;
    for (const auto& frame : m_peer.frames(11017))
        onIt += frame.connection == open[0] ? 1 : 0;
    EXPECT_EQ(onIt, 1u);
}

TEST_F(VEZLinkKeeperTest, KeepsTryingForAnHourWithTheServerAwayThenReconnects) {
    logIn();
    const auto lostAt = m_clock->now();
    m_peer.closeListener();
    m_peer.dropAllConnections();
    ASSERT_TRUE(pumpMainUntil([&] { return keeper().status().state == LinkState::Reconnecting; }, kWait));

    // Every interval gets its try, and every pause its end.
    const auto hourLater = lostAt + 1h;
    while (m_clock->now() < hourLater) {
        ASSERT_TRUE(pumpMainUntil([&] { return waitsOnTheClock(); }, kWait)) << "the chain waits on neither";
        ASSERT_TRUE(tick()) << "a try or a cycle's end did not come";
    }
    // Cycle after cycle was given up and another started; the pause never grew past the longest interval.
    EXPECT_GE(m_service->count("failure"), 20u);
    EXPECT_EQ(keeper().nextRetryDelay(), VEZLinkKeeper::kLongestRetryDelay);
    const auto status = keeper().status();
    EXPECT_EQ(status.state, LinkState::Reconnecting);
    EXPECT_EQ(status.since, lostAt);

    ASSERT_TRUE(m_peer.reopenListener());
    waitLongForReLogins();
    const auto deadline = std::chrono::steady_clock::now() + kWait;
    while (!loggedInAgain(1) && std::chrono::steady_clock::now() < deadline) {
        ASSERT_TRUE(tickWhenWaiting([&] { return loggedInAgain(1); })) << "no re-login and nothing due";
    }
    ASSERT_TRUE(loggedInAgain(1));
    EXPECT_EQ(keeper().nextRetryDelay(), VEZLinkKeeper::kFirstRetryDelay);
}

TEST_F(VEZLinkKeeperTest, ALogOutEndsTheKeeping) {
    logIn();
    NotificationCenter::defaultCenter().post(std::string(kNotificationLogout));
    ASSERT_TRUE(pumpMainUntil([&] { return !keeper().isLoggedIn(); }, kWait));
    m_proxy->disconnectServer();
    NotificationCenter::defaultCenter().post(std::string(kNotificationReConnectFailure));
    // The keeper hears the notice on the main queue: once it is drained, a retry would be pending.
    test::drainMainQueue();
    EXPECT_FALSE(keeper().isRetryPending());
    EXPECT_EQ(keeper().status().state, LinkState::Offline);
}

}  // namespace link_keeper_test
}  // namespace kq
