#include "VEZProxyTest.h"

#include "foundation/AlertPresenter.h"
#include "marketdata/transport/RDSUAP_VerifyAccountRequest.h"
#include "marketdata/transport/RDSUAP_VerifyAccountResponse.h"
#include "marketdata/transport/VEZAccountInfoRequest.h"
#include "marketdata/transport/VEZAccountInfoResponse.h"
#include "marketdata/transport/VEZLoginObjectProtocol.h"
#include "marketdata/transport/VEZLoginRequest.h"
#include "marketdata/transport/VEZLoginResponse.h"
#include "marketdata/transport/VEZRequestQueue.h"
#include "marketdata/transport/VEZTestSpeed2Response.h"
#include "platform/Bundle.h"
#include "support/TestSupport.h"

#include <optional>

namespace kq::test {
namespace {

using peers::FrameBuilder;
using peers::MarketDataPeer;
using namespace std::chrono_literals;

std::shared_ptr<ServerHost> site(const std::string& key) {
    auto server = ServerHost::serverWithHost("127.0.0.1", 1);
    server->setKey(key);
    return server;
}

// The market-data log-in as the proxy sees it: each step answers as scripted, on the main queue, and every
// call is noted as "<step>:<server key>" (the server skipped, for the steps over a list).
class ScriptedLogin : public VEZLoginObjectProtocol {
public:
    struct Step {
        int16_t state = 0;
        bool success = false;
        bool more = false;  // fall back, or try the others
        std::string message{};
        int32_t verifyState = 0;
    };
    Step oneStep, delay, product, autoProduct, bmp, autoBmp;

    std::shared_ptr<ServerHost> bestRealSite() const override { return site("real1"); }
    std::shared_ptr<ServerHost> bestDelaySite() const override { return site("delay1"); }
    std::shared_ptr<ServerHost> bestBmpSite() const override { return site("bmp1"); }
    ServerList realSites() const override { return {site("real1"), site("real2")}; }
    ServerList delaySites() const override { return {site("delay1"), site("delay2")}; }
    ServerList bmpSites() const override { return {site("bmp1"), site("bmp2")}; }

    void loginByOneStepWithBestServer(std::shared_ptr<ServerHost> server, ServerList,
                                      StepCompletion done) override {
        later("oneStep:" + keyOf(server), [=, s = oneStep] { done(s.state, s.more, s.message); });
    }
    void loginOnlyVEZWithBestServer(std::shared_ptr<ServerHost> server, ServerList,
                                    StepCompletion done) override {
        later("onlyVEZ:" + keyOf(server), [=, s = oneStep] { done(s.state, s.more, s.message); });
    }
    void loginDelayByOneStepWithBestServer(std::shared_ptr<ServerHost> server, ServerList,
                                           StateCompletion done) override {
        later("delayOneStep:" + keyOf(server), [=, s = delay] { done(s.state, s.message); });
    }
    void loginDelayOnlyVEZWithBestServer(std::shared_ptr<ServerHost> server, ServerList,
                                         StateCompletion done) override {
        later("delayOnlyVEZ:" + keyOf(server), [=, s = delay] { done(s.state, s.message); });
    }
    void loginBestProductServerWithServer(std::shared_ptr<ServerHost> server,
                                          ProductCompletion done) override {
        later("product:" + keyOf(server), [=, s = product] {
            done(s.success, s.more, s.message, std::make_shared<VEZBaseResponse>(), s.verifyState);
        });
    }
    void loginByAutoChooseServiceWithServersProduct(ServerList, std::shared_ptr<ServerHost> except,
                                                    AutoProductCompletion done) override {
        later("autoProduct:" + keyOf(except),
              [=, s = autoProduct] { done(s.success, s.message, std::make_shared<VEZBaseResponse>()); });
    }
    void loginBestBMPServerWithServer(std::shared_ptr<ServerHost> server,
                                      std::shared_ptr<VEZBaseResponse> verify, BMPCompletion done) override {
        later("bmp:" + keyOf(server) + (verify ? "" : ":no verification"),
              [=, s = bmp] { done(s.success, s.more); });
    }
    void loginByAutoChooseServiceBMP(ServerList, std::shared_ptr<VEZBaseResponse>,
                                     std::shared_ptr<ServerHost> except, AutoBMPCompletion done) override {
        later("autoBmp:" + keyOf(except), [=, s = autoBmp] { done(s.success, s.message); });
    }
    void reLogin(bool afresh) override { note(afresh ? "reLogin:afresh" : "reLogin:again"); }

