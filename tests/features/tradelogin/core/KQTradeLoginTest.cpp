/*
 * Runs the trade log-in against a broker in a local market and checks how each attempt ends:
 * success flag, message, code, account record and session. One scripted object stands in for the
 * password panels, the brokers' panels and the alerts, so a test sets its answers first and then
 * reads which panels were opened. The fixture starts the market, passes the broker's key modulus
 * to the security context and shortens the time-outs before any log-in. Its login helper starts an
 * attempt, turns the main queue until the completion arrives and checks that it came once.
 * Sessions live in the fixture's own registry and records in the shared user, both of which are
 * emptied between tests. The closing tests need no broker and cover the environment check and the
 * failure texts.
 */
#include <gtest/gtest.h>

#include "features/tradelogin/core/KQTradeLogin.h"
#include "foundation/AlertPresenter.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/ServerHost.h"
#include "foundation/UserTradeAccountInfor.h"
#include "localmarket/BrokerDesk.h"
#include "localmarket/LocalMarket.h"
#include "localmarket/LocalMarketSettings.h"
#include "net/KQSecurityContext.h"
#include "platform/Bundle.h"
#include "platform/MainQueue.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"
#include "support/QueuedWork.h"
#include "support/TestSupport.h"
#include "support/TradeEnvironments.h"
#include "trade/brokers/KQBrokerDifferencePresenter.h"
#include "trade/link/KQTradeLoginPresenter.h"
#include "trade/link/TradeInstancetype.h"
#include "trade/link/TradeProxy.h"
#include "trade/link/TradeUserData.h"
#include "trade/messages/ReqLogin.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kq::test {
namespace {

using namespace std::chrono_literals;

// Answers every panel from a script and writes down which panels were asked for.
class ScriptedPanels : public KQBrokerDifferencePresenter,
                       public KQTradeLoginPresenter,
                       public AlertPresenter {
public:
    // One queue serves all panels, taken from the front in the order they open. With {-1, 1} the
    // two-factor panel gets -1 and the password panel that follows gets 1.
    std::deque<int> answers;
    std::vector<std::string> asked;

    // Notes the panel before looking for an answer, so one opened unexpectedly is still recorded.
    // An exhausted script answers 0, which the cases below use as a refusal, so a surplus panel
    // does not block the run.
    int next(std::string name) {
        asked.push_back(std::move(name));
        if (answers.empty()) {
            return 0;
        }
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }

    bool openUrl(const std::string&) override { return false; }
    int runTwoFactorPanel(TwoFactorPanel panel, const std::string&) override {
        // The two kinds of two-factor panel get different names because both give the same
        // answers; only the recorded name shows which one was chosen.
        return next(panel == TwoFactorPanel::ZuvaRozar ? "2fa-zuvarozar" : "2fa");
    }
    // Neither recorded nor taken from the script, so opening this form leaves the answers for the
    // other panels in place.
    int runResetPasswordForm(const std::string&, const std::shared_ptr<ServerHost>&,
                             const std::string&) override {
        return 0;
    }
    int runModifyPasswordPanel(const std::string&, const std::string&) override { return next("modify"); }
    int runSetPasswordPanel(const std::string&, const std::string&) override { return next("set"); }

    // The expiry prompt: an answer of 1 stands for "是".
    int attachedScreenCount() override { return 1; }
    double mainScreenVisibleWidth() override { return 1440; }
    TextSize sizeOfText(std::string_view, double, TextSize, double) override { return {200, 20}; }
    // The expiry prompt can come through this call or through runModal. Both store the text and
    // record "expiry", so a test does not depend on which is used.
    int runAlertWithTitle(const std::string&, const std::string& content, const std::optional<std::string>&,
                          const std::optional<std::string>&) override {
        prompt = content;
        return next("expiry");
    }
    int runModal(const Alert& alert) override {
        prompt = alert.informativeText;
        // This call returns the index of the button pressed, where the first button is 0. A
        // scripted 1, meaning yes, therefore becomes 0 and any other answer becomes 1, whereas
        // runAlertWithTitle hands the scripted answer back unchanged.
        return next("expiry") == 1 ? 0 : 1;
    }
    void beginSheet(void*, const Alert&, std::function<void(int)>) override {}
    void showError(const std::string&, const std::string&) override {}

    std::string prompt;
};

// An absent message differs from an empty one. Success carries none, and neither does a failure
// that the panel has already shown to the user, which is told apart by its code.
struct Outcome {
    bool success = false;
    std::optional<std::string> message;
    int code = 0;
};

class KQTradeLoginTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppUser::resetForTesting();
        // The registry refuses to connect while the network is reported missing.
        AppUser::defaultUser().setStatus(2);
        std::string error;
        auto settings =
            localmarket::LocalMarketSettings::fromCommandLine({"--data-dir", m_dir.path().string()}, &error);
        ASSERT_TRUE(settings) << error;
        m_market = std::make_unique<localmarket::LocalMarket>(std::move(*settings));
        ASSERT_TRUE(m_market->start(&error)) << error;
        m_desk = m_market->broker();
        ASSERT_TRUE(m_desk);
        KQSecurityContext::Settings keys;
        // The modulus comes from the broker that was just started, so this has to follow the start
        // of the market and precede the first log-in.
        keys.modulusHex = m_desk->modulusHex();
        KQSecurityContext::setDefaultSettings(keys);
        // The broker answers every exchange here: only a failing run waits these out.
        TradeProxy::Timing timing;
        timing.connectTimeOut = 30;
        timing.answerTimeOut = 30;
        timing.replyTimeOut = 30;
        TradeProxy::setDefaultTiming(timing);
        m_panels = std::make_shared<ScriptedPanels>();
        // The alerts go to the same object that the log-in environment receives in tradeLogin(),
        // which lets one script cover panels and prompts in their true order.
        AlertPresenter::setShared(m_panels);
        // Collects the organisation of each clean-up notice, so a test can check both that a
        // clean-up happened and how often. The handler captures the fixture, and TearDown
        // therefore drops the token while the fixture still exists.
        m_cleanToken = NotificationCenter::defaultCenter().addObserver(
            std::string(TradeProxy::kNotificationTradeClean),
            [this](const Notification& note) { m_cleaned.push_back(note.userInfo.value("org", "")); });
    }

    void TearDown() override {
        // The order matters here. Sessions are closed first, then the broker is given up to 30
        // seconds to see its connections end, then the queue runs what those endings posted. Only
        // after that do the observer, the alerts and the shared defaults go, since the queued
        // clean-ups may still use them.
        m_sessions.disconnectAllTradeServers();
        m_sessions.removeAllTradeObjects();
        // Clean-ups the links' ends bring run before the next test.
        if (m_desk) m_desk->peer().waitForOpenConnectionsAtMost(0, 30s);
        test::drainMainQueue();
        m_cleanToken.reset();
        AlertPresenter::setShared(nullptr);
        TradeProxy::setDefaultTiming({});
        KQSecurityContext::setDefaultSettings({});
        if (m_market) {
            m_market->stop();
        }
        AppUser::resetForTesting();
    }

    std::string org() const { return m_desk->settings().org; }
    std::shared_ptr<ServerHost> site() const {
        return ServerHost::serverWithHost("127.0.0.1", m_desk->port());
    }
    // Several accounts may share a route and the first one is taken. An empty name comes back when
    // no account has it.
    std::string account(localmarket::BrokerSettings::LoginRoute route) const {
        for (const auto& [name, itsRoute] : m_desk->settings().accounts()) {
            if (itsRoute == route) {
                return name;
            }
        }
        return {};
    }

    // Runs one attempt to its end and checks that the completion came exactly once.
    // `meanwhile` runs at every turn of the wait.
    Outcome login(const std::string& account, const std::string& password,
                  const std::function<void()>& meanwhile = {}) {
        auto flow = KQTradeLogin::create(tradeLogin());
        flow->setOrg(org());
        int calls = 0;
        Outcome outcome;
        flow->loginTrade(account, password, site(),
                         [&](bool success, std::optional<std::string> message, int code) {
                             ++calls;
                             outcome = {success, std::move(message), code};
                         });
        // In short turns when something is to run meanwhile: the queue sleeps while nothing is posted to it.
        const auto end = std::chrono::steady_clock::now() + 20s;
        // Without `meanwhile` this is a single wait of up to 20 seconds. With it, the queue is run
        // in turns of 5 ms and the function is called after each turn that ended without a
        // completion, at most about 4000 times before the time limit.
        while (!MainQueue::shared().runUntil([&] { return calls > 0; }, meanwhile ? 5ms : 20s) &&
               std::chrono::steady_clock::now() < end) {
            if (meanwhile) meanwhile();
        }
        EXPECT_GT(calls, 0);
        // Anything still queued (a second completion would be) runs now.
        drainMainQueue();
        EXPECT_EQ(calls, 1) << account;
        return outcome;
    }

    // Looks the record up by the broker's organisation each time. It returns null when no log-in
    // succeeded or when a failed one removed it, and tests use that as the sign of failure.
    std::shared_ptr<UserTradeAccountInfor> record() const {
        return AppUser::defaultUser().findTradeUser(org());
    }
    std::shared_ptr<TradeProxy> session() const { return m_sessions.getTradeComObject(org()); }

    // The test's panels answer both the log-in's and the brokers' difference objects'.
    TradeLoginEnvironment tradeLogin() {
        return test::tradeLoginEnvironment(m_sessions, std::make_shared<test::NoSavedTradeAccounts>(),
                                           m_panels, m_panels);
    }

    // The test's own registry, as the shell hands the login screens the process's.
    TradeInstancetype m_sessions;
    TempDir m_dir;
    std::unique_ptr<localmarket::LocalMarket> m_market;
    // Owned by m_market and valid only as long as it lives. A test that resets the market has to
    // set this to null as well, because TearDown tests it before use.
    localmarket::BrokerDesk* m_desk = nullptr;
    std::shared_ptr<ScriptedPanels> m_panels;
    std::vector<std::string> m_cleaned;
    ObserverToken m_cleanToken;
};

