/*
 * Drives the JQW login screens as a user would, by keys and clicks, against a broker that runs
 * inside the test process. The fixture starts that local market for each test, points the
 * process-wide HTTP, configuration, key and timing settings at it, and puts them back in TearDown.
 * Application login tests build a controller over a FakeRoad, whose callbacks answer the
 * market-data steps and count what was reached, while the trade login itself goes to the broker.
 * Panels that run modally are worked by a StepDriver, set up beforehand, whose steps find the
 * shown controller and act on it. Results are read from recorded alerts, saved accounts, AppUser
 * and the broker's own records.
 */
#include "ScreenTest.h"

#include "features/tradelogin/core/jqw/JQWAreaList.h"
#include "features/tradelogin/core/jqw/JQWPasswordReset.h"
#include "features/tradelogin/ui/TradeLoginViewController.h"
#include "features/tradelogin/ui/jqw/JQWInputs.h"
#include "features/tradelogin/ui/jqw/JQWLoginControllers.h"
#include "features/tradelogin/ui/jqw/JQWLoginView.h"
#include "features/tradelogin/ui/jqw/JQWPopUpButton.h"
#include "features/tradelogin/ui/jqw/JQWRegisterViewController.h"
#include "features/tradelogin/ui/jqw/JQWServerPickUpView.h"
#include "foundation/AlertPresenter.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/JQWTradeConfig.h"
#include "foundation/KQAppConfigReader.h"
#include "foundation/ServerHost.h"
#include "http/ResponseServersDomain.h"
#include "localmarket/BrokerDesk.h"
#include "localmarket/JqwPhoneDesk.h"
#include "localmarket/LocalMarket.h"
#include "localmarket/LocalMarketSettings.h"
#include "net/KQSecurityContext.h"
#include "peers/TradeServerPeer.h"
#include "platform/HttpClient.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"
#include "support/QueuedWork.h"
#include "support/RecordingAlerts.h"
#include "support/TestSupport.h"
#include "support/TradeEnvironments.h"
#include "support/TradeSessionsEnd.h"
#include "trade/link/KQTradeAccountStore.h"
#include "trade/link/KQTradeLoginPresenter.h"
#include "trade/link/TradeInstancetype.h"
#include "trade/link/TradeProxy.h"
#include "ui/Panel.h"
#include "ui/controls/JZVVerifyCodeButtonView.h"
#include "ui/controls/KQSuggestionWindow.h"
#include "ui/controls/NSDigitNumberFormatter.h"
#include "ui/controls/NSLoginTextField.h"
#include "ui/controls/NSTrackingButton.h"
#include "ui/controls/XQButton.h"
#include "ui/controls/XQWithLoadingButton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <functional>