    std::vector<std::string> calls() const {
        std::lock_guard lock(m_mutex);
        return m_calls;
    }
    bool called(const std::string& call) const {
        const auto all = calls();
        return std::find(all.begin(), all.end(), call) != all.end();
    }

private:
    static std::string keyOf(const std::shared_ptr<ServerHost>& server) {
        return server ? server->key() : "none";
    }
    void note(std::string call) {
        std::lock_guard lock(m_mutex);
        m_calls.push_back(std::move(call));
    }
    void later(std::string call, std::function<void()> step) {
        note(std::move(call));
        MainQueue::shared().async(std::move(step));
    }

    mutable std::mutex m_mutex;
    std::vector<std::string> m_calls;  // guarded by m_mutex
};

class ErrorPrompts : public AlertPresenter {
public:
    int attachedScreenCount() override { return 1; }
    double mainScreenVisibleWidth() override { return 1000; }
    TextSize sizeOfText(std::string_view, double, TextSize, double) override { return {}; }
    int runAlertWithTitle(const std::string&, const std::string&, const std::optional<std::string>&,
                          const std::optional<std::string>&) override {
        return 0;
    }
    int runModal(const Alert&) override { return -1; }
    void beginSheet(void*, const Alert&, std::function<void(int)>) override {}
    void showError(const std::string& text, const std::string& title) override {
        shown.push_back(title + "|" + text);
    }
    std::vector<std::string> shown;
};

// Stands between the proxy's link and the proxy and hands every event on; while it holds, the first drop
// event stops at the gate before the proxy hears it and again after, as a socket queue that falls behind
// would keep it.
class DropGate : public CommunicationDelegate {
public:
    explicit DropGate(std::shared_ptr<VEZProxy> proxy) : m_proxy(std::move(proxy)) {}

    void socketDidConnectToHost(Communication& comm) override { m_proxy->socketDidConnectToHost(comm); }
    void socketDidDisConnectWithStates(int32_t state, Communication& comm) override {
        const bool held = stop();
        m_proxy->socketDidDisConnectWithStates(state, comm);
        if (held) {
            stop(true);
        }
    }
    void socketWillReConnnectWithStates(int32_t state) override {
        m_proxy->socketWillReConnnectWithStates(state);
    }
    bool offersServerChange() const override { return m_proxy->offersServerChange(); }
    void change2AnotherServer() override { m_proxy->change2AnotherServer(); }
    void socketDidReconnectToHost() override { m_proxy->socketDidReconnectToHost(); }
    void socketReConnectToHostFailure() override { m_proxy->socketReConnectToHostFailure(); }
    void onReceiveData(const Bytes& frame) override { m_proxy->onReceiveData(frame); }

    void hold() {
        std::lock_guard lock(m_mutex);
        m_holding = true;
    }
    // Until the drop has come to its `stop`-th stop (1 before the proxy hears it, 2 after).
    bool waitForStop(int stop) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, kEventWait, [&] { return m_reached >= stop; });
    }
    void open() {
        std::lock_guard lock(m_mutex);
        ++m_opened;
        m_changed.notify_all();
    }
    void letEverythingThrough() {
        std::lock_guard lock(m_mutex);
        m_holding = false;
        m_changed.notify_all();
    }

private:
    // Whether the gate held this event.
    bool stop(bool again = false) {
        std::unique_lock lock(m_mutex);
        if (!m_holding || (!again && m_reached > 0)) {
            return false;
        }
        const int reached = ++m_reached;
        m_changed.notify_all();
        m_changed.wait(lock, [&] { return !m_holding || m_opened >= reached; });
        return true;
    }