using Route = localmarket::BrokerSettings::LoginRoute;

TEST_F(KQTradeLoginTest, DemoAccountLogsInAndIsRecorded) {
    // The broker accepts this account at once, so the whole path runs without a panel. The later
    // check that `asked` is empty relies on that.
    const auto outcome = login(m_desk->settings().account, m_desk->settings().password);
    EXPECT_TRUE(outcome.success) << outcome.message.value_or("");
    EXPECT_FALSE(outcome.message);
    EXPECT_EQ(outcome.code, 0);
    const auto account = record();
    ASSERT_TRUE(account);
    EXPECT_EQ(account->loginAccount(), m_desk->settings().account);
    EXPECT_EQ(account->Tradeaccount(), m_desk->settings().account);
    EXPECT_EQ(account->Ae_account(), m_desk->settings().account);
    EXPECT_EQ(account->Tradepassword(), m_desk->settings().password);
    EXPECT_EQ(account->org(), org());
    EXPECT_TRUE(account->userToken() && !account->userToken()->empty());
    EXPECT_TRUE(account->isTradeLogin());
    EXPECT_EQ(AppUser::defaultUser().currTradeOrg(), org());
    EXPECT_EQ(AppUser::defaultUser().currTradeaccount(), m_desk->settings().account);
    ASSERT_TRUE(session());
    EXPECT_TRUE(session()->isLogining());
    EXPECT_TRUE(session()->isHeartbeatRunning());
    EXPECT_TRUE(m_panels->asked.empty());
    // The new session's first request carries its first number.
    session()->readStore([](const TradeUserData& store) {
        EXPECT_EQ(store.loginObj()->msgnum(), std::to_string(TradeProxy::kFirstMsgnum));
    });

    // A second login reuses the connected session.
    const auto first = session();
    EXPECT_TRUE(login(m_desk->settings().account, m_desk->settings().password).success);
    EXPECT_EQ(session(), first);
}

