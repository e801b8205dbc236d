/*
 * Runs the login windows of the real login road against a local market on loopback, and checks
 * which sessions open and what the process's user record holds afterwards. A test calls
 * startMarket first, because it starts the servers and writes the configuration and settings that
 * the road works from; makeScreen then builds the road and shows the broker window. The test fills
 * in the form, clicks, and waits until the road's callback has raised m_mainWindows. Much of the
 * state sits in process-wide objects (the user, the site chooser, the request proxy, the default
 * timing), so TearDown has to put it back before another test runs.
 */
#include "ShellTest.h"

#include "app/HttpApiSettings.h"
#include "app/MarketDataLoginRoad.h"
#include "app/core/KQTradeAccountBinding.h"
#include "features/account/core/SettingModifyPasswordLogic.h"
#include "features/login/ui/LoginView.h"
#include "features/login/ui/LoginViewController.h"
#include "features/tradelogin/ui/BrokerLoginView.h"
#include "features/tradelogin/ui/BrokerLoginViewController.h"
#include "foundation/AlertPresenter.h"
#include "foundation/AppSetting.h"
#include "foundation/KQAppConfigReader.h"
#include "foundation/ServerHost.h"
#include "foundation/UserTradeAccountInfor.h"
#include "foundation/VEZServicePackage.h"
#include "http/BrokerBindLogic.h"
#include "http/RequestBindBroker.h"
#include "http/Response.h"
#include "http/ResponseBindBroker.h"
#include "http/ResponseServersDomain.h"
#include "localmarket/AccountDesk.h"
#include "localmarket/BrokerDesk.h"
#include "localmarket/LocalMarket.h"
#include "localmarket/LocalMarketSettings.h"
#include "localmarket/MarketDataServer.h"
#include "localmarket/SiteList.h"
#include "marketdata/login/AppLoginObject.h"
#include "marketdata/login/VEZChooseSite.h"
#include "marketdata/service/KQDownloadManager.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/service/KQRDSRequestProxy.h"
#include "marketdata/transport/VEZProxy.h"
#include "net/KQSecurityContext.h"
#include "peers/SilentListener.h"
#include "platform/HttpClient.h"
#include "support/RecordingAlerts.h"
#include "support/TradeEnvironments.h"
#include "trade/link/TradeInstancetype.h"
#include "trade/link/TradeProxy.h"
#include "ui/ModalLoop.h"
#include "ui/controls/NSLoginTextField.h"
#include "ui/controls/NSloginSecureTextField.h"
#include "ui/login/KQBaseLoginViewController.h"

#include <QScopeGuard>
#include <QTimer>

#include <fstream>
#include <set>

namespace kq::test {
namespace {

using namespace std::chrono_literals;

// An upper bound for one wait, not a pause: the test goes on as soon as its condition holds. Only
// the trading-only test waits longer, for a single alert.
constexpr auto kDeadline = 20s;

// The broker login window as the shipped road makes it, over the whole local market on loopback, in the
// test environment: the build's configuration names the market-data server, the run's settings file the rest.
class BrokerLoginRoadTest : public ShellTest {
protected:
    // The data directory, the stored defaults and the trade sessions used below are not declared
    // in this fixture; they come from ShellTest, so its SetUp runs first and its TearDown last.
    void SetUp() override {
        ShellTest::SetUp();
        AlertPresenter::setShared(m_alerts);
        // The CA file is process-wide and the settings written by startMarket name the local
        // market's own, so the value in force before the test is kept for TearDown to put back.
        m_previousCa = HttpClient::caFile();
        // The broker's notices of the day open a modal panel of their own; these roads close it.
        m_closer = std::make_unique<QTimer>();
        // A modal panel runs an event loop of its own inside the login step that opened it, so
        // only something that loop delivers, such as this timer, can end it. The lambda holds a
        // plain this with no context object; the connection ends when the timer is destroyed,
        // which is why TearDown resets m_closer first.
        QObject::connect(m_closer.get(), &QTimer::timeout, [this] {
            if (ModalLoop::isRunning()) {
                ++m_modalsClosed;
                ModalLoop::stopModal();
            }
        });
        m_closer->start(50);
    }

