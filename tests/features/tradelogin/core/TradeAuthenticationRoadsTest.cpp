/*
 * Drives the trade log-in flows from end to end against a market and broker started on loopback,
 * and checks both what a flow reports and what the broker was sent. A test hangs hooks on the
 * panels and starts a login; when the login asks for a panel, the hook calls that panel's core
 * class, and its return value decides how the login goes on. Outcomes arrive on the main queue, so
 * a test has to pump that queue while it waits, inside a hook as well. The user, alert presenter,
 * timings and keys are process-wide: they are set before a test and put back after it, once the
 * links have ended. Within a test, cases are kept apart by logging out between them.
 */
#include <gtest/gtest.h>

#include "features/tradelogin/core/ForgetPasswordForm.h"
#include "features/tradelogin/core/InputTradePassword.h"
#include "features/tradelogin/core/JWX2faLogin.h"
#include "features/tradelogin/core/KQTradeLogin.h"
#include "features/tradelogin/core/ModifyTradePassword.h"
#include "features/tradelogin/core/SetTradePassword.h"
#include "features/tradelogin/core/ZuvaRozar2fa.h"
#include "foundation/AlertPresenter.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/ServerHost.h"
#include "foundation/UserTradeAccountInfor.h"
#include "localmarket/AccountDesk.h"
#include "localmarket/BrokerDesk.h"
#include "localmarket/BrokerFundsDesk.h"
#include "localmarket/LocalMarket.h"
#include "localmarket/LocalMarketSettings.h"
#include "localmarket/TokenBrokerDesk.h"
#include "net/KQCommunicationDelegate.h"
#include "net/KQCommunicator.h"
#include "net/KQSecurityContext.h"
#include "peers/FrameBuilder.h"
#include "platform/Crypto.h"
#include "platform/DispatchQueue.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"
#include "platform/NotificationCenter.h"
#include "support/LogFileLines.h"
#include "support/QueuedWork.h"
#include "support/TestSupport.h"
#include "support/TradeEnvironments.h"
#include "trade/brokers/KQBrokerDifferencePresenter.h"
#include "trade/link/KQTradeLoginPresenter.h"
#include "trade/link/TradeInstancetype.h"
#include "trade/link/TradeProxy.h"
#include "trade/messages/ReqLogin.h"
#include "trade/messages/ReqQueryCash.h"
#include "trade/messages/ResQueryCash.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace kq::test {
namespace {

using namespace std::chrono_literals;
using Route = localmarket::BrokerSettings::LoginRoute;

// Stands in for the screens: each panel the login asks for runs the test's hook, as the panel's own
// buttons would drive its core.
class RoadPanels : public KQBrokerDifferencePresenter, public KQTradeLoginPresenter, public AlertPresenter {
public:
    // An unset hook answers 0, the same as a panel that was given up. A hook returns when its
    // panel closes, so it has to pump the main queue itself until its outcome is there.
    std::function<int(TwoFactorPanel)> twoFactor;
    std::function<int()> modify;
    std::function<int()> set;
    // Holds the texts of titled alerts and modal alerts alike, in the order shown. Sheets and
    // showError leave nothing here.
    std::vector<std::string> alerts;
    int modalAnswer = 1;  // the first button of a two-button alert; 0 the second

    bool openUrl(const std::string&) override { return false; }
    int runTwoFactorPanel(TwoFactorPanel panel, const std::string&) override {
        return twoFactor ? twoFactor(panel) : 0;
    }
    int runResetPasswordForm(const std::string&, const std::shared_ptr<ServerHost>&,
                             const std::string&) override {
        // There is no hook for this form: the reset tests call ForgetPasswordForm directly,
        // without a login around it.
        return 0;
    }
    int runModifyPasswordPanel(const std::string&, const std::string&) override {
        return modify ? modify() : 0;
    }
    int runSetPasswordPanel(const std::string&, const std::string&) override { return set ? set() : 0; }

    int attachedScreenCount() override { return 1; }
    // Constant sizes take the place of a display, so a layout worked out from them does not depend
    // on the machine that runs the test.
    double mainScreenVisibleWidth() override { return 1440; }
    TextSize sizeOfText(std::string_view, double, TextSize, double) override { return {200, 20}; }
    int runAlertWithTitle(const std::string&, const std::string& content, const std::optional<std::string>&,
                          const std::optional<std::string>&) override {
        alerts.push_back(content);
        return 0;
    }
    int runModal(const Alert& alert) override {
        alerts.push_back(alert.informativeText);
        return modalAnswer;
    }
    // The completion is dropped, so a test must not wait for the answer to a sheet.
    void beginSheet(void*, const Alert&, std::function<void(int)>) override {}
    void showError(const std::string&, const std::string&) override {}
};

// A market-data log-in on loopback, its request laid out from the byte table (record A: the name and the MD5
// of password and salt); the state of the server's 10002 reply, or nothing.
class MarketDataLogin : public KQCommunicationDelegate, public std::enable_shared_from_this<MarketDataLogin> {
public:
    // Blocks the calling thread for up to 3 s to connect and up to 10 s for the reply. A failed
    // connection and a missing reply both give nullopt, which equals no state, so a caller that
    // compares the result with an expected state fails in either case.
    static std::optional<int32_t> stateFor(uint16_t port, const std::string& name,
                                           const std::string& secret) {
        // Owned by a shared pointer from the start, because the object registers itself as the
        // delegate of its own communicator.
        auto login = std::make_shared<MarketDataLogin>();
        login->m_comm.setDelegate(login);
        login->m_comm.setEndpoint("127.0.0.1", port);
        if (!login->m_comm.connectServerWithTimeOut(3.0)) return std::nullopt;
        // An MD5 in hex is 32 characters, which fills the 32-wide field of the request exactly.
        const std::string digest = Crypto::md5Hex(asBytes(secret + "39857462"));
        // The fields carry no names on the wire: their order and widths are the whole contract, so
        // the unused second text field still has to be written to keep the digest in its place.
        login->m_comm.sendData(peers::FrameBuilder(kOneStepLoginType)
                                   .fixedText("ClientMac", 10)
                                   .f64(0.6)
                                   .fixedText(name, 20)
                                   .fixedText("", 20)
                                   .fixedText(digest, 32)
                                   .build(),
                               0);
        std::unique_lock lock(login->m_mutex);
        // The predicate is tested before the first sleep, so a reply that came in between sending
        // and waiting is not missed.
        login->m_changed.wait_for(lock, 10s, [&] { return login->m_state.has_value(); });
        const auto state = login->m_state;
        // Released before disconnecting, since a frame delivered during the disconnect needs
        // m_mutex in onReceiveData.
        lock.unlock();
        login->m_comm.disConnectServer();
        return state;
    }