// Each answer of the broker, with the panels' scripted responses, ends as the routing table says.
TEST_F(KQTradeLoginTest, EveryResultCodeRoutesToItsPanelAndOneCompletion) {
    struct Case {
        Route route;
        std::vector<int> answers;
        std::vector<std::string> panels;
        bool success;
        std::optional<std::string> message;
        int code;
        bool sessionKept;  // the record and the session survive
    };
    // The two-factor answer decides the next step: 1 goes on, 0 refuses, -1 leads to the change
    // panel and -2 to the set panel. With {-2, 1} the panels are "2fa" then "set", and the log-in
    // succeeds. A changed password ends every such case as a failure with code 2, since the user
    // has to log in again. Declining the expiry prompt does not stop the log-in, unlike declining
    // a forced change.
    const std::vector<Case> cases = {
        {Route::TwoFactor, {1}, {"2fa"}, true, std::nullopt, 0, true},
        {Route::TwoFactor, {0}, {"2fa"}, false, "双重认证未通过", 0, false},
        {Route::TwoFactor, {-1001}, {"2fa"}, false, std::nullopt, KQTradeLogin::kCodeShownByPanel, false},
        {Route::TwoFactor, {-1, 1}, {"2fa", "modify"}, false, "密码修改成功，请重新登录交易", 2, false},
        {Route::TwoFactor, {-2, 1}, {"2fa", "set"}, true, std::nullopt, 0, true},
        {Route::TwoFactorSent, {1}, {"2fa-zuvarozar"}, true, std::nullopt, 0, true},
        {Route::TwoFactorSent, {0}, {"2fa-zuvarozar"}, false, "双重认证未通过", 0, false},
        {Route::ForcedChange, {1}, {"modify"}, false, "密码修改成功，请重新登录交易", 2, false},
        {Route::ForcedChange, {0}, {"modify"}, false, "未修改密码", 0, false},
        {Route::SetPassword, {1}, {"set"}, true, std::nullopt, 0, true},
        {Route::SetPassword, {0}, {"set"}, false, "未强制设置交易密码", 0, false},
        {Route::Expiring, {0}, {"expiry"}, true, std::nullopt, 0, true},
        {Route::Expiring, {1, 1}, {"expiry", "modify"}, false, "密码修改成功，请重新登录交易", 2, false},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << index++);
        // The fixture is shared by all the rows, so the script and both logs start afresh in each
        // one. Otherwise a leftover answer or notice would be counted against the wrong case.
        m_panels->answers.assign(c.answers.begin(), c.answers.end());
        m_panels->asked.clear();
        m_cleaned.clear();
        const auto outcome = login(account(c.route), m_desk->settings().password);
        EXPECT_EQ(outcome.success, c.success);
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_EQ(outcome.code, c.code);
        EXPECT_EQ(m_panels->asked, c.panels);
        if (c.sessionKept) {
            ASSERT_TRUE(record());
            EXPECT_TRUE(record()->isTradeLogin());
            ASSERT_TRUE(session());
            // Every success keeps the session alive, also those after a refused first answer (a real
            // two-factor panel's own re-sent login starts it; the scripted one sends nothing).
            if (c.panels.front().rfind("2fa", 0) != 0) {
                EXPECT_TRUE(session()->isHeartbeatRunning());
            }
            EXPECT_TRUE(m_cleaned.empty());
        } else {
            // A refused step undoes the attempt completely: record and session are gone and
            // exactly one clean-up notice names the organisation. A repeated notice would make the
            // list longer and fail the comparison.
            EXPECT_FALSE(record());
            EXPECT_FALSE(session());
            EXPECT_EQ(m_cleaned, std::vector<std::string>{org()});
        }
        m_sessions.disconnectAllTradeServers();
        // Disconnecting takes effect through the main queue, so the loop waits until the registry
        // has let the session go. Without this the next case could pick up the old connection. The
        // record is deleted separately on the next line.
        MainQueue::shared().runUntil([this] { return !session(); }, 30s);
        AppUser::defaultUser().delAllTradeAccount();
    }
}