namespace kq::test {
namespace {

using namespace std::chrono_literals;
using localmarket::JqwPhoneDesk;

// The forced password change panel, answered "changed".
class ChangedPassword : public KQTradeLoginPresenter {
public:
    // The answer 1 makes the login report a changed password and ask for a new login instead of
    // going on; PasswordJustChangedEmptiesAndFocusesThePassword depends on it.
    int runModifyPasswordPanel(const std::string&, const std::string&) override { return 1; }
    int runSetPasswordPanel(const std::string&, const std::string&) override { return 0; }
};

// Keeps saved accounts in a map that tests can fill before a screen opens and read after a login.
// Nothing outlives the fixture.
class MemoryAccounts : public KQTradeAccountStore {
public:
    // Looking up an unknown org adds an empty list for it and returns that, so a screen simply
    // finds no saved account.
    std::vector<std::string> accountsForOrg(const std::string& org) override { return saved[org]; }
    // Keeps the newest account first and without duplicates: saving "b" into {"a", "b"} gives
    // {"b", "a"}. Tests rely on front() being the account of the last login.
    void saveAccount(const std::string& account, const std::string& org) override {
        auto& list = saved[org];
        list.erase(std::remove(list.begin(), list.end(), account), list.end());
        list.insert(list.begin(), account);
    }
    void deleteAccount(const std::string&, const std::string&) override {}
    std::map<std::string, std::vector<std::string>> saved;
};

// Owns the local market, the trade sessions and the recorders shared by the tests. The settings it
// changes are global to the process, so what SetUp sets must be undone in TearDown or it leaks
// into the next test.
class JQWLoginScreensTest : public ScreenTest {
protected:
    // A failed ASSERT here leaves SetUp early and skips the test body, but TearDown still runs; it
    // therefore has to cope with a fixture that is only partly built.
    void SetUp() override {
        ScreenTest::SetUp();
        // The area-code resource of the application, in the test's resource folder.
        std::filesystem::copy_file(kq::test::sourceRoot() / "resources" / "region_code_zh_CN.txt",
                                   m_dir / "resources" / "region_code_zh_CN.txt");
        // Accounts and alerts are fresh objects for each test, so checks on whole lists and on the
        // number of alerts see nothing from earlier tests.
        m_accounts = std::make_shared<MemoryAccounts>();
        m_alerts = std::make_shared<test::RecordingAlerts>();
        AlertPresenter::setShared(m_alerts);
        AppUser::resetForTesting();
        AppUser::defaultUser().setStatus(2);
        AppUser::defaultUser().setOrg(std::string(JqwPhoneDesk::kOrg));
        std::string error;
        auto settings = localmarket::LocalMarketSettings::fromCommandLine(
            {"--data-dir", (m_dir / "lm").string()}, &error);
        ASSERT_TRUE(settings) << error;
        m_market = std::make_unique<localmarket::LocalMarket>(std::move(*settings));
        ASSERT_TRUE(m_market->start(&error)) << error;
        m_desk = m_market->broker();
        // The earlier CA file is remembered before it is replaced, because TearDown has to put
        // back exactly that one. HTTPS requests to the local market need its own certificate
        // authority.
        m_previousCa = HttpClient::caFile();
        HttpClient::setCaFile(m_market->caCertFile().string());
        const std::string base = m_market->apiBaseUrl();
        const std::string host = base.substr(base.find("://") + 3);
        ResponseServersDomain::Hosts hosts;
        hosts.mainApiTestHost = host;
        ResponseServersDomain::setHosts(hosts);
        ResponseServersDomain::setTestEnvironment(true);
        KQAppConfigReader::setConfigServerHostOfRun(host);
        // The client has to use the modulus of this very desk, so the key settings can only be
        // made once the market has started and m_desk is set.
        KQSecurityContext::Settings keys;
        keys.modulusHex = m_desk->modulusHex();
        KQSecurityContext::setDefaultSettings(keys);
        AppUser::defaultUser().setTrade_env(m_desk->settings().env);
        // Answered exchanges get waits a loaded machine's answers cannot outlast; the one log-in left
        // unanswered sets its own.
        TradeProxy::Timing timing;
        // The values are in seconds, as the conversion to milliseconds in the timeout test shows.
        timing.connectTimeOut = 15;
        timing.answerTimeOut = 15;
        timing.replyTimeOut = 15;
        TradeProxy::setDefaultTiming(timing);
        // The callback captures the fixture, so the token must be released before the fixture goes
        // away. Each success appends its "info" text, which lets a test check both how often a
        // login was announced and for which org.
        m_successToken = NotificationCenter::defaultCenter().addObserver(
            std::string(kNotificationTradeLoginSuccess),
            [this](const Notification& note) { m_successes.push_back(note.userInfo.value("info", "")); });
    }

    void TearDown() override {
        // Goes first, so that ending the sessions below cannot add to m_successes any more.
        m_successToken.reset();
        // Sessions end while the broker is still running, because the peer belongs to the market
        // that is stopped further down. m_desk is null when SetUp failed before the market was up.
        endTradeSessions(m_sessions, m_desk ? &m_desk->peer() : nullptr);
        // Default timing also drops the ManualClock that the timeout test installs; otherwise
        // later sessions would wait on a clock nobody moves.
        TradeProxy::setDefaultTiming({});
        KQSecurityContext::setDefaultSettings({});
        KQAppConfigReader::setConfigServerHostOfRun({});
        ResponseServersDomain::setHosts({});
        ResponseServersDomain::setTestEnvironment(false);
        HttpClient::setCaFile(m_previousCa);
        // Null if SetUp stopped at the settings.
        if (m_market) {
            m_market->stop();
        }
        AlertPresenter::setShared(nullptr);
        AppUser::resetForTesting();
        ScreenTest::TearDown();
    }

    // Types the text key by key, so input filters see each character as they would from a user.
    // The field is emptied first, which lets a second call replace an earlier entry, such as a
    // wrong password. Tests that don't care about typing use setStringValue instead.
    static void fill(JQWInputRow* row, const std::string& text) {
        row->textField()->setFocus();
        row->textField()->clear();
        QTest::keyClicks(row->textField(), QString::fromStdString(text));
    }
    // Chooses the demo phone's area in the form's picker.
    static void chooseDemoArea(JQWLoginView* form) {
        auto* picker = form->inputPhoneTextView()->popUpButton();
        const auto index = JQWAreaList::indexOfZoneCode(picker->items(), "HK");
        // A failure here returns from this helper only; the calling test goes on with the area
        // that was selected before.
        ASSERT_TRUE(index);
        picker->selectItemAtIndex(*index);
    }
    // Matches a whole alert text anywhere in the record, so an alert from an earlier step also
    // satisfies it. Where order or number matters, tests look at m_alerts->texts directly.
    bool alerted(const std::string& text) const {
        return std::find(m_alerts->texts.begin(), m_alerts->texts.end(), text) != m_alerts->texts.end();
    }
    // How many log-in requests the broker has read.
    long loginRequests() const {
        // Counts requests and not successes: a login refused for a wrong password still adds one.
        // The roots are copied first, so both iterators belong to the same list.
        const auto roots = m_desk->peer().requestRoots();
        return std::count(roots.begin(), roots.end(), std::string("login"));
    }