    const std::shared_ptr<VEZProxy> m_proxy;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_holding = false;  // guarded by m_mutex
    int m_reached = 0;       // guarded by m_mutex
    int m_opened = 0;        // guarded by m_mutex
};

class VEZProxyConnectionTest : public VEZProxyFixture {
protected:
    void SetUp() override {
        VEZProxyFixture::SetUp();
        m_proxy->setLoginObj(m_login);
    }

    std::shared_ptr<ScriptedLogin> m_login = std::make_shared<ScriptedLogin>();
};

TEST(VEZProxyShared, IsMadeOnceWithTheNetworkAssumedUp) {
    const auto proxy = VEZProxy::shareProxy();
    EXPECT_EQ(proxy, VEZProxy::shareProxy());
    EXPECT_EQ(proxy->networkStatus(), VEZProxy::kNetworkWiFi);
    EXPECT_EQ(proxy->comm()->queueName(), "mainComm");
    EXPECT_FALSE(proxy->testSpeedComm());
    EXPECT_TRUE(proxy->reqeustQueue()->isStop());
}

TEST_F(VEZProxyConnectionTest, ConnectsOrGivesUpAfterThreeSecondsAndAPause) {
    connect();
    EXPECT_TRUE(m_proxy->comm()->isConnected());
    EXPECT_EQ(m_proxy->comm()->queueName(), "mainComm");

    // An endpoint without a host starts no attempt, so no event ends the wait: the clock does.
    auto task = start<bool>([&] { return m_proxy->connectToHost(ServerHost::serverWithHost("", 0)); });
    ASSERT_TRUE(waitUntil([&] { return m_clock->pendingCount() == 1; }));
    EXPECT_FALSE(m_proxy->comm()->isConnected());  // the link that was up went first
    m_clock->advance(2999ms);
    EXPECT_EQ(m_clock->pendingCount(), 1u);
    m_clock->advance(1ms);
    // Then the pause of a second.
    ASSERT_TRUE(waitUntil([&] { return m_clock->pendingCount() == 1; }));
    EXPECT_NE(task.wait_for(0s), std::future_status::ready);
    m_clock->advance(1s);
    EXPECT_FALSE(finish(task));
}

// The old link's drop may reach the proxy only after the next connect has begun; the connect then waits for
// its own attempt instead of taking the old drop for its outcome.
TEST_F(VEZProxyConnectionTest, AConnectRightAfterALossWaitsForItsOwnAttempt) {
    const auto gate = std::make_shared<DropGate>(m_proxy);
    m_proxy->comm()->setDelegate(gate);
    connect();
    m_proxy->resetServer();
    gate->hold();
    m_peer.dropAllConnections();
    ASSERT_TRUE(gate->waitForStop(1));
    ASSERT_FALSE(m_proxy->comm()->isConnected());

    auto task = start<bool>([&] { return m_proxy->connectToHost(endpointOf(m_peer)); });
    // Either its wait has begun, or it asked for a drop of its own and waits for the old link's events.
    const auto underWay = [&] {
        return m_clock->pendingCount() >= 1 || m_proxy->comm()->userData() == Communication::kDropRequested;
    };
    ASSERT_TRUE(waitUntil(underWay));
    gate->open();
    // The proxy has heard the old drop; the socket queue is still held, so nothing can connect yet. A wait
    // that took the drop for its outcome returns meanwhile.
    ASSERT_TRUE(gate->waitForStop(2));
    ASSERT_TRUE(waitUntil([&] {
        return task.wait_for(std::chrono::seconds(0)) == std::future_status::ready ||
               m_proxy->comm()->userData() == Communication::kDropRequested;
    }));
    gate->open();
    EXPECT_TRUE(finish(task));
    EXPECT_TRUE(m_proxy->comm()->isConnected());
    gate->letEverythingThrough();
    m_proxy->comm()->setDelegate(m_proxy);
}

