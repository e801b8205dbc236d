/*
 * Drives a VEZLoginObject against three local scripted peers, one refusing connections, one silent
 * and one answering, and checks the reported outcome, what the log-in leaves in AppUser and which
 * frames the peers received. Log-ins are started from the test's thread and report through the
 * main queue, so a test pumps that queue until its condition holds and then, where a duplicate
 * would matter, drains it before counting. The re-login tests set the login type in AppUser and
 * log in first, then call reLogin and read the posted notifications. AppUser and the default
 * NotificationCenter are shared by the whole process, so the fixture resets the one and drops its
 * observer on the other around each test.
 */
#include <gtest/gtest.h>

#include "RecordingDelegate.h"
#include "TestDataService.h"
#include "foundation/AppUser.h"
#include "foundation/MarketLinkNotifications.h"
#include "foundation/NetworkErrorMessage.h"
#include "foundation/ServerHost.h"
#include "foundation/VEZServicePackage.h"
#include "marketdata/login/AppLoginObject.h"
#include "marketdata/login/VEZChooseSite.h"
#include "marketdata/login/VEZLinkKeeper.h"
#include "marketdata/login/VEZLoginObject.h"
#include "marketdata/messages/base/TransportConstants.h"
#include "marketdata/service/KQRDSRequestProxy.h"
#include "marketdata/transport/RDSUAP_VerifyAccountResponse.h"
#include "marketdata/transport/VEZProxy.h"
#include "peers/MarketDataLoginScript.h"
#include "peers/MarketDataPeer.h"
#include "platform/MainQueue.h"
#include "platform/NotificationCenter.h"
#include "platform/ThreadAssert.h"
#include "support/QueuedWork.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace kq {
namespace {

using peers::MarketDataLoginScript;
using peers::MarketDataPeer;
using test::pumpMainUntil;
using test::TestDataService;
using namespace std::chrono_literals;

// A ceiling on each pump, not a delay: the pump returns as soon as its condition holds. At three
// times kAnsweredWait, it lets a single exchange that runs out still report its outcome before the
// pump gives up.
constexpr auto kWait = 30s;
// The exchanges wait in real time: long enough for a loaded machine's answer, briefly only where a silent
// server is meant to run them out.
constexpr double kAnsweredWait = 10;
// Short because tests that meet a silent server sit through it in full.
constexpr double kSilentWait = 0.3;

// The defaults stand for "no completion came": runStep returns them when its pump runs out, and 99
// then fails a comparison with the 0 or 1 the table of states expects.
struct StepOutcome {
    int16_t state = 99;
    bool fallBack = false;
    std::string message;
};

// Builds the proxy, the coordinator and the log-in object anew for each test and points them at
// the three peers, with a TestDataService standing behind the proxy. Time-outs here run in real
// time, with no manual clock.
class VEZLoginObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppUser::resetForTesting();
        auto& user = AppUser::defaultUser();
        // NoNetworkReportsTheNetworkText replaces this with 0, the status under which servers
        // elsewhere are not tried.
        user.setStatus(2);
        user.setOrg("KTH");
        user.setAccount("abc");
        user.setPassword("pw");
        m_proxy->setDataManager(m_service);
        m_proxy->setConnectTimeOut(kAnsweredWait);
        setExchangeWaits(kAnsweredWait);

        // Started first so that it has a port, then closed: siteOf can still name that port, but
        // nobody listens on it and a connect is refused at once instead of timing out.
        ASSERT_TRUE(m_refusing.start());
        m_refusing.closeListener();
        ASSERT_TRUE(m_silent.start());
        // The silent peer does listen: a connect to it succeeds and frames sent to it are
        // recorded, but no answer comes while it is stalled. This is what makes an exchange,
        // rather than a connect, run out.
        m_silent.setStalled(true);
        ASSERT_TRUE(m_answering.start());
        // The same user under two names: the one-step log-in identifies itself as organisation and
        // account, "KTH.abc", the market-data-only one as the account alone, "abc". Each road
        // needs its own entry or it is refused.
        m_script.passwords = {{"KTH.abc", "pw"}, {"abc", "pw"}};
        m_script.packages = {{30000, 20991231, 30, 0}};
        m_script.uapID = "uap-9";
        m_script.install(m_answering);