TEST_F(KQTradeLoginTest, TwoFactorPanelsGetTheSentLoginToResend) {
    m_panels->answers = {1};
    ASSERT_TRUE(login(account(Route::TwoFactor), m_desk->settings().password).success);
    ASSERT_TRUE(record());
    // The record keeps the request that was sent, with the account and terminal type filled in, so
    // that a panel can send it again.
    ASSERT_TRUE(record()->loginReq());
    EXPECT_EQ(record()->loginReq()->user_id(), account(Route::TwoFactor));
    EXPECT_EQ(record()->loginReq()->terminal_type(), "MAC");
}

TEST_F(KQTradeLoginTest, ExpiryPromptNamesTheDate) {
    m_panels->answers = {0};
    ASSERT_TRUE(login(account(Route::Expiring), m_desk->settings().password).success);
    // The text is checked on both sides of the date, because the date itself varies. The absence
    // of "%@" shows that the placeholder was filled in.
    EXPECT_NE(m_panels->prompt.find("您的密码将在"), std::string::npos);
    EXPECT_NE(m_panels->prompt.find("日到期，现在是否修改？"), std::string::npos);
    EXPECT_EQ(m_panels->prompt.find("%@"), std::string::npos);
}

TEST_F(KQTradeLoginTest, RefusedPasswordKeepsTheSessionForTheNextAttempt) {
    // Unlike a refused panel, a wrong password leaves the connection in the registry. Only the
    // account record is missing, and the second attempt succeeds on the same session object.
    const auto outcome = login(m_desk->settings().account, "000000");
    EXPECT_FALSE(outcome.success);
    EXPECT_EQ(outcome.message, "交易账户或密码错误");
    EXPECT_FALSE(record());
    const auto kept = session();
    ASSERT_TRUE(kept);
    EXPECT_TRUE(login(m_desk->settings().account, m_desk->settings().password).success);
    EXPECT_EQ(session(), kept);
}