// A connect made while the link retries after a loss ends the retries, which would report its connect as
// one of theirs and leave its wait unanswered.
TEST_F(VEZProxyConnectionTest, AConnectWhileTheLinkRetriesEndsTheRetries) {
    connect();
    m_proxy->resetServer();
    m_peer.closeListener();
    m_peer.dropAllConnections();
    // The loss starts the retries; the first, at once, finds nobody listening and the next waits for the
    // clock.
    ASSERT_TRUE(pumpMainUntil([&] {
        const auto events = m_recorder->events();
        return std::count(events.begin(), events.end(), "disconnect:2") == 2;
    }));
    ASSERT_TRUE(m_proxy->comm()->isReconnecting());
    ASSERT_TRUE(m_peer.reopenListener());

    auto task = start<bool>([&] { return m_proxy->connectToHost(endpointOf(m_peer)); });
    const auto returned = [&] { return task.wait_for(0s) == std::future_status::ready; };
    // The link tells of a reconnection only when the retries took the connect for one of theirs.
    ASSERT_TRUE(pumpMainUntil([&] {
        const auto events = m_recorder->events();
        return returned() || std::count(events.begin(), events.end(), "reconnected") > 0;
    }));
    if (!returned()) {
        ADD_FAILURE() << "the connect's wait was left unanswered";
        m_clock->advance(3s);
    }
    EXPECT_TRUE(finish(task));
    EXPECT_TRUE(m_proxy->comm()->isConnected());
    EXPECT_FALSE(m_proxy->comm()->isReconnecting());
}

TEST_F(VEZProxyConnectionTest, DropIsToldAndReconnectsOnlyIfLostWithTheNetworkUp) {
    NotificationLog notifications;
    struct Case {
        const char* name;
        int64_t status;
        bool asked;
        bool reconnects;
    };
    const Case cases[] = {
        {"lost without network", 0, false, false},
        {"lost with Wi-Fi", 2, false, true},
        {"asked for", 2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        connect();
        m_proxy->resetServer();
        m_proxy->setNetworkStatus(c.status);
        // What an earlier drop left on the main queue is not this case's.
        MainQueue::shared().drain();
        m_recorder->clear();
        const auto before = notifications.posted().size();
        c.asked ? m_proxy->disconnectServer() : m_proxy->simulateDisConnectServer();
        const std::string told = "disconnect:" + std::to_string(c.status);
        ASSERT_TRUE(m_recorder->drainFor(told));
        const std::string posted =
            std::string(kNotificationDidDisconnect) + ":{\"userInfo\":" + std::to_string(c.status) + "}";
        ASSERT_TRUE(pumpMainUntil([&] { return notifications.has(posted); }));
        if (c.reconnects) {
            // The first attempt runs at once and finds the peer.
            ASSERT_TRUE(m_recorder->drainFor("reconnected"));
            ASSERT_TRUE(pumpMainUntil([&] { return m_login->called("reLogin:again"); }));
            EXPECT_TRUE(notifications.has(std::string(kNotificationWillReConnect) + ":{\"userInfo\":2}"));
            EXPECT_TRUE(notifications.has(std::string(VEZSession::kNotificationDidReConnect)));
            EXPECT_TRUE(m_proxy->comm()->isConnected());
        } else {
            EXPECT_FALSE(m_proxy->comm()->isReconnecting());
            EXPECT_FALSE(m_proxy->comm()->isConnected());
            const auto all = notifications.posted();
            EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()),
                      std::vector<std::string>{posted});
        }
    }
}