        // The empty name takes in notifications of every name, so count() can be asked for any of
        // them and a test can compare the whole sequence.
        m_observers.push_back(NotificationCenter::defaultCenter().addObserver(
            "", [this](const Notification& notification) { m_notifications.push_back(notification.name); }));
    }
    void TearDown() override {
        m_proxy->disconnectServer();
        // Members are destroyed in reverse order of declaration, m_notifications before
        // m_observers. Dropping the tokens here ends the observing while the vector its callback
        // appends to still exists.
        m_observers.clear();
        AppUser::resetForTesting();
    }

    // Sets the wait, in seconds, of the log-in, verify and account-info exchanges together; the
    // connect time-out stays as SetUp left it. Tests also call it from a peer's reply handler, to
    // give the exchanges after the current one a different wait.
    void setExchangeWaits(double seconds) {
        m_proxy->setLoginTimeOut(seconds);
        m_proxy->setVerifyAccountTimeOut(seconds);
        m_proxy->setAccountInfoTimeOut(seconds);
    }

    // Makes a new ServerHost on each call, even for the same peer. A test that later compares
    // servers, as with user.server(), has to keep the pointer it passed in, since another call
    // gives an equal address but a different object.
    std::shared_ptr<ServerHost> siteOf(const MarketDataPeer& peer, const std::string& key) {
        auto site = ServerHost::serverWithHost(peer.host(), peer.port());
        site->setKey(key);
        return site;
    }

    // Runs one log-in to its end and returns what it reported. It takes a pointer to member so
    // that the one-step and the market-data-only log-in, which share a signature, go through the
    // same checks: the completion comes on the main thread, and exactly once.
    StepOutcome runStep(void (VEZLoginObject::*operation)(std::shared_ptr<ServerHost>,
                                                          VEZLoginObject::ServerList,
                                                          VEZLoginObject::StepCompletion),
                        std::shared_ptr<ServerHost> best, VEZLoginObject::ServerList standby) {
        std::optional<StepOutcome> outcome;
        int calls = 0;
        ((*m_login).*operation)(std::move(best), std::move(standby),
                                [&](int16_t state, bool fallBack, const std::string& message) {
                                    EXPECT_TRUE(MainQueue::isMainThread());
                                    // A second completion would simply overwrite outcome, so the
                                    // calls are counted apart from it.
                                    ++calls;
                                    outcome = StepOutcome{state, fallBack, message};
                                });
        EXPECT_TRUE(pumpMainUntil([&] { return outcome.has_value(); }, kWait));
        // A second completion would be queued with the first.
        test::drainMainQueue();
        EXPECT_EQ(calls, 1);
        return outcome.value_or(StepOutcome{});
    }

    // Counts from SetUp on, including what the first log-in of a test posted; nothing clears the
    // list in between.
    size_t count(std::string_view name) const {
        size_t n = 0;
        for (const auto& seen : m_notifications) n += seen == name ? 1 : 0;
        return n;
    }

    std::shared_ptr<TestDataService> m_service = std::make_shared<TestDataService>();
    std::shared_ptr<KQRDSRequestProxy> m_proxy = KQRDSRequestProxy::create();
    // Declaration order matters from here: the coordinator is built from m_proxy, and m_login is
    // taken from the coordinator, so each must follow the member it uses.
    AppLoginObject m_coordinator{m_proxy};
    std::shared_ptr<VEZLoginObject> m_login = m_coordinator.vezLoginObj();
    MarketDataPeer m_refusing;
    MarketDataPeer m_silent;
    MarketDataPeer m_answering;
    MarketDataLoginScript m_script;
    std::vector<ObserverToken> m_observers;
    std::vector<std::string> m_notifications;
};

TEST_F(VEZLoginObjectTest, WalkPassesARefusingAndASilentServerToTheAnsweringOne) {
    const auto refusing = siteOf(m_refusing, "refusing");
    const auto answering = siteOf(m_answering, "answering");
    // The silent server's exchange runs out its brief wait; once its frame is in, the answering server's
    // exchanges after it wait long again.
    setExchangeWaits(kSilentWait);
    // SetUp stalled this peer; it has to run again for its handler to be called. The handler
    // returns an empty list, so the frame is taken and still gets no answer, and the exchange
    // already under way runs out after 0.3 s.
    m_silent.setStalled(false);
    m_silent.respond(11051, [this](const MarketDataPeer::Frame&) {
        setExchangeWaits(kAnsweredWait);
        return std::vector<Bytes>{};
    });
    // The best server's own record in the list is not tried again.
    const auto outcome = runStep(&VEZLoginObject::loginByOneStepWithBestServer, refusing,
                                 {refusing, siteOf(m_silent, "silent"), answering});
    EXPECT_EQ(outcome.state, VEZLoginObject::kStateLoggedIn);
    EXPECT_FALSE(outcome.fallBack);
    EXPECT_EQ(outcome.message, "");
    auto& user = AppUser::defaultUser();
    EXPECT_EQ(user.UAPID(), "KTH.abc");
    // Compares pointers: the recorded server is the very record from the standby list that
    // answered, not a copy of it.
    EXPECT_EQ(user.server(), answering);
    ASSERT_TRUE(user.servicePackages());
    ASSERT_EQ(user.servicePackages()->size(), 1u);
    EXPECT_EQ(user.servicePackages()->front()->packID(), 30000);
    EXPECT_EQ(user.hkAuthority(), AppUser::kHkAuthorityRealTime);
    // One frame each: the silent server is not asked a second time after its time-out, and the
    // walk stops at the first server that logs the user in.
    EXPECT_EQ(m_silent.frames(11051).size(), 1u);
    EXPECT_EQ(m_answering.frames(11051).size(), 1u);
    EXPECT_EQ(m_answering.frames(30096).size(), 1u);
    // The silent server's link was closed before the next server was tried.
    EXPECT_TRUE(m_silent.waitForOpenConnectionsAtMost(0, 30s));
}