TEST_F(KQTradeLoginTest, LoginTimeOutEndsInOneFailure) {
    // The reply's deadline on a clock of the test's own, moved past it once the broker has the log-in and the
    // link waits.
    const auto clock = std::make_shared<ManualClock>();
    // Starts from the fixture's defaults and replaces only the clock. It has to be set before
    // login(), which makes the session that uses it.
    TradeProxy::Timing timing = TradeProxy::defaultTiming();
    timing.clock = clock;
    TradeProxy::setDefaultTiming(timing);
    // The broker receives the log-in but never answers it, so only the reply deadline can end the
    // attempt.
    m_desk->peer().addFault(*peers::TradeServerPeer::parseFault("silence:login"));
    bool expired = false;
    const auto outcome = login(m_desk->settings().account, m_desk->settings().password, [&] {
        const auto roots = m_desk->peer().requestRoots();
        // Time moves once, and only when the broker has the request and a timer is waiting on the
        // clock. Moved earlier, the deadline would be counted from the later time and never be
        // reached.
        if (!expired && std::find(roots.begin(), roots.end(), "login") != roots.end() &&
            clock->pendingCount() > 0) {
            expired = true;
            // With a reply limit of 30 this is 30000 ms plus one second, so 31 seconds pass on the
            // manual clock at once. Waiting in real time would not work, since login() gives up
            // after 20 seconds.
            clock->advance(std::chrono::milliseconds(static_cast<int64_t>(timing.replyTimeOut * 1000)) + 1s);
        }
    });
    EXPECT_FALSE(outcome.success);
    EXPECT_EQ(outcome.message, "登录超时，无法登录服务器！");
    EXPECT_FALSE(record());
}