TEST_F(VEZProxyConnectionTest, NetworkChangesReconnectOnlyWhenWiFiComesBack) {
    struct Case {
        const char* name;
        int64_t before;
        nlohmann::json info;
        int64_t after;
        bool reconnects;
    };
    const Case cases[] = {
        {"mobile after none is only recorded", 0, 1, 1, false},
        {"undetermined after none is only recorded", 0, -1, -1, false},
        {"Wi-Fi after mobile is only recorded", 1, 2, 2, false},
        {"an unknown value is ignored", 0, 5, 0, false},
        {"Wi-Fi after none reconnects", 0, 2, 2, true},
        {"the status may come as text", 0, "2", 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_proxy->disconnectServer();
        m_proxy->comm()->setServerHost(endpointOf(m_peer));
        m_proxy->resetServer();
        m_proxy->setNetworkStatus(c.before);
        const size_t accepted = m_peer.acceptedCount();
        m_proxy->networkHasChanged(
            Notification{"kNotificationNetworkHasChanged", nullptr, {{"info", c.info}}});
        EXPECT_EQ(m_proxy->networkStatus(), c.after);
        if (c.reconnects) {
            EXPECT_TRUE(waitUntil([&] { return m_proxy->comm()->isConnected(); }));
        } else {
            EXPECT_FALSE(m_proxy->comm()->isReconnecting());
            EXPECT_EQ(m_peer.acceptedCount(), accepted);
        }
        MainQueue::shared().drain();
    }

    // Losing the network drops the link as lost, and the drop starts nothing.
    connect();
    m_proxy->resetServer();
    m_recorder->clear();
    m_proxy->networkHasChanged(Notification{"kNotificationNetworkHasChanged", nullptr, {{"info", 0}}});
    EXPECT_EQ(m_proxy->networkStatus(), 0);
    ASSERT_TRUE(m_recorder->drainFor("disconnect:0"));
    EXPECT_EQ(m_proxy->comm()->userData(), Communication::kDropLost);
    EXPECT_FALSE(m_proxy->comm()->isReconnecting());
}

TEST_F(VEZProxyConnectionTest, SpeedTestNeedsTheLinkItsOwnerSupplies) {
    EXPECT_FALSE(m_proxy->testSpeedConnectToHost(endpointOf(m_peer)));
    EXPECT_FALSE(m_proxy->testSpeed());

    m_proxy->setTestSpeedComm(Communication::create("speedTest", m_clock));
    MarketDataPeer::SpeedTestRecord record;
    record.netType = 1;
    record.userCount = 12;
    record.respTime = 34;
    record.total = 56;
    m_peer.serveSpeedTest(record);
    ASSERT_TRUE(blocking<bool>([&] { return m_proxy->testSpeedConnectToHost(endpointOf(m_peer)); }));
    // Already up: at once.
    EXPECT_TRUE(m_proxy->testSpeedConnectToHost(endpointOf(m_peer)));
    const auto reply = blocking<std::shared_ptr<VEZTestSpeed2Response>>([&] { return m_proxy->testSpeed(); });
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->netType(), 1);
    EXPECT_EQ(reply->userCount(), 12);
    EXPECT_EQ(reply->respTime(), 34);
    EXPECT_EQ(reply->total(), 56);
    ASSERT_EQ(m_peer.frames(19001).size(), 1u);
    EXPECT_EQ(toHex(m_peer.frames(19001)[0].wire), "06000000394a");
    // The market-data link was never involved.
    EXPECT_FALSE(m_proxy->comm()->isConnected());
}

TEST_F(VEZProxyConnectionTest, SpeedTestReportsTheRoundTripInMilliseconds) {
    m_proxy->setTestSpeedComm(Communication::create("speedTest", m_clock));
    m_peer.reply(19002, MarketDataPeer::speedTestReply({}));
    ASSERT_TRUE(blocking<bool>([&] { return m_proxy->testSpeedConnectToHost(endpointOf(m_peer)); }));
    auto task = start<std::shared_ptr<VEZTestSpeed2Response>>([&] { return m_proxy->testSpeed(); });
    ASSERT_TRUE(m_peer.waitForFrames(19001, 1, kEventWait));
    m_clock->advance(400ms);
    ASSERT_TRUE(m_peer.push(m_peer.openConnections().back(), FrameBuilder(19001).build()));
    EXPECT_TRUE(finish(task));
    ASSERT_EQ(m_peer.frames(19002).size(), 1u);
    EXPECT_EQ(toHex(m_peer.frames(19002)[0].wire), "0a0000003a4a90010000");
}

