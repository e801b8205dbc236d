/*
 * Runs the passport login from the filled form to the main window, against local peers that answer
 * over real connections. The fixture points process-wide settings (user, hosts, CA file, cache
 * folder) at those peers, and makeScreen() builds a controller whose hooks count market-data
 * log-ins and main-window openings. A test sets up the script or the saved accounts first, then
 * makes the screen, fills the form, presses the button and turns the event loops until the outcome
 * shows. TearDown drops the controller before the peers and settings it works with.
 */
#include "ScreenTest.h"
#include "TestDataService.h"

#include "features/login/core/HttpLoginObject.h"
#include "features/login/core/KQAppAccount.h"
#include "features/login/core/SettingLoginLogic.h"
#include "features/login/ui/LoginView.h"
#include "features/login/ui/LoginViewController.h"
#include "foundation/AppUser.h"
#include "foundation/ServerHost.h"
#include "http/ResponseServersDomain.h"
#include "marketdata/login/AppLoginObject.h"
#include "marketdata/login/VEZChooseSite.h"
#include "marketdata/login/VEZLoginObject.h"
#include "marketdata/service/KQRDSRequestProxy.h"
#include "peers/HttpApiPeer.h"
#include "peers/MarketDataLoginScript.h"
#include "peers/MarketDataPeer.h"
#include "peers/TestCertificateAuthority.h"
#include "platform/HttpClient.h"
#include "platform/MainQueue.h"
#include "ui/ImageUtils.h"
#include "ui/controls/KQLoginAccountSuggestionsTableView.h"
#include "ui/controls/KQSuggestionWindow.h"
#include "ui/controls/NSLoginTextField.h"
#include "ui/controls/NSloginSecureTextField.h"
#include "ui/controls/XQButton.h"

#include <QApplication>

#include <chrono>
#include <memory>
#include <string>

namespace {

using kq::AppUser;
using kq::LoginView;
using kq::LoginViewController;
using kq::peers::HttpApiPeer;
using kq::peers::MarketDataLoginScript;
using kq::peers::MarketDataPeer;
using nlohmann::json;
using namespace std::chrono_literals;

// Completions may arrive through the application's main queue or through Qt events, so every round
// turns both. The condition is tested before the clock, so one that already holds succeeds
// whatever the limit is. The limit is looked at between rounds and is therefore a lower bound on
// the wait, not an exact one. A false result means that time ran out, which callers turn into a
// fatal assertion.
bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 30s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        kq::MainQueue::shared().runUntil(done, 10ms);
        QApplication::processEvents();
    }
    return true;
}