    // The application login with market-data steps that answer as told.
    struct FakeRoad {
        // For both market-data answers 1 lets the login go on. The failure text is handed over
        // whatever the code is, so the controller has to decide by the number.
        int16_t oneStep = 1;
        int16_t onlyVEZ = 1;
        bool download = true;
        int willLogin = 0;
        int mainWindows = 0;
        std::vector<std::string> marketAccounts;
        std::vector<std::string> disclaimers;
    };
    // Wires the controller's steps to the fake. The callbacks hold the fake by reference and read
    // its fields when called, so a test can change an answer between two logins; the fake must be
    // declared before the controller in order to outlive it. Each step calls done before it
    // returns, so no waiting is added by the market-data side.
    JQWLoginViewController::Road road(FakeRoad& fake) {
        JQWLoginViewController::Road road;
        road.willLogin = [&fake] { ++fake.willLogin; };
        road.loginByOneStep = [&fake](auto done) { done(fake.oneStep, "行情登录失败"); };
        road.loginByOnlyVEZ = [&fake](auto done) { done(fake.onlyVEZ, "行情账号或密码错误"); };
        road.didLoginSuccess = [&fake](auto progress, auto done) {
            // One report of progress precedes the end of the download, so the controller's
            // progress path runs too.
            progress("正在下载板块...", 0.5f);
            done(fake.download);
        };
        road.loadFileSystem = [](auto done) { done(true); };
        road.showMainWindow = [&fake] { ++fake.mainWindows; };
        road.showDisclaimer = [&fake](const std::string& org) { fake.disclaimers.push_back(org); };
        road.saveMarketAccount = [&fake](const std::string& account, const std::string&) {
            fake.marketAccounts.push_back(account);
        };
        return road;
    }

