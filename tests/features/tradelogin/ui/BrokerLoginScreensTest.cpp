#include "ScreenTest.h"

#include "EnglishScreens.h"

#include "features/login/core/KQAppAccount.h"
#include "features/tradelogin/core/KQBrokerCerefListReader.h"
#include "features/tradelogin/ui/BrokerLoginView.h"
#include "features/tradelogin/ui/BrokerLoginViewController.h"
#include "foundation/AlertPresenter.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/JQWTradeConfig.h"
#include "foundation/KQAppConfig.h"
#include "foundation/KQAppConfigReader.h"
#include "foundation/KQBrokerInfo.h"
#include "foundation/ServerHost.h"
#include "foundation/UserTradeAccountInfor.h"
#include "http/ResponseServersDomain.h"
#include "localmarket/BrokerDesk.h"
#include "localmarket/BrokerDirectoryDesk.h"
#include "localmarket/LocalMarket.h"
#include "localmarket/LocalMarketSettings.h"
#include "net/KQSecurityContext.h"
#include "platform/HttpClient.h"
#include "platform/ManualClock.h"
#include "platform/UserDefaults.h"
#include "support/LocalMarketStart.h"
#include "support/QueuedWork.h"
#include "support/RecordingAlerts.h"
#include "support/TradeEnvironments.h"
#include "support/TradeSessionsEnd.h"
#include "trade/brokers/TraderTools.h"
#include "trade/link/TradeInstancetype.h"
#include "trade/link/TradeProxy.h"
#include "ui/Fonts.h"
#include "ui/LocalizedText.h"
#include "ui/OwnerTimers.h"
#include "ui/controls/ElidedLabel.h"
#include "ui/controls/KQMyCheckBox.h"
#include "ui/controls/NSLoginTextField.h"
#include "ui/controls/NSSelectedButton.h"
#include "ui/controls/NSTrackingButton.h"
#include "ui/controls/NSloginSecureTextField.h"
#include "ui/controls/XQButton.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QTest>

#include <cstdlib>
#include <functional>
#include <iterator>
#include <memory>

namespace kq::test {
namespace {

using namespace std::chrono_literals;

// Owns everything a login touches: the market, the account store, the trade session registry, the
// recorded Session and the screen. The screen holds plain pointers and references to the others,
// so they must outlive it.
class BrokerLoginScreensTest : public ScreenTest {
protected:
    // A failed ASSERT here skips the test body, but GoogleTest still runs TearDown, so TearDown
    // has to cope with a market that did not start.
    void SetUp() override {
        ScreenTest::SetUp();
        m_alerts = std::make_shared<test::RecordingAlerts>();
        AlertPresenter::setShared(m_alerts);
        // AppUser is one object for the whole process, so each test starts by resetting it and
        // then sets the few fields a login reads.
        AppUser::resetForTesting();
        AppUser::defaultUser().setStatus(2);
        AppUser::defaultUser().setLedrinox(false);
        std::string error;
        // m_adjustMarket is read once, here. A derived fixture has to fill it before calling this
        // SetUp, or the market starts with its defaults.
        m_market = startLocalMarket(m_dir / "lm", &error, m_adjustMarket);
        ASSERT_TRUE(m_market) << error;
        m_desk = m_market->broker();
        AppUser::defaultUser().setOrg(m_desk->settings().org);
        // The earlier CA path is kept for TearDown, because HttpClient's setting is shared by the
        // whole process.
        m_previousCa = HttpClient::caFile();
        HttpClient::setCaFile(m_market->caCertFile().string());
        const std::string base = m_market->apiBaseUrl();
        const std::string host = base.substr(base.find("://") + 3);
        ResponseServersDomain::Hosts hosts;
        hosts.mainApiTestHost = host;
        ResponseServersDomain::setHosts(hosts);
        ResponseServersDomain::setTestEnvironment(true);
        KQAppConfigReader::setConfigServerHostOfRun(host);
        KQSecurityContext::Settings keys;
        keys.modulusHex = m_desk->modulusHex();
        KQSecurityContext::setDefaultSettings(keys);
        AppUser::defaultUser().setTrade_env(m_desk->settings().env);
        // Every exchange here is answered: waits a loaded machine's answers cannot outlast.
        TradeProxy::Timing timing;
        timing.connectTimeOut = 15;
        timing.answerTimeOut = 15;
        timing.replyTimeOut = 15;
        TradeProxy::setDefaultTiming(timing);
        // The account database lives in the test's own directory, so remembered accounts do not
        // pass from one test to another.
        m_store = std::make_unique<KQAppAccount>((m_dir / "AccountInfo.db").string());
    }

    // The order matters: the screen goes first because it borrows the store, the Session and the
    // registry. The trade sessions end next, while the market's peer still exists, and the market
    // stops only after the process-wide settings no longer name it.
    void TearDown() override {
        m_screen.reset();
        // m_desk is null when the market failed to start; the sessions are then ended without a
        // peer.
        endTradeSessions(m_sessions, m_desk ? &m_desk->peer() : nullptr);
        OwnerTimers::setClock(nullptr);
        TradeProxy::setDefaultTiming({});
        KQSecurityContext::setDefaultSettings({});
        KQAppConfigReader::setConfigServerHostOfRun({});
        ResponseServersDomain::setHosts({});
        ResponseServersDomain::setTestEnvironment(false);
        HttpClient::setCaFile(m_previousCa);
        if (m_market) {
            m_market->stop();
        }
        AlertPresenter::setShared(nullptr);
        AppUser::resetForTesting();
        ScreenTest::TearDown();
    }