TEST_F(VEZLoginObjectTest, ARefusalEndsTheWalk) {
    AppUser::defaultUser().setPassword("wrong");
    const auto outcome = runStep(&VEZLoginObject::loginByOneStepWithBestServer, siteOf(m_answering, "a"),
                                 {siteOf(m_answering, "copy")});
    EXPECT_EQ(outcome.state, VEZLoginObject::kStateRefused);
    EXPECT_TRUE(outcome.fallBack);
    EXPECT_EQ(m_answering.frames(11051).size(), 1u);
    // A server is recorded for the user by a log-in that succeeded; the refusal leaves none
    // behind.
    EXPECT_FALSE(AppUser::defaultUser().server());
}

TEST_F(VEZLoginObjectTest, MarketDataOnlyStates) {
    struct Case {
        int32_t state;
        int16_t expectedState;
        bool fallBack;
        std::string message;
    };
    // Each row gives the state the server replies with and what the caller must be told. Reply 0
    // logs in. Replies -9 and -3 are refusals with fallBack set and no text, while -10 and -7 come
    // with a text for the user and no fallBack. A row with both, or a refusal with neither, would
    // break this pattern.
    const Case cases[] = {
        {0, 1, false, ""},
        {-9, 0, true, ""},
        {-3, 0, true, ""},
        {-10, 0, false, "限定为 大陆ip使用, 不是大陆ip!"},
        {-7, 0, false, "帐户已到期!"},
    };
    for (const auto& c : cases) {
        // The replies of the row before are cleared first, and loginState is set before install,
        // so that the peer answers this row with its own state.
        m_answering.clearScript();
        m_script.loginState = c.state;
        m_script.install(m_answering);
        const auto outcome =
            runStep(&VEZLoginObject::loginOnlyVEZWithBestServer, siteOf(m_answering, "a"), {});
        EXPECT_EQ(outcome.state, c.expectedState) << c.state;
        EXPECT_EQ(outcome.fallBack, c.fallBack) << c.state;
        EXPECT_EQ(outcome.message, c.message) << c.state;
        // Each row needs its own connection: a connect made while one is open closes that one and
        // fails, as LogInsTakeTurnsOnTheOneConnection shows, and the next row would then report
        // that no server was reached.
        m_proxy->disconnectServer();
    }
    // The first row alone logs in, so the identity is still there after four refusals. It has no
    // organisation in front, although SetUp gave the user one.
    EXPECT_EQ(AppUser::defaultUser().UAPID(), "abc");
    ASSERT_FALSE(m_answering.frames(30009).empty());
}

TEST_F(VEZLoginObjectTest, AnEmptyOrganisationSendsNothing) {
    AppUser::defaultUser().setOrg(std::string());
    const auto outcome = runStep(&VEZLoginObject::loginByOneStepWithBestServer, siteOf(m_answering, "a"), {});
    // The refusal is made on this side, before anything is sent: the answering peer's log has no
    // 11051. Unlike the refusal for a wrong password, it does not ask the caller to fall back, and
    // its text says that the organisation number must not be empty.
    EXPECT_EQ(outcome.state, VEZLoginObject::kStateRefused);
    EXPECT_FALSE(outcome.fallBack);
    EXPECT_EQ(outcome.message, "机构号不能为空！");
    EXPECT_TRUE(m_answering.frames(11051).empty());
}