    MarketDataLogin() : m_comm("resetLoginTest") {}
    void onConnect() override {}
    void onDisconnect(const std::optional<Error>&) override {}
    // Passes over frames of another type and frames too short to hold the four state bytes after
    // the head. The wait in stateFor then simply goes on until a fitting reply or its time limit.
    void onReceiveData(const Bytes& frame) override {
        const auto head = peers::FrameBuilder::readHead(frame);
        if (!head || head->type != kLoginReplyType || frame.size() < peers::FrameBuilder::kHeadSize + 4)
            return;
        int32_t state = 0;
        // Copied byte by byte because the state may lie at an address not aligned for an int32_t.
        // The bytes are taken in the host's order.
        std::memcpy(&state, frame.data() + peers::FrameBuilder::kHeadSize, sizeof state);
        std::lock_guard lock(m_mutex);
        m_state = state;
        m_changed.notify_all();
    }

private:
    static constexpr int16_t kOneStepLoginType = 11051;
    static constexpr int16_t kLoginReplyType = 10002;

    KQCommunicator m_comm;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::optional<int32_t> m_state;  // guarded by m_mutex
};

// What the completion of a login delivered. The defaults stand when none came, so a login that
// timed out reads as failed and without a message.
struct LoginEnd {
    bool success = false;
    std::optional<std::string> message;
};

// Starts a login whose outcome comes on the main queue, as the panels do, and drains the main queue until
// it is there.
template <class Start>
DoubleAuthentication::Outcome awaitOutcome(Start start) {
    // Empty means that no outcome has come yet, which a default Outcome could not be told apart
    // from.
    std::optional<DoubleAuthentication::Outcome> result;
    start([&](DoubleAuthentication::Outcome outcome) { result = outcome; });
    // Pumping here is what lets the outcome arrive. After 20 s without one the test is marked as
    // failed, and a default Outcome goes back so that the caller can still close its panel.
    EXPECT_TRUE(MainQueue::shared().runUntil([&] { return result.has_value(); }, 20s));
    return result.value_or(DoubleAuthentication::Outcome{});
}

// GoogleTest builds a new fixture for each test, so the broker, its data folder and the session
// registry start afresh. A password changed in one test is therefore not the password of the next.
class TradeAuthenticationRoadsTest : public ::testing::Test {
protected:
    // A fatal assertion here skips the test body, but TearDown still runs. That is why TearDown
    // asks whether m_desk and m_market are set before it uses them.
    void SetUp() override {
        // The user is process-wide, so whatever an earlier test in the same process left behind
        // has to go before this one logs in.
        AppUser::resetForTesting();
        AppUser::defaultUser().setStatus(2);
        std::string error;
        // The market keeps its data in the fixture's own temporary folder, apart from that of
        // other tests.
        auto settings =
            localmarket::LocalMarketSettings::fromCommandLine({"--data-dir", m_dir.path().string()}, &error);
        ASSERT_TRUE(settings) << error;
        m_market = std::make_unique<localmarket::LocalMarket>(std::move(*settings));
        ASSERT_TRUE(m_market->start(&error)) << error;
        m_desk = m_market->broker();
        ASSERT_TRUE(m_desk);
        // One fixed instant: a token step never rolls over during a case.
        m_now = std::chrono::system_clock::now();
        // Reads m_now at each call, so a test that adds to m_now moves the broker's time at once.
        // The callback captures the fixture, and TearDown stops the market while the fixture still
        // exists.
        m_desk->setClock([this] { return m_now.load(); });
        KQSecurityContext::Settings keys;
        // The modulus comes from the running desk, so this can be set only after the market has
        // started, and it must be set before the first login for client and broker to use the same
        // key.
        keys.modulusHex = m_desk->modulusHex();
        KQSecurityContext::setDefaultSettings(keys);
        // The broker answers every exchange here: only a failing run waits these out.
        TradeProxy::Timing timing;
        timing.connectTimeOut = 30;
        timing.answerTimeOut = 30;
        timing.replyTimeOut = 30;
        TradeProxy::setDefaultTiming(timing);
        m_panels = std::make_shared<RoadPanels>();
        AlertPresenter::setShared(m_panels);
        // Records the organisation of each clean-up notice. A notice without one is kept as an
        // empty string, so it still upsets a comparison with the exact list a test expects.
        m_cleanToken = NotificationCenter::defaultCenter().addObserver(
            std::string(TradeProxy::kNotificationTradeClean),
            [this](const Notification& note) { m_cleaned.push_back(note.userInfo.value("org", "")); });
    }

    // The order matters: end the links, let the broker see them close, run what that queued, and
    // only then take away the observer, the panels and the settings which the queued work may use.
    // The market stops last of the parts that talk to each other.
    void TearDown() override {
        m_sessions.disconnectAllTradeServers();
        m_sessions.removeAllTradeObjects();
        // Clean-ups the links' ends bring run before the next test.
        if (m_desk) m_desk->peer().waitForOpenConnectionsAtMost(0, 30s);
        // Runs while the panels and the observer are still in place, since work left on the queue
        // may call either of them.
        test::drainMainQueue();
        m_cleanToken.reset();
        AlertPresenter::setShared(nullptr);
        TradeProxy::setDefaultTiming({});
        // Timings and keys go back to their defaults here, so a later test does not inherit the
        // modulus of a desk that is gone.
        KQSecurityContext::setDefaultSettings({});
        if (m_market) m_market->stop();
        AppUser::resetForTesting();
    }