    // Market-data steps that answer as told; the files step waits while `holdFiles` is set.
    struct Session {
        // The state the one-step login reports. The lambda reads it at the moment of the call, so
        // a test can change it between two logins on the same screen.
        int16_t oneStep = BrokerLoginViewController::kStateLoggedIn;
        // The same for the market-data-only login, which has a counter of its own; a test can thus
        // tell which of the two paths was taken.
        int16_t onlyVEZ = BrokerLoginViewController::kStateLoggedIn;
        int oneSteps = 0;
        int onlyVEZs = 0;
        // The account AppUser held at each market-data step, in call order, with both kinds of
        // login in one list.
        std::vector<std::string> marketAccounts;
        int mainWindows = 0;
        std::vector<std::string> disclaimers;
        bool holdFiles = false;
        // The download's completion, kept while holdFiles is set. The login stays in its loading
        // state until a test calls it, and a non-empty function is the sign that the download step
        // was reached.
        std::function<void(bool)> heldFiles;
        // noticesDeclined answers whether the user turned notices off for today; anyNotices is
        // what the request for the list reports back.
        bool noticesDeclined = false;
        bool anyNotices = false;
        std::vector<std::string> noticeRequests;
        std::vector<std::string> noticePanels;
        std::vector<std::string> statisticsPages;
    };

    // Builds and shows a screen whose outside steps are lambdas over the given Session. They
    // capture it by reference, so it must outlive the screen; tests pass m_session for that
    // reason. The returned reference is valid until m_screen is reset or replaced.
    BrokerLoginViewController& makeScreen(Session& session) {
        BrokerLoginViewController::Road road;
        // Shared by both login steps: counts the call, records the account, then completes at once
        // on the caller's stack. The counter therefore moves before the controller has handled the
        // result.
        const auto answer = [&session](int16_t state, int& count,
                                       BrokerLoginViewController::ResultCompletion done) {
            ++count;
            session.marketAccounts.push_back(AppUser::defaultUser().account().value_or(""));
            // Any state other than logged in carries a refusal text, including the one for having
            // no server.
            done(state, state == BrokerLoginViewController::kStateLoggedIn ? "" : "行情服务器拒绝登录");
        };
        road.loginByOneStep = [&session, answer](auto done) {
            answer(session.oneStep, session.oneSteps, done);
        };
        road.loginByOnlyVEZ = [&session, answer](auto done) {
            answer(session.onlyVEZ, session.onlyVEZs, done);
        };
        road.showDisclaimer = [&session](const std::string& org) { session.disclaimers.push_back(org); };
        road.noticesDeclinedToday = [&session] { return session.noticesDeclined; };
        road.requestNotices = [&session](const std::string& org, std::function<void(bool)> done) {
            session.noticeRequests.push_back(org);
            done(session.anyNotices);
        };
        road.showNoticePanel = [&session](const std::string& org) { session.noticePanels.push_back(org); };
        KQBaseLoginViewController::Services services;
        services.accounts = m_store.get();
        // Reports one progress value before finishing or waiting. 0.9933 is 99.33 percent, which
        // the trading test reads on the overlay as "99%".
        services.downloadAllFiles = [&session](KQBaseLoginViewController::Progress progress,
                                               std::function<void(bool)> done) {
            progress("正在下载板块...", 0.9933f);
            if (session.holdFiles) {
                // Returning without calling the completion leaves the login pending.
                session.heldFiles = std::move(done);
                return;
            }
            done(true);
        };
        services.showMainWindow = [&session] { ++session.mainWindows; };
        services.loginStatisticsPage = "https://statistics.invalid/login";
        // The page is only recorded, so no request goes out for it.
        services.loadStatisticsPage = [&session](const std::string& page) {
            session.statisticsPages.push_back(page);
        };
        // The new controller is built before the assignment destroys an old one, so for a moment
        // both would exist. Tests that build several screens reset m_screen first.
        m_screen = std::make_unique<BrokerLoginViewController>(std::move(road), std::move(services),
                                                               tradeLoginEnvironment(m_sessions));
        BrokerLoginView* form = m_screen->brokerLoginView();
        form->show();
        return *m_screen;
    }

    // The condition most tests wait for before logging in: the list of sites arrives through the
    // event loop after the form is shown, and a trade login needs a site from it.
    static bool sitesLoaded(BrokerLoginView* form) {
        return form->siteTag() == BrokerLoginView::kSitesLoaded;
    }
    static void fill(BrokerLoginView* form, const QString& account, const QString& password) {
        form->userNameTextField()->setText(account);
        form->passwordTextField()->setText(password);
    }
    std::string tradeAccount() const { return m_desk->settings().account; }
    std::string org() const { return m_desk->settings().org; }
    // Matches a whole alert text anywhere in the record since it was last cleared. A phrase inside
    // a longer alert is not found this way and needs a search within the text.
    bool alerted(const std::string& text) const {
        return std::find(m_alerts->texts.begin(), m_alerts->texts.end(), text) != m_alerts->texts.end();
    }