TEST_F(VEZLoginObjectTest, NoNetworkReportsTheNetworkText) {
    AppUser::defaultUser().setStatus(0);
    // Servers elsewhere (documentation addresses): without a network none is tried. A server on this machine
    // would be, so the peers' loopback addresses are not used here.
    auto best = ServerHost::serverWithHost("192.0.2.1", m_answering.port());
    best->setKey("a");
    auto standby = ServerHost::serverWithHost("192.0.2.2", m_silent.port());
    standby->setKey("s");
    const auto outcome = runStep(&VEZLoginObject::loginOnlyVEZWithBestServer, best, {standby});
    EXPECT_EQ(outcome.state, VEZLoginObject::kStateNoServer);
    // The expected text is made from the same system error by the same function the log-in's
    // message is compared with, so the test does not depend on how a platform words ENETUNREACH.
    const Error unreachable{std::system_category().name(), ENETUNREACH,
                            std::system_category().message(ENETUNREACH)};
    EXPECT_EQ(outcome.message, NetworkErrorMessage::localNetworkErrorMsg(unreachable));
    EXPECT_EQ(m_answering.acceptedCount(), 0u);
}

TEST_F(VEZLoginObjectTest, DelayedIntegratedLoginAcceptsNoSubscription) {
    m_answering.clearScript();
    // The reply that MarketDataOnlyStates expects to be a refusal with fallBack counts as logged
    // in on the delayed road, whose completion has no fallBack argument at all.
    m_script.loginState = -9;
    m_script.install(m_answering);
    std::optional<int16_t> state;
    m_login->loginDelayByOneStepWithBestServer(siteOf(m_answering, "a"), {},
                                               [&](int16_t s, const std::string&) { state = s; });
    ASSERT_TRUE(pumpMainUntil([&] { return state.has_value(); }, kWait));
    EXPECT_EQ(*state, VEZLoginObject::kStateLoggedIn);
}

// Every account log-in road, delayed or not, starts the link's keep-alive, reopens the held channels and
// tells the link keeper, which from then on keeps the link.
TEST_F(VEZLoginObjectTest, EveryAccountLogInRoadStartsTheKeepingOfTheLink) {
    using Road =
        std::function<void(VEZLoginObject&, std::shared_ptr<ServerHost>, std::function<void(int16_t)>)>;
    // The delayed roads complete with two arguments and the others with three, so each entry wraps
    // its method and passes on the state alone. The wrappers copy done, because the completion
    // runs after the road's own call has returned.
    const std::vector<std::pair<std::string, Road>> roads = {
        {"one step",
         [](VEZLoginObject& login, std::shared_ptr<ServerHost> site, std::function<void(int16_t)> done) {
             login.loginByOneStepWithBestServer(site, {},
                                                [done](int16_t s, bool, const std::string&) { done(s); });
         }},
        {"delayed one step",
         [](VEZLoginObject& login, std::shared_ptr<ServerHost> site, std::function<void(int16_t)> done) {
             login.loginDelayByOneStepWithBestServer(site, {},
                                                     [done](int16_t s, const std::string&) { done(s); });
         }},
        {"market data only",
         [](VEZLoginObject& login, std::shared_ptr<ServerHost> site, std::function<void(int16_t)> done) {
             login.loginOnlyVEZWithBestServer(site, {},
                                              [done](int16_t s, bool, const std::string&) { done(s); });
         }},
        {"delayed market data only",
         [](VEZLoginObject& login, std::shared_ptr<ServerHost> site, std::function<void(int16_t)> done) {
             login.loginDelayOnlyVEZWithBestServer(site, {},
                                                   [done](int16_t s, const std::string&) { done(s); });
         }},
    };
    for (const auto& [name, road] : roads) {
        SCOPED_TRACE(name);
        VEZLinkKeeper& keeper = *m_login->linkKeeper();
        // Puts the keeper back to Offline, so that Connected further down can only come from this
        // road and not from the one before it.
        keeper.loggedOut();
        ASSERT_EQ(keeper.status().state, VEZLinkKeeper::LinkState::Offline);
        // The peer's frames and the service's reopens add up over the four roads, so each road is
        // measured against the counts at its start.
        const size_t pings = m_answering.frames(kFrameTypePing).size();
        const size_t reopens = m_service->reopens();
        std::optional<int16_t> state;
        road(*m_login, siteOf(m_answering, "a"), [&state](int16_t s) { state = s; });
        ASSERT_TRUE(pumpMainUntil([&] { return state.has_value(); }, kWait));
        ASSERT_EQ(*state, VEZLoginObject::kStateLoggedIn);
        EXPECT_TRUE(m_answering.waitForFrames(kFrameTypePing, pings + 1, kWait));
        // Read without waiting, unlike the ping and the keeper's state: the channels must have
        // been reopened by the time the completion runs.
        EXPECT_EQ(m_service->reopens(), reopens + 1);
        EXPECT_TRUE(pumpMainUntil(
            [&] { return keeper.status().state == VEZLinkKeeper::LinkState::Connected; }, kWait));
        // Closes this road's link, so that the next one does not connect while it is open and fail
        // for that reason.
        m_proxy->disconnectServer();
    }
}