    // The test's own registry, as the shell hands the login screens the process's.
    TradeInstancetype m_sessions;
    // A test that wants other panels replaces this before it calls tradeLogin(), which reads the
    // member at that moment.
    std::shared_ptr<KQTradeLoginPresenter> m_loginPanels = std::make_shared<ClosedLoginPanels>();
    std::unique_ptr<localmarket::LocalMarket> m_market;
    // Points into m_market, which owns the desk; not to be used once the market is gone.
    localmarket::BrokerDesk* m_desk = nullptr;
    std::string m_previousCa;
    std::shared_ptr<MemoryAccounts> m_accounts;
    TradeLoginEnvironment tradeLogin() {
        return tradeLoginEnvironment(m_sessions, m_accounts, m_loginPanels);
    }
    std::shared_ptr<test::RecordingAlerts> m_alerts;
    int m_beeps = 0;
    std::vector<std::string> m_successes;
    ObserverToken m_successToken;
};

const std::string kPhone(JqwPhoneDesk::kDemoPhone);

// Covers a refused login followed by a good one in the same panel. The panel must stay usable
// after the refusal, and only the second attempt may announce success and save the account.
TEST_F(JQWLoginScreensTest, TradePanelLogsInWithTheDemoPhoneAndAnnounces) {
    m_accounts->saved["JQW"] = {"5550100"};
    // The steps are prepared before the panel runs, because they have to act while it is open. A
    // step that returns false is tried again, so a bare condition serves as a wait; one that acts
    // returns true to be done.
    StepDriver driver({
        [&] {
            auto* panel = ViewController::shownOfType<JQWTradeLoginViewController>();
            return panel && !panel->servers().empty();
        },
        [&] {
            auto* panel = ViewController::shownOfType<JQWTradeLoginViewController>();
            auto* form = panel->loginView();
            // A saved bare number fills the field and leaves the first common region.
            EXPECT_EQ(form->inputPhoneTextView()->stringValue(), "5550100");
            EXPECT_EQ(form->inputPhoneTextView()->popUpButton()->selectedIndex(),
                      JQWAreaList::kFirstCommonIndex);
            EXPECT_EQ(form->inputPhoneTextView()->popUpButton()->title(), "+86");
            EXPECT_EQ(form->serverPickUpView()->title(), "本地交易服务器 > ");
            // Switching to a market-data login belongs to the application's login screen; the
            // trade panel reuses the form with that action hidden. isVisibleTo asks about the
            // widget's own state relative to the form.
            EXPECT_FALSE(form->changeLoginAction()->isVisibleTo(form));
            EXPECT_EQ(panel->server()->port(), m_desk->port());
            chooseDemoArea(form);
            fill(form->inputPhoneTextView(), kPhone);
            // A wrong password on purpose, to get the refusal that the next step waits for.
            fill(form->passwordTextView(), "000000");
            form->loginButton()->button()->click();
            return true;
        },
        [&] { return alerted("交易账户或密码错误"); },
        [&] {
            auto* form = ViewController::shownOfType<JQWTradeLoginViewController>()->loginView();
            // The button must have left its loading state, or the Return key below could not start
            // the second login.
            EXPECT_FALSE(form->loginButton()->isloading());
            fill(form->passwordTextView(), m_desk->settings().password);
            QTest::keyClick(form->passwordTextView()->textField(), Qt::Key_Return);
            return true;
        },
        [&] { return ViewController::shownOfType<JQWTradeLoginViewController>() == nullptr; },
    });
    TradeLoginViewController::runModelForOrg(tradeLogin(), std::string("JQW"));
    // The last step wants to see the panel gone, which may only be noticed after the call above
    // has returned, so events are pumped until then.
    ASSERT_TRUE(pumpEventsUntil([&] { return driver.finished(); }, 30s)) << driver.left() << " steps left";
    EXPECT_EQ(m_successes, std::vector<std::string>{"JQW"});
    EXPECT_EQ(AppUser::defaultUser().account(), kPhone);
    EXPECT_EQ(AppUser::defaultUser().currTradeOrg(), "JQW");
    ASSERT_FALSE(m_accounts->saved["JQW"].empty());
    // Only the front is compared: the bare "5550100" is a different string from the one with the
    // area prefix, so saving the new form does not remove it from the list.
    EXPECT_EQ(m_accounts->saved["JQW"].front(), "HK_" + kPhone);
}

// Checks that a panel waiting for the broker refuses to close, and that it can be closed again
// once the wait has ended in a timeout.
TEST_F(JQWLoginScreensTest, TradePanelRefusesToCloseDuringALoginThatTimesOut) {
    // The login's reply deadline runs on a clock the test moves once the panel has been seen waiting: a real
    // deadline could pass before a loaded machine came to look.
    const auto replyClock = std::make_shared<ManualClock>();
    auto timing = TradeProxy::defaultTiming();
    timing.clock = replyClock;
    // Has to be in place before the panel opens, so that the session it creates takes its reply
    // deadline from this clock.
    TradeProxy::setDefaultTiming(timing);
    // Starts at a value the test does not expect, so the 0 checked at the end must come from the
    // panel.
    int closeAnswer = -1;
    StepDriver driver({
        [&] {
            auto* panel = ViewController::shownOfType<JQWTradeLoginViewController>();
            return panel && !panel->servers().empty();
        },
        [&] {
            auto* form = ViewController::shownOfType<JQWTradeLoginViewController>()->loginView();
            // The broker keeps silent on the login request, so nothing but the deadline can end
            // the wait.
            m_desk->peer().addFault({peers::TradeServerPeer::FaultKind::Silence, "login", 1, 0});
            chooseDemoArea(form);
            fill(form->inputPhoneTextView(), kPhone);
            fill(form->passwordTextView(), m_desk->settings().password);
            form->loginButton()->button()->click();
            return true;
        },
        // The login request waits for its reply.
        [&] { return replyClock->pendingCount() > 0; },
        [&] {
            auto* panel = ViewController::shownOfType<JQWTradeLoginViewController>();
            EXPECT_TRUE(panel->loginView()->loginButton()->isloading());
            // Asks the close question directly; the panel must answer no and stay visible while
            // the login is running.
            EXPECT_FALSE(panel->windowShouldClose());
            EXPECT_TRUE(panel->panel()->isVisible());
            // Moves one second past the deadline: 15 s becomes 15000 ms, plus 1 s makes 16 s. The
            // timeout thus fires without any real waiting.
            replyClock->advance(std::chrono::milliseconds(static_cast<int64_t>(timing.replyTimeOut * 1000)) +
                                std::chrono::seconds(1));
            return true;
        },
        [&] { return !m_alerts->texts.empty(); },
        [&] {
            auto* panel = ViewController::shownOfType<JQWTradeLoginViewController>();
            // The failure leaves the signed-in user alone and the panel open.
            EXPECT_EQ(AppUser::defaultUser().org(), "JQW");
            EXPECT_EQ(m_alerts->texts.size(), 1u);
            // The same panel closes now, which lets runModelForOrg return its 0 for a login that
            // did not succeed.
            panel->panel()->close();
            return true;
        },
    });
    closeAnswer = JQWTradeLoginViewController::runModelForOrg(tradeLogin(), "JQW");
    ASSERT_TRUE(pumpEventsUntil([&] { return driver.finished(); }, 30s)) << driver.left() << " steps left";
    EXPECT_EQ(closeAnswer, 0);
    EXPECT_TRUE(m_successes.empty());
}

// Checks the digit filter on the phone and code fields, and that very long input is kept whole by
// the filtered and the unfiltered rows alike.
TEST_F(JQWLoginScreensTest, RowsRefuseNonDigitsAndSurviveAHugePaste) {
    JQWLoginView form(AppUser::defaultUser(), AppSetting::defaultSetting());
    JQWInputView code;
    form.show();
    for (QLineEdit* field : {static_cast<QLineEdit*>(form.inputPhoneTextView()->textField()),
                             static_cast<QLineEdit*>(code.textField())}) {
        // The field's digit filter beeps at each refusal.
        auto* digits = field->findChild<NSDigitNumberFormatter*>();
        // Fatal, because the next line uses the pointer.
        ASSERT_NE(digits, nullptr);
        digits->setBeep([this] { ++m_beeps; });
        for (const char* typed : {"a", "+", "-", " "}) {
            const int before = m_beeps;
            field->setFocus();
            QTest::keyClicks(field, QString::fromLatin1(typed));
            EXPECT_EQ(field->text(), QString()) << typed;
            EXPECT_GT(m_beeps, before) << typed;
        }
        // Inserts the text in one piece, as a paste does. One bad character refuses the whole
        // text: "12+34" leaves the field empty and is not reduced to "1234".
        field->insert(QStringLiteral("12+34"));
        EXPECT_EQ(field->text(), QString());
        field->insert(QString(10000, QLatin1Char('7')));
        EXPECT_EQ(field->text().size(), 10000);
        field->clear();
    }
    for (JQWInputRow* row :
         std::initializer_list<JQWInputRow*>{form.passwordTextView(), form.inputVEZAcTextView()}) {
        row->textField()->insert(QString(10000, QLatin1Char('x')));
        EXPECT_EQ(row->stringValue().size(), 10000);
    }
    // Renders the form while the long texts are still in its rows, so painting them is exercised
    // as well.
    form.grab();
}

// Return in a field must start a login just as the button does, yet never a second one while the
// first is waiting. FakeRoad::willLogin counts the starts, loginRequests() what reached the
// broker.
TEST_F(JQWLoginScreensTest, ReturnStartsOneLoginAndNoneUnderTheOverlay) {
    FakeRoad fake;
    JQWLoginViewController controller(road(fake), tradeLogin());
    auto* form = controller.loginView();
    form->show();
    // The site list arrives asynchronously; a login before that would fail for want of a server
    // instead of reaching the broker.
    ASSERT_TRUE(pumpEventsUntil([&] { return !controller.servers().empty(); }, 10s));
    // Both fields empty: only the phone field shakes, nothing is sent.
    QTest::keyClick(form->inputPhoneTextView()->textField(), Qt::Key_Return);
    EXPECT_EQ(controller.shakes(), 1);
    EXPECT_EQ(controller.currentTextField(), form->inputPhoneTextView()->textField());
    EXPECT_EQ(fake.willLogin, 0);
    form->inputPhoneTextView()->setStringValue(QString::fromStdString(kPhone));
    form->passwordTextView()->setStringValue(QStringLiteral("x"));
    // Holds the broker's answer back, so the overlay is still up while the test presses Return
    // again.
    m_desk->peer().addFault({peers::TradeServerPeer::FaultKind::Delay, "login", 1, 1500});
    chooseDemoArea(form);
    QTest::keyClick(form->inputPhoneTextView()->textField(), Qt::Key_Return);
    EXPECT_EQ(fake.willLogin, 1);
    EXPECT_TRUE(form->isLoadingShown());
    saveShot(*form, "jqw_login_loading_overlay");
    // The owner gives the button back under the overlay: Return still starts nothing.
    form->loginButton()->setEnabled(true);
    QTest::keyClick(form->passwordTextView()->textField(), Qt::Key_Return);
    EXPECT_EQ(fake.willLogin, 1);
    ASSERT_TRUE(pumpEventsUntil([&] { return controller.outcomes() > 0; }, 20s));
    // The broker was asked once; what its answer set going on the main queue has run.
    EXPECT_EQ(loginRequests(), 1);
    // Work still queued is run before the outcome is counted; without this a second outcome
    // waiting in the queue would go unnoticed.
    drainMainQueue();
    EXPECT_EQ(controller.outcomes(), 1);
    EXPECT_TRUE(alerted("交易账户或密码错误"));
    EXPECT_FALSE(form->isLoadingShown());
    // A failed application login clears the signed-in user.
    EXPECT_FALSE(AppUser::defaultUser().account());
}

// Runs four logins through one controller: by phone, with a market account, as a visitor, and a
// failing visitor. The counters add up over all of them, so the order of the blocks matters.
TEST_F(JQWLoginScreensTest, AppLoginReachesTheMainWindowInEveryMode) {
    AppUser::defaultUser().setLedrinox(false);  // a broker's own edition
    FakeRoad fake;
    JQWLoginViewController controller(road(fake), tradeLogin());
    auto* form = controller.loginView();
    form->resize(JQWLoginView::kWidth, JQWLoginView::kHeight);
    form->show();
    ASSERT_TRUE(pumpEventsUntil([&] { return !controller.servers().empty(); }, 10s));
    saveShot(*form, "jqw_login_phone_mode");
    chooseDemoArea(form);
    form->inputPhoneTextView()->setStringValue(QString::fromStdString(kPhone));
    form->passwordTextView()->setStringValue(QString::fromStdString(m_desk->settings().password));
    form->loginButton()->button()->click();
    ASSERT_TRUE(pumpEventsUntil([&] { return fake.mainWindows == 1; }, 20s)) << m_alerts->texts.size();
    EXPECT_EQ(controller.outcomes(), 1);
    // The whole list can be compared here, because no account was saved before this login.
    EXPECT_EQ(m_accounts->saved["JQW"], std::vector<std::string>{"HK_" + kPhone});
    EXPECT_EQ(AppUser::defaultUser().account(), kPhone);
    EXPECT_EQ(AppUser::defaultUser().loginType(), JQWLoginViewController::kLoginTypePhone);
    // The disclaimer may come after the main window, so it has its own wait. The result is not
    // checked here, as the comparison below fails with the actual list if nothing came.
    pumpEventsUntil([&] { return !fake.disclaimers.empty(); }, 30s);
    EXPECT_EQ(fake.disclaimers, std::vector<std::string>{"JQW"});

    // Market data alone: the account gets the broker's prefix in a broker's edition.
    controller.changeLoginActionClicked();
    EXPECT_FALSE(controller.whichLongoIN());
    EXPECT_TRUE(form->touristsLogin()->isVisibleTo(form));
    EXPECT_FALSE(form->serverPickUpView()->isVisibleTo(form));
    EXPECT_FALSE(form->inputPhoneTextView()->isVisibleTo(form));
    saveShot(*form, "jqw_login_market_mode");
    form->inputVEZAcTextView()->setStringValue(QStringLiteral("demo"));
    form->passwordTextView()->setStringValue(QStringLiteral("pw"));
    form->loginButton()->button()->click();
    ASSERT_TRUE(pumpEventsUntil([&] { return fake.mainWindows == 2; }, 10s));
    // The typed "demo" becomes "JQW.demo": org, a dot, then the account.
    EXPECT_EQ(AppUser::defaultUser().account(), "JQW.demo");
    EXPECT_EQ(AppUser::defaultUser().loginType(), JQWLoginViewController::kLoginTypeMarket);
    // The hidden phone field is not saved by a market-data login.
    EXPECT_EQ(m_accounts->saved["JQW"], std::vector<std::string>{"HK_" + kPhone});
    form->touristsLogin()->click();
    ASSERT_TRUE(pumpEventsUntil([&] { return fake.mainWindows == 3; }, 10s));
    EXPECT_EQ(AppUser::defaultUser().account(), "JQW.varo_visitor");
    // Two entries after three good logins: the phone login saves no market account.
    EXPECT_EQ(fake.marketAccounts, (std::vector<std::string>{"JQW.demo", "JQW.varo_visitor"}));
    // In mode NO -1000 is a failure like any other.
    fake.onlyVEZ = -1000;
    form->touristsLogin()->click();
    // The fourth outcome is the failure, after phone, demo and visitor. The main window count
    // therefore has to stay at 3.
    ASSERT_TRUE(pumpEventsUntil([&] { return controller.outcomes() == 4; }, 10s));
    EXPECT_EQ(fake.mainWindows, 3);
    EXPECT_TRUE(alerted("行情账号或密码错误"));
}

// Uses an org whose configuration request fails, and checks that the site button then serves to
// request it again.
TEST_F(JQWLoginScreensTest, ConfigFailureShowsTheMarkAndDownloadsAgainOnClick) {
    AppUser::defaultUser().setOrg(std::string("ZZQ"));
    FakeRoad fake;
    JQWLoginViewController controller(road(fake), tradeLogin());
    auto* form = controller.loginView();
    form->show();
    ASSERT_TRUE(pumpEventsUntil([&] { return alerted("请求配置文件失败！"); }, 10s));
    EXPECT_TRUE(form->imageView()->isVisibleTo(form));
    EXPECT_EQ(form->imageView()->toolTip(), "交易服务器配置加载失败，将影响交易登录");
    EXPECT_EQ(form->serverPickUpView()->title(), "更新站点");
    form->serverPickUpView()->changeSiteAction()->click();
    EXPECT_TRUE(controller.isRequestingConfig());
    // Disabled while the request runs, so a second click cannot start another one.
    EXPECT_FALSE(form->serverPickUpView()->isEnabled());
    ASSERT_TRUE(pumpEventsUntil([&] { return !controller.isRequestingConfig(); }, 10s));
    // No site: a phone login fails at once.
    form->inputPhoneTextView()->setStringValue(QString::fromStdString(kPhone));
    form->passwordTextView()->setStringValue(QStringLiteral("x"));
    form->loginButton()->button()->click();
    // No events are pumped after the click, so this holds only if the failure is reported within
    // the click itself.
    EXPECT_EQ(controller.outcomes(), 1);
    EXPECT_TRUE(alerted("没有找到交易服务器"));
    EXPECT_FALSE(form->isLoadingShown());
}

TEST_F(JQWLoginScreensTest, PasswordJustChangedEmptiesAndFocusesThePassword) {
    // Must come before tradeLogin() is called, or the controller would be given the default
    // panels.
    m_loginPanels = std::make_shared<ChangedPassword>();
    FakeRoad fake;
    JQWLoginViewController controller(road(fake), tradeLogin());
    auto* form = controller.loginView();
    form->show();
    // A widget has focus only in the active window, so the focus check at the end needs this.
    form->activateWindow();
    ASSERT_TRUE(pumpEventsUntil([&] { return !controller.servers().empty(); }, 10s));
    chooseDemoArea(form);
    // Builds the string from a bare char pointer, which is read up to the terminating zero; the
    // constant has to end in one.
    form->inputPhoneTextView()->setStringValue(QString(JqwPhoneDesk::kDemoPhoneForcedChange.data()));
    form->passwordTextView()->setStringValue(QString::fromStdString(m_desk->settings().password));
    form->loginButton()->button()->click();
    ASSERT_TRUE(pumpEventsUntil([&] { return controller.outcomes() > 0; }, 20s));
    drainMainQueue();
    m_loginPanels = std::make_shared<ClosedLoginPanels>();
    EXPECT_EQ(controller.outcomes(), 1);
    // Compares the entire record, so an additional error alert would fail the test as well.
    EXPECT_EQ(m_alerts->texts, std::vector<std::string>{"密码修改成功，请重新登录交易"});
    EXPECT_EQ(form->passwordTextView()->stringValue(), QString());
    // Focus can arrive with a later event, hence the wait instead of a direct check.
    EXPECT_TRUE(pumpEventsUntil([&] { return form->passwordTextView()->textField()->hasFocus(); }, 10s));
    EXPECT_FALSE(form->isLoadingShown());
    EXPECT_EQ(fake.mainWindows, 0);
}

// Here the configuration itself loads and is stored for the user, but it yields no servers. The
// login must then fail locally, with its own alert after the withdrawal notice.
TEST_F(JQWLoginScreensTest, WithdrawnBrokerOffersNoSiteAndLoginFailsAtOnce) {
    const std::string org(JqwPhoneDesk::kWithdrawnOrg);
    AppUser::defaultUser().setOrg(org);
    FakeRoad fake;
    JQWLoginViewController controller(road(fake), tradeLogin());
    auto* form = controller.loginView();
    form->show();
    const std::string withdrawn = "该券商交易已被下架，不再提供支持！";
    ASSERT_TRUE(pumpEventsUntil([&] { return !m_alerts->texts.empty(); }, 10s));
    EXPECT_EQ(m_alerts->texts.back(), withdrawn + "+852 0000 0000");
    EXPECT_TRUE(AppUser::defaultUser().tradeConfigForOrg(org));
    EXPECT_TRUE(controller.servers().empty());
    EXPECT_EQ(form->serverPickUpView()->title(), "站点选择 > ");
    form->inputPhoneTextView()->setStringValue(QString::fromStdString(kPhone));
    form->passwordTextView()->setStringValue(QStringLiteral("x"));
    form->loginButton()->button()->click();
    EXPECT_EQ(controller.outcomes(), 1);
    EXPECT_EQ(m_alerts->texts.back(), "没有找到交易服务器");
    EXPECT_EQ(fake.mainWindows, 0);
    // The trade panel words it with a full-width colon.
    JQWTradeLoginViewController panel(org, tradeLogin());
    panel.loginView()->show();
    // The third alert is the panel's: the first was the withdrawal notice on the login form, the
    // second the missing server.
    ASSERT_TRUE(pumpEventsUntil([&] { return m_alerts->texts.size() == 3; }, 10s));
    EXPECT_EQ(m_alerts->texts.back(), withdrawn + "：+852 0000 0000");
}

// Covers the picker before it has any rows, its open list, and selections that must be ignored.
TEST_F(JQWLoginScreensTest, AreaPickerKeepsHeadersClosedAndTakesRegions) {
    JQWLoginView form(AppUser::defaultUser(), AppSetting::defaultSetting());
    form.show();
    auto* picker = form.inputPhoneTextView()->popUpButton();
    EXPECT_EQ(picker->title(), "+86");
    // Without rows the picker shows "+86" as its title but has no region to report.
    EXPECT_FALSE(form.inputPhoneTextView()->currentRegionCode());
    const auto resource = JQWAreaList::readResource();
    ASSERT_TRUE(resource);
    picker->setItems(JQWAreaList::build(*resource));
    picker->selectItemAtIndex(JQWAreaList::kFirstCommonIndex);
    picker->rightButtonAction();
    ASSERT_TRUE(pumpEventsUntil([&] { return picker->suggestionWindow()->isShown(); }, 30s));
    EXPECT_EQ(picker->suggestionWindow()->size(),
              QSize(JQWPopUpButton::kListWidth, JQWPopUpButton::kListHeight));
    saveShot(*picker->suggestionWindow(), "jqw_login_area_list_open");
    // Row 0 is a header: the click neither closes the list nor moves the selection away from 1,
    // the first common region.
    picker->tableView()->clickRow(0);
    EXPECT_TRUE(picker->suggestionWindow()->isShown());
    EXPECT_EQ(picker->selectedIndex(), 1);
    const auto macao = JQWAreaList::indexOfZoneCode(picker->items(), "MO");
    picker->tableView()->clickRow(*macao);
    EXPECT_FALSE(picker->suggestionWindow()->isShown());
    EXPECT_EQ(picker->title(), "+853");
    // The region code leaves out the plus sign that the title shows.
    EXPECT_EQ(form.inputPhoneTextView()->currentRegionCode(), "853");
    // One index below the list, the header, and one past the last row. Each is ignored, and the
    // region chosen before stays.
    for (const int64_t index : {int64_t{-1}, int64_t{0}, static_cast<int64_t>(picker->items().size())}) {
        picker->selectItemAtIndex(index);
        EXPECT_EQ(picker->selectedIndex(), *macao) << index;
    }
    picker->setEnabled(false);
    EXPECT_FALSE(picker->titleButton()->isEnabled());
}

// Goes through the reset panel twice: first with passwords that differ, which must not even open a
// session, then with a valid code and matching passwords.
TEST_F(JQWLoginScreensTest, ResetPanelSendsNothingOnMismatchAndClosesAfterSuccess) {
    const auto site = ServerHost::serverWithHost("127.0.0.1", m_desk->port());
    JQWAreaRows rows = JQWAreaList::build(*JQWAreaList::readResource());
    const int64_t hk = *JQWAreaList::indexOfZoneCode(rows, "HK");
    // Kept outside the steps so that the session can still be examined after the panel and its
    // controller are gone.
    std::shared_ptr<TradeProxy> session;
    std::chrono::steady_clock::time_point submitted;
    StepDriver driver({
        [&] { return ViewController::shownOfType<JQWRegisterViewController>() != nullptr; },
        [&] {
            auto* controller = ViewController::shownOfType<JQWRegisterViewController>();
            auto* form = controller->registerView();
            EXPECT_EQ(form->title(), "重置密码");
            EXPECT_TRUE(form->phoneNumber()->verifyCodeButton()->button()->isEnabled());
            EXPECT_EQ(form->phoneNumber()->currentRegionCode(), "852");
            EXPECT_EQ(form->password()->textField()->placeholderText(), "请输入6至16位登录密码");
            fill(form->verifyCode(), "1");
            // The two entries differ in the last digit only. The submit button is enabled all the
            // same, so the mismatch has to be caught on the click, before a session is created.
            fill(form->password(), "New2468");
            fill(form->confirmPassword(), "New2469");
            EXPECT_TRUE(form->submitButton()->isEnabled());
            form->submitButton()->click();
            EXPECT_FALSE(form->isloading());
            EXPECT_FALSE(controller->reset().tradeProxy());
            form->phoneNumber()->verifyCodeButton()->button()->click();
            return true;
        },
        [&] {
            // The countdown on the code button shows that the request for a code went through;
            // only then is the real code entered.
            return ViewController::shownOfType<JQWRegisterViewController>()
                ->registerView()
                ->phoneNumber()
                ->verifyCodeButton()
                ->isCounting();
        },
        [&] {
            auto* controller = ViewController::shownOfType<JQWRegisterViewController>();
            auto* form = controller->registerView();
            saveShot(*controller->panel(), "jqw_reset_panel");
            fill(form->verifyCode(), m_desk->settings().otpCode);
            fill(form->confirmPassword(), "New2468");
            // Taken before the click, so the time checked at the end covers the whole span from
            // submitting to the panel's closing.
            submitted = std::chrono::steady_clock::now();
            form->submitButton()->click();
            EXPECT_TRUE(form->isloading());
            session = controller->reset().tradeProxy();
            return true;
        },
    });
    // The reset needs the JQW configuration for its password tip.
    bool loaded = false;
    auto config = std::make_shared<JQWTradeConfig>();
    config->requestSiteFromServerForOrg("JQW", [&](bool ok) {
        loaded = ok;
        AppUser::defaultUser().setTradeConfigForOrg(config, "JQW");
    });
    // The configuration has to be stored before the panel is built, which is why the test waits
    // here and not in a step.
    ASSERT_TRUE(pumpEventsUntil([&] { return loaded; }, 10s));
    // Returns once the panel has closed, by which time the driver must have run all its steps; no
    // events are pumped afterwards.
    const int code =
        JQWRegisterViewController::runModal("JQW", site, AppUser::defaultUser(), AppSetting::defaultSetting(),
                                            rows, hk, QString::fromStdString(kPhone));
    EXPECT_TRUE(driver.finished()) << driver.left();
    EXPECT_EQ(code, 1);
    // The panel stays open for at least two seconds after submitting, so it does not vanish the
    // moment the reset succeeds.
    EXPECT_GE(std::chrono::steady_clock::now() - submitted, 2s);
    ASSERT_TRUE(session);
    EXPECT_FALSE(session->isConnected());
    // Asks the broker's own book, which proves that the new password arrived there and not just
    // that the panel reported success. The change ends with this test's market.
    EXPECT_TRUE(m_desk->book().checkPassword(m_desk->settings().account, "New2468"));
}

}  // namespace
}  // namespace kq::test