    // Shared with AlertPresenter, which is given nullptr in TearDown.
    std::shared_ptr<test::RecordingAlerts> m_alerts;
    // Changes the local market's settings before it starts (none: its defaults).
    std::function<void(localmarket::LocalMarketSettings&)> m_adjustMarket;
    // The test's own registry, as the shell hands the login screens the process's.
    TradeInstancetype m_sessions;
    std::unique_ptr<localmarket::LocalMarket> m_market;
    // Borrowed from m_market and valid only as long as it is; null if the market did not start.
    localmarket::BrokerDesk* m_desk = nullptr;
    std::unique_ptr<KQAppAccount> m_store;
    // Outlives the screen and the calls it left on the main queue.
    Session m_session;
    // Declared after the store and the Session, so it is destroyed before them even if TearDown
    // did not reset it.
    std::unique_ptr<BrokerLoginViewController> m_screen;
    std::string m_previousCa;
};

// One complete login in trading mode, stopped at the file download so that the loading overlay can
// be examined, then released.
TEST_F(BrokerLoginScreensTest, TradingModeLogsInToTheBrokerThenToMarketData) {
    Session& session = m_session;
    // Must be set before the login starts, because the download step reads it when it is called.
    session.holdFiles = true;
    BrokerLoginViewController& screen = makeScreen(session);
    BrokerLoginView* form = screen.brokerLoginView();
    // A new form: the broker's name, the site button waiting for its list, the remember box ticked.
    EXPECT_EQ(form->nameTextField()->text().toStdString(), TraderTools::brokerNameForOrg(org()));
    EXPECT_FALSE(form->touristsLogin()->isVisibleTo(form));
    EXPECT_TRUE(form->getRemindPassword());
    ASSERT_TRUE(pumpEventsUntil([&] { return sitesLoaded(form); }, 20s));
    // The local market offers a single site, and the title is that site's name followed by " > ".
    ASSERT_EQ(form->mServersArray().size(), 1u);
    EXPECT_EQ(form->siteTitle(), QString::fromStdString(form->mServerHosty()->serverName()) + " > ");
    saveShot(*form, "broker-login-trading");

    fill(form, QString::fromStdString(tradeAccount()), QStringLiteral("888888"));
    QTest::keyClick(form->passwordTextField(), Qt::Key_Return);
    // Once the completion has been handed over, the overlay is up and stays up until the call
    // below, so the checks in between do not race with the login.
    ASSERT_TRUE(pumpEventsUntil([&] { return static_cast<bool>(session.heldFiles); }, 20s));
    EXPECT_TRUE(form->isLoadingShown());
    EXPECT_FALSE(form->loginButton()->isEnabled());
    EXPECT_EQ(form->loadingTitleTextField()->text().toStdString(), tradeAccount());
    EXPECT_EQ(form->loadingDressproTextField()->text(), QStringLiteral("99%"));
    saveShot(*form, "broker-login-loading");
    // Return while the overlay shows starts nothing.
    QTest::keyClick(form->passwordTextField(), Qt::Key_Return);
    // Finishes the download on this stack. The checks that follow do not pump events, so they also
    // require the controller to open the main window and hide the overlay within this call.
    session.heldFiles(true);

    EXPECT_EQ(session.mainWindows, 1);
    // Still one, although Return was pressed a second time while the overlay was showing.
    EXPECT_EQ(session.oneSteps, 1);
    EXPECT_EQ(session.marketAccounts, std::vector<std::string>{tradeAccount()});
    EXPECT_EQ(AppUser::defaultUser().loginType(), AppUser::kLoginBroker);
    EXPECT_EQ(AppUser::defaultUser().currTradeOrg(), std::optional<std::string>(org()));
    EXPECT_EQ(session.disclaimers, std::vector<std::string>{org()});
    EXPECT_FALSE(form->isLoadingShown());
    // The trade account is remembered by its name only.
    EXPECT_EQ(m_store->queryAllAccountForOrg(org(), BrokerLoginView::kTypeTrade),
              std::vector<std::string>{tradeAccount()});
    EXPECT_EQ(m_store->queryPasswordOfAccount(tradeAccount(), org(), BrokerLoginView::kTypeTrade),
              std::nullopt);
    // Outside the release environment no statistics page is asked.
    EXPECT_TRUE(session.statisticsPages.empty());
}

// Counts the statistics page requests of a login in the release environment: two in the broker's
// edition, one for the trade login and one for the files, and none in the public edition.
TEST_F(BrokerLoginScreensTest, ReleaseBuildAsksStatisticsAfterTradeAndFiles) {
    struct Case {
        const char* name;
        bool ledrinox;
        size_t pages;
    };
    for (const Case c : {Case{"broker's edition", false, 2}, Case{"public edition", true, 0}}) {
        SCOPED_TRACE(c.name);
        // Ends the sessions of the previous case, so that the second case makes its own trade
        // login instead of finding one in the registry.
        m_sessions.disconnectAllTradeServers();
        m_sessions.removeAllTradeObjects();
        // The screen must be gone before m_session is assigned anew, since its lambdas still refer
        // to that object.
        m_screen.reset();
        m_session = Session{};
        // The previous case left the user in the release environment; the site list has to be
        // fetched in the market's own one.
        AppUser::defaultUser().setTrade_env(m_desk->settings().env);
        AppUser::defaultUser().setLedrinox(c.ledrinox);
        BrokerLoginViewController& screen = makeScreen(m_session);
        BrokerLoginView* form = screen.brokerLoginView();
        ASSERT_TRUE(pumpEventsUntil([&] { return sitesLoaded(form); }, 20s));
        // The broker's configuration is that of its own environment; the edition runs in release.
        AppUser::defaultUser().setTrade_env(KQAppConfigReader::kTradeEnvRelease);
        fill(form, QString::fromStdString(tradeAccount()), QStringLiteral("888888"));
        screen.loginButtonClicked();
        ASSERT_TRUE(pumpEventsUntil([&] { return m_session.mainWindows == 1; }, 20s));
        // This constructor repeats the address c.pages times, so 0 gives an empty list and 2 gives
        // the same address twice.
        EXPECT_EQ(m_session.statisticsPages,
                  std::vector<std::string>(c.pages, "https://statistics.invalid/login"));
    }
}

// Each row sets up the three things that decide on notices (the brokerage's switch, the user's
// refusal for today, whether the list has any) and then counts the list requests and the panels
// opened.
TEST_F(BrokerLoginScreensTest, NoticesOpenAfterTheirListUnlessOffOrDeclinedToday) {
    struct Case {
        const char* name;
        bool stored;  // the brokerage's configuration is known before the form fetches it
        bool switchOn;
        bool declined;
        bool any;
        size_t requests;
        size_t panels;
    };
    // A request needs the switch on and no refusal; a panel also needs a non-empty list. With
    // "none today" the list is asked for once and no panel follows.
    const std::vector<Case> cases = {
        {"notices of the day", true, true, false, true, 1, 1},
        {"none today", true, true, false, false, 1, 0},
        {"declined today", true, true, true, true, 0, 0},
        {"switch off", true, false, false, true, 0, 0},
        // The local broker's own configuration turns the notices on.
        {"configuration fetched by the form", false, true, false, true, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_screen.reset();
        m_session = Session{};
        m_session.noticesDeclined = c.declined;
        m_session.anyNotices = c.any;
        // Removes the configuration left by the previous row. Without this the last row would not
        // depend on the form fetching it.
        AppUser::defaultUser().setTradeConfigForOrg(nullptr, org());
        if (c.stored) {
            // Works on a copy of the desk's document and changes one switch, so the rest of the
            // configuration stays as the local broker serves it.
            nlohmann::json document = m_desk->tradeConfig();
            document["data"]["Permission"]["showNotice"] = c.switchOn;
            auto config = std::make_shared<JQWTradeConfig>();
            ASSERT_TRUE(config->readFromDic(document));
            AppUser::defaultUser().setTradeConfigForOrg(config, org());
        }
        // The panel's delay runs on a clock of the test's: stepped past it, a panel that is due has opened.
        const auto clock = std::make_shared<ManualClock>();
        // Set before the screen is made, so that a timer started while the form loads already runs
        // on the manual clock.
        OwnerTimers::setClock(clock);
        BrokerLoginView* form = makeScreen(m_session).brokerLoginView();
        ASSERT_TRUE(pumpEventsUntil([&] { return sitesLoaded(form); }, 20s));
        // Checked before the clock moves: the list is requested without waiting for the delay,
        // which holds back only the panel.
        EXPECT_EQ(m_session.noticeRequests.size(), c.requests);
        // 3900 ms must open nothing and 200 ms more, 4100 ms in all, must open what is due, so the
        // delay is pinned between these two values.
        clock->advance(3900ms);
        EXPECT_TRUE(m_session.noticePanels.empty()) << "not before the delay";
        clock->advance(200ms);
        // Back to the normal clock before the next row; after a failed ASSERT above, TearDown does
        // the same.
        OwnerTimers::setClock(nullptr);
        EXPECT_EQ(m_session.noticePanels, std::vector<std::string>(c.panels, org()));
    }
}

// Having no market-data server does not fail the login: the trade session stays, the main window
// opens, and an alert says that only blind orders are possible.
TEST_F(BrokerLoginScreensTest, NoMarketDataServerGivesTradingOnlyAndBlindOrders) {
    Session& session = m_session;
    session.oneStep = BrokerLoginViewController::kStateNoServer;
    BrokerLoginViewController& screen = makeScreen(session);
    BrokerLoginView* form = screen.brokerLoginView();
    ASSERT_TRUE(pumpEventsUntil([&] { return sitesLoaded(form); }, 20s));
    fill(form, QString::fromStdString(tradeAccount()), QStringLiteral("888888"));
    screen.loginButtonClicked();
    const std::string blind(KQBaseLoginViewController::kTextBlindOrdersOnly);
    ASSERT_TRUE(pumpEventsUntil([&] { return alerted(blind); }, 20s));
    EXPECT_EQ(session.mainWindows, 1);
    EXPECT_EQ(AppUser::defaultUser().currTradeOrg(), std::optional<std::string>(org()));
}

// A refused market-data login after a successful trade login keeps the trade session. The first
// failure alert explains this, later ones leave the explanation out, and a retry repeats only the
// market-data step.
TEST_F(BrokerLoginScreensTest, FailedMarketDataKeepsTheTradeSessionAndSaysSoOnce) {
    Session& session = m_session;
    session.oneStep = -1;
    BrokerLoginViewController& screen = makeScreen(session);
    BrokerLoginView* form = screen.brokerLoginView();
    ASSERT_TRUE(pumpEventsUntil([&] { return sitesLoaded(form); }, 20s));
    fill(form, QString::fromStdString(tradeAccount()), QStringLiteral("888888"));
    screen.loginButtonClicked();
    // The counter alone is not enough, because it goes up before the controller hears the result;
    // the hidden overlay shows that the failure has been handled.
    ASSERT_TRUE(pumpEventsUntil([&] { return session.oneSteps == 1 && !form->isLoadingShown(); }, 20s));
    const std::string note(BrokerLoginViewController::kTextMarketDataFailed);
    ASSERT_TRUE(pumpEventsUntil([&] { return !m_alerts->texts.empty(); }, 30s));
    // The note is part of a longer alert, so it is searched for inside the text and not compared
    // as a whole.
    EXPECT_NE(m_alerts->texts.back().find(note), std::string::npos) << m_alerts->texts.back();
    EXPECT_TRUE(screen.tradeSessionHeld());
    // The pointer is kept and compared after each retry: a new trade login that replaced the
    // record would show up as a different one.
    const auto record = AppUser::defaultUser().findTradeUser(org());
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->isTradeLogin());
    saveShot(*form, "broker-login-after-error");

    // The retry logs in to market data only, and the note is not said again; then it gets through.
    m_alerts->texts.clear();
    screen.loginButtonClicked();
    // The second failure must still raise an alert, only without the note.
    ASSERT_TRUE(pumpEventsUntil([&] { return session.oneSteps == 2 && !m_alerts->texts.empty(); }, 20s));
    EXPECT_EQ(m_alerts->texts.back().find(note), std::string::npos);
    EXPECT_EQ(AppUser::defaultUser().findTradeUser(org()), record);
    EXPECT_TRUE(record->isTradeLogin());
    // The same screen sees this at its next login, because the step reads the state when called.
    session.oneStep = BrokerLoginViewController::kStateLoggedIn;
    screen.loginButtonClicked();
    ASSERT_TRUE(pumpEventsUntil([&] { return session.mainWindows == 1; }, 20s));
    EXPECT_EQ(AppUser::defaultUser().findTradeUser(org()), record);
}

// Walks one screen through the mode switch, a visitor login and an ordinary market-data login. It
// does not wait for the site list, which belongs to trading.
TEST_F(BrokerLoginScreensTest, MarketDataOnlyModeVisitorAndLeadingPoint) {
    Session& session = m_session;
    BrokerLoginViewController& screen = makeScreen(session);
    BrokerLoginView* form = screen.brokerLoginView();
    // Stored before the switch, because changing the mode is what loads the remembered account
    // into the fields.
    m_store->saveAccount("md-user", std::string("md-pass"), org(), BrokerLoginView::kTypeMarketData);
    screen.changeLoginActionClicked();
    EXPECT_FALSE(screen.whichLongoIN());
    EXPECT_EQ(form->userNameTextField()->placeholderText(), QStringLiteral("请输入行情账号"));
    EXPECT_EQ(form->changeLoginAction()->text(), QStringLiteral("行情+交易"));
    EXPECT_EQ(form->remindPasswordButton()->label()->text(), QStringLiteral("记住密码"));
    EXPECT_FALSE(form->changeSiteAction()->isVisibleTo(form));
    EXPECT_TRUE(form->touristsLogin()->isVisibleTo(form));
    // The market-data account comes back with its password.
    EXPECT_EQ(form->userNameTextField()->text(), QStringLiteral("md-user"));
    EXPECT_EQ(form->passwordTextField()->text(), QStringLiteral("md-pass"));
    saveShot(*form, "broker-login-market-data");

    screen.touristsLoginClicked();
    ASSERT_TRUE(pumpEventsUntil([&] { return session.mainWindows == 1; }, 30s));
    EXPECT_EQ(session.marketAccounts, std::vector<std::string>{screen.visitorAccount()});
    EXPECT_EQ(AppUser::defaultUser().password(), std::optional<std::string>("135790"));
    EXPECT_EQ(AppUser::defaultUser().loginType(), AppUser::kLoginMarketDataOnly);
    // The visitor's account is not remembered: the list still holds just the one saved at the
    // start.
    EXPECT_EQ(m_store->queryAllAccountForOrg(org(), BrokerLoginView::kTypeMarketData),
              std::vector<std::string>{"md-user"});

    // The leading point is taken off before the login, so ".plain" reaches the market-data step as
    // "plain".
    fill(form, QStringLiteral(".plain"), QStringLiteral("pw"));
    screen.loginButtonClicked();
    ASSERT_TRUE(pumpEventsUntil([&] { return session.mainWindows == 2; }, 30s));
    EXPECT_EQ(session.marketAccounts.back(), "plain");
    // Both logins went through the market-data-only step and neither through the one-step login.
    EXPECT_EQ(session.oneSteps, 0);
}

// Two kinds of refusal are told apart: a missing field shakes the form without an alert, while a
// field that is too long or holds a forbidden character raises the invalid input alert without a
// shake.
TEST_F(BrokerLoginScreensTest, HostileInputIsRefusedBeforeAnySocketOpens) {
    Session& session = m_session;
    BrokerLoginViewController& screen = makeScreen(session);
    BrokerLoginView* form = screen.brokerLoginView();
    ASSERT_TRUE(pumpEventsUntil([&] { return sitesLoaded(form); }, 20s));
    struct Case {
        QString account;
        QString password;
        bool shakes;
    };
    // The refused characters are a line break, a control character and a zero-width space. The
    // password with the control character is written as two literals because a hex escape takes in
    // every hex digit after it: "\x018888" would be read as one character.
    const std::vector<Case> cases = {
        {QString(), QStringLiteral("888888"), true},
        {QString(), QString(), true},
        {QStringLiteral("80000001"), QString(), true},
        {QString(1000, QLatin1Char('8')), QStringLiteral("888888"), false},
        {QStringLiteral("80000001"), QString(1000, QLatin1Char('x')), false},
        {QStringLiteral("8000\n0001"), QStringLiteral("888888"), false},
        {QStringLiteral("80000001"),
         QStringLiteral("88\x01"
                        "8888"),
         false},
        {QStringLiteral("80000001\u200b"), QStringLiteral("888888"), false},
    };
    for (const Case& c : cases) {
        m_alerts->texts.clear();
        // The controller's count runs on over all the rows, so each row compares with the value
        // just before it.
        const int shakes = screen.shakes();
        fill(form, c.account, c.password);
        screen.loginButtonClicked();
        drainMainQueue();  // the alert is said from the main queue
        EXPECT_EQ(screen.shakes(), shakes + (c.shakes ? 1 : 0)) << c.account.left(12).toStdString();
        // Compared with the opposite of shakes, so an alert that is missing and one that should
        // not be there both fail.
        EXPECT_EQ(alerted(std::string(BrokerLoginViewController::kTextInvalidInput)), !c.shakes);
        EXPECT_FALSE(form->isLoadingShown());
    }
    // The empty account shakes first even with the password empty too.
    fill(form, QString(), QString());
    screen.loginButtonClicked();
    // With both fields empty the account is the one pointed out, so the order of the checks is
    // account first, password second.
    EXPECT_EQ(screen.currentTextField(), form->userNameTextField());
    // No broker set, no market-data step taken and no trade object in the registry: none of the
    // rows got past the input check.
    EXPECT_FALSE(AppUser::defaultUser().currTradeOrg());
    EXPECT_EQ(session.oneSteps + session.onlyVEZs, 0);
    EXPECT_EQ(m_sessions.getTradeComObject(org()), nullptr);
}

// A list without a usable site is rejected as a whole: setSites returns false, the button turns
// into a retry, and the previous list and choice stay.
TEST_F(BrokerLoginScreensTest, UnusableSiteListOffersRetryAndKeepsTheLastGoodOne) {
    Session& session = m_session;
    BrokerLoginViewController& screen = makeScreen(session);
    BrokerLoginView* form = screen.brokerLoginView();
    ASSERT_TRUE(pumpEventsUntil([&] { return sitesLoaded(form); }, 20s));
    // These are copies of shared pointers, so the comparisons below check that the very same
    // server objects are kept, not merely equal ones.
    const auto good = form->mServersArray();
    const auto chosen = form->mServerHosty();
    const auto site = [](const std::string& host, uint16_t port) {
        return ServerHost::serverWithHost(host, port);
    };
    // The ways a list can be unusable: no entries, a port of zero, and an empty host next to a
    // null entry.
    const std::vector<std::vector<std::shared_ptr<ServerHost>>> lists = {
        {},
        {site("127.0.0.1", 0)},
        {site("", 7000), nullptr},
    };
    for (const auto& list : lists) {
        EXPECT_FALSE(form->setSites(list));
        EXPECT_EQ(form->siteTag(), BrokerLoginView::kSitesFailed);
        EXPECT_EQ(form->siteTitle(), QStringLiteral("更新站点"));
        EXPECT_EQ(form->mServersArray(), good);
        EXPECT_EQ(form->mServerHosty(), chosen);
    }
    saveShot(*form, "broker-login-sites-failed");
    // A list with one usable site among bad ones offers that one alone.
    EXPECT_TRUE(form->setSites({site("127.0.0.1", 0), site("127.0.0.1", 7001), site("127.0.0.1", 7002)}));
    // The entry with port 0 is dropped while 7001 and 7002 stay. Indexes count the filtered list,
    // so index 1 chosen below is port 7002.
    ASSERT_EQ(form->mServersArray().size(), 2u);
    form->itemAction(1);
    EXPECT_EQ(form->mServerHosty(), form->mServersArray()[1]);
    // The menu follows the order of the filtered list, and the tick moves to the chosen entry.
    const auto items = form->customMenu()->actions();
    EXPECT_FALSE(items[0]->isChecked());
    EXPECT_TRUE(items[1]->isChecked());
    // The retry after a failure loads the broker's list again.
    form->setSites({});
    // What this click does depends on the site tag: in the failed state set just above it fetches
    // the list again.
    form->changeSiteActionClicked();
    ASSERT_TRUE(pumpEventsUntil([&] { return sitesLoaded(form); }, 20s));
    EXPECT_EQ(form->mServersArray().size(), good.size());
}

// The login window of a broker's edition opens at start, before anything has fetched the broker directory:
// in English the form fetches it and names its broker by the directory's English name as soon as the
// configuration has told it the broker's CE number.
TEST_F(BrokerLoginScreensTest, InEnglishTheBrokersNameIsTheDirectorysOnceKnown) {
    const EnglishScreens english(m_dir / "resources");
    // Forgets the version of the stored directory, so that it is fetched again and not taken as up
    // to date.
    UserDefaults::standardUserDefaults().removeObjectForKey(KQBrokerCerefListReader::kVersionKey);
    // The form has to start without a configuration, since the test is about the name arriving
    // later.
    AppUser::defaultUser().setAppConfig(nullptr);
    BrokerLoginView form(m_store.get(), nullptr, AppUser::defaultUser(), AppSetting::defaultSetting());
    form.show();
    auto config = KQAppConfig::create();
    bool done = false;
    // The form exists before this request is made, and the user receives the configuration only
    // after it completes. The form must then react to the change by itself.
    config->requestConfigFromServerWithCompletion([&](bool) { done = true; });
    ASSERT_TRUE(pumpEventsUntil([&] { return done; }, 20s));
    AppUser::defaultUser().setAppConfig(config);
    const QString englishName =
        QString::fromStdString(std::string(localmarket::BrokerDirectoryDesk::kLocalBrokerEnglishName));
    EXPECT_TRUE(pumpEventsUntil([&] { return form.nameTextField()->text() == englishName; }, 20s))
        << form.nameTextField()->text().toStdString();
    EXPECT_TRUE(form.nameTextField()->toolTip().isEmpty());  // it fits: no tooltip repeats it
}

// A broker's name longer than the login window's header ends cut at its end, within the window, and shows
// whole in its tooltip, in either language; the default name fits and has none.
class LongBrokerNameLoginWindowTest : public BrokerLoginScreensTest {
protected:
    static constexpr const char* kChinese = test::LongBrokerNames::kChinese;
    static constexpr const char* kEnglish = test::LongBrokerNames::kEnglish;

