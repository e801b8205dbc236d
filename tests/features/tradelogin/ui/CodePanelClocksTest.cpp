/*
 * Tests the panels that ask for a login code, with time moved by hand and a local broker at the
 * other end. Two manual clocks are kept apart: m_screenClock drives the countdowns on the buttons
 * and m_linkClock the time-out of a login reply, so one can advance while the other stands still.
 * A test calls holdLogin first, which leaves a session waiting for a code and stores the account
 * for the panel. It then opens a panel, acts on it, pumps events until the effect shows, and reads
 * the button, the alerts and the response. Where a test needs another login for the same broker,
 * endSession comes in between.
 */
#include "ScreenTest.h"

#include "features/tradelogin/core/DoubleAuthentication.h"
#include "features/tradelogin/ui/DoubleAuthenticationViewController.h"
#include "features/tradelogin/ui/JWX2faVC.h"
#include "features/tradelogin/ui/ZuvaRozar2faViewController.h"
#include "foundation/AlertPresenter.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/ServerHost.h"
#include "foundation/UserTradeAccountInfor.h"
#include "localmarket/BrokerDesk.h"
#include "localmarket/LocalMarket.h"
#include "net/KQSecurityContext.h"
#include "peers/TradeServerPeer.h"
#include "platform/ManualClock.h"
#include "support/LocalMarketStart.h"
#include "support/QueuedWork.h"
#include "support/RecordingAlerts.h"
#include "support/TradeSessionsEnd.h"
#include "trade/link/TradeInstancetype.h"
#include "trade/link/TradeProxy.h"
#include "trade/messages/ReqLogin.h"
#include "ui/OwnerTimers.h"
#include "ui/controls/KQSuggestionWindow.h"
#include "ui/controls/XQButton.h"
#include "ui/controls/XQPromptView.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <functional>
#include <future>

