/*
 * Checks the login window's web panel: sign-in through outside providers, registration, page
 * alerts, load progress and closing. A recording page takes the place of a page engine; it logs
 * what the controller asks of it and keeps the client through which tests play the engine,
 * announcing navigations, script messages and progress. A redirect that carries a token is
 * cancelled, the token is exchanged at a local HTTPS peer, and the resulting identity goes into
 * the user before the market-data log-in starts. A panel has to be opened before the client can be
 * spoken to.
 */
#include "EnglishScreens.h"
#include "ScreenTest.h"

#include "features/login/core/OutsideSignIn.h"
#include "features/login/ui/LoginView.h"
#include "features/login/ui/LoginViewController.h"
#include "features/login/ui/LoginWebPage.h"
#include "features/login/ui/LoginWebView.h"
#include "foundation/AppUser.h"
#include "peers/HttpApiPeer.h"
#include "peers/TestCertificateAuthority.h"
#include "platform/Bundle.h"
#include "platform/MainQueue.h"
#include "support/TestSupport.h"
#include "ui/LocalizedText.h"
#include "ui/controls/NSLoginTextField.h"
#include "ui/controls/NSloginSecureTextField.h"
#include "ui/controls/XQButton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QTest>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using kq::AppUser;
using kq::LoginViewController;
using kq::OutsideSignIn;
using kq::peers::HttpApiPeer;
using nlohmann::json;
using namespace std::chrono_literals;

// Turns the application's main queue and Qt's events by turns, since the provider exchange and the
// panel's closing may need either. The condition is tested first, so one that already holds
// succeeds at once; false means the limit has passed.
bool pumpPanelUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 20s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        kq::MainQueue::shared().runUntil(done, 10ms);
        QApplication::processEvents();
    }
    return true;
}

// What the panel's pages did; shared by every page the screen makes.
struct PageLog {
    // Addresses in the order they were loaded, over all pages: a second entry may come from the
    // same page or from a later one.
    std::vector<std::string> loaded;
    int stops = 0;
    int cookieDeletions = 0;
    // Not owned. It is what the newest page was last given, so it is to be used while a panel is
    // open.
    kq::LoginWebPageClient* client = nullptr;
};

// A page engine's view takes every key while it has the focus and hands none back to its window.
class KeyTakingView : public QWidget {
public:
    // Strong focus lets the view take the keyboard through setFocus(), by Tab and by a click.
    KeyTakingView() { setFocusPolicy(Qt::StrongFocus); }

protected:
    // Qt stops passing on an accepted key press, so a parent dialog's own key handling does not
    // see it. That makes the Escape test below a real one.
    void keyPressEvent(QKeyEvent* event) override { event->accept(); }
};

// This build has no page engine: the test stands in for the engine's side of the page and asks the screen
// what an engine asks, before each navigation and for each script message.
class RecordingPage : public kq::LoginWebPage {
public:
    explicit RecordingPage(std::shared_ptr<PageLog> log) : m_log(std::move(log)) {}
    void setClient(kq::LoginWebPageClient* client) override { m_log->client = client; }
    // The view is a member of the page, not a heap object. A parent widget that deleted it as its
    // child would destroy it twice, so the page must be destroyed before such a parent.
    QWidget* view() override { return &m_view; }
    void loadUrl(const std::string& url) override { m_log->loaded.push_back(url); }
    void stopLoading() override { ++m_log->stops; }
    void deleteCookies() override { ++m_log->cookieDeletions; }

private:
    // Shared with the fixture, so the record can still be read after the panel and its page are
    // gone.
    std::shared_ptr<PageLog> m_log;
    KeyTakingView m_view;
};