TEST_F(VEZLoginObjectTest, PassportVerifiedLoginRecordsTheIdentity) {
    const auto server = siteOf(m_answering, "a");
    std::optional<bool> success;
    std::shared_ptr<VEZBaseResponse> verify;
    // The first flag tells whether the log-in succeeded, the second whether the caller should try
    // other servers; the next test reads the second.
    m_login->loginBestProductServerWithServer(
        server, [&](bool ok, bool, const std::string&, std::shared_ptr<VEZBaseResponse> reply, int32_t) {
            success = ok;
            verify = reply;
        });
    ASSERT_TRUE(pumpMainUntil([&] { return success.has_value(); }, kWait));
    EXPECT_TRUE(*success);
    ASSERT_TRUE(verify);
    auto& user = AppUser::defaultUser();
    // The identity comes from the script's verify reply, not from the account "abc" the user
    // holds, so the log-in must have copied it out of the answer.
    EXPECT_EQ(user.UAPID(), "uap-9");
    EXPECT_EQ(user.server(), server);
    EXPECT_EQ(m_answering.frames(30065).size(), 1u);
    ASSERT_EQ(m_answering.frames(11082).size(), 1u);
    // Pins the length of the whole frame as sent, so a change to the record's layout shows up
    // here.
    EXPECT_EQ(m_answering.frames(11082)[0].wire.size(), 256u);
}

TEST_F(VEZLoginObjectTest, NoSubscriptionPointsTheCallerToDelayedQuotes) {
    m_answering.clearScript();
    m_script.verifyState = -9;
    m_script.install(m_answering);
    std::optional<bool> tryOthers;
    std::string message;
    m_login->loginBestProductServerWithServer(
        siteOf(m_answering, "a"),
        [&](bool, bool others, const std::string& text, std::shared_ptr<VEZBaseResponse>, int32_t) {
            tryOthers = others;
            message = text;
        });
    ASSERT_TRUE(pumpMainUntil([&] { return tryOthers.has_value(); }, kWait));
    // The caller is told not to go on to other servers, and the text says that the service is not
    // subscribed to. No 11082 went out either, so the verify answer alone ended the attempt.
    EXPECT_FALSE(*tryOthers);
    EXPECT_EQ(message, "没有订阅相关服务!");
    EXPECT_TRUE(m_answering.frames(11082).empty());
}

TEST_F(VEZLoginObjectTest, AWalkWithOnlyTheExceptedServerFindsNone) {
    const auto server = siteOf(m_answering, "a");
    std::optional<std::string> message;
    // The list holds a different ServerHost with a different key but the excepted server's
    // address. Leaving it out shows that the exception goes by address, not by object or key; the
    // walk is then empty and reports that no suitable server was found without opening a
    // connection.
    m_login->loginByAutoChooseServiceWithServersProduct(
        {siteOf(m_answering, "same address")}, server,
        [&](bool, const std::string& text, std::shared_ptr<VEZBaseResponse>) { message = text; });
    ASSERT_TRUE(pumpMainUntil([&] { return message.has_value(); }, kWait));
    EXPECT_EQ(*message, "未找到合适服务器");
    EXPECT_EQ(m_answering.acceptedCount(), 0u);
}

TEST_F(VEZLoginObjectTest, APeerDropLeadsToTheReLogin) {
    auto& user = AppUser::defaultUser();
    // These two settings decide how reLogin goes about it. Market data only, as here, sends 11017
    // and 30009 again; kLoginBroker sends 11051; ledrinox with kLoginPassport starts from 30065;
    // kLoginPhone stops after the announcement.
    user.setLedrinox(false);
    user.setLoginType(AppUser::kLoginMarketDataOnly);
    const auto outcome = runStep(&VEZLoginObject::loginOnlyVEZWithBestServer, siteOf(m_answering, "a"), {});
    ASSERT_EQ(outcome.state, VEZLoginObject::kStateLoggedIn);
    ASSERT_EQ(m_answering.frames(11017).size(), 1u);

    // The connection's own reconnect cycle brings the link back; its owner then calls the re-login hook.
    m_answering.dropAllConnections();
    // The re-login is started once the link is back. No onReconnected hook is set in this fixture,
    // so the test calls reLogin itself.
    ASSERT_TRUE(pumpMainUntil([&] { return m_service->count("didReconnect") > 0; }, kWait));
    m_login->reLogin(false);
    ASSERT_TRUE(pumpMainUntil([&] { return count(kNotificationDidReLogin) > 0; }, kWait));
    EXPECT_EQ(count(VEZLoginObject::kNotificationWillReLogin), 1u);
    EXPECT_EQ(count(kNotificationReConnectFailure), 0u);
    // One from the first log-in and one from the re-login: the link's return is answered by a
    // single full exchange, not by a walk or a second try.
    EXPECT_EQ(m_answering.frames(11017).size(), 2u);
    EXPECT_EQ(m_answering.frames(30009).size(), 2u);
}