namespace kq {
namespace {

using namespace std::chrono_literals;
using Route = localmarket::BrokerSettings::LoginRoute;
using Fault = peers::TradeServerPeer::FaultKind;

// The texts of the prompts on screen.
std::vector<QString> promptsOnScreen() {
    std::vector<QString> texts;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* window = dynamic_cast<KQSuggestionWindow*>(widget);
        // A prompt's window can still be among the top-level widgets when it is no longer shown,
        // so hidden ones are passed over.
        if (!window || !window->isShown()) continue;
        if (auto* prompt = window->findChild<XQPromptView*>())
            texts.push_back(prompt->contentTextField()->text());
    }
    return texts;
}

// The code panels against the local broker, their countdowns on the screens' manual clock and the login's
// reply time-out on the trade link's own.
class CodePanelClocksTest : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // Set before a test builds its panel, so that the panel's countdown runs on this clock
        // from its first second.
        OwnerTimers::setClock(m_screenClock);
        AppUser::resetForTesting();
        AppUser::defaultUser().setStatus(2);
        std::string error;
        m_market = test::startLocalMarket(m_dir / "lm", &error);
        ASSERT_TRUE(m_market) << error;
        m_desk = m_market->broker();
        KQSecurityContext::Settings keys;
        // The client encrypts with the modulus of the broker just started; the setting is
        // process-wide and is emptied in TearDown.
        keys.modulusHex = m_desk->modulusHex();
        KQSecurityContext::setDefaultSettings(keys);
        AlertPresenter::setShared(m_alerts);
    }

    void TearDown() override {
        // TearDown also runs when SetUp stopped at a failed start, and m_desk is then still null.
        // The sessions end while the broker is still running.
        test::endTradeSessions(m_sessions, m_desk ? &m_desk->peer() : nullptr);
        // A prompt left open would be found by promptsOnScreen in a later test of the same
        // process.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* window = dynamic_cast<KQSuggestionWindow*>(widget); window && window->isShown())
                window->remove();
        }
        AlertPresenter::setShared(nullptr);
        KQSecurityContext::setDefaultSettings({});
        if (m_market) m_market->stop();
        AppUser::resetForTesting();
        OwnerTimers::setClock(nullptr);
        ScreenTest::TearDown();
    }

    // Gives the first account the broker treats in this way, or an empty string when it has none.
    std::string accountOf(Route route) const {
        for (const auto& [account, its] : m_desk->settings().accounts()) {
            if (its == route) return account;
        }
        return {};
    }
    std::string org() const { return m_desk->settings().org; }

    // The login held back for a code, as the trade login leaves it before it opens a panel; the session's
    // replies then wait on the link's manual clock.
    std::shared_ptr<TradeProxy> holdLogin(Route route) {
        std::string message;
        EXPECT_TRUE(m_sessions.creatTradeProxyForOrg(
            org(), *ServerHost::serverWithHost("127.0.0.1", m_desk->port()), &message))
            << message;
        // Without a session the result is null, which the tests catch with ASSERT_TRUE before they
        // open a panel.
        const auto session = m_sessions.getTradeComObject(org());
        if (!session) return nullptr;
        auto request = std::make_shared<ReqLogin>();
        request->setUser_id(accountOf(route));
        request->setPassword(m_desk->settings().password);
        // The call blocks until the login has ended, so it runs on a thread of its own while this
        // one goes on pumping events. Its references stay valid, as the future is waited for
        // before this function returns.
        auto done = std::async(std::launch::async, [&] { return session->tradeLogins(request); });
        EXPECT_TRUE(
            test::pumpEventsUntil([&] { return done.wait_for(0s) == std::future_status::ready; }, 20s));
        // False is the expected result here: the broker wants a code before it completes the
        // login.
        EXPECT_FALSE(done.get());
        auto account = std::make_shared<UserTradeAccountInfor>();
        account->setOrg(org());
        account->setLoginAccount(accountOf(route));
        account->setTradepassword(m_desk->settings().password);
        // The panel's login with a code builds on this held request, so it is stored together with
        // the account.
        account->setLoginReq(request);
        AppUser::defaultUser().setTradeUserForKey(account, org());
        AppUser::defaultUser().setCurrTradeOrg(org());
        // The timing is copied, given the manual clock and set back. This comes after the first
        // login, which therefore does not depend on somebody advancing m_linkClock.
        auto timing = session->timing();
        timing.clock = m_linkClock;
        session->setTiming(timing);
        return session;
    }

    void endSession() {
        m_sessions.disconnectAllTradeServers();
        // The registry may let go of the session later than the call returns. A following
        // holdLogin for the same broker needs it gone.
        ASSERT_TRUE(test::pumpEventsUntil([&] { return !m_sessions.getTradeComObject(org()); }));
    }

    std::shared_ptr<ManualClock> m_screenClock = std::make_shared<ManualClock>();
    std::shared_ptr<ManualClock> m_linkClock = std::make_shared<ManualClock>();
    // The test's own registry, as the shell hands the login screens the process's.
    TradeInstancetype m_sessions;
    std::unique_ptr<localmarket::LocalMarket> m_market;
    // Taken from m_market, not owned here; null until the market has started.
    localmarket::BrokerDesk* m_desk = nullptr;
    std::shared_ptr<test::RecordingAlerts> m_alerts =
        std::make_shared<test::RecordingAlerts>(test::RecordingAlerts::kPanelAnswers);
};