// The passport screen over a real market-data log-in to the market-data peer and a real HTTP log-in to the
// HTTP API peer; the start-up downloads answer at once.
class LoginFlowTest : public kq::test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        for (const char* name :
             {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "HOME"}) {
            // All five folders are redirected into the test's own directory before any of the
            // objects below are configured, so that what looks up a home, settings or cache path
            // finds it there.
            m_env.push_back(std::make_unique<kq::test::ScopedVariable>(name, (m_dir / name).c_str()));
        }
        AppUser::resetForTesting();
        AppUser::defaultUser().setStatus(2);
        AppUser::defaultUser().setOrg("KTH");

        m_proxy->setDataManager(m_service);
        // Every connection here is to the answering peer: a wait a loaded machine's connect cannot outlast.
        m_proxy->setConnectTimeOut(10.0);
        ASSERT_TRUE(m_marketData.start());
        // The same password is entered under the name with the organisation prefix and under the
        // bare name.
        m_script.passwords = {{"KTH.demo", "demo1234"}, {"demo", "demo1234"}};
        m_script.packages = {{30000, 20991231, 30, 0}, {30700, 20991231, 30, 0}, {30500, 20991231, 30, 0}};
        m_script.uapID = "demo";
        // Takes the script's present values to the peer. A test that changes m_script afterwards
        // has to install it again, as the refusal test does.
        m_script.install(m_marketData);
        auto site = kq::ServerHost::serverWithHost(m_marketData.host(), m_marketData.port());
        site->setKey("local");
        m_coordinator.vezChooseSiteObj()->setRealSites({site});
        // The local peer is both the whole list of sites and the chosen best one, so the log-in
        // has no other server to go to.
        m_coordinator.vezChooseSiteObj()->setBestRealSite(site);

        const auto* authority = kq::peers::TestCertificateAuthority::shared();
        ASSERT_NE(authority, nullptr);
        // The CA file is a static setting of the HTTP client. The former value is kept so that
        // TearDown can put it back for the tests that follow.
        m_previousCaFile = kq::HttpClient::caFile();
        kq::HttpClient::setCaFile(authority->caCertFile().string());
        m_api = std::make_unique<HttpApiPeer>(*authority);
        ASSERT_TRUE(m_api->start());
        kq::ResponseServersDomain::Hosts hosts;
        // The port and address are known once the peer has started, so the host is read after
        // start().
        hosts.mainApiHost = m_api->host();
        kq::ResponseServersDomain::setHosts(hosts);
        m_api->setLoginSession("http-session-1", "demo-uid");
        kq::SettingLoginLogic::setCacheFolder((m_dir / "backup").string());
        m_accounts = std::make_unique<kq::KQAppAccount>((m_dir / "AccountInfo.db").string());
    }

    void TearDown() override {
        // The controller goes first: its hooks capture this fixture and it holds a plain pointer
        // to m_accounts.
        m_controller.reset();
        m_proxy->disconnectServer();
        m_api.reset();
        kq::SettingLoginLogic::setCacheFolder({});
        kq::HttpClient::setCaFile(m_previousCaFile);
        AppUser::resetForTesting();
        kq::ResponseServersDomain::setHosts({});
        ScreenTest::TearDown();
    }

    // Builds the screen with hooks that stand for the rest of the program. Saved accounts and peer
    // scripts must be ready before the call, because the form is filled from the account store
    // when the screen is made. The returned reference is good until TearDown or another call,
    // which replaces the controller.
    LoginViewController& makeScreen() {
        LoginViewController::Road road;
        road.user = &AppUser::defaultUser();
        road.marketDataLogin = [this](std::function<void(bool, const std::string&)> completion) {
            ++m_marketDataLogins;
            m_coordinator.vezLoginObj()->loginWithCompletion(
                [completion](bool success, const std::string& message) { completion(success, message); });
        };
        road.downloadAllFiles = [](auto progress, auto done) {
            progress("下载中", 0.5f);
            // Completion is queued instead of called in place, so the screen sees it on a later
            // turn, after downloadAllFiles has returned.
            kq::MainQueue::shared().async([done] { done(true); });
        };
        road.showMainWindow = [this] { ++m_mainWindowShown; };
        m_controller = std::make_unique<LoginViewController>(road, m_httpLogin, m_accounts.get());
        m_controller->view();
        return *m_controller;
    }

    // Sets the texts without key events; the controller must already exist.
    void type(const QString& account, const QString& password) {
        LoginView* form = m_controller->loginView();
        form->userNameTextField()->setText(account);
        form->passwordTextField()->setText(password);
    }

    // Declared before the other members and so destroyed after them: the variables stay set while
    // the services and peers are taken down.
    std::vector<std::unique_ptr<kq::test::ScopedVariable>> m_env;

    std::shared_ptr<kq::test::TestDataService> m_service = std::make_shared<kq::test::TestDataService>();
    std::shared_ptr<kq::KQRDSRequestProxy> m_proxy = kq::KQRDSRequestProxy::create();
    kq::AppLoginObject m_coordinator{m_proxy};
    MarketDataPeer m_marketData;
    MarketDataLoginScript m_script;
    std::unique_ptr<HttpApiPeer> m_api;
    std::string m_previousCaFile;
    std::shared_ptr<kq::HttpLoginObject> m_httpLogin = std::make_shared<kq::HttpLoginObject>();
    std::unique_ptr<kq::KQAppAccount> m_accounts;
    std::unique_ptr<LoginViewController> m_controller;
    int m_marketDataLogins = 0;
    int m_mainWindowShown = 0;
};