class LoginWebPanelTest : public kq::test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        AppUser::resetForTesting();
        const auto* authority = kq::peers::TestCertificateAuthority::shared();
        ASSERT_NE(authority, nullptr);
        m_providers = std::make_unique<HttpApiPeer>(*authority);
        ASSERT_TRUE(m_providers->start());

        OutsideSignIn::Settings settings;
        const std::string host = m_providers->baseUrl();
        // The last two values are the provider's page and service addresses; both lead to the
        // local peer. Just two providers are configured, and the tests for icons without a sign-in
        // depend on WeChat and Sina being left out.
        settings.qq = {"101234567", "", "http://www.example.test/qqlogin.html", host, host};
        settings.facebook = {"123456789012345", "", "https://app.example.test/FBCallBack.html", host, host};
        settings.gamesSite = "https://games.example.test/";
        // The peer's certificate comes from the test authority, so the exchange has to be given
        // that authority's file to accept the HTTPS connection.
        settings.caFile = authority->caCertFile().string();

        LoginViewController::Road road;
        road.user = &AppUser::defaultUser();
        road.marketDataLogin = [this](std::function<void(bool, const std::string&)> completion) {
            ++m_marketDataLogins;
            // Refuses within the call itself. Tests can thus check the count and the error line
            // without a server, and no main window has to follow.
            completion(false, "stop here");
        };
        // No HTTP login object and no account store: the tests here end at the market-data log-in.
        m_controller = std::make_unique<LoginViewController>(road, nullptr, nullptr);
        m_controller->setSignIn(std::make_shared<OutsideSignIn>(settings));
        // The log is captured by value as a shared pointer, so each page made later writes to the
        // same record.
        m_controller->setWebPageMaker([log = m_log] { return std::make_unique<RecordingPage>(log); });
        m_controller->view();
    }

    void TearDown() override {
        m_controller.reset();
        // The peer goes after the controller, which may still have an exchange open with it.
        m_providers.reset();
        AppUser::resetForTesting();
        ScreenTest::TearDown();
    }

    // Asks what an engine asks before it navigates: true means the page may load, false that it is
    // cancelled. Without a client the test is marked as failed and true is returned, so that a
    // null pointer is not followed.
    bool navigate(const std::string& url) {
        EXPECT_NE(m_log->client, nullptr);
        return m_log->client ? m_log->client->decidePolicyForNavigation(url) : true;
    }

    std::shared_ptr<PageLog> m_log = std::make_shared<PageLog>();
    std::unique_ptr<HttpApiPeer> m_providers;
    std::unique_ptr<LoginViewController> m_controller;
    int m_marketDataLogins = 0;
};