TEST_F(CodePanelClocksTest, CountdownsRunOutOnThePanelsClockAndGiveTheButtonBack) {
    ASSERT_TRUE(holdLogin(Route::TwoFactor));
    {
        // The panel has a scope of its own, so it is destroyed before endSession takes its session
        // away.
        DoubleAuthenticationViewController panel(m_sessions, AppUser::defaultUser(),
                                                 AppSetting::defaultSetting());
        panel.view()->show();
        XQButton* button = panel.getVerifyCodeButton();
        EXPECT_EQ(button->text(), QStringLiteral("300秒内有效")) << "the validity of the held login's reply";
        // 300 - 299 leaves 1 second: the button is still disabled at the last count and comes back
        // at the next step.
        m_screenClock->advance(299s);
        EXPECT_EQ(button->text(), QStringLiteral("1秒内有效"));
        EXPECT_FALSE(button->isEnabled());
        m_screenClock->advance(1s);
        EXPECT_EQ(button->text(), QStringLiteral("获取验证码"));
        EXPECT_TRUE(button->isEnabled());
        m_screenClock->advance(5s);
        EXPECT_EQ(button->text(), QStringLiteral("获取验证码")) << "the countdown stopped";
    }
    endSession();

    // This account's panel opens without a countdown, unlike the one above, which counts from the
    // moment it is shown.
    ASSERT_TRUE(holdLogin(Route::TwoFactorSent));
    ZuvaRozar2faViewController panel(m_sessions, AppUser::defaultUser(), AppSetting::defaultSetting());
    panel.view()->show();
    XQButton* button = panel.resendButton();
    EXPECT_EQ(button->text(), QStringLiteral("获取验证码"));
    EXPECT_TRUE(button->isEnabled());
    m_screenClock->advance(5s);
    EXPECT_TRUE(button->isEnabled()) << "no countdown before a code is asked for";
    panel.resendAction();
    // Asking goes over the link to the broker, so the start of the countdown is waited for, not
    // expected when the call returns.
    ASSERT_TRUE(test::pumpEventsUntil([&] { return !button->isEnabled(); }, 10s));
    EXPECT_EQ(button->text(), QStringLiteral("60秒内有效"));
    m_screenClock->advance(59s);
    EXPECT_EQ(button->text(), QStringLiteral("1秒内有效"));
    EXPECT_FALSE(button->isEnabled());
    m_screenClock->advance(1s);
    // After a countdown this button reads 重获验证码, not the 获取验证码 it opened with; the first panel
    // goes back to its opening text.
    EXPECT_EQ(button->text(), QStringLiteral("重获验证码"));
    EXPECT_TRUE(button->isEnabled());

    // A new code counts from 60 again.
    panel.resendAction();
    ASSERT_TRUE(test::pumpEventsUntil([&] { return !button->isEnabled(); }, 10s));
    EXPECT_EQ(button->text(), QStringLiteral("60秒内有效"));
    // 60 - 30 leaves 30; had the old count gone on, the text would be different.
    m_screenClock->advance(30s);
    EXPECT_EQ(button->text(), QStringLiteral("30秒内有效"));
}