    // Works from the window inwards: the timer and the screen go first, then the trade and
    // market-data connections, then the process-wide settings. The market is stopped only after
    // its clients have let go of it. m_road is not reset here and lives until the fixture is
    // destroyed.
    void TearDown() override {
        m_closer.reset();
        m_screen.reset();
        m_sessions.disconnectAllTradeServers();
        m_sessions.removeAllTradeObjects();
        KQRDSRequestProxy::shareProxy()->disconnectServer();
        VEZChooseSite& sites = *AppLoginObject::shared()->vezChooseSiteObj();
        // Sites are kept in one list per authority, so each of the three lists has to be emptied
        // by its own call.
        for (const int authority : {0, VEZChooseSite::kAuthorityBMP, VEZChooseSite::kAuthorityDelay}) {
            sites.setServerSites({}, authority);
        }
        sites.setBestRealSite(nullptr);
        sites.setBestBmpSite(nullptr);
        sites.setBestDelaySite(nullptr);
        // startMarket gave the shared chooser a plain pointer to this test's defaults. The chooser
        // outlives the test, so the pointer is taken back before the defaults go.
        sites.setUserDefaults(nullptr);
        // The downloader belongs to the process's manager, so whatever is set on it would carry
        // over into the next test.
        KQRDSDataManager::defaultManager()->downloader()->downloader().setFetchesNothing(false);
        KQRDSDataManager::defaultManager()->downloader()->downloader().setConfigurationHost({});
        // The road's hooks outlive its window on the process's manager: a later test's day change would open
        // the reset window, download everything and restart the day's notices in the middle of that test.
        KQRDSDataManager::defaultManager()->setConnectionLifeHooks({});
        KQAppConfigReader::setConfigServerHostOfRun({});
        KQSecurityContext::setDefaultSettings({});
        TradeProxy::setDefaultTiming({});
        ResponseServersDomain::setHosts({});
        HttpClient::setCaFile(m_previousCa);
        // TearDown also runs after a test that stopped early, so m_market may still be null here.
        if (m_market) m_market->stop();
        AlertPresenter::setShared(nullptr);
        ShellTest::TearDown();
    }

    // Everything the road reads is put in place here, so this comes before makeScreen. The
    // function returns void because the ASSERT macros can be used only where nothing is returned.
    void startMarket(bool marketDataDown) {
        std::vector<std::string> arguments{"--data-dir", (m_dir / "lm").string()};
        if (marketDataDown) {
            arguments.insert(arguments.end(), {"--market-data", "down"});
        }
        std::string error;
        auto settings = localmarket::LocalMarketSettings::fromCommandLine(arguments, &error);
        ASSERT_TRUE(settings) << error;
        m_market = std::make_unique<localmarket::LocalMarket>(std::move(*settings));
        ASSERT_TRUE(m_market->start(&error)) << error;
        // Taken after a successful start; the organisation, environment, account and modulus used
        // by the tests are read from this desk, so both ends of the login agree on them.
        m_desk = m_market->broker();
        // The test environment: the configured market-data server alone.
        writeConfiguration(
            "<key>VEZServerHost</key><string>127.0.0.1</string><key>VEZServerPort</key><integer>" +
            std::to_string(m_market->marketDataPort()) + "</integer>");
        const std::string base = m_market->apiBaseUrl();
        const std::string host = base.substr(base.find("://") + 3);
        const auto file = HttpApiSettings::defaultPath();
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and is complete before the road is built.
        std::ofstream(file) << "[api]\nhost=" << host << "\ncaFile=" << m_market->caCertFile().string()
                            << "\n[config]\nhost=" << host << "\n[trade]\nmodulus=" << m_desk->modulusHex()
                            << "\n";
        AppUser::defaultUser().setStatus(2);  // the network is up
        // The login goes to the organisation and environment held by the user record, so both are
        // taken from the desk that will answer it.
        AppUser::defaultUser().setOrg(m_desk->settings().org);
        AppUser::defaultUser().setTrade_env(m_desk->settings().env);
        // Every exchange here is answered: waits a loaded machine's answers cannot outlast.
        TradeProxy::Timing timing;
        timing.connectTimeOut = 15;
        timing.answerTimeOut = 15;
        timing.replyTimeOut = 15;
        // This sets the default for the whole process, so it has to be in place before a login
        // makes its trade connection; TearDown sets the default back.
        TradeProxy::setDefaultTiming(timing);
        // From here on the shared chooser works on this test's own defaults, which lets a test
        // seed a stored choice before the road runs.
        AppLoginObject::shared()->vezChooseSiteObj()->setUserDefaults(m_defaults.get());
    }