TEST_F(KQTradeLoginTest, UnreachableServerReportsTheLinkText) {
    auto flow = KQTradeLogin::create(tradeLogin());
    // Copied now because org() reads from m_desk, which is null by the time the registry is
    // checked at the end. The host is built before the stop for the same reason.
    const std::string organisation = org();
    flow->setOrg(organisation);
    std::optional<Outcome> outcome;
    // A port nobody listens on: the local market's own port after it stopped.
    const auto host = ServerHost::serverWithHost("127.0.0.1", m_desk->port());
    m_market->stop();
    m_market.reset();
    m_desk = nullptr;  // went with the market
    flow->loginTrade("80000001", "888888", host,
                     [&](bool success, std::optional<std::string> message, int code) {
                         outcome = Outcome{success, std::move(message), code};
                     });
    ASSERT_TRUE(MainQueue::shared().runUntil([&] { return outcome.has_value(); }, 20s));
    EXPECT_FALSE(outcome->success);
    // The wording comes from the link and can differ between systems, so only its presence is
    // checked.
    EXPECT_TRUE(outcome->message && !outcome->message->empty());
    EXPECT_FALSE(m_sessions.getTradeComObject(organisation));
}

// The input checks answer before the call returns, in order, and no session is made.
TEST_F(KQTradeLoginTest, FailedInputChecksTouchNoSession) {
    struct Case {
        std::optional<std::string> org;
        bool host;
        std::optional<std::string> account;
        std::optional<std::string> password;
        std::string message;
    };
    // The rows show which check comes first. With everything missing the organisation is reported;
    // with an organisation but no host or account, the server is. Absent and empty values count
    // alike: the organisation fails both as null and as "", the account fails as "" and the
    // password as null.
    const std::vector<Case> cases = {
        {std::nullopt, false, std::nullopt, std::nullopt, "机构号不能为空"},
        {"", true, "a", "b", "机构号不能为空"},
        {"KQLM", false, std::nullopt, std::nullopt, "没有找到合适服务器"},
        {"KQLM", true, "", "b", "账号不能为空"},
        {"KQLM", true, "a", std::nullopt, "密码不能为空"},
    };
    for (const auto& c : cases) {
        auto flow = KQTradeLogin::create(tradeLogin());
        KQTradeLoginInfo info;
        info.org = c.org;
        info.host = c.host ? site() : nullptr;
        info.strAccount = c.account;
        info.strpassword = c.password;
        int calls = 0;
        std::optional<std::string> message;
        flow->loginTradeWithInfo(info, [&](bool success, std::optional<std::string> text, int) {
            ++calls;
            EXPECT_FALSE(success);
            message = text;
        });
        // Counted before the main queue has had a turn, so a completion that was merely posted
        // would still read 0 here.
        EXPECT_EQ(calls, 1) << c.message;
        EXPECT_EQ(message, c.message);
    }
    // Lets any work the attempts posted run first, so that a session created late would show up in
    // the registry.
    drainMainQueue();
    EXPECT_TRUE(m_sessions.tradeObjectMap().empty());
}

TEST_F(KQTradeLoginTest, OrganisationFromTheInfoStaysOnTheObject) {
    auto flow = KQTradeLogin::create(tradeLogin());
    KQTradeLoginInfo info;
    info.org = org();
    info.host = site();
    info.strAccount = m_desk->settings().account;
    info.strpassword = m_desk->settings().password;
    bool done = false;
    // Stores the success flag rather than the mere arrival, so a failed log-in leaves `done` false
    // and the final wait reports it.
    flow->loginTradeWithInfo(info, [&](bool success, std::optional<std::string>, int) { done = success; });
    // Read right after the call, before the log-in has ended: the organisation is taken over from
    // the info at once.
    EXPECT_EQ(flow->org(), org());
    EXPECT_TRUE(MainQueue::shared().runUntil([&] { return done; }, 20s));
}

TEST_F(KQTradeLoginTest, AccountIsUpperCasedUnlessTheEditionKeepsItAsTyped) {
    // Upper case is the rule, including when no edition is set, and "ZJQ" and "QVB" are the
    // exceptions, where "ab12Cd" goes out unchanged.
    const std::vector<std::pair<std::optional<std::string>, std::string>> cases = {{std::nullopt, "AB12CD"},
                                                                                   {"KTH", "AB12CD"},
                                                                                   {"KQLM", "AB12CD"},
                                                                                   {"ZJQ", "ab12Cd"},
                                                                                   {"QVB", "ab12Cd"}};
    for (const auto& [edition, sent] : cases) {
        AppUser::defaultUser().setOrg(edition);
        EXPECT_EQ(KQTradeLogin::accountAsSent(AppUser::defaultUser(), "ab12Cd"), sent)
            << edition.value_or("none");
    }
}