    // The adjustment is stored first because the base SetUp starts the market with it.
    void SetUp() override {
        m_adjustMarket = test::LongBrokerNames::apply;
        BrokerLoginScreensTest::SetUp();
    }
};

TEST_F(LongBrokerNameLoginWindowTest, ALongNameEndsCutWithTheWholeInItsTooltip) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "en" : "zh");
        // Declared inside the loop, so each language lasts for one round.
        const ScreensInLanguage language(english, m_dir / "resources");
        // This market's directory, read afresh: one an earlier test of the process read names the broker
        // by the default name.
        UserDefaults::standardUserDefaults().removeObjectForKey(KQBrokerCerefListReader::kVersionKey);
        // Download and reading are separate steps: the name can be looked up only once the file
        // has arrived and readFile has parsed it.
        bool fetched = false;
        KQBrokerCerefListReader::reader().downloadFileWithCompletion([&] { fetched = true; });
        ASSERT_TRUE(pumpEventsUntil([&] { return fetched; }, 20s));
        ASSERT_TRUE(KQBrokerCerefListReader::reader().readFile());
        AppUser::defaultUser().setAppConfig(nullptr);
        BrokerLoginView form(m_store.get(), nullptr, AppUser::defaultUser(), AppSetting::defaultSetting());
        // The cut depends on the width, so the form gets the login window's real size.
        form.resize(BrokerLoginView::kWidth, BrokerLoginView::kHeight);
        form.show();
        auto config = KQAppConfig::create();
        bool done = false;
        config->requestConfigFromServerWithCompletion([&](bool) { done = true; });
        ASSERT_TRUE(pumpEventsUntil([&] { return done; }, 20s));
        AppUser::defaultUser().setAppConfig(config);
        const QString whole = QString::fromUtf8(english ? kEnglish : kChinese);
        ElidedLabel* name = form.nameTextField();
        // wholeText is the full name and text is what is drawn, so waiting on the former tells
        // that the name has arrived whether or not it was cut.
        ASSERT_TRUE(pumpEventsUntil([&] { return name->wholeText() == whole; }, 20s))
            << name->wholeText().toStdString();
        // 0x2026 is the ellipsis character. The next check then requires the shortened text,
        // ellipsis included, to fit inside the label.
        EXPECT_TRUE(name->text().endsWith(QChar(0x2026))) << name->text().toStdString();
        EXPECT_TRUE(showsWhole(name->fontMetrics(), name->text(), name->contentsRect().width()));
        EXPECT_GE(name->x(), 0);
        EXPECT_LE(name->geometry().right(), form.width());
        EXPECT_EQ(name->toolTip(), whole);
        saveShot(form, english ? "broker-login-long-name-en" : "broker-login-long-name-zh");
        // Cleared at the end of the round, so that the next language does not begin with a
        // configuration already in place.
        AppUser::defaultUser().setAppConfig(nullptr);
    }
}