    // Call startMarket first. The returned reference is to the window held by m_screen and is good
    // until TearDown or another call replaces it.
    BrokerLoginViewController& makeScreen() {
        m_road = std::make_unique<MarketDataLoginRoad>(
            KQRDSDataManager::defaultManager(), test::tradeLoginEnvironment(m_sessions),
            KQRDSRequestProxy::shareProxy(), VEZProxy::shareProxy(), nullptr, [this] { ++m_mainWindows; });
        // The road is prepared before it makes a window; the first test checks right after this
        // function that both test-environment flags are on.
        m_road->prepare();
        auto screen = m_road->makeLoginScreen(LoginScreenKind::Broker);
        // The road hands out a pointer to the base screen, and a unique_ptr cannot be converted
        // downwards by itself. The cast result is checked, then ownership is released from one
        // pointer and taken up by the other. The check is an EXPECT because this function returns
        // a value.
        auto* broker = dynamic_cast<BrokerLoginViewController*>(screen.get());
        EXPECT_NE(broker, nullptr);
        screen.release();
        m_screen.reset(broker);
        m_screen->brokerLoginView()->show();
        return *m_screen;
    }

    // Asks the server's side rather than the client's: one logged-in connection among the open
    // ones is enough, and with no open connection the answer is false.
    bool loggedInToMarketData() const {
        for (const auto connection : m_market->marketData()->peer().openConnections()) {
            if (m_market->marketData()->isLoggedIn(connection)) return true;
        }
        return false;
    }
    // Compares whole texts, not parts of them, and looks through everything recorded since SetUp,
    // so the alert may have come before the call.
    bool alerted(std::string_view text) const {
        return std::find(m_alerts->texts.begin(), m_alerts->texts.end(), text) != m_alerts->texts.end();
    }