// Each piece of the log-in's environment is its maker's to hand: one left out is told when the log-in is
// made, by name, rather than found as a panel that never opens.
TEST(KQTradeLoginEnvironment, ALoginMadeWithoutAPieceOfItsEnvironmentFails) {
    TradeInstancetype sessions;
    const TradeLoginEnvironment whole = tradeLoginEnvironment(sessions);
    // The complete environment has to pass first. Otherwise the failures below could come from
    // something other than the piece left out.
    EXPECT_TRUE(KQTradeLogin::create(whole));
    const std::vector<std::pair<std::string, std::function<void(TradeLoginEnvironment&)>>> cases = {
        {"its trade sessions", [](TradeLoginEnvironment& made) { made.sessions = nullptr; }},
        {"its saved trade accounts", [](TradeLoginEnvironment& made) { made.accounts.reset(); }},
        {"its password panels", [](TradeLoginEnvironment& made) { made.loginPanels.reset(); }},
        {"its brokers' difference panels",
         [](TradeLoginEnvironment& made) { made.differencePanels.reset(); }},
        {"its signed-in user", [](TradeLoginEnvironment& made) { made.user = nullptr; }},
        {"its settings", [](TradeLoginEnvironment& made) { made.setting = nullptr; }},
    };
    for (const auto& [piece, leaveOut] : cases) {
        SCOPED_TRACE(piece);
        // A new copy for each case, so exactly one piece is missing at a time and `whole` stays
        // intact.
        TradeLoginEnvironment partial = whole;
        leaveOut(partial);
        try {
            KQTradeLogin::create(partial);
            // Reached only when nothing was thrown. An exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << "made without " << piece;
        } catch (const std::invalid_argument& error) {
            // The message is a fixed opening followed by the name of the piece, for example "the
            // trade login made without its settings".
            EXPECT_EQ(std::string(error.what()), "the trade login made without " + piece);
        }
    }
}

TEST(KQTradeLoginTextTest, FailureTextFromMessageCodeOrNeither) {
    // The broker's message wins over the code. An empty message counts as none, and then the code
    // is appended to the general text, once plainly and once in brackets. An empty code also
    // counts as none and leaves the general text alone.
    EXPECT_EQ(KQTradeLogin::failureText("账户已冻结", "VARO_1"), "账户已冻结");
    EXPECT_EQ(KQTradeLogin::failureText("", "VARO_X_1"), "登录服务器失败：VARO_X_1(VARO_X_1)");
    EXPECT_EQ(KQTradeLogin::failureText(std::nullopt, std::nullopt), "登录服务器失败");
    EXPECT_EQ(KQTradeLogin::failureText(std::nullopt, ""), "登录服务器失败");
}

// In English the broker's Chinese refusal reads in the table's words, or in the login's own when the table
// has none; English words are shown as sent.
TEST(KQTradeLoginTextTest, TheBrokersRefusalInEnglish) {
    // The preferred language applies to the whole process and there is no fixture to restore it,
    // so the test sets it back itself before the last check, which expects the Chinese text as
    // sent.
    Bundle::setPreferredLanguage("en");
    EXPECT_EQ(KQTradeLogin::failureText("交易账户或密码错误", "-1"), "Wrong trading account or password");
    // A refusal without a translation falls back to the general English text, and the code
    // "VARO_1" is not added to it, because the broker did send a message.
    EXPECT_EQ(KQTradeLogin::failureText("账户已冻结", "VARO_1"), "Failed to log in to the server");
    EXPECT_EQ(KQTradeLogin::failureText("Account frozen", "VARO_1"), "Account frozen");
    Bundle::setPreferredLanguage("");
    EXPECT_EQ(KQTradeLogin::failureText("交易账户或密码错误", "-1"), "交易账户或密码错误");
}

}  // namespace
}  // namespace kq::test