TEST_F(LoginWebPanelTest, QQSignInFillsTheUserAndLogsIn) {
    m_providers->reply(
        "GET", "/oauth2.0/me",
        HttpApiPeer::html(R"(callback( {"client_id":"101234567","openid":"OPEN","unionid":"UNI"} );)"));
    m_providers->reply("GET", "/user/get_user_info",
                       HttpApiPeer::json(R"({"ret":0,"nickname":"企鹅","figureurl_2":"https://q/i"})"));

    m_controller->loginView()->QQButton()->click();
    ASSERT_NE(m_controller->panel(), nullptr);
    EXPECT_EQ(m_controller->panel()->windowTitle(), QStringLiteral("QQ登录"));
    EXPECT_EQ(m_controller->panel()->size(), LoginViewController::kSignInPanelSize);
    ASSERT_EQ(m_log->loaded.size(), 1u);
    // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
    // query open.
    EXPECT_EQ(m_log->loaded[0].rfind(m_providers->baseUrl() + "/oauth/show?", 0), 0u);

    // The provider's own pages load; the panel stays.
    EXPECT_TRUE(navigate(m_providers->baseUrl() + "/oauth/show?which=Login"));
    EXPECT_NE(m_controller->panel(), nullptr);

    // The redirect to the plain-HTTP callback is never loaded.
    EXPECT_FALSE(
        navigate("http://www.example.test/qqlogin.html?#access_token=TOKEN&expires_in=7776000"));
    EXPECT_EQ(m_controller->panel(), nullptr);
    EXPECT_EQ(m_log->stops, 1);

    // The exchange makes two requests to the peer, so the log-in comes on a later turn and has to
    // be waited for.
    ASSERT_TRUE(pumpPanelUntil([&] { return m_marketDataLogins == 1; }));
    // The market-data log-in refused, which clears the user; what it was given is in the log of the peer.
    const auto info = m_providers->requests("/user/get_user_info");
    ASSERT_EQ(info.size(), 1u);
    // "OPEN" is the id from the first answer and "TOKEN" comes from the redirect: the second
    // request has to carry both.
    EXPECT_EQ(info[0].queryValue("openid"), "OPEN");
    EXPECT_EQ(info[0].queryValue("access_token"), "TOKEN");
    EXPECT_EQ(m_controller->loginType(), OutsideSignIn::kTypeQQ);
    // At least one deletion is required; the exact number is left open.
    EXPECT_GE(m_log->cookieDeletions, 1);
    EXPECT_EQ(m_controller->loginView()->errorText(), QStringLiteral("stop here"));
}

// An icon whose sign-in this installation has no settings for opens nothing and says why on the error line;
// a configured one clears it again.
TEST_F(LoginWebPanelTest, AnIconWithoutASignInSaysWhy) {
    for (kq::XQButton* icon :
         {m_controller->loginView()->wechatButton(), m_controller->loginView()->sinaButton()}) {
        // The line is emptied before each click, so the second icon cannot pass on the message
        // left by the first.
        m_controller->loginView()->hidErrorPrompt();
        icon->click();
        EXPECT_EQ(m_controller->panel(), nullptr);
        EXPECT_EQ(m_controller->loginView()->errorText(),
                  kq::localizedText(LoginViewController::kOutsideSignInUnavailable));
    }
    m_controller->loginView()->QQButton()->click();
    EXPECT_NE(m_controller->panel(), nullptr);
    EXPECT_TRUE(m_controller->loginView()->errorText().isEmpty());
}

TEST_F(LoginWebPanelTest, TheUserIsFilledBeforeTheMarketDataLogin) {
    m_providers->reply("GET", "/me", HttpApiPeer::json(R"({"id":"10200","name":"Fay"})"));
    std::string account, password, nick;
    int16_t type = -1;
    LoginViewController::Road road;
    road.user = &AppUser::defaultUser();
    // The user is read inside the hook, at the moment the log-in would start. The completion is
    // not called, since a refusal would clear the values under test.
    road.marketDataLogin = [&](std::function<void(bool, const std::string&)>) {
        const AppUser& user = AppUser::defaultUser();
        account = user.account().value_or("");
        password = user.password().value_or("");
        nick = user.nickName().value_or("");
        type = user.loginType();
        ++m_marketDataLogins;
    };
    // The hooks are handed over when the controller is made, so the one from SetUp is replaced,
    // and its sign-in settings and page maker have to be set again.
    m_controller = std::make_unique<LoginViewController>(road, nullptr, nullptr);
    OutsideSignIn::Settings settings;
    settings.facebook = {"123456789012345", "", "https://app.example.test/FBCallBack.html",
                         m_providers->baseUrl(), m_providers->baseUrl()};
    settings.caFile = kq::peers::TestCertificateAuthority::shared()->caCertFile().string();
    m_controller->setSignIn(std::make_shared<OutsideSignIn>(settings));
    m_controller->setWebPageMaker([log = m_log] { return std::make_unique<RecordingPage>(log); });
    m_controller->view();

    m_controller->onFacebookButtonClicked();
    ASSERT_NE(m_controller->panel(), nullptr);
    EXPECT_FALSE(
        navigate("https://app.example.test/FBCallBack.html?#access_token=FT&expires_in=1"));
    ASSERT_TRUE(pumpPanelUntil([&] { return m_marketDataLogins == 1; }));
    EXPECT_EQ(type, OutsideSignIn::kTypeFacebook);
    EXPECT_EQ(account, "10200");
    // An outside account logs in with the provider's id as its account and the access token as its
    // password.
    EXPECT_EQ(password, "FT");
    EXPECT_EQ(nick, "Fay");
}

TEST_F(LoginWebPanelTest, AFailedExchangeShowsItsMessage) {
    // Without an opening and a closing brace there is no object to read. The exchange ends with
    // the bad-format message and no log-in is started.
    m_providers->reply("GET", "/oauth2.0/me", HttpApiPeer::html("no braces at all"));
    m_controller->onQQButtonClicked();
    // The redirect has no expiry time; the token alone is enough to start the exchange.
    EXPECT_FALSE(navigate("http://www.example.test/qqlogin.html?#access_token=TOKEN"));
    ASSERT_TRUE(pumpPanelUntil([&] { return !m_controller->loginView()->errorText().isEmpty(); }));
    EXPECT_EQ(m_controller->loginView()->errorText(),
              QString::fromStdString(std::string(OutsideSignIn::kBadFormat)));
    EXPECT_EQ(m_marketDataLogins, 0);
}

TEST_F(LoginWebPanelTest, OnlyTheOperatorsPagesLogIn) {
    m_controller->onRegisterButtonClicked();
    ASSERT_NE(m_controller->panel(), nullptr);
    EXPECT_EQ(m_controller->panel()->windowTitle(), QStringLiteral("免费注册"));
    ASSERT_EQ(m_log->loaded.size(), 1u);
    EXPECT_EQ(m_log->loaded[0],
              "https://games.example.test/GameActivity/Register.aspx?lang=0&source=Mac");

    // nlohmann::json turns a list of two-element lists that each start with a string into an
    // object, so this is {"userName":"bob","pwd":"secret"} and not an array.
    const json body{{"userName", "bob"}, {"pwd", "secret"}};
    // Each of the three messages breaks one condition: a foreign host, the right host over plain
    // HTTP, and an unknown message name from the right origin. None may fill the form, close the
    // panel or start a log-in.
    m_log->client->didReceiveScriptMessage("CallBack_OnLoginNow", "https://evil.example.test", body);
    m_log->client->didReceiveScriptMessage("CallBack_OnLoginNow", "http://games.example.test", body);
    m_log->client->didReceiveScriptMessage("SomethingElse", "https://games.example.test", body);
    EXPECT_NE(m_controller->panel(), nullptr);
    EXPECT_TRUE(m_controller->loginView()->userNameTextField()->text().isEmpty());
    EXPECT_EQ(m_marketDataLogins, 0);

    // A user name without a password: the form is filled and the password field waits.
    m_log->client->didReceiveScriptMessage("CallBack_OnLoginAfterVerify", "https://games.example.test",
                                           json{{"userName", "bob"}, {"pwd", ""}});
    EXPECT_EQ(m_controller->panel(), nullptr);
    EXPECT_EQ(m_controller->loginView()->userNameTextField()->text(), QStringLiteral("bob"));
    EXPECT_TRUE(m_controller->loginView()->passwordTextField()->text().isEmpty());
    EXPECT_EQ(m_marketDataLogins, 0);

    m_controller->onRegisterButtonClicked();
    // With both a name and a password the log-in starts inside the call, so the count can be
    // checked at once.
    m_log->client->didReceiveScriptMessage("CallBack_OnLoginNow", "https://games.example.test", body);
    EXPECT_EQ(m_controller->panel(), nullptr);
    EXPECT_EQ(m_marketDataLogins, 1);
    // The refused log-in leaves the password in the form.
    EXPECT_EQ(m_controller->loginView()->passwordTextField()->text(), QStringLiteral("secret"));
}

TEST_F(LoginWebPanelTest, RegistrationSuccessGoesOnToPhoneVerification) {
    m_controller->onRegisterButtonClicked();
    // The success address is a signal and is not loaded itself. The panel stays open and the next
    // page is requested on a later turn, hence the wait for a second entry in the log.
    EXPECT_FALSE(
        navigate("https://games.example.test/GameActivity/RegisterSucess2.aspx?userid=77#&userName=amy#"));
    ASSERT_TRUE(pumpPanelUntil([&] { return m_log->loaded.size() == 2; }));
    // The query "userid=77#&userName=amy#" is carried over with the "#" before "&" dropped and the
    // last one kept, and the language and code are added at the end.
    EXPECT_EQ(m_log->loaded[1],
              "https://games.example.test/GameActivity/"
              "PhoneVerify.aspx?userid=77&userName=amy#&lang=0&code=reg");
    EXPECT_EQ(m_controller->panel()->windowTitle(), QStringLiteral("订购凯拓汇经典版"));
}

TEST_F(LoginWebPanelTest, TokensBoundForPlainHttpPagesAreCancelled) {
    m_controller->onRegisterButtonClicked();
    // A token counts in the query as well as in the fragment, on hosts that belong to no provider
    // too. Cancelling such a load leaves the panel open, unlike a provider's callback.
    EXPECT_FALSE(navigate("http://elsewhere.example.test/cb?access_token=LEAK"));
    EXPECT_FALSE(navigate("http://elsewhere.example.test/cb#access_token=LEAK"));
    EXPECT_TRUE(navigate("https://games.example.test/GameActivity/Help.aspx?page=1"));
    EXPECT_NE(m_controller->panel(), nullptr);
}

// A page's alert is a dialog of the interface's language, read from the terminal's own tables: its one
// button reads as the others' do.
TEST_F(LoginWebPanelTest, APageAlertAnswersWithTheInterfacesOwnButton) {
    m_controller->onRegisterButtonClicked();
    ASSERT_NE(m_log->client, nullptr);
    // Real string tables are needed here, because the check is on the translated button text.
    kq::Bundle::setResourcesPath(kq::test::sourceRoot() / "resources");
    for (const auto& [language, button] : {std::pair{"zh-Hans", "确定"}, std::pair{"en", "OK"}}) {
        SCOPED_TRACE(language);
        kq::Bundle::setPreferredLanguage(language);
        // Tables already read belong to the former language, so they are dropped after each change
        // for the next lookup to read the right ones.
        kq::Bundle::clearStringTables();
        bool continued = false;
        m_log->client->runAlert("已提交", [&continued] { continued = true; });
        QMessageBox* alert = nullptr;
        // The client does not return the dialog, so it is looked for among the visible top-level
        // windows. The box from the first pass must be hidden by now, or it could be taken for the
        // second.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) alert = box;
        }
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->informativeText(), QStringLiteral("已提交"));
        const auto buttons = alert->buttons();
        ASSERT_EQ(buttons.size(), 1);
        EXPECT_EQ(buttons.front()->text(), QString::fromUtf8(button));
        buttons.front()->click();
        // The page is let go on through its callback, which may run after the click has returned.
        EXPECT_TRUE(kq::test::pumpEventsUntil([&continued] { return continued; }));
    }
    // The language is static state that outlasts this test, so it is set back and the tables read
    // for it are dropped.
    kq::Bundle::setPreferredLanguage("");
    kq::Bundle::clearStringTables();
}