TEST_F(LoginFlowTest, AccountLoginRunsMarketDataThenHttpAndReachesTheMainWindow) {
    LoginViewController& screen = makeScreen();
    type("demo", "demo1234");
    screen.loginButtonClicked();
    // A second press while the log-in runs does nothing.
    screen.loginButtonClicked();
    ASSERT_TRUE(pumpUntil([&] { return m_mainWindowShown > 0; }));
    // The main window alone does not prove that the HTTP log-in has ended. The session and uid
    // checked below come from that answer, so the test waits for it as well.
    ASSERT_TRUE(pumpUntil([&] { return !m_httpLogin->isRequesting(); }));
    EXPECT_EQ(m_marketDataLogins, 1);
    const AppUser& user = AppUser::defaultUser();
    EXPECT_EQ(user.loginType(), AppUser::kLoginPassport);
    EXPECT_EQ(user.session(), std::optional<std::string>("http-session-1"));
    EXPECT_EQ(user.uid(), std::optional<std::string>("demo-uid"));
    EXPECT_EQ(user.hkAuthority(), AppUser::kHkAuthorityRealTime);
    EXPECT_FALSE(user.isUSBMP());
    // One HTTP log-in in all: the second press started neither a market-data nor an HTTP request.
    EXPECT_EQ(m_api->baseLoginCount(), 1u);
    EXPECT_TRUE(screen.loginView()->loadingView()->isHidden());
    // Remembered, with its password.
    EXPECT_EQ(m_accounts->queryAllAccountForOrg("KTH", 0), (std::vector<std::string>{"demo"}));
    EXPECT_EQ(m_accounts->queryPasswordOfAccount("demo", "KTH", 0), std::optional<std::string>("demo1234"));
}

TEST_F(LoginFlowTest, MarketDataRefusalShowsTheMessageAndClearsTheUser) {
    m_script.verifyState = -4;
    m_script.loginState = -4;
    // SetUp has already installed the accepting script, so the refusing states need a new install
    // before the button is pressed.
    m_script.install(m_marketData);
    LoginViewController& screen = makeScreen();
    type("demo", "wrong");
    screen.loginButtonClicked();
    ASSERT_TRUE(pumpUntil([&] { return !screen.isLoggingIn(); }));
    EXPECT_EQ(m_mainWindowShown, 0);
    EXPECT_FALSE(screen.loginView()->errorText().isEmpty());
    EXPECT_TRUE(screen.loginView()->loginButton()->isEnabled());
    EXPECT_EQ(AppUser::defaultUser().account(), std::nullopt);
    // The HTTP log-in follows a successful market-data log-in; after a refusal the API peer must
    // have seen no request.
    EXPECT_EQ(m_api->baseLoginCount(), 0u);
}

TEST_F(LoginFlowTest, TheTopBandShowsThePlaceholderPictureWithoutAnAdvertisement) {
    const QColor band(0x1E, 0x4E, 0x9A);
    writeImage("login_placehold", QSize(36, 19), band);
    // The cache is emptied after the file is written and before the screen is made, so that the
    // picture is read from the new file.
    kq::ImageUtils::clearImageCache();
    LoginViewController& screen = makeScreen();
    screen.loginView()->resize(LoginView::kWidth, LoginView::kHeight);
    const QImage shot = screen.loginView()->grab().toImage();
    // The picture fills the band above the fields; below it the form is plain.
    EXPECT_EQ(QColor(shot.pixel(LoginView::kWidth / 2, 150)), band);
    EXPECT_EQ(QColor(shot.pixel(5, 460)), skinColor("g-background1", 0));
}