    // Shared with AlertPresenter, so the test can still read the texts after the road has shown
    // them.
    std::shared_ptr<RecordingAlerts> m_alerts = std::make_shared<RecordingAlerts>();
    std::unique_ptr<localmarket::LocalMarket> m_market;
    // Not owned: it is obtained from m_market in startMarket and is null until then.
    localmarket::BrokerDesk* m_desk = nullptr;
    std::unique_ptr<MarketDataLoginRoad> m_road;
    // Declared after m_road, so it is destroyed before the road even where TearDown has not reset
    // it.
    std::unique_ptr<BrokerLoginViewController> m_screen;
    // Raised by the callback given to the road. The tests take it as the sign that a login went
    // through.
    int m_mainWindows = 0;
    std::string m_previousCa;
    std::unique_ptr<QTimer> m_closer;
    int m_modalsClosed = 0;
};

// Seeds the two places a stale server could come from, the stored choice and the site file, after
// the market has started and before makeScreen lets the road read them.
TEST_F(BrokerLoginRoadTest, TestEnvironmentLogsInToTheConfiguredServerOnly) {
    startMarket(false);
    // An earlier run outside the test environment chose a server that is gone, and the site file names it.
    peers::SilentListener gone;
    std::string error;
    ASSERT_TRUE(gone.start(&error)) << error;
    const auto stale = ServerHost::serverWithHost("127.0.0.1", gone.port());
    stale->setKey(std::string(localmarket::SiteList::kSiteKey));
    // A chooser of its own writes the stale choice into the same defaults that the shared chooser
    // reads, so the shared one meets it as stored data and its own lists stay untouched.
    VEZChooseSite previous;
    previous.setUserDefaults(m_defaults.get());
    previous.setServerSites({stale}, 0);
    previous.setServerSites({stale}, VEZChooseSite::kAuthorityBMP);
    previous.setServerSites({stale}, VEZChooseSite::kAuthorityDelay);
    // The flag is static and so holds for the shared chooser too. It is off only for this write;
    // the check after makeScreen shows that the road has turned it on again.
    VEZChooseSite::setTestEnvironment(false);
    previous.writeBestServer();
    const auto stored = m_defaults->dataForKey(VEZChooseSite::kBestServerKey);
    // Without this check a seed that wrote nothing would go unseen, since the comparison at the
    // end would find nothing equal to nothing.
    ASSERT_TRUE(stored);
    const auto siteFile = std::filesystem::path(FileManager::binPath()) / "VUV_Internet.ini";
    std::filesystem::create_directories(siteFile.parent_path());
    const Bytes staleList = localmarket::SiteList::bytes("127.0.0.1", gone.port());
    std::ofstream(siteFile, std::ios::binary)
        .write(reinterpret_cast<const char*>(staleList.data()),
               static_cast<std::streamsize>(staleList.size()));

    BrokerLoginViewController& screen = makeScreen();
    EXPECT_TRUE(VEZChooseSite::isTestEnvironment());
    EXPECT_TRUE(ResponseServersDomain::isTestEnvironment());
    BrokerLoginView* form = screen.brokerLoginView();
    // The form's trading sites and the market-data servers become ready separately, and the login
    // needs both, so the click comes only after both waits.
    ASSERT_TRUE(spinUntil([&] { return form->siteTag() == BrokerLoginView::kSitesLoaded; }, kDeadline));
    ASSERT_TRUE(spinUntil([&] { return !AppLoginObject::shared()->vezChooseSiteObj()->realSites().empty(); },
                          kDeadline));
    form->userNameTextField()->setText(QString::fromStdString(m_desk->settings().account));
    form->passwordTextField()->setText(QStringLiteral("888888"));
    screen.loginButtonClicked();
    // On a timeout the recorded alerts are printed, since a refused login tells its reason there.
    ASSERT_TRUE(spinUntil([&] { return m_mainWindows == 1; }, kDeadline))
        << ::testing::PrintToString(m_alerts->texts);
    // Both logged in, market data on the configured server.
    EXPECT_TRUE(loggedInToMarketData());
    EXPECT_EQ(AppUser::defaultUser().loginType(), AppUser::kLoginBroker);
    EXPECT_EQ(AppUser::defaultUser().currTradeOrg(), std::optional<std::string>(m_desk->settings().org));
    const VEZChooseSite& chooser = *AppLoginObject::shared()->vezChooseSiteObj();
    // Stops the test here if no server was chosen, because the next line reads through the
    // pointer.
    ASSERT_NE(chooser.bestRealSite(), nullptr);
    EXPECT_EQ(chooser.bestRealSite()->port(), m_market->marketDataPort());
    // The delayed-quotes site keeps the host's fixed test port and does not take the port of the
    // running market.
    EXPECT_EQ(chooser.bestDelaySite()->port(), KQBaseLoginViewController::kTestDelayPort);
    // The earlier run's choice was neither taken nor replaced, and the site file's servers are not offered.
    EXPECT_EQ(m_defaults->dataForKey(VEZChooseSite::kBestServerKey), stored);
    for (const auto& list : {chooser.realSites(), chooser.bmpSites()}) {
        // Exactly one entry: a second would mean that a server from the site file or the earlier
        // run had been added beside the configured one.
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list.front()->port(), m_market->marketDataPort());
    }
}

// Checks both halves of the mode: a session on the market-data server, and neither a current trade
// organisation nor a trade user for the desk.
TEST_F(BrokerLoginRoadTest, MarketDataOnlyModeLogsInWithoutATradeSession) {
    startMarket(false);
    // The broker's own edition offers the market-data-only mode.
    AppUser::defaultUser().setLedrinox(false);
    BrokerLoginViewController& screen = makeScreen();
    BrokerLoginView* form = screen.brokerLoginView();
    // Only the market-data servers are waited for; the trading sites play no part in this login.
    ASSERT_TRUE(spinUntil([&] { return !AppLoginObject::shared()->vezChooseSiteObj()->realSites().empty(); },
                          kDeadline));
    // Switches the form from the trade login to market data only, so the name typed next is a
    // market-data user and not the desk's trade account.
    screen.changeLoginActionClicked();
    form->userNameTextField()->setText(QStringLiteral("demo"));
    form->passwordTextField()->setText(QStringLiteral("demo1234"));
    screen.loginButtonClicked();
    ASSERT_TRUE(spinUntil([&] { return m_mainWindows == 1; }, kDeadline))
        << ::testing::PrintToString(m_alerts->texts);
    EXPECT_TRUE(loggedInToMarketData());
    EXPECT_EQ(AppUser::defaultUser().account(), std::optional<std::string>("demo"));
    EXPECT_FALSE(AppUser::defaultUser().currTradeOrg());
    EXPECT_EQ(AppUser::defaultUser().findTradeUser(m_desk->settings().org), nullptr);
}

// The security pane's password change holds for the whole local market: at the next passport login the old
// password is refused with the login's own text, and the new one logs in.
TEST_F(BrokerLoginRoadTest, AfterAPasswordChangeTheNextLoginRefusesTheOldOne) {
    startMarket(false);
    // Builds the road itself instead of calling makeScreen, because it needs passport windows, and
    // several of them from one road.
    m_road = std::make_unique<MarketDataLoginRoad>(
        KQRDSDataManager::defaultManager(), test::tradeLoginEnvironment(m_sessions),
        KQRDSRequestProxy::shareProxy(), VEZProxy::shareProxy(), nullptr, [this] { ++m_mainWindows; });
    m_road->prepare();
    std::unique_ptr<ViewController> passport;
    // Makes one complete login attempt in a new window and returns either "logged in" or the
    // form's error text, so that each outcome can be compared as a string.
    const auto logIn = [&](const char* password) {
        // Drops the connection left by the attempt before, so that the password is put to the
        // server again and an open session cannot answer for it.
        KQRDSRequestProxy::shareProxy()->disconnectServer();
        // The new window is made before the assignment destroys the previous one.
        passport = m_road->makeLoginScreen(LoginScreenKind::Passport);
        auto* screen = dynamic_cast<LoginViewController*>(passport.get());
        EXPECT_NE(screen, nullptr);
        if (!screen) return std::string("no passport screen");
        LoginView* form = screen->loginView();
        form->show();
        EXPECT_TRUE(spinUntil(
            [&] { return !AppLoginObject::shared()->vezChooseSiteObj()->realSites().empty(); }, kDeadline));
        form->userNameTextField()->setText(QStringLiteral("demo"));
        form->passwordTextField()->setText(QString::fromLatin1(password));
        // The counter keeps growing over the test, so success is a rise and not a fixed value: the
        // first login goes from 0 to 1, the refused one stays at 1, and the last goes from 1 to 2.
        const int before = m_mainWindows;
        screen->loginButtonClicked();
        // A refused login opens no main window, so the wait is for the attempt to end, whichever
        // way it goes.
        EXPECT_TRUE(spinUntil([&] { return !screen->isLoggingIn(); }, kDeadline));
        return m_mainWindows > before ? std::string("logged in") : form->errorText().toStdString();
    };
    ASSERT_EQ(logIn("demo1234"), "logged in") << ::testing::PrintToString(m_alerts->texts);
    ASSERT_EQ(AppUser::defaultUser().loginType(), AppUser::kLoginPassport);
    int changed = 0;
    std::string failure;
    // The arguments are the old password, the new one and the new one repeated. The replies arrive
    // during the wait below, while the captured locals are still alive.
    SettingModifyPasswordLogic::setOldPwd(
        "demo1234", "walk5678", "walk5678", [&](const std::shared_ptr<Response>&) { ++changed; },
        [&](const std::shared_ptr<Response>& reply) { failure = reply ? reply->msg() : "no reply"; });
    // Ends on either reply, so a refused change is reported at once with its text and does not run
    // into the deadline.
    ASSERT_TRUE(spinUntil([&] { return changed > 0 || !failure.empty(); }, kDeadline));
    ASSERT_EQ(changed, 1) << failure;
    EXPECT_EQ(logIn("demo1234"), "帐户或密码错误!");
    EXPECT_EQ(logIn("walk5678"), "logged in") << ::testing::PrintToString(m_alerts->texts);
    passport.reset();
}

// Nothing is typed into the form: the visitor button alone must supply the account, which is then
// compared with the default visitor account.
TEST_F(BrokerLoginRoadTest, VisitorLogsInToMarketDataWithTheGuestPassword) {
    startMarket(false);
    AppUser::defaultUser().setLedrinox(false);
    BrokerLoginViewController& screen = makeScreen();
    ASSERT_TRUE(spinUntil([&] { return !AppLoginObject::shared()->vezChooseSiteObj()->realSites().empty(); },
                          kDeadline));
    screen.changeLoginActionClicked();
    screen.touristsLoginClicked();
    ASSERT_TRUE(spinUntil([&] { return m_mainWindows == 1; }, kDeadline))
        << ::testing::PrintToString(m_alerts->texts);
    EXPECT_TRUE(loggedInToMarketData());
    EXPECT_EQ(AppUser::defaultUser().account(), std::optional<std::string>(AppUser::kDefaultVisitorAccount));
    EXPECT_EQ(AppUser::defaultUser().loginType(), AppUser::kLoginMarketDataOnly);
    EXPECT_FALSE(AppUser::defaultUser().currTradeOrg());
}

// A real trade login binds the trade account it opened to the passport user; the local market answers with
// the broker's packages.
TEST_F(BrokerLoginRoadTest, TradeLoginBindingIsAnsweredWithTheBrokersPackages) {
    startMarket(false);
    BrokerLoginViewController& screen = makeScreen();
    BrokerLoginView* form = screen.brokerLoginView();
    ASSERT_TRUE(spinUntil([&] { return form->siteTag() == BrokerLoginView::kSitesLoaded; }, kDeadline));
    ASSERT_TRUE(spinUntil([&] { return !AppLoginObject::shared()->vezChooseSiteObj()->realSites().empty(); },
                          kDeadline));
    form->userNameTextField()->setText(QString::fromStdString(m_desk->settings().account));
    form->passwordTextField()->setText(QStringLiteral("888888"));
    screen.loginButtonClicked();
    ASSERT_TRUE(spinUntil([&] { return m_mainWindows == 1; }, kDeadline))
        << ::testing::PrintToString(m_alerts->texts);
    AppUser& user = AppUser::defaultUser();
    // The trade session is the one the login opened.
    ASSERT_EQ(user.currTradeOrg(), std::optional<std::string>(m_desk->settings().org));
    ASSERT_EQ(user.currTradeaccount(), std::optional<std::string>(m_desk->settings().account));
    const auto record = user.findTradeUser(m_desk->settings().org);
    ASSERT_NE(record, nullptr);
    // The binding needs a live trade session, so the test stops here if the login left only a
    // record without one.
    ASSERT_TRUE(record->isTradeLogin());
    // Signed in to market data with that same broker account, the user has nothing to bind; a passport user
    // holding this trade session has.
    EXPECT_FALSE(KQTradeAccountBinding::bindingKeyFor(user));
    // The record is turned by hand into a passport user while the trade session stays open, which
    // gives the binding both of its sides without a second login.
    user.setLoginType(AppUser::kLoginPassport);
    user.setUAPID("U-demo");
    user.setAccount("demo");
    user.setLedrinox(true);
    user.setHkAuthority(AppUser::kHkAuthorityRealTime);
    user.setUSBMP(false);
    std::vector<KQTradeAccountBinding::Reply> replies;
    KQTradeAccountBinding::Actions actions;
    // Sends the real request but keeps a copy of each reply for the test before passing it on, so
    // the binding still handles the answer itself.
    actions.send = [&replies](const RequestBindBroker& request,
                              std::function<void(KQTradeAccountBinding::Reply)> done) {
        BrokerBindLogic::requestBindBrokerWithRequest(
            request,
            [&replies, done](KQTradeAccountBinding::Reply reply) {
                // The reply is recorded and handed on within one callback, so when the wait below
                // sees it, the binding has been given it as well.
                replies.push_back(reply);
                done(reply);
            },
            [&replies, done](KQTradeAccountBinding::Reply reply) {
                // A refusal takes the same path, so it too ends the wait and its message reaches
                // the check on the result.
                replies.push_back(reply);
                done(reply);
            });
    };
    // The broker's packages join those the market-data login granted.
    const auto granted = user.servicePackages().value_or(AppUser::ServicePackages()).size();
    KQTradeAccountBinding binding(std::move(actions));
    ASSERT_TRUE(binding.relationUAPIDAndTradeAccount(user));
    ASSERT_TRUE(spinUntil([&] { return !replies.empty(); }, kDeadline));
    ASSERT_NE(replies.front(), nullptr);
    EXPECT_EQ(replies.front()->result(), KQTradeAccountBinding::kResultSuccess) << replies.front()->msg();
    // Each once: those the market-data login granted already are not listed again.
    std::set<int32_t> ids;
    for (const auto& package : user.servicePackages().value_or(AppUser::ServicePackages())) {
        // insert reports false for an id already in the set, so a package listed twice fails here
        // and is named by its id.
        EXPECT_TRUE(ids.insert(package->packID()).second) << package->packID();
    }
    for (const int32_t id : localmarket::AccountDesk::kPackages)
        EXPECT_EQ(ids.count(id), 1u) << id;
    // Not a sum, because the two grants may overlap: with 3 granted before and 4 from the desk, 2
    // of them in common, the user ends with 5 and not 7.
    EXPECT_GE(ids.size(), granted);
}

// The packages a binding grants count the days the local market gives them, in Chinese and in English alike:
// read in the other language's shape they counted none, and the paid package beside a trial one became the
// toolbar's reminder, "Remain 0 day(s)".
TEST_F(BrokerLoginRoadTest, BindingPackagesCountTheirDaysInEitherLanguage) {
    startMarket(false);
    // No login is made in this test. The call is for the road it prepares; the window goes unused
    // and the user record is filled in by hand.
    makeScreen();
    AppUser& user = AppUser::defaultUser();
    user.setLoginType(AppUser::kLoginPassport);
    user.setUAPID("U-delayed");
    user.setAccount("delayed");
    user.setLedrinox(true);
    const uint64_t language = AppSetting::defaultSetting().lang();
    // Puts the language back however the test ends, also when an ASSERT inside the loop returns
    // early.
    const auto restore = qScopeGuard([language] { AppSetting::defaultSetting().setLang(language); });
    const std::string org = m_desk->settings().org;
    for (const uint64_t lang : {AppSetting::kLangSimplifiedChinese, AppSetting::kLangEnglish}) {
        SCOPED_TRACE(lang);
        AppSetting::defaultSetting().setLang(lang);
        RequestBindBroker request;
        request.tradeOrg = org;
        // The account is qualified by its organisation with a dot between: organisation "ORG" and
        // account "1001" give "ORG.1001".
        request.tradeNumber = org + "." + m_desk->settings().account;
        std::shared_ptr<ResponseBindBroker> reply;
        const auto done = [&reply](std::shared_ptr<ResponseBindBroker> answer) { reply = std::move(answer); };
        // One callback serves success and failure, so a refusal ends the wait as well and is then
        // told apart by its result.
        BrokerBindLogic::requestBindBrokerWithRequest(request, done, done);
        ASSERT_TRUE(spinUntil([&] { return reply != nullptr; }, kDeadline));
        ASSERT_EQ(reply->result(), 1) << reply->msg();
        // The number is checked first, since the loop below would pass without checking anything
        // if the reply held no packages.
        ASSERT_EQ(reply->pkgs().size(), std::size(localmarket::AccountDesk::kPackages));
        // The trial package stands first in the list and the paid ones follow, so a reminder stays
        // away only if the days of the paid packages are counted.
        AppUser::ServicePackages held{std::make_shared<VEZServicePackage>(
            AppUser::kPackHKTrialCandidate, localmarket::AccountDesk::expiryDate(),
            localmarket::AccountDesk::kPackageDays)};
        for (const auto& package : reply->pkgs()) {
            // A day less where China's midnight fell between the answer and its reading.
            EXPECT_GE(package->days(), localmarket::AccountDesk::kPackageDays - 1) << package->packID();
            held.push_back(package);
        }
        user.setServicePackages(held);
        EXPECT_EQ(user.trialServicePkg(), nullptr) << "a paid package a year long needs no reminder";
    }
}

TEST_F(BrokerLoginRoadTest, WithoutMarketDataTheTradeLoginOpensTradingOnly) {
    // Starts the market with its market-data side down. The configuration still names that server,
    // so the site lists fill as usual and the failure shows only at login.
    startMarket(true);
    BrokerLoginViewController& screen = makeScreen();
    BrokerLoginView* form = screen.brokerLoginView();
    ASSERT_TRUE(spinUntil([&] { return form->siteTag() == BrokerLoginView::kSitesLoaded; }, kDeadline));
    ASSERT_TRUE(spinUntil([&] { return !AppLoginObject::shared()->vezChooseSiteObj()->realSites().empty(); },
                          kDeadline));
    form->userNameTextField()->setText(QString::fromStdString(m_desk->settings().account));
    form->passwordTextField()->setText(QStringLiteral("888888"));
    screen.loginButtonClicked();
    const std::string blind(KQBaseLoginViewController::kTextBlindOrdersOnly);
    // Given more time than the other waits, because this text comes only after the market-data
    // login has been given up.
    ASSERT_TRUE(spinUntil([&] { return alerted(blind); }, 60s)) << ::testing::PrintToString(m_alerts->texts);
    // Not waited for: the main window must already have been opened, once, when the text is found.
    EXPECT_EQ(m_mainWindows, 1);
    EXPECT_FALSE(loggedInToMarketData());
    EXPECT_EQ(AppUser::defaultUser().currTradeOrg(), std::optional<std::string>(m_desk->settings().org));
    const auto record = AppUser::defaultUser().findTradeUser(m_desk->settings().org);
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->isTradeLogin());
}

}  // namespace
}  // namespace kq::test