// A login with a code that the back office never answers ends after 13 s on the link's clock: each panel
// closes once with the time-out's response, the user told why, and the session's link is gone.
TEST_F(CodePanelClocksTest, UnansweredCodeLoginClosesEachPanelAfterThirteenSecs) {
    // The panel is a local of drive, so the checks must run before drive returns. For that, drive
    // calls them back with two functions that read the panel, and one set of checks serves three
    // panel types.
    struct Row {
        const char* name;
        Route route;
        // Opens the panel, types a code and confirms it; answers the panel's loading state and response.
        std::function<void(std::function<void(std::function<bool()>, std::function<std::optional<int>()>)>)>
            drive;
    };
    const auto code = QStringLiteral("246810");
    const Row rows[] = {
        {"sms", Route::TwoFactor,
         [&](auto check) {
             DoubleAuthenticationViewController panel(m_sessions, AppUser::defaultUser(),
                                                      AppSetting::defaultSetting());
             panel.view()->show();
             panel.verifyCodeTextField()->setText(code);
             panel.bindingButtonAction();
             check([&] { return panel.isLoading(); }, [&] { return panel.response(); });
         }},
        {"token", Route::Token,
         [&](auto check) {
             JWX2faVC panel(m_sessions, AppUser::defaultUser(), AppSetting::defaultSetting());
             panel.view()->show();
             panel.textField()->setText(code);
             panel.confirmAction();
             check([&] { return panel.isLoading(); }, [&] { return panel.response(); });
         }},
        {"zuvarozar", Route::TwoFactorSent,
         [&](auto check) {
             ZuvaRozar2faViewController panel(m_sessions, AppUser::defaultUser(),
                                              AppSetting::defaultSetting());
             panel.view()->show();
             panel.resendAction();
             // The code request is let through before the login goes out, so that the one reply
             // awaited in the checks is the login's.
             ASSERT_TRUE(test::pumpEventsUntil([&] { return !panel.resendButton()->isEnabled(); }, 10s));
             panel.adderssTextField()->setText(code);
             panel.confirmAction();
             check([&] { return panel.isLoading(); }, [&] { return panel.response(); });
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto session = holdLogin(row.route);
        ASSERT_TRUE(session);
        // Alerts pile up over the rows, and each row expects exactly one.
        m_alerts->texts.clear();
        // Added after holdLogin, whose own login would otherwise have met the silence. It covers
        // one login, the one sent with the code.
        m_desk->peer().addFault({Fault::Silence, "login", 1});
        row.drive([&](std::function<bool()> loading, std::function<std::optional<int>()> response) {
            EXPECT_TRUE(loading());
            // The clock may move only once the login is waiting for its reply; advanced earlier,
            // the 13 s would start after the step and not run out.
            ASSERT_TRUE(test::pumpEventsUntil([&] { return session->waitingCount() == 1; }, 10s));
            // Nothing on the link's clock falls due: no time-out is under way, and the main queue holds
            // whatever else the panel was sent.
            const size_t scheduled = m_linkClock->pendingCount();
            // 12.9 s stays below the limit of 13 s; the further 0.2 s makes 13.1 s and passes it.
            m_linkClock->advance(12900ms);
            EXPECT_EQ(m_linkClock->pendingCount(), scheduled);
            // A time-out that had been reported too early would sit in the main queue; draining it
            // makes it show in the two checks below.
            test::drainMainQueue();
            EXPECT_TRUE(loading()) << "still waiting before the 13 s are out";
            EXPECT_FALSE(response());
            m_linkClock->advance(200ms);
            // The time-out reaches the panel through the event loop, so the response is waited
            // for.
            ASSERT_TRUE(test::pumpEventsUntil([&] { return response().has_value(); }, 10s));
            EXPECT_EQ(*response(), DoubleAuthentication::kResponseTimedOut);
            EXPECT_FALSE(loading());
            EXPECT_EQ(m_alerts->texts, std::vector<std::string>{"登录超时，无法登录服务器！"});
            EXPECT_FALSE(session->isConnected()) << "a login time-out ends the link";
        });
        m_desk->peer().clearFaults();
        // The link is down by now but the registry still has the session, and the next row logs in
        // to the same broker.
        endSession();
    }
}

// With the session's link gone the ZuvaRozar panel neither counts nor sends: asking for a code and confirming
// one are refused at once with the buttons back, and the close box ends the panel with 0.
TEST_F(CodePanelClocksTest, ZuvaRozarPanelWithTheLinkDownSendsNothingAndCloses) {
    const auto session = holdLogin(Route::TwoFactorSent);
    ASSERT_TRUE(session);
    ZuvaRozar2faViewController panel(m_sessions, AppUser::defaultUser(), AppSetting::defaultSetting());
    panel.view()->show();
    panel.resendAction();
    ASSERT_TRUE(test::pumpEventsUntil([&] { return !panel.resendButton()->isEnabled(); }, 10s));
    // Runs the first countdown out. With the button enabled beforehand, a disabled one after the
    // next request would mean that a new countdown had begun.
    m_screenClock->advance(60s);
    ASSERT_TRUE(panel.resendButton()->isEnabled());

    // The link is cut from the broker's side, so the client has to notice it; the test waits until
    // the session says so.
    for (const auto id : m_desk->peer().sessions())
        m_desk->peer().closeSession(id);
    ASSERT_TRUE(test::pumpEventsUntil([&] { return !session->isConnected(); }, 10s));
    // Taken once the link is down; any request that still got through would make the later list
    // differ.
    const auto roots = m_desk->peer().requestRoots();

    panel.resendAction();
    // The refusal comes from the main queue, in the same step that would have started a countdown.
    test::drainMainQueue();
    EXPECT_TRUE(test::pumpEventsUntil([] { return !promptsOnScreen().empty(); }, 10s));
    EXPECT_TRUE(panel.resendButton()->isEnabled());
    EXPECT_EQ(panel.resendButton()->text(), QStringLiteral("重获验证码")) << "no countdown";
    EXPECT_FALSE(promptsOnScreen().empty()) << "the refusal is said";

    panel.adderssTextField()->setText(QStringLiteral("246810"));
    panel.confirmAction();
    // Loading ends without a response: the confirm was refused, and the user can try again or
    // close.
    ASSERT_TRUE(test::pumpEventsUntil([&] { return !panel.isLoading(); }, 10s));
    EXPECT_FALSE(panel.response()) << "the panel stays";
    EXPECT_TRUE(panel.confirmButton()->isEnabled());
    EXPECT_EQ(m_desk->peer().requestRoots(), roots) << "nothing reached the back office";

    // This call does more than ask: it also sets the panel's response, so it comes after the
    // checks that expect none.
    EXPECT_TRUE(panel.windowShouldClose());
    EXPECT_EQ(panel.response(), DoubleAuthentication::kResponseClosed);
}

}  // namespace
}  // namespace kq