TEST_F(LoginWebPanelTest, LoadProgressBar) {
    m_controller->onRegisterButtonClicked();
    kq::LoginWebView* content = m_controller->panelContent();
    ASSERT_NE(content, nullptr);
    m_log->client->estimatedProgressChanged(0.4);
    // A load under way shows the bar. At 1.0 it is hidden and its value goes back to 0, so the
    // next load, starting at 0.1, does not begin with a full bar.
    EXPECT_FALSE(content->indicator()->isHidden());
    EXPECT_EQ(content->indicator()->height(), kq::LoginWebView::kIndicatorHeight);
    m_log->client->estimatedProgressChanged(1.0);
    EXPECT_TRUE(content->indicator()->isHidden());
    EXPECT_EQ(content->indicator()->value(), 0);
    m_log->client->estimatedProgressChanged(0.1);
    EXPECT_FALSE(content->indicator()->isHidden());
}

TEST_F(LoginWebPanelTest, NoPanelWithoutAPageOrAConfiguredProvider) {
    m_controller->onWechatButtonClicked();  // not configured
    EXPECT_EQ(m_controller->panel(), nullptr);
    // The type is recorded even when no panel opens, so it tells which icon was pressed last and
    // not that a sign-in is running.
    EXPECT_EQ(m_controller->loginType(), OutsideSignIn::kTypeWeChat);
    // QQ is configured, so the missing page maker is the one reason left for no panel to open.
    m_controller->setWebPageMaker(nullptr);
    m_controller->onQQButtonClicked();
    EXPECT_EQ(m_controller->panel(), nullptr);
}

}  // namespace