// The broker's contact text at the foot of the form shows whole in both languages, also where the English
// links take a second row, and the overlay still leaves the broker's name in sight.
TEST_F(BrokerLoginScreensTest, TheContactTextShowsWholeInEitherLanguageAndEdition) {
    // Checks both editions in the current language. An ASSERT inside the lambda only returns from
    // it, so a failure in Chinese does not keep the English round from running.
    const auto expectWhole = [&](const char* which) {
        for (const bool publicEdition : {false, true}) {
            SCOPED_TRACE(std::string(which) + (publicEdition ? ", public edition" : ", broker's edition"));
            AppUser::defaultUser().setLedrinox(publicEdition);
            BrokerLoginView form(m_store.get(), nullptr, AppUser::defaultUser(),
                                 AppSetting::defaultSetting());
            form.show();
            ASSERT_TRUE(pumpEventsUntil([&] { return sitesLoaded(&form); }, 20s));
            const QLabel* contact = form.infoLabel();
            ASSERT_FALSE(contact->text().isEmpty());
            // heightForWidth gives the height the wrapped text needs at the label's present width;
            // if that exceeded the actual height, the last rows would be cut off.
            EXPECT_LE(contact->heightForWidth(contact->width()), contact->height())
                << contact->text().toStdString();
            // A QRect's bottom is y + height - 1, so in a form 400 pixels high the last row inside
            // is 399.
            EXPECT_LE(contact->geometry().bottom(), form.height() - 1);
            EXPECT_GE(contact->y(), form.forgetPassword()->geometry().bottom());
            if (form.changeToOtherBrokerButton()->isVisible()) {
                EXPECT_GE(contact->y(), form.changeToOtherBrokerButton()->geometry().bottom());
            }
            EXPECT_GE(form.loadingView()->y(), form.nameTextField()->geometry().bottom());
            saveShot(form, std::string("broker-login-contact-") + which + (publicEdition ? "-public" : ""));
        }
    };
    expectWhole("zh");
    // English stays on until the end of the test, so the Chinese round has to come first.
    const EnglishScreens english(m_dir / "resources");
    expectWhole("en");
    AppUser::defaultUser().setLedrinox(false);
}

}  // namespace
}  // namespace kq::test