// A re-login whose link drops under its exchange ends at the drop, as a failed attempt the link keeper
// retries, not once its long time-out is out.
TEST_F(VEZLoginObjectTest, AReLoginEndsWhenItsLinkDropsUnderIt) {
    auto& user = AppUser::defaultUser();
    user.setLedrinox(false);
    user.setLoginType(AppUser::kLoginMarketDataOnly);
    ASSERT_EQ(runStep(&VEZLoginObject::loginOnlyVEZWithBestServer, siteOf(m_answering, "a"), {}).state,
              VEZLoginObject::kStateLoggedIn);
    // As the real data service does on a loss.
    m_service->onLoss = [] {
        NotificationCenter::defaultCenter().post(std::string(kNotificationDidDisconnect));
    };
    // Longer than any wait here.
    m_proxy->setLoginTimeOut(2 * std::chrono::duration<double>(kWait).count());

    m_answering.setStalled(true);
    const size_t logins = m_answering.frames(11017).size();
    m_login->reLogin(false);
    // The stalled peer still records what it receives, so this frame proves that the re-login is
    // inside its exchange when the link is dropped, and not still on its way there.
    ASSERT_TRUE(m_answering.waitForFrames(11017, logins + 1, kWait));
    // Dropped while still stalled: answering again first would let a frame sent just before the drop be
    // answered, and the re-login succeed.
    m_answering.dropAllConnections();
    m_answering.setStalled(false);
    ASSERT_TRUE(pumpMainUntil([&] { return !m_login->isReLoginUnderWay(); }, kWait));
    EXPECT_EQ(count(kNotificationDidReLogin), 0u);
    EXPECT_TRUE(pumpMainUntil([&] { return m_login->linkKeeper()->isRetryPending(); }, kWait));
    m_service->onLoss = nullptr;
}

// The server of a new connection knows no channel: every log-in has the service open the held ones again, and
// a re-login does so before it announces itself, so that screens reopening on the announcement find theirs
// open.
TEST_F(VEZLoginObjectTest, EveryLogInReopensTheChannelsBeforeAReLoginIsAnnounced) {
    auto& user = AppUser::defaultUser();
    user.setLedrinox(false);
    user.setLoginType(AppUser::kLoginMarketDataOnly);
    ASSERT_EQ(runStep(&VEZLoginObject::loginOnlyVEZWithBestServer, siteOf(m_answering, "a"), {}).state,
              VEZLoginObject::kStateLoggedIn);
    EXPECT_EQ(m_service->reopens(), 1u);
    // -1 means not announced yet. The exchange succeeds only from -1, so the count seen at the
    // first announcement stays even if another follows, and being atomic it does not depend on
    // which thread posts.
    std::atomic<int> reopensAnnounced{-1};
    const auto announced = NotificationCenter::defaultCenter().addObserver(
        std::string(kNotificationDidReLogin), [&](const Notification&) {
            int none = -1;
            reopensAnnounced.compare_exchange_strong(none, static_cast<int>(m_service->reopens()));
        });

    m_answering.dropAllConnections();
    ASSERT_TRUE(pumpMainUntil([&] { return m_service->count("didReconnect") > 0; }, kWait));
    m_login->reLogin(false);
    ASSERT_TRUE(pumpMainUntil([&] { return reopensAnnounced >= 0; }, kWait));
    // One reopen from the first log-in and one from the re-login. Had the announcement come before
    // the reopening, the observer would have stored 1.
    EXPECT_EQ(reopensAnnounced, 2);
}