namespace {

// Without a window manager there is no close box: the panel closes from its own button and from Escape, also
// while the page holds the keyboard, and the login window is free again.
TEST_F(LoginWebPanelTest, ThePanelClosesByItsButtonOrEscape) {
    const QColor closeColor(0x30, 0xA0, 0x70);
    // A picture of one flat colour, written at the button's own size, lets a single pixel prove
    // that the close picture was painted.
    writeImage("userclose", QSize(LoginViewController::kPanelCloseSide, LoginViewController::kPanelCloseSide),
               closeColor);
    enum class Way { Button, Escape };
    for (const bool english : {false, true}) {
        // Built for the English pass alone and destroyed at the end of that pass, so it covers
        // both ways of closing.
        std::optional<kq::test::EnglishScreens> inEnglish;
        if (english) inEnglish.emplace(m_dir / "resources");
        for (const Way way : {Way::Button, Way::Escape}) {
            SCOPED_TRACE(english ? "English" : "Chinese");
            SCOPED_TRACE(way == Way::Button ? "button" : "Escape");
            // Makes the panel read its close picture again, so one cached earlier is not shown.
            kq::ImageUtils::clearImageCache();
            m_controller->onTestButtonClicked();
            // QPointer becomes null when the dialog is destroyed, which lets the end of the loop
            // check the deletion itself and not just the hiding.
            QPointer<QDialog> panel = m_controller->panel();
            ASSERT_NE(panel, nullptr);
            EXPECT_TRUE(panel->isModal());
            ASSERT_TRUE(pumpPanelUntil([&] { return panel->isVisible(); }));
            const int side = LoginViewController::kPanelCloseSide;
            // The middle of a square set in from the top right corner: its right and top edges are
            // each kPanelCloseInset from the panel's edges, and half a side leads to the centre.
            const QPoint centre(panel->width() - LoginViewController::kPanelCloseInset - side / 2,
                                LoginViewController::kPanelCloseInset + side / 2);
            // childAt() gives the widget that a click at this point would reach, so the cast also
            // fails if the page or anything else covers the button.
            auto* close = qobject_cast<QAbstractButton*>(panel->childAt(centre));
            ASSERT_NE(close, nullptr);
            EXPECT_EQ(close->toolTip(), english ? QStringLiteral("Close") : QStringLiteral("关闭"));
            EXPECT_TRUE(sameRgb(pixel(panel->grab().toImage(), centre.x(), centre.y()), closeColor));
            if (way == Way::Button) {
                QTest::mouseClick(close, Qt::LeftButton);
            } else {
                QWidget* page = m_controller->panelContent()->webView().view();
                panel->activateWindow();
                // A widget gets the keyboard focus only in the active window, so the activation
                // has to be complete before setFocus().
                ASSERT_TRUE(pumpPanelUntil([&] { return QApplication::activeWindow() == panel; }));
                page->setFocus();
                // The key is sent to the page's view, which accepts every key press, so the panel
                // has to catch Escape before the view handles it.
                QTest::keyClick(page, Qt::Key_Escape);
            }
            ASSERT_TRUE(pumpPanelUntil([&] {
                // processEvents() does not carry out deleteLater() requests, so they are delivered
                // here by hand. Without this the dialog could stay alive and the wait would run
                // out.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                // Two conditions: the controller has let go of the panel, and the dialog itself is
                // gone. Then the next pass starts with no panel left over.
                return m_controller->panel() == nullptr && panel.isNull();
            }));
            // The next page opens again.
        }
    }
}

}  // namespace