namespace kq {
namespace {

// The row under the login button in English, the public edition's broker button in it: the three links
// stand apart and each shows its title whole, in the trade mode and the market-data mode.
class BrokerLoginLinksTest : public test::ScreenTest {};

// Compares the geometry of the links in both modes, because switching the mode changes a link's
// title and with it the room it needs. No market runs here; the form gets no account store.
TEST_F(BrokerLoginLinksTest, InEnglishTheLinksUnderLoginStandApartAndWhole) {
    const test::EnglishScreens english(m_dir / "resources");
    // The public edition shows the button for changing the broker, the third link of the row.
    AppUser::defaultUser().setLedrinox(true);
    for (const bool trade : {true, false}) {
        BrokerLoginView form(nullptr, nullptr, AppUser::defaultUser(), AppSetting::defaultSetting());
        form.resize(BrokerLoginView::kWidth, BrokerLoginView::kHeight);
        form.setTradeMode(trade);
        form.show();
        const QWidget* links[] = {form.forgetPassword(), form.changeLoginAction(),
                                  form.changeToOtherBrokerButton()};
        ASSERT_TRUE(links[2]->isVisible());
        for (size_t i = 0; i < std::size(links); ++i) {
            EXPECT_GE(links[i]->x(), 0) << trade << " link " << i;
            EXPECT_LE(links[i]->geometry().right(), form.width() - 1) << trade << " link " << i;
            // Starting at i + 1 compares each pair once: 0 with 1, 0 with 2, and 1 with 2.
            for (size_t j = i + 1; j < std::size(links); ++j) {
                EXPECT_FALSE(links[i]->geometry().intersects(links[j]->geometry()))
                    << trade << " links " << i << " and " << j;
            }
        }
        const XQButton* broker = form.changeToOtherBrokerButton();
        // Measures the title in the 12-size system font and compares it with the button's width,
        // so a title that would be clipped fails.
        EXPECT_LE(QFontMetrics(Fonts::systemFontOfSize(12)).horizontalAdvance(broker->text()),
                  broker->width())
            << broker->text().toStdString();
        EXPECT_GE(form.infoLabel()->y(), broker->geometry().bottom()) << trade;
        // Pictures are saved only when the environment variable names a folder; the checks do not
        // depend on it.
        if (const char* folder = std::getenv("KQ_SCREENSHOT_DIR")) {
            form.grab().save(QString::fromLocal8Bit(folder) +
                             (trade ? QStringLiteral("/broker-login-links-trade-en.png")
                                    : QStringLiteral("/broker-login-links-quotes-en.png")));
        }
    }
    // This fixture has no TearDown of its own, so the test puts the shared user back itself.
    AppUser::defaultUser().setLedrinox(false);
}

// The login window may open on a broker's form before the configuration that names the brokers is in: the
// form names its broker once the configuration comes, rather than keeping "未知证券".
TEST_F(BrokerLoginLinksTest, TheBrokersNameComesWithTheConfigurationAfterTheForm) {
    AppUser& user = AppUser::defaultUser();
    user.setLedrinox(true);
    // The same key is used for the broker map below, which is how the form finds its broker's
    // name.
    user.setOrg(std::string("KQLM"));
    user.setAppConfig(nullptr);
    BrokerLoginView form(nullptr, nullptr, AppUser::defaultUser(), AppSetting::defaultSetting());
    form.show();
    EXPECT_EQ(form.nameTextField()->text(), localizedText("未知证券"));
    // Built in memory and not fetched, so the test needs no server.
    auto config = KQAppConfig::create();
    KQBrokerInfo info;
    info.setCn_name("本地演示券商");
    config->setBrokerInfoMap({{"KQLM", info}});
    user.setAppConfig(config);
    // The label is awaited through the event loop, so the form may update it at once or from a
    // queued call.
    EXPECT_TRUE(test::pumpEventsUntil([&] {
        return form.nameTextField()->text() == QStringLiteral("本地演示券商");
    })) << form.nameTextField()->text().toStdString();
    // The shared user is returned to having no configuration and no broker, so later tests in the
    // process do not inherit them.
    user.setAppConfig(nullptr);
    user.setOrg(std::nullopt);
    user.setLedrinox(false);
}

}  // namespace
}  // namespace kq