TEST_F(LoginFlowTest, EmptyPasswordSendsNothing) {
    LoginViewController& screen = makeScreen();
    type("demo", "");
    screen.loginButtonClicked();
    // Both checks can be made without waiting, since a log-in that starts would have set the flag
    // during the click.
    EXPECT_FALSE(screen.isLoggingIn());
    EXPECT_EQ(m_marketDataLogins, 0);
}

TEST_F(LoginFlowTest, PhoneNumberLogsInAsPhone) {
    LoginViewController& screen = makeScreen();
    // A leading 0 before the eleven digits still counts as a phone number.
    type("013812345678", "pw");
    screen.loginButtonClicked();
    EXPECT_EQ(AppUser::defaultUser().loginType(), AppUser::kLoginPhone);
    // The outcome does not matter here. The wait lets the log-in end before TearDown removes the
    // peers it talks to.
    ASSERT_TRUE(pumpUntil([&] { return !screen.isLoggingIn(); }));
}

TEST_F(LoginFlowTest, ClearedRememberForgetsAccountSavedOnesFillPassword) {
    ASSERT_TRUE(m_accounts->saveAccount("demo", std::string("demo1234"), "KTH", 0));
    ASSERT_TRUE(m_accounts->saveAccount("other", std::string("pw2"), "KTH", 0));
    LoginViewController& screen = makeScreen();
    LoginView* form = screen.loginView();
    // The newest saved account comes first, with its password.
    EXPECT_EQ(form->userNameTextField()->text(), "other");
    EXPECT_EQ(form->passwordTextField()->text(), "pw2");
    form->userNameTextField()->setText("demo");
    screen.selectedString("demo");
    EXPECT_EQ(form->passwordTextField()->text(), "demo1234");
    // The box starts selected, so one click clears it. The successful log-in below then removes
    // "demo" from the store and leaves "other" alone.
    form->remindPasswordButtonClicked();
    screen.loginButtonClicked();
    ASSERT_TRUE(pumpUntil([&] { return m_mainWindowShown > 0; }));
    EXPECT_EQ(m_accounts->queryAllAccountForOrg("KTH", 0), (std::vector<std::string>{"other"}));
    ASSERT_TRUE(pumpUntil([&] { return !m_httpLogin->isRequesting(); }));
}

TEST_F(LoginFlowTest, DeletingShownAndLastSavedAccountClearsFormHidesList) {
    ASSERT_TRUE(m_accounts->saveAccount("demo", std::string("demo1234"), "KTH", 0));
    ASSERT_TRUE(m_accounts->saveAccount("other", std::string("pw2"), "KTH", 0));
    LoginViewController& screen = makeScreen();
    LoginView* form = screen.loginView();
    screen.showAccountSuggestion();
    ASSERT_NE(screen.suggestionList(), nullptr);
    EXPECT_EQ(screen.suggestionList()->dataSource(), (QStringList{"other", "demo"}));
    // The newest account is listed first, so row 1 is "demo", and picking it fills in both fields.
    screen.suggestionList()->tableViewAction(1);
    EXPECT_EQ(form->userNameTextField()->text(), "demo");
    EXPECT_EQ(form->passwordTextField()->text(), "demo1234");

    // "demo" is the account now in the form, so deleting its row has to empty both fields as well
    // as the store entry. One account is left, which keeps the arrow visible.
    screen.suggestionList()->buttonAction(1);
    EXPECT_EQ(form->userNameTextField()->text(), "");
    EXPECT_EQ(form->passwordTextField()->text(), "");
    EXPECT_EQ(m_accounts->queryAllAccountForOrg("KTH", 0), (std::vector<std::string>{"other"}));
    EXPECT_FALSE(form->userNameArrowButton()->isHidden());
    // "other" has moved up to row 0. With it the last account goes, and there is nothing left for
    // the arrow or the window to offer.
    screen.suggestionList()->buttonAction(0);
    EXPECT_TRUE(form->userNameArrowButton()->isHidden());
    EXPECT_FALSE(screen.suggestionWindow()->isShown());
}

}  // namespace