TEST_F(VEZLoginObjectTest, AFailedReLoginWalksTheSitesAndPostsTheFailureOnce) {
    auto& user = AppUser::defaultUser();
    user.setLedrinox(false);
    user.setLoginType(AppUser::kLoginMarketDataOnly);
    const auto outcome = runStep(&VEZLoginObject::loginOnlyVEZWithBestServer, siteOf(m_answering, "a"), {});
    ASSERT_EQ(outcome.state, VEZLoginObject::kStateLoggedIn);

    // The account is now refused (-4): the quick re-login asks for the full log-in, whose real-time sites are
    // one silent and one refusing server.
    m_answering.clearScript();
    m_script.loginState = -4;
    m_script.install(m_answering);
    // The quick re-login's answer comes with the long wait; the silent best site's exchange after it runs
    // out the brief one.
    m_answering.respond(11017, [this, script = m_script](const MarketDataPeer::Frame& frame) {
        setExchangeWaits(kSilentWait);
        return std::vector<Bytes>{MarketDataLoginScript::loginReply(script.stateForRecordA(frame.wire))};
    });
    const auto chooser = m_coordinator.vezChooseSiteObj();
    const auto silent = siteOf(m_silent, "silent");
    // The best site is in the list as well, as it would be after a choice among these sites, so
    // the walk also has to skip it the second time.
    chooser->setRealSites({silent, siteOf(m_refusing, "refusing")});
    chooser->setBestRealSite(silent);
    std::vector<std::string> prompts;
    m_login->setErrorPrompt([&](const std::string& text) { prompts.push_back(text); });

    m_login->reLogin(false);
    ASSERT_TRUE(pumpMainUntil([&] { return count(kNotificationReConnectFailure) > 0; }, kWait));
    // The re-login has ended: a second notice would be queued with the first.
    EXPECT_FALSE(m_login->isReLoginUnderWay());
    test::drainMainQueue();
    EXPECT_EQ(count(kNotificationReConnectFailure), 1u);
    EXPECT_EQ(count(kNotificationDidReLogin), 0u);
    // Two sites failed in the walk, after a refused quick re-login, yet the user sees one prompt.
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_FALSE(prompts[0].empty());
    // The silent best site was tried once; the quick re-login went to the server still connected.
    EXPECT_EQ(m_silent.frames(11017).size(), 1u);
    // The first log-in and the quick re-login. The walk itself does not come here, since this
    // server is not among the real-time sites.
    EXPECT_EQ(m_answering.frames(11017).size(), 2u);
}

TEST_F(VEZLoginObjectTest, ReLoginWithAnotherLoginTypeOnlyAnnounces) {
    auto& user = AppUser::defaultUser();
    user.setLedrinox(false);
    user.setLoginType(AppUser::kLoginPhone);
    m_login->reLogin(false);
    test::drainMainQueue();
    // The whole list is compared, so neither a success nor a failure notice, nor one of any other
    // name, may follow the announcement.
    EXPECT_EQ(m_notifications,
              (std::vector<std::string>{std::string(VEZLoginObject::kNotificationWillReLogin)}));
}

TEST_F(VEZLoginObjectTest, CheckVerifyNeedsStateZeroAnIdentityAndRealTimeRights) {
    RDSUAP_VerifyAccountResponse verify;
    verify.setUapID("u");
    // The rights are read from the shared AppUser, not from the reply passed in, so they have to
    // be set before checkVerify is asked.
    AppUser::defaultUser().setHkAuthority(AppUser::kHkAuthorityRealTime);
    EXPECT_TRUE(VEZLoginObject::checkVerify(&verify));
    verify.setResponseState(-9);
    EXPECT_FALSE(VEZLoginObject::checkVerify(&verify));
    // Back to the passing state first, so that the rights changed next are the one thing that can
    // make the check fail.
    verify.setResponseState(0);
    AppUser::defaultUser().setHkAuthority(AppUser::kHkAuthorityDelayed);
    EXPECT_FALSE(VEZLoginObject::checkVerify(&verify));
    EXPECT_FALSE(VEZLoginObject::checkVerify(nullptr));
}

TEST_F(VEZLoginObjectTest, LogInsTakeTurnsOnTheOneConnection) {
    // Two log-ins started together: the second starts its walk only when the first has finished, so their
    // frames never interleave on the connection.
    std::vector<int16_t> states;
    // Both calls return before their log-ins are done, so the second is waiting while the first
    // runs. The plain vector needs no lock, as this log-in completes on the main thread.
    for (int i = 0; i < 2; ++i) {
        m_login->loginOnlyVEZWithBestServer(
            siteOf(m_answering, "a"), {},
            [&](int16_t state, bool, const std::string&) { states.push_back(state); });
    }
    ASSERT_TRUE(pumpMainUntil([&] { return states.size() == 2; }, kWait));
    std::vector<int16_t> types;
    for (const auto& frame : m_answering.frames()) {
        // The keep-alive starts with the first log-in and may leave between the two.
        if (frame.type != kFrameTypePing) types.push_back(frame.type);
    }
    // The second connect closes the first connection and fails, so the second walk reaches no server.
    EXPECT_EQ(states, (std::vector<int16_t>{VEZLoginObject::kStateLoggedIn, VEZLoginObject::kStateNoServer}));
    // One pair of frames, in the order of a single log-in: the second walk got no connection and
    // sent nothing.
    EXPECT_EQ(types, (std::vector<int16_t>{11017, 30009}));
}