TEST_F(VEZProxyConnectionTest, SpeedTestGivesNothingAfterASecondOrADrop) {
    m_proxy->setTestSpeedComm(Communication::create("speedTest", m_clock));
    // The probe is echoed, the report never answered.
    m_peer.reply(19001, FrameBuilder(19001).build());
    ASSERT_TRUE(blocking<bool>([&] { return m_proxy->testSpeedConnectToHost(endpointOf(m_peer)); }));
    auto task = start<std::shared_ptr<VEZTestSpeed2Response>>([&] { return m_proxy->testSpeed(); });
    ASSERT_TRUE(m_peer.waitForFrames(19002, 1, kEventWait));
    ASSERT_TRUE(waitUntil([&] { return m_clock->pendingCount() == 1; }));
    m_clock->advance(1s);
    EXPECT_FALSE(finish(task));

    // The link drops while the probe waits.
    m_peer.clearScript();
    m_peer.dropAfter(19001);
    EXPECT_FALSE(blocking<std::shared_ptr<VEZTestSpeed2Response>>([&] { return m_proxy->testSpeed(); }));
    EXPECT_TRUE(m_proxy->isDisConnect());
}

TEST_F(VEZProxyConnectionTest, SingleReplyCallsTakeTheReplyOrNothing) {
    EXPECT_FALSE(m_proxy->login(VEZLoginRequest()));
    bool called = false;
    m_proxy->login(VEZLoginRequest(), [&](auto) { called = true; });
    EXPECT_FALSE(m_proxy->requestUAP_VerifyAccount(RDSUAP_VerifyAccountRequest()));
    EXPECT_FALSE(m_proxy->requestAccountInfo(VEZAccountInfoRequest()));

    connect();
    m_peer.reply(11017, frameOf(10002, {1, 0}));
    const auto login =
        blocking<std::shared_ptr<VEZLoginResponse>>([&] { return m_proxy->login(VEZLoginRequest()); });
    ASSERT_TRUE(login);
    EXPECT_EQ(login->type(), 10002);
    EXPECT_EQ(toHex(m_proxy->receiveData()), toHex(frameOf(10002, {1, 0})));

    std::shared_ptr<VEZLoginResponse> later;
    m_proxy->login(VEZLoginRequest(), [&](auto reply) {
        later = reply;
        called = MainQueue::isMainThread();
    });
    ASSERT_TRUE(pumpMainUntil([&] { return later != nullptr; }));
    EXPECT_TRUE(called);

    m_peer.reply(30065, paddedFrameOf(30066, 88, {2}));
    const auto verify = blocking<std::shared_ptr<RDSUAP_VerifyAccountResponse>>(
        [&] { return m_proxy->requestUAP_VerifyAccount(RDSUAP_VerifyAccountRequest()); });
    ASSERT_TRUE(verify);
    EXPECT_EQ(verify->type(), 30066);
    EXPECT_TRUE(m_proxy->receiveData().empty());

    m_peer.reply(30009, paddedFrameOf(30010, 104, {3}));
    const auto account = blocking<std::shared_ptr<VEZAccountInfoResponse>>(
        [&] { return m_proxy->requestAccountInfo(VEZAccountInfoRequest()); });
    ASSERT_TRUE(account);
    EXPECT_EQ(account->type(), 30010);

    // No reply within 6 s.
    m_peer.clearScript();
    auto task = start<std::shared_ptr<VEZLoginResponse>>([&] { return m_proxy->login(VEZLoginRequest()); });
    ASSERT_TRUE(waitUntil([&] { return m_clock->pendingCount() == 1; }));
    m_clock->advance(5900ms);
    EXPECT_EQ(m_clock->pendingCount(), 1u);
    m_clock->advance(100ms);
    EXPECT_FALSE(finish(task));

    // A drop ends the wait; the reply of an earlier call does not answer this one.
    m_peer.dropAfter(11017);
    EXPECT_FALSE(
        blocking<std::shared_ptr<VEZLoginResponse>>([&] { return m_proxy->login(VEZLoginRequest()); }));
}