    std::string org() const { return m_desk->settings().org; }
    std::string password() const { return m_desk->settings().password; }
    // Asks the desk for its port rather than assuming one, so it can be used only after the market
    // has started.
    std::shared_ptr<ServerHost> site() const {
        return ServerHost::serverWithHost("127.0.0.1", m_desk->port());
    }
    // Returns the first configured account with that route, so a test names the road it wants and
    // not an account number. An empty name means that the settings have no such account.
    std::string account(Route route) const {
        for (const auto& [name, itsRoute] : m_desk->settings().accounts()) {
            if (itsRoute == route) return name;
        }
        return {};
    }
    // Looks under the broker's own organisation. A login under another organisation has to be
    // looked up by that one, as the token broker test does; the same goes for session().
    std::shared_ptr<UserTradeAccountInfor> record() const {
        return AppUser::defaultUser().findTradeUser(org());
    }
    std::shared_ptr<TradeProxy> session() const { return m_sessions.getTradeComObject(org()); }
    // Counts the requests with this root that the broker lists so far, from all logins of the
    // test. Callers that want one step's share take the count before and after it: 1 before and 2
    // after means the step sent one.
    size_t sent(std::string_view root) const {
        const auto roots = m_desk->peer().requestRoots();
        return static_cast<size_t>(std::count(roots.begin(), roots.end(), root));
    }

    LoginEnd login(const std::string& name, const std::string& secret) {
        return loginAs(org(), name, secret);
    }

    // Runs one whole login with a new flow and returns its end. Panel hooks run within the wait
    // below, so their own waits are nested in it and use up its 30 s.
    LoginEnd loginAs(const std::string& asOrg, const std::string& name, const std::string& secret) {
        auto flow = KQTradeLogin::create(tradeLogin());
        flow->setOrg(asOrg);
        // Counted rather than flagged, so that a completion delivered twice can be told from one
        // delivered once.
        int calls = 0;
        LoginEnd end;
        flow->loginTrade(name, secret, site(), [&](bool success, std::optional<std::string> message, int) {
            ++calls;
            end = {success, std::move(message)};
        });
        // Waits for more than zero calls, not for exactly one: two completions run in the same
        // pass would step over an equality and leave the wait to time out.
        EXPECT_TRUE(MainQueue::shared().runUntil([&] { return calls > 0; }, 30s));
        // A second completion would be queued with the first.
        drainMainQueue();
        EXPECT_EQ(calls, 1) << name;
        return end;
    }

    // Returns the test to the state before its first login, though passwords changed at the broker
    // stay changed.
    void logOutAll() {
        m_sessions.disconnectAllTradeServers();
        // The session leaves the registry through work on the main queue, so the queue has to run
        // before the accounts are deleted. The recorded notices are cleared last, or those that
        // arrive during this wait would count towards the next case.
        MainQueue::shared().runUntil([this] { return !session(); }, 30s);
        AppUser::defaultUser().delAllTradeAccount();
        m_cleaned.clear();
        m_panels->alerts.clear();
    }

    // The test's panels answer both the log-in's and the brokers' difference objects'.
    TradeLoginEnvironment tradeLogin() {
        return test::tradeLoginEnvironment(m_sessions, std::make_shared<test::NoSavedTradeAccounts>(),
                                           m_panels, m_panels);
    }