TEST_F(VEZLoginObjectTest, BlockingCallsNeverWaitOnTheMainQueue) {
    // Logged in first, so that a blocking call refused below is refused for the thread it runs on
    // and not for want of a connection.
    const auto outcome = runStep(&VEZLoginObject::loginOnlyVEZWithBestServer, siteOf(m_answering, "a"), {});
    ASSERT_EQ(outcome.state, VEZLoginObject::kStateLoggedIn);
#if KQ_THREAD_ASSERTS
    // Called from a task of the main queue, as a screen would.
    EXPECT_DEATH(
        {
            MainQueue::shared().async([this] { m_login->loginByOnlyVEZ(); });
            MainQueue::shared().drain();
        },
        "main queue");
#else
    // The request is refused before it is sent: no wait can hold up the screens.
    EXPECT_FALSE(m_login->loginByOnlyVEZ());
    EXPECT_FALSE(m_login->queryAccountInfo());
    EXPECT_FALSE(m_login->verifyAccountByPassport());
    // The one frame is the first log-in's; the refused call added none.
    EXPECT_EQ(m_answering.frames(11017).size(), 1u);
#endif
}

TEST_F(VEZLoginObjectTest, PublicReLoginMovesAnUnsubscribedRealTimeUserToBasic) {
    auto& user = AppUser::defaultUser();
    user.setLedrinox(true);
    user.setLoginType(AppUser::kLoginPassport);
    const auto outcome = runStep(&VEZLoginObject::loginOnlyVEZWithBestServer, siteOf(m_answering, "a"), {});
    ASSERT_EQ(outcome.state, VEZLoginObject::kStateLoggedIn);
    // The move to basic can only be seen on a user who starts with real-time rights, which the
    // log-in above must have given.
    ASSERT_EQ(user.hkAuthority(), AppUser::kHkAuthorityRealTime);

    m_answering.clearScript();
    m_script.verifyState = VEZLoginObject::kReplyNoSubscription;
    m_script.install(m_answering);
    m_login->reLogin(false);
    ASSERT_TRUE(pumpMainUntil([&] { return count(kNotificationDidReLogin) > 0; }, kWait));
    EXPECT_EQ(m_answering.frames(30065).size(), 1u);
    // After the verify reply without a subscription the re-login goes on with 11052 in place of
    // 11082, and still ends in kNotificationDidReLogin.
    EXPECT_EQ(m_answering.frames(11052).size(), 1u);
    EXPECT_TRUE(m_answering.frames(11082).empty());
    EXPECT_EQ(user.UAPID(), "uap-9");
}

TEST_F(VEZLoginObjectTest, IntegratedReLoginKeepsThePackages) {
    auto& user = AppUser::defaultUser();
    user.setLedrinox(false);
    user.setLoginType(AppUser::kLoginBroker);
    const auto outcome = runStep(&VEZLoginObject::loginByOneStepWithBestServer, siteOf(m_answering, "a"), {});
    ASSERT_EQ(outcome.state, VEZLoginObject::kStateLoggedIn);
    // Overwritten so that the identity checked below must have been written by the re-login and
    // cannot be left over from the first log-in.
    user.setUAPID("someone else");
    m_login->reLogin(false);
    ASSERT_TRUE(pumpMainUntil([&] { return count(kNotificationDidReLogin) > 0; }, kWait));
    EXPECT_EQ(m_answering.frames(11051).size(), 2u);
    // Still the first log-in's single request: the re-login repeats 11051 but does not ask for the
    // packages again, so the one package checked below is the list already held.
    EXPECT_EQ(m_answering.frames(30096).size(), 1u);
    EXPECT_EQ(user.UAPID(), "KTH.abc");
    ASSERT_TRUE(user.servicePackages());
    EXPECT_EQ(user.servicePackages()->size(), 1u);
}

TEST_F(VEZLoginObjectTest, TheOlderProxyChainsTheSameLogInObject) {
    const auto legacy = VEZProxy::create();
    m_coordinator.installOn(*legacy);
    EXPECT_EQ(legacy->loginObj(), m_login);
    const auto chooser = m_coordinator.vezChooseSiteObj();
    const auto site = siteOf(m_answering, "a");
    chooser->setBestRealSite(site);
    // The site was set on the chooser and is read from the log-in object: the coordinator ties the
    // two together, and no log-in is needed for the choice to be seen.
    EXPECT_EQ(m_login->bestRealSite(), site);
}

}  // namespace
}  // namespace kq