TEST_F(VEZProxyConnectionTest, ProductLogInFallsBackAllTheWayThenDropsTheLink) {
    using Step = ScriptedLogin::Step;
    struct Case {
        const char* name;
        Step product, autoProduct, bmp, autoBmp;
        std::vector<std::string> calls;
        bool success;
        std::string message;
    };
    const Case cases[] = {
        {"first server", {.success = true}, {}, {}, {}, {"product:real1"}, true, ""},
        {"another real-time server",
         {.more = true, .message = "a"},
         {.success = true},
         {},
         {},
         {"product:real1", "autoProduct:real1"},
         true,
         ""},
        {"the others send it to the basic-quote servers",
         {.more = true, .message = "a"},
         {.message = "BMP"},
         {.success = true},
         {},
         {"product:real1", "autoProduct:real1", "bmp:bmp1"},
         true,
         ""},
        {"no other server",
         {.more = true, .message = "a"},
         {.message = "未找到合适服务器"},
         {},
         {},
         {"product:real1", "autoProduct:real1"},
         false,
         "未找到合适服务器"},
        {"no product rights: the basic-quote step, whose failure reports the first message",
         {.message = "rights", .verifyState = -9},
         {},
         {},
         {},
         {"product:real1", "bmp:bmp1"},
         false,
         "rights"},
        {"basic-quote over the other servers",
         {.message = "rights", .verifyState = -9},
         {},
         {.more = true},
         {.message = "bmp down"},
         {"product:real1", "bmp:bmp1", "autoBmp:bmp1"},
         false,
         "bmp down"},
        {"refused",
         {.message = "UAP认证超时", .verifyState = 0},
         {},
         {},
         {},
         {"product:real1"},
         false,
         "UAP认证超时"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto login = std::make_shared<ScriptedLogin>();
        login->product = c.product;
        login->autoProduct = c.autoProduct;
        login->bmp = c.bmp;
        login->autoBmp = c.autoBmp;
        m_proxy->setLoginObj(login);
        connect();
        std::optional<std::pair<bool, std::string>> outcome;
        m_proxy->loginWithCompletion([&](bool success, const std::string& message) {
            outcome.emplace(success, message);
        });
        ASSERT_TRUE(pumpMainUntil([&] { return outcome.has_value(); }));
        EXPECT_EQ(outcome->first, c.success);
        EXPECT_EQ(outcome->second, c.message);
        EXPECT_EQ(login->calls(), c.calls);
        // Giving up drops the link first, as asked for; success leaves it alone.
        EXPECT_EQ(m_proxy->comm()->isConnected(), c.success);
    }
}

TEST_F(VEZProxyConnectionTest, OneStepLogInTriesTheDelayedServersOnlyWhenAskedTo) {
    using Step = ScriptedLogin::Step;
    struct Case {
        const char* name;
        Step oneStep, delay;
        std::vector<std::string> calls;
        int16_t state;
        std::string message;
    };
    const Case cases[] = {
        {"logged in", {.state = 1}, {}, {"oneStep:real1"}, 1, ""},
        {"no real-time service",
         {.state = 0, .more = true},
         {.state = 0, .message = "delayed refused"},
         {"oneStep:real1", "delayOneStep:delay1"},
         0,
         "delayed refused"},
        {"refused", {.state = 0, .message = "no"}, {}, {"oneStep:real1"}, 0, "no"},
        {"no server",
         {.state = -1000, .message = "连接服务器超时"},
         {},
         {"oneStep:real1"},
         -1000,
         "连接服务器超时"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto login = std::make_shared<ScriptedLogin>();
        login->oneStep = c.oneStep;
        login->delay = c.delay;
        m_proxy->setLoginObj(login);
        std::optional<std::pair<int16_t, std::string>> outcome;
        m_proxy->loginByOneStepWithCompletion([&](int16_t state, const std::string& message) {
            outcome.emplace(state, message);
        });
        ASSERT_TRUE(pumpMainUntil([&] { return outcome.has_value(); }));
        EXPECT_EQ(outcome->first, c.state);
        EXPECT_EQ(outcome->second, c.message);
        EXPECT_EQ(login->calls(), c.calls);
    }

    // Market-data only: the same with its own steps.
    auto login = std::make_shared<ScriptedLogin>();
    login->oneStep = {.state = 0, .more = true};
    login->delay = {.state = 1};
    m_proxy->setLoginObj(login);
    std::optional<int16_t> state;
    m_proxy->loginByOnlyVEZWithCompletion([&](int16_t value, const std::string&) { state = value; });
    ASSERT_TRUE(pumpMainUntil([&] { return state.has_value(); }));
    EXPECT_EQ(*state, 1);
    EXPECT_EQ(login->calls(), (std::vector<std::string>{"onlyVEZ:real1", "delayOnlyVEZ:delay1"}));

    // Without a log-in object nothing can be reached.
    m_proxy->setLoginObj(nullptr);
    state.reset();
    m_proxy->loginByOneStepWithCompletion([&](int16_t value, const std::string&) { state = value; });
    ASSERT_TRUE(pumpMainUntil([&] { return state.has_value(); }));
    EXPECT_EQ(*state, -1000);
}

TEST_F(VEZProxyConnectionTest, ReloginDropsTheLinkAndLogsInAgainAfterAPause) {
    NotificationLog notifications;
    m_login->product = {.success = true};
    connect();
    m_proxy->relogin();
    EXPECT_FALSE(m_proxy->comm()->isConnected());
    EXPECT_EQ(m_proxy->comm()->userData(), Communication::kDropRequested);
    MainQueue::shared().drain();
    EXPECT_TRUE(m_login->calls().empty());
    m_clock->advance(300ms);
    ASSERT_TRUE(pumpMainUntil([&] { return notifications.has(std::string(kNotificationDidReLogin)); }));
    EXPECT_EQ(m_login->calls(), std::vector<std::string>{"product:real1"});
    // Drops count as lost again.
    EXPECT_EQ(m_proxy->comm()->userData(), Communication::kDropLost);
}

TEST_F(VEZProxyConnectionTest, WhenReconnectionGivesUpLogInChoosesAnotherServer) {
    NotificationLog notifications;
    connect();
    m_proxy->comm()->setReconnectAttempts(1);
    m_peer.closeListener();
    m_proxy->resetServer();
    m_proxy->simulateDisConnectServer();
    // The drop starts reconnection; its one attempt fails, and the next tick gives up.
    ASSERT_TRUE(m_recorder->drainFor("willReconnect:0"));
    ASSERT_TRUE(pumpMainUntil([&] { return m_proxy->comm()->isReconnecting(); }));
    m_clock->advance(4s);
    ASSERT_TRUE(pumpMainUntil([&] { return m_login->called("reLogin:afresh"); }));
    EXPECT_FALSE(notifications.has(std::string(kNotificationReConnectFailure)));
}

TEST_F(VEZProxyConnectionTest, EndOfStartUpActsOnWhatTheFileDownloadAskedFor) {
    auto prompts = std::make_shared<ErrorPrompts>();
    AlertPresenter::setShared(prompts);
    struct Case {
        const char* name;
        bool shouldDisconnect, shouldPrompt;
        bool drops, prompts;
    };
    const Case cases[] = {
        {"nothing asked", false, false, false, false},
        {"a prompt alone is not shown", false, true, false, false},
        {"drop", true, false, true, false},
        {"drop and prompt", true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        connect();
        m_proxy->setNetworkStatus(0);  // so that the drop stays a drop
        m_proxy->setFailureCount(3);
        m_proxy->setShouldDisconnect(c.shouldDisconnect);
        m_proxy->setShouldPrompt(c.shouldPrompt);
        prompts->shown.clear();
        m_proxy->initSystemSuccess();
        MainQueue::shared().drain();
        EXPECT_EQ(m_proxy->failureCount(), 0);
        EXPECT_FALSE(m_proxy->shouldDisconnect());
        EXPECT_EQ(m_proxy->shouldPrompt(), c.shouldPrompt);
        EXPECT_EQ(m_proxy->comm()->isConnected(), !c.drops);
        if (c.drops) {
            EXPECT_EQ(m_proxy->comm()->userData(), Communication::kDropLost);
        }
        const std::vector<std::string> expected =
            c.prompts ? std::vector<std::string>{LocalizedString("部分文件下载失败") + "|" +
                                                 LocalizedString("将影响系统正常运行,请退出重新登录")}
                      : std::vector<std::string>{};
        EXPECT_EQ(prompts->shown, expected);
    }
    AlertPresenter::setShared(nullptr);
}

}  // namespace
}  // namespace kq::test