    // The test's own registry, as the shell hands the login screens the process's.
    TradeInstancetype m_sessions;
    // Declared before m_market, so it is destroyed after it: the folder outlives the market that
    // writes to it.
    TempDir m_dir;
    std::unique_ptr<localmarket::LocalMarket> m_market;
    // Belongs to m_market. It stays null if SetUp stopped before the market was running.
    localmarket::BrokerDesk* m_desk = nullptr;
    // Atomic because the broker's clock may be read on another thread while a test moves the time.
    std::atomic<std::chrono::system_clock::time_point> m_now;
    std::shared_ptr<RoadPanels> m_panels;
    std::vector<std::string> m_cleaned;
    // Its observer captures the fixture, so TearDown gives it up before the fixture is destroyed.
    ObserverToken m_cleanToken;
};

// The token panel against the security-token account: one attempt per case, then the panel gives up (0)
// unless it succeeded.
TEST_F(TradeAuthenticationRoadsTest, TokenRightWrongExpiredAndEmpty) {
    // The code is a function, so it is worked out from the desk's clock when the panel opens. The
    // sends flag says whether the attempt may reach the broker at all: an empty code has to be
    // refused before that.
    struct Case {
        const char* name;
        std::function<std::string()> code;
        bool success;
        std::optional<std::string> alert;
        bool sends;
    };
    // The expired code is the one of the step just before m_now. It was right one step ago, and
    // the broker has to tell it from a code that was never right, which shows in the different
    // alert.
    const std::vector<Case> cases = {
        {"right", [&] { return m_desk->tokenCodeAt(m_now.load()); }, true, std::nullopt, true},
        {"wrong", [] { return std::string("000000"); }, false, "保安编码错误", true},
        {"expired", [&] { return m_desk->tokenCodeAt(m_now.load() - localmarket::BrokerDesk::kTokenStep); },
         false, "保安编码已过期", true},
        {"empty", [] { return std::string(); }, false, "请输入保安编码", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Kept outside the hook, because the hook can hand back no more than the panel's number.
        std::optional<std::string> alert;
        size_t loginsInPanel = 0;
        m_panels->twoFactor = [&](KQBrokerDifferencePresenter::TwoFactorPanel) {
            // The login may already have sent requests of this kind before it opened the panel, so
            // only the difference belongs to the attempt made here.
            const size_t before = sent("login");
            const std::string code = c.code();
            // By the time the panel is asked for, the login has already made the session and the
            // account record that the check works with.
            const auto outcome = awaitOutcome([&](auto done) {
                JWX2faLogin::verify(session(), record(), code, AppSetting::defaultSetting(), done);
            });
            loginsInPanel = sent("login") - before;
            alert = outcome.alert;
            return outcome.closeWith;
        };
        const auto end = login(account(Route::Token), password());
        EXPECT_EQ(end.success, c.success);
        EXPECT_EQ(alert, c.alert);
        EXPECT_EQ(loginsInPanel, c.sends ? 1u : 0u);
        if (!c.success) {
            // The login reports the same general message for all three failures. The particular
            // reason is found only in the panel's alert.
            EXPECT_EQ(end.message, "双重认证未通过");
        }
        // Sessions are found by organisation alone, so one left over would be taken for that of
        // the next case.
        logOutAll();
    }
}

// The local broker answers as the token broker too: there the token account reaches the token panel and
// logs in with the token's password; under the broker's own organisation the same account asks in the SMS
// panel.
TEST_F(TradeAuthenticationRoadsTest, TokenAccountGetsTheTokenPanelUnderJWX) {
    using Panel = KQBrokerDifferencePresenter::TwoFactorPanel;
    // Collects the panels of both logins in one list, in the order they were asked for.
    std::vector<Panel> asked;
    m_panels->twoFactor = [&](Panel panel) {
        asked.push_back(panel);
        // Giving up is enough for the first login, since only the choice of panel matters there.
        return 0;
    };
    EXPECT_FALSE(login(account(Route::Token), password()).success);
    logOutAll();
    const std::string token(localmarket::TokenBrokerDesk::kOrg);
    m_panels->twoFactor = [&](Panel panel) {
        asked.push_back(panel);
        // Looked up by the token broker's organisation, because session() and record() would
        // search under the desk's own.
        const auto session = m_sessions.getTradeComObject(token);
        const auto account = AppUser::defaultUser().findTradeUser(token);
        const std::string code = m_desk->tokenCodeAt(m_now.load());
        return awaitOutcome([&](auto done) {
                   JWX2faLogin::verify(session, account, code, AppSetting::defaultSetting(), done);
               })
            .closeWith;
    };
    EXPECT_TRUE(loginAs(token, account(Route::Token), password()).success);
    // Comparing the whole list also shows that neither login asked for a second panel.
    EXPECT_EQ(asked, (std::vector<Panel>{Panel::Sms, Panel::SecurityToken}));
}

TEST_F(TradeAuthenticationRoadsTest, ZuvaRozarChannelsCodeAndItsExpiry) {
    struct Case {
        const char* name;
        std::string code;
        std::chrono::seconds later;  // between the code's sending and the login with it
        bool success;
        std::optional<std::string> alert;
    };
    // The pair 59 s and 61 s encloses the end of a code's life: the first must pass and the second
    // must not. The wrong code is sent with no delay, so its age cannot be the reason for the
    // refusal.
    const std::vector<Case> cases = {
        {"right", m_desk->settings().otpCode, 59s, true, std::nullopt},
        {"wrong", "135790", 0s, false, "验证码错误"},
        {"expired", m_desk->settings().otpCode, 61s, false, "验证码已过期，请重新获取"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<std::string> alert;
        m_panels->twoFactor = [&](KQBrokerDifferencePresenter::TwoFactorPanel panel) {
            EXPECT_EQ(panel, KQBrokerDifferencePresenter::TwoFactorPanel::ZuvaRozar);
            const auto channels = ZuvaRozar2fa::channelsOf(session());
            // The positions matter below: entry 1 of the types is the e-mail channel, and it is
            // requested together with the first e-mail address.
            EXPECT_EQ(channels.arrType, (std::vector<std::string>{"移动电话", "电邮"}));
            EXPECT_EQ(channels.arrPhone, std::vector<std::string>{"+852 9***1234"});
            EXPECT_EQ(channels.arrEmail, std::vector<std::string>{"d***o@example.com"});
            EXPECT_EQ(channels.EMcur, ZuvaRozar2fa::kChannelMobile);
            // No code asked for yet: nothing goes out.
            const auto early = ZuvaRozar2fa::prepareLogin(session(), record(), c.code, channels.EMcur, "x",
                                                          AppSetting::defaultSetting());
            // prepareLogin gives either a request to send or a prompt to show, and here it must be
            // the prompt. The code typed is right in two of the three cases, so the refusal does
            // not depend on it.
            EXPECT_FALSE(early.request);
            EXPECT_EQ(early.prompt, "请获取验证码");

            // Empty until the broker answers, so the wait can tell no answer from a refusal. The
            // return value of requestCode says only that the request went out.
            std::optional<bool> codeSent;
            EXPECT_TRUE(ZuvaRozar2fa::requestCode(session(), record(), channels.arrType[1],
                                                  channels.arrEmail[0],
                                                  [&](bool ok, std::string) { codeSent = ok; }));
            EXPECT_TRUE(MainQueue::shared().runUntil([&] { return codeSent.has_value(); }, 10s));
            EXPECT_EQ(codeSent, true);
            // Time moves only after the sending is confirmed, so the code's age at the login is
            // exactly c.later. The clock is never put back: the cases leave it 59 s, 59 s and 120
            // s past its start, which does no harm because each case asks for a new code.
            m_now = m_now.load() + c.later;
            const auto prepared =
                ZuvaRozar2fa::prepareLogin(session(), record(), c.code, ZuvaRozar2fa::kChannelEmail,
                                           channels.arrEmail[0], AppSetting::defaultSetting());
            EXPECT_TRUE(prepared.request);
            // Without a request there is nothing to send, so the panel gives up. ASSERT_TRUE
            // cannot be used here, as it returns no value and the hook has to return an int.
            if (!prepared.request) return 0;
            // The channel and address picked in the panel have to travel with the login, not just
            // with the request for the code.
            EXPECT_EQ(prepared.request->send_way(), "E");
            EXPECT_EQ(prepared.request->verifycode_adderss(), "d***o@example.com");
            const auto outcome =
                awaitOutcome([&](auto done) { ZuvaRozar2fa::sendLogin(session(), prepared.request, done); });
            // Read from the same request object once the outcome is there, so it checks how the
            // request is left after a right, a wrong and an expired code alike.
            EXPECT_FALSE(prepared.request->iszuvarozaroptcode());
            alert = outcome.alert;
            return outcome.closeWith;
        };
        const auto end = login(account(Route::TwoFactorSent), password());
        EXPECT_EQ(end.success, c.success);
        EXPECT_EQ(alert, c.alert);
        logOutAll();
    }
}

// The forced change at login: each check refuses in its order with nothing sent, then the change goes
// through and the login ends logged out, asking for a new login.
TEST_F(TradeAuthenticationRoadsTest, ForcedChangeChecksInOrderThenLogsOut) {
    using Field = ModifyTradePassword::Field;
    // One refused attempt: what is typed, the message, the field that gets the focus, and whether
    // the new password is to be emptied.
    struct Check {
        std::string current, fresh, confirmation;
        std::string message;
        Field focus;
        bool clearNew;
    };
    // Each row gets past the checks of the rows above it and fails at the next one. The last row,
    // for example, has all fields filled and both new entries equal, so the comparison with the
    // current password is the only one left to refuse it.
    const std::vector<Check> checks = {
        {"", "", "", "请输入原始密码！", Field::Current, false},
        {"888888", "", "", "请输入新密码！", Field::New, false},
        {"888888", "123456", "", "请再次确认密码！", Field::Confirm, false},
        {"888888", "123456", "123457", "两次输入的新密码不相同！", Field::New, true},
        {"888888", "888888", "888888", "新密码不能与原密码相同!", Field::New, true},
    };
    std::optional<ModifyTradePassword::Reply> reply;
    m_panels->modify = [&] {
        // Taken before the refused attempts and compared after them, so a single request slipping
        // out shows up even if its reply never comes.
        const size_t before = sent("change_password");
        for (const auto& check : checks) {
            SCOPED_TRACE(check.message);
            const auto submitted = ModifyTradePassword::submit(
                m_sessions, AppUser::defaultUser(), org(), ModifyTradePassword::kCreateTypePanel, "0",
                check.current, check.fresh, check.confirmation,
                [](ModifyTradePassword::Reply) { ADD_FAILURE() << "nothing may be sent"; });
            // Expect and then continue, because the hook returns an int and a fatal assertion
            // would not compile in it. The next line keeps an absent refusal from being read.
            EXPECT_TRUE(submitted.refusal);
            if (!submitted.refusal) continue;
            EXPECT_EQ(submitted.refusal->message, check.message);
            EXPECT_EQ(submitted.refusal->focus, check.focus);
            EXPECT_EQ(submitted.refusal->clearNew, check.clearNew);
        }
        EXPECT_EQ(sent("change_password"), before);
        // The current password is the real one here, and no check is left to refuse, so the
        // request goes out and the answer comes through the callback.
        const auto submitted = ModifyTradePassword::submit(
            m_sessions, AppUser::defaultUser(), org(), ModifyTradePassword::kCreateTypePanel, "0", password(),
            "135791", "135791", [&](ModifyTradePassword::Reply r) { reply = r; });
        EXPECT_FALSE(submitted.refusal);
        EXPECT_TRUE(MainQueue::shared().runUntil([&] { return reply.has_value(); }, 10s));
        // 1 tells the login that the change was made. A refusal or a timeout counts as a panel
        // given up.
        return reply && reply->kind == ModifyTradePassword::Reply::Kind::Changed ? 1 : 0;
    };
    const auto end = login(account(Route::ForcedChange), password());
    // A successful change still ends this login as not successful: the session was opened with the
    // old password, so the user is sent to log in again.
    EXPECT_FALSE(end.success);
    EXPECT_EQ(end.message, "密码修改成功，请重新登录交易");
    EXPECT_FALSE(session());
    EXPECT_FALSE(record());
    // The exact list asks for one clean-up notice for this organisation, neither none nor two.
    EXPECT_EQ(m_cleaned, std::vector<std::string>{org()});
    // The new password is the one that works now.
    m_panels->modify = nullptr;
    // The hook has been removed and would now answer 0, so this login has to succeed without a
    // password being changed again.
    EXPECT_TRUE(login(account(Route::ForcedChange), "135791").success);
    // The API and the market data take it too, as the broker login's one-step log-in after it needs.
    for (const auto& [typed, result] : {std::pair{"135791", 1}, std::pair{"888888", 0}}) {
        // Tries both passwords at the API: the new one must give result 1 and the starting one
        // result 0.
        HttpClient::Request request;
        request.method = HttpClient::Method::Post;
        request.url = m_market->apiBaseUrl() + "/kthapp/login/base-login";
        request.setJsonBody(
            nlohmann::json{{"userName", account(Route::ForcedChange)}, {"password", typed}}.dump());
        // The local market has a certificate authority of its own, so the client must be given
        // that certificate to accept the HTTPS connection.
        request.caFile = m_market->caCertFile().string();
        const auto reply = HttpClient::perform(request);
        ASSERT_TRUE(reply.isSuccess()) << reply.error.description;
        // The default of -1 equals neither expected result, so an answer that lacks the field
        // fails instead of passing for a refusal.
        EXPECT_EQ(nlohmann::json::parse(reply.text(), nullptr, false).value("result", -1), result) << typed;
    }
}

// A login that asked only for the password step ends logged in over its session, as the login says: the
// account's queries are answered, not refused as not logged in.
TEST_F(TradeAuthenticationRoadsTest, PasswordStepLeavesTheLoginHeld) {
    // Sends a cash query over the current session with the account's stored details. A fatal
    // assertion in here leaves only this lambda, but it still fails the test.
    const auto expectCashAnswered = [this] {
        const auto account = record();
        ASSERT_TRUE(account && session());
        auto request = std::make_shared<ReqQueryCash>();
        request->setAe_id(account->Ae_account());
        request->setUser_id(account->Tradeaccount());
        request->setPassword(account->Tradepassword());
        request->setCurrcompany(org());
        request->setIsReqData(true);
        std::shared_ptr<ResQueryCash> reply;
        session()->tradequerycash(request, [&](std::shared_ptr<ResQueryCash> r) { reply = std::move(r); });
        ASSERT_TRUE(MainQueue::shared().runUntil([&] { return reply != nullptr; }, 20s));
        // A reply alone is not enough, since a refusal is a reply too. The broker's own message is
        // printed when the result is not 1.
        EXPECT_EQ(reply->result(), 1) << reply->err_msg().value_or("");
    };
    std::optional<SetTradePassword::Reply> set;
    m_panels->set = [&] {
        // A value returned here is a refusal made before sending. None means that the request is
        // on its way and that the callback will bring the reply.
        const auto refusal = SetTradePassword::submit(m_sessions, AppUser::defaultUser(), org(), "246810",
                                                      "246810", [&](SetTradePassword::Reply r) { set = r; });
        EXPECT_FALSE(refusal) << refusal.value_or("");
        EXPECT_TRUE(MainQueue::shared().runUntil([&] { return set.has_value(); }, 20s));
        return set && set->kind == SetTradePassword::Reply::Kind::Accepted ? 1 : 0;
    };
    ASSERT_TRUE(login(account(Route::SetPassword), password()).success);
    expectCashAnswered();
    logOutAll();
    // An expiring password kept for now ("否").
    m_panels->modalAnswer = 0;
    // No hook for changing the password is set in this test, so the login has to succeed with the
    // old password kept.
    ASSERT_TRUE(login(account(Route::Expiring), password()).success);
    expectCashAnswered();
}

// The settings tab (mode 3): a refusal keeps the broker logged in, a change logs the current broker out.
TEST_F(TradeAuthenticationRoadsTest, SettingsTabChangeRefusedThenLogsOut) {
    ASSERT_TRUE(login(m_desk->settings().account, password()).success);
    std::optional<ModifyTradePassword::Reply> reply;
    // Makes one change and waits for its reply. The new password is passed as its own
    // confirmation, so the form's check for a mismatch never gets in the way.
    auto change = [&](const std::string& current, const std::string& fresh) {
        // Without this the reply to the previous change would end the wait at once and be returned
        // as the new one.
        reply.reset();
        const auto submitted = ModifyTradePassword::submit(
            m_sessions, AppUser::defaultUser(), org(), ModifyTradePassword::kCreateTypeSettings, "0", current,
            fresh, fresh, [&](ModifyTradePassword::Reply r) { reply = r; });
        EXPECT_FALSE(submitted.refusal);
        EXPECT_TRUE(MainQueue::shared().runUntil([&] { return reply.has_value(); }, 10s));
        return reply.value_or(ModifyTradePassword::Reply{});
    };
    // The wrong current password is neither empty nor equal to the new one, so the form lets it
    // through and the refusal has to come from the broker.
    const auto refused = change("000000", "246802");
    EXPECT_EQ(refused.kind, ModifyTradePassword::Reply::Kind::Refused);
    EXPECT_EQ(refused.message, "原交易密码错误");
    EXPECT_TRUE(session());

    // The same new password is accepted now, so the earlier refusal turned on the current password
    // alone.
    const auto changed = change(password(), "246802");
    EXPECT_EQ(changed.kind, ModifyTradePassword::Reply::Kind::Changed);
    // In this mode the logout is a step of its own, taken after the change is confirmed. No value
    // returned means that it was done; otherwise the value is the text to show.
    EXPECT_EQ(ModifyTradePassword::logOutCurrentBroker(m_sessions, AppUser::defaultUser(), this),
              std::nullopt);
    EXPECT_FALSE(session());
    EXPECT_FALSE(record());
    EXPECT_EQ(m_cleaned, std::vector<std::string>{org()});
    // Nothing left to log out.
    EXPECT_EQ(ModifyTradePassword::logOutCurrentBroker(m_sessions, AppUser::defaultUser(), this),
              "未登录交易账户");
    // No session at all: the form says so before anything else.
    const auto none = ModifyTradePassword::submit(m_sessions, AppUser::defaultUser(), org(),
                                                  ModifyTradePassword::kCreateTypeSettings, "0", "", "", "",
                                                  [](ModifyTradePassword::Reply) { ADD_FAILURE(); });
    // All three password fields are empty, and yet the message is about the missing login, so that
    // check comes before those on the fields.
    ASSERT_TRUE(none.refusal);
    EXPECT_EQ(none.refusal->message, "未登录交易账户");
}

TEST_F(TradeAuthenticationRoadsTest, TradePasswordPromptRightWrongAndNoneSet) {
    // One prompt: the account's route, what is typed, and the kind of reply. The alert text is
    // compared only for a refusal.
    struct Case {
        Route route;
        std::string typed;
        InputTradePassword::Reply::Kind kind;
        std::string alert;
    };
    // The second password differs from the first in its last digit only. The third case types the
    // same password as the first, so the different reply is due to the account.
    const std::vector<Case> cases = {
        {Route::Plain, "888888", InputTradePassword::Reply::Kind::Encrypted, ""},
        {Route::Plain, "888889", InputTradePassword::Reply::Kind::Refused, "交易密码错误"},
        {Route::NoTradePassword, "888888", InputTradePassword::Reply::Kind::NoTradePassword, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The prompt works over a held session, so each case logs in first, with the account of
        // its own route.
        ASSERT_TRUE(login(account(c.route), password()).success);
        std::optional<InputTradePassword::Reply> reply;
        // No value returned means that nothing was refused on the spot; the broker's verdict
        // follows through the callback.
        EXPECT_FALSE(InputTradePassword::submit(m_sessions, AppUser::defaultUser(), org(), c.typed,
                                                [&](InputTradePassword::Reply r) { reply = r; }));
        ASSERT_TRUE(MainQueue::shared().runUntil([&] { return reply.has_value(); }, 10s));
        EXPECT_EQ(reply->kind, c.kind);
        // The value is ciphertext here but an alert text for a refusal, so the kind has to be
        // looked at first. The password as typed must not appear in it.
        if (c.kind == InputTradePassword::Reply::Kind::Encrypted) {
            EXPECT_FALSE(reply->value.empty());
            EXPECT_EQ(reply->value.find(c.typed), std::string::npos);
        } else if (c.kind == InputTradePassword::Reply::Kind::Refused) {
            EXPECT_EQ(reply->value, c.alert);
        }
        logOutAll();
    }
    // Nothing to send: said at once.
    EXPECT_EQ(InputTradePassword::submit(m_sessions, AppUser::defaultUser(), org(), "",
                                         [](InputTradePassword::Reply) { ADD_FAILURE(); }),
              "请输入交易密码");
    EXPECT_EQ(InputTradePassword::submit(m_sessions, AppUser::defaultUser(), org(), "888888",
                                         [](InputTradePassword::Reply) { ADD_FAILURE(); }),
              "未登录交易账户");
}

// Each broker's reset form over its own link: success, refusal and a dropped link; once closed, no
// connection of it is left open at the broker.
TEST_F(TradeAuthenticationRoadsTest, ResetFormsOfEachBrokerOverTheirOwnLink) {
    using Kind = ForgetPasswordForm::Kind;
    using Result = ForgetPasswordForm::Result::Kind;
    const std::string idNumber = localmarket::BrokerFundsDesk::kDemoIdNumber;
    const std::string who = m_desk->settings().account;
    // QVB and WJX get no birth date and no e-mail address, while KJQ and QJV get both. The check
    // before submitting must pass for all four, which shows that the first two do without these
    // fields.
    const auto inputOf = [&](Kind kind, const std::string& id) {
        ForgetPasswordForm::Input input{who, id, "香港身份证", "1980-01-02", "demo@example.com"};
        if (kind == Kind::QVB || kind == Kind::WJX) input.birth = input.email = "";
        return input;
    };
    // A null fault leaves the broker to answer normally; otherwise the text is parsed into a fault
    // for the peer.
    struct Case {
        const char* name;
        std::string id;
        const char* fault;
        Result result;
        std::string message;
    };
    // The refusal needs no fault, just an identity number that does not belong to the account. The
    // dropped link is reported with the same kind of result as a refusal, so only the message
    // tells them apart.
    const std::vector<Case> cases = {
        {"success", idNumber, nullptr, Result::Reset, "重置成功"},
        {"refusal", "Z0000000", nullptr, Result::Refused, "账户或证件号码不符"},
        {"dropped link", idNumber, "drop:reset_pwd", Result::Refused, "与交易服务器连接断开了"},
    };
    for (const Kind kind : {Kind::KJQ, Kind::QVB, Kind::QJV, Kind::WJX}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(kind) << " " << c.name);
            // Starting from no open connections makes the same check at the end speak for this
            // form's link and not for one left from the case before.
            ASSERT_TRUE(m_desk->peer().waitForOpenConnectionsAtMost(0, 30s));
            // Has to be in place before the form submits, or the request could be answered before
            // the fault takes effect.
            if (c.fault) m_desk->peer().addFault(*peers::TradeServerPeer::parseFault(c.fault));
            const auto input = inputOf(kind, c.id);
            // Rules out a refusal by the form itself, so the result below comes from the exchange
            // with the broker.
            ASSERT_FALSE(ForgetPasswordForm::refusalOf(kind, input));
            auto form = ForgetPasswordForm::create("KJQ", site());
            std::optional<ForgetPasswordForm::Result> result;
            form->submit(kind, input, [&](ForgetPasswordForm::Result r) { result = r; });
            ASSERT_TRUE(MainQueue::shared().runUntil([&] { return result.has_value(); }, 20s));
            EXPECT_EQ(result->kind, c.result);
            EXPECT_EQ(result->message, c.message);
            form->close();
            form.reset();
            EXPECT_TRUE(m_desk->peer().waitForOpenConnectionsAtMost(0, 30s));
            // A fault left in place could drop the link of the next kind's first case, which
            // expects success.
            m_desk->peer().clearFaults();
        }
    }
    // A trading session of the same broker is not the form's: a reset never ends it.
    EXPECT_TRUE(m_cleaned.empty());
}

TEST_F(TradeAuthenticationRoadsTest, ResetFormWithoutServerOpensNoLink) {
    // Compared again at the end: an unchanged count shows that no connection was even accepted,
    // which the number of open ones could not prove for a link closed quickly.
    const size_t accepted = m_desk->peer().acceptedCount();
    auto form = ForgetPasswordForm::create("QVB", nullptr);
    // Pressing twice on the same form shows that the first failure does not leave it stuck or make
    // it try a link the second time.
    for (int press = 0; press < 2; ++press) {
        std::optional<ForgetPasswordForm::Result> result;
        form->submit(ForgetPasswordForm::Kind::QVB, {"80000001", "A1234563", "", "", ""},
                     [&](ForgetPasswordForm::Result r) { result = r; });
        ASSERT_TRUE(MainQueue::shared().runUntil([&] { return result.has_value(); }, 30s));
        // The missing server is reported through the callback like any other result, so the caller
        // needs no separate path for it.
        EXPECT_EQ(result->kind, ForgetPasswordForm::Result::Kind::NoLink);
        EXPECT_EQ(result->message, "未选择服务器");
    }
    EXPECT_EQ(m_desk->peer().acceptedCount(), accepted);
}

// The one-step log-in after a broker login sends the trade password to the API and to market data: a
// forgotten-password reset sets it for them as much as a change does.
TEST_F(TradeAuthenticationRoadsTest, ResetSetsTheMarketDataAndApiPasswordToo) {
    const std::string who = m_desk->settings().account;
    const std::string changed = "135791";
    // The password is changed first so that the reset has something to undo. Without that the
    // starting password would be accepted everywhere anyway, and the test would prove nothing.
    ASSERT_TRUE(login(who, password()).success);
    std::optional<ModifyTradePassword::Reply> reply;
    EXPECT_FALSE(ModifyTradePassword::submit(
                     m_sessions, AppUser::defaultUser(), org(), ModifyTradePassword::kCreateTypeSettings, "0",
                     password(), changed, changed, [&](ModifyTradePassword::Reply r) { reply = r; })
                     .refusal);
    ASSERT_TRUE(MainQueue::shared().runUntil([&] { return reply.has_value(); }, 10s));
    ASSERT_EQ(reply->kind, ModifyTradePassword::Reply::Kind::Changed);
    logOutAll();

    auto form = ForgetPasswordForm::create("QVB", site());
    std::optional<ForgetPasswordForm::Result> result;
    // This kind is sent with the account and the identity number alone; the other fields stay
    // empty.
    form->submit(ForgetPasswordForm::Kind::QVB,
                 {who, localmarket::BrokerFundsDesk::kDemoIdNumber, "", "", ""},
                 [&](ForgetPasswordForm::Result r) { result = r; });
    ASSERT_TRUE(MainQueue::shared().runUntil([&] { return result.has_value(); }, 20s));
    ASSERT_EQ(result->kind, ForgetPasswordForm::Result::Kind::Reset);
    form->close();

    // The reset's temporary password is the broker's starting one; the changed one is gone everywhere.
    constexpr int32_t kAccepted = localmarket::AccountDesk::kStateAccepted;
    constexpr int32_t kWrongPassword = localmarket::AccountDesk::kStateWrongPassword;
    // One row for each password, checked at both places: the starting one must be accepted by the
    // API and by market data, the changed one refused by both. The two use different codes, hence
    // the two columns.
    for (const auto& [typed, apiResult, marketDataState] :
         {std::tuple{password(), 1, kAccepted}, std::tuple{changed, 0, kWrongPassword}}) {
        SCOPED_TRACE(typed);
        HttpClient::Request request;
        request.method = HttpClient::Method::Post;
        request.url = m_market->apiBaseUrl() + "/kthapp/login/base-login";
        request.setJsonBody(nlohmann::json{{"userName", who}, {"password", typed}}.dump());
        request.caFile = m_market->caCertFile().string();
        const auto answer = HttpClient::perform(request);
        ASSERT_TRUE(answer.isSuccess()) << answer.error.description;
        EXPECT_EQ(nlohmann::json::parse(answer.text(), nullptr, false).value("result", -1), apiResult);

        // Market data knows the account under the organisation and the account name joined by a
        // dot, while the API takes the account name alone.
        EXPECT_EQ(MarketDataLogin::stateFor(m_market->marketDataPort(), org() + "." + who, typed),
                  marketDataState);
    }
}

// Every secret of the roads, made recognisable, goes through its road; none of them may then stand in a log
// line or in any file under the settings, cache, data and state folders (where crash reports go too).
TEST_F(TradeAuthenticationRoadsTest, NoSecretReachesALogOrAFile) {
    TempDir home;
    // Keeps the variables in force until the test ends, so files written on the way land in the
    // folder that is searched. They are set before the first login for the same reason.
    std::vector<std::unique_ptr<test::ScopedVariable>> folders;
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"}) {
        folders.push_back(std::make_unique<test::ScopedVariable>(name, (home / name).c_str()));
    }
    // The log outlives the test's folder: the first start of the process wins.
    Log::start("kq_tradelogin_core_tests", ::testing::TempDir() + "kq_tradelogin_core_logs");
    // Earlier runs wrote to the same file: only this run's lines count.
    const LogMark logStart = logMarkNow();

    // Strings found nowhere else in the program's own output, so a match can only come from the
    // road that used them: login password, token code, new password, identity number and e-mail
    // address, in that order.
    const std::vector<std::string> secrets = {"Sentinel-Login-5531", "Sentinel-Code-8842",
                                              "Sentinel-New-6613", "Sentinel-Id-4471",
                                              "sentinel-mail-9925@example.com"};
    // The login fails, but by then the password has been through the whole login road, including
    // the logging of the failure.
    EXPECT_FALSE(login(m_desk->settings().account, secrets[0]).success);
    m_panels->twoFactor = [&](KQBrokerDifferencePresenter::TwoFactorPanel) {
        return awaitOutcome([&](auto done) {
                   JWX2faLogin::verify(session(), record(), secrets[1], AppSetting::defaultSetting(), done);
               })
            .closeWith;
    };
    EXPECT_FALSE(login(account(Route::Token), password()).success);
    logOutAll();
    // Logs in with the real password, so the new one can go through a change that succeeds, not
    // just through roads that end in a refusal.
    ASSERT_TRUE(login(m_desk->settings().account, password()).success);
    std::optional<ModifyTradePassword::Reply> changed;
    ASSERT_FALSE(ModifyTradePassword::submit(
                     m_sessions, AppUser::defaultUser(), org(), ModifyTradePassword::kCreateTypeSettings, "0",
                     password(), secrets[2], secrets[2], [&](ModifyTradePassword::Reply r) { changed = r; })
                     .refusal);
    ASSERT_TRUE(MainQueue::shared().runUntil([&] { return changed.has_value(); }, 10s));
    EXPECT_EQ(changed->kind, ModifyTradePassword::Reply::Kind::Changed);
    ModifyTradePassword::logOutCurrentBroker(m_sessions, AppUser::defaultUser(), this);
    auto form = ForgetPasswordForm::create("QJV", site());
    std::optional<ForgetPasswordForm::Result> reset;
    // The identity number is made up, and the kind of result is not checked: what counts is that
    // number and address have passed through the form and its link.
    form->submit(ForgetPasswordForm::Kind::QJV, {m_desk->settings().account, secrets[3], "", "", secrets[4]},
                 [&](ForgetPasswordForm::Result r) { reset = r; });
    ASSERT_TRUE(MainQueue::shared().runUntil([&] { return reset.has_value(); }, 20s));
    form->close();
    // What the form's link logs at its end is written once the link is gone and the queue run.
    m_desk->peer().waitForOpenConnectionsAtMost(0, 30s);
    drainMainQueue();

    // The log is added by hand because its folder lies outside the one searched below. The first
    // part of each pair names the source in a failure message.
    std::vector<std::pair<std::string, std::string>> texts = {{"the log", logTextSince(logStart)}};
    std::error_code ec;
    // With the error code an unreadable folder ends the walk instead of throwing.
    for (auto it = std::filesystem::recursive_directory_iterator(home.path(), ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file()) texts.emplace_back(it->path().string(), readFile(it->path()));
    }
    // Total size of all texts searched. In an empty text no secret can be found, so without the
    // final check on this sum the test would pass even if nothing had been logged.
    size_t read = 0;
    for (const auto& [file, text] : texts) {
        read += text.size();
        for (const auto& secret : secrets)
            EXPECT_EQ(text.find(secret), std::string::npos) << secret << " in " << file;
    }
    EXPECT_GT(read, 0u) << "the log holds the roads' lines";
}

}  // namespace
}  // namespace kq::test
