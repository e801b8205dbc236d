#include "ShellTest.h"

#include "app/AppLoginWindow.h"
#include "app/AppMenu.h"
#include "app/AppUpdater.h"
#include "app/HttpApiSettings.h"
#include "app/MainWindowController2.h"
#include "app/MarketDataLoginRoad.h"
#include "features/activities/ui/KQCompetitionViewController.h"
#include "features/login/core/OutsideSignIn.h"
#include "features/login/ui/LoginView.h"
#include "features/login/ui/LoginViewController.h"
#include "features/trade/core/TradeWindowSession.h"
#include "features/tradelogin/ui/BrokerLoginViewController.h"
#include "foundation/AppSetting.h"
#include "foundation/KQAppConfigReader.h"
#include "foundation/KQConfigDownload.h"
#include "foundation/ServerHost.h"
#include "http/ResponseServersDomain.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/service/KQRDSRequestProxy.h"
#include "marketdata/transport/VEZProxy.h"
#include "platform/HttpClient.h"
#include "platform/NotificationCenter.h"
#include "platform/StandardPaths.h"
#include "platform/UserDefaults.h"
#include "support/QueuedWork.h"
#include "support/ReadOnlyFolder.h"
#include "support/RecordingAlerts.h"
#include "support/TradeEnvironments.h"
#include "trade/brokers/TraderTools.h"
#include "trade/link/TradeLoginNotifications.h"
#include "trade/link/TradeOrderLedger.h"
#include "ui/Window.h"
#include "ui/controls/NSLoginTextField.h"
#include "ui/controls/NSloginSecureTextField.h"
#include "ui/controls/XQButton.h"

#include <QAbstractButton>
#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QTabBar>
#include <QTest>
#include <QWindow>

#include <fstream>

namespace kq::test {
namespace {

// An updater that records what the shell asks of it.
class RecordingUpdater : public AppUpdater {
public:
    // The provider is kept, not called, so a test can first ask whether one was handed over at all
    // and then call it for the address it gives at that moment.
    void setFeedAddressProvider(FeedAddressProvider provider) override { feed = std::move(provider); }
    void checkForUpdates() override { ++userChecks; }
    void checkForUpdatesInBackground() override { ++backgroundChecks; }
    FeedAddressProvider feed;
    int userChecks = 0;
    int backgroundChecks = 0;
};

// The whole trace of a start without an updater, compared as one list so that a missing, extra or
// swapped step fails. The updater's case inserts its step at index 3, between readAppConfiguration
// and configMenu; a step added before that point has to move the index too.
const std::vector<std::string> kStartupSteps{
    "appearance",      "fileManager",         "readAppConfiguration", "configMenu",   "setToolTipsInterval",
    "initloginWindow", "initmainWindow",      "showLoginWindow",      "crashMonitor", "logging",
    "versionCheck",    "startMonitorNetWork", "systemVersion"};

using StartupTest = ShellTest;

// The first start finds none of the data folders, the second finds those the first one made, and
// both must leave the same trace.
TEST_F(StartupTest, RunsItsStepsInOrderFromAFreshTreeAndAgain) {
    EXPECT_EQ(launch().startupTrace(), kStartupSteps);
    EXPECT_TRUE(std::filesystem::is_directory(FileManager::codeTablePath()));
    // The first delegate is ended before the file manager is reset, so nothing of the old shell is
    // still running when the second start begins over the same folders.
    m_delegate.reset();
    FileManager::resetManagerForTesting();
    EXPECT_EQ(launch().startupTrace(), kStartupSteps);
}

// The update key is appended to the public configuration, so the organisation stays JQW and shows
// in the feed's path. No trade_env is given, and the path's environment folder is then "release".
TEST_F(StartupTest, UpdaterJoinsOnlyWhenTheConfigurationAsksForIt) {
    auto updater = std::make_shared<RecordingUpdater>();
    writeConfiguration(std::string(kPublicConfiguration) + "<key>ShowCheckForUpdates</key><true/>");
    writeLinks(R"("updateFeedHost" = "updates.example";)");
    AppDelegate& delegate = makeDelegate();
    // The updater has to be in place before applicationDidFinishLaunching(), which is why this
    // case uses makeDelegate() and not launch().
    delegate.setUpdater(updater);
    delegate.applicationDidFinishLaunching();
    std::vector<std::string> expected = kStartupSteps;
    // Index 3 is configMenu's place in the plain list, so the updater is expected after the
    // configuration is read, which decides whether it joins, and before the menu that carries its
    // item is built.
    expected.insert(expected.begin() + 3, "updaterDelegate");
    EXPECT_EQ(delegate.startupTrace(), expected);
    ASSERT_TRUE(updater->feed);
    EXPECT_EQ(updater->feed(), "https://updates.example/qel_mac/JQW/AppCast/release/appupdate.xml");
    // One background check belongs to the start itself; the user's check is counted apart and
    // stays at 0 until the item is triggered below.
    EXPECT_EQ(updater->backgroundChecks, 1);
    // The item sits directly below Preferences and runs the user's check.
    QAction* item = delegate.menu()->checkForUpdatesItem();
    ASSERT_NE(item, nullptr);
    const auto actions = delegate.menu()->appNameMenu()->actions();
    EXPECT_EQ(actions.indexOf(item), actions.indexOf(delegate.menu()->preferenceItem()) + 1);
    item->trigger();
    EXPECT_EQ(updater->userChecks, 1);
}

// An updater is handed over just as in the case above, so the missing ShowCheckForUpdates key is
// what keeps it out: it gets no feed provider, and the menu has no item.
TEST_F(StartupTest, WithoutTheUpdateSettingNoUpdaterNoItemNoCheck) {
    auto updater = std::make_shared<RecordingUpdater>();
    AppDelegate& delegate = makeDelegate();
    delegate.setUpdater(updater);
    delegate.applicationDidFinishLaunching();
    EXPECT_FALSE(updater->feed);
    EXPECT_EQ(updater->backgroundChecks, 0);
    EXPECT_EQ(delegate.menu()->checkForUpdatesItem(), nullptr);
}

// One configuration body and what the start must make of it. The org here is what AppUser reports
// after the start, which can differ from the org written in the configuration.
struct EditionCase {
    std::string configuration;
    std::string org;
    LoginScreenKind screen;
    bool publicEdition;
};

// Joins the shell's fixture to gtest's parameters, so SetUp() has already written the public
// configuration when a case overwrites it with its own.
class EditionTest : public ShellTest, public ::testing::WithParamInterface<EditionCase> {};

TEST_P(EditionTest, ConfigurationChoosesOrganisationAndLoginScreen) {
    writeConfiguration(GetParam().configuration);
    AppDelegate& delegate = launch();
    EXPECT_EQ(AppUser::defaultUser().org(), GetParam().org);
    EXPECT_EQ(AppUser::defaultUser().isLedrinox(), GetParam().publicEdition);
    // Exactly one screen is made per start: a second call to makeLoginScreen(), even for the same
    // kind, would fail here.
    ASSERT_EQ(m_road->made.size(), 1u);
    EXPECT_EQ(m_road->made.front(), GetParam().screen);
    EXPECT_EQ(m_road->prepared, 1);
    // A road with screens starts on the login window.
    EXPECT_TRUE(delegate.loginWindow()->window()->isVisible());
    EXPECT_FALSE(delegate.isMainWindowVisible());
}

// The public edition reports KTH and the passport screen although its body says JQW. Without it
// the body's org counts and the broker screen is shown; an empty or absent org falls back to KTH,
// and an absent public key counts as false, as the empty body shows.
INSTANTIATE_TEST_SUITE_P(
    Editions, EditionTest,
    ::testing::Values(EditionCase{R"(<key>公版</key><true/><key>org</key><string>JQW</string>)", "KTH",
                                  LoginScreenKind::Passport, true},
                      EditionCase{R"(<key>公版</key><false/><key>org</key><string>JQW</string>)", "JQW",
                                  LoginScreenKind::Broker, false},
                      EditionCase{R"(<key>公版</key><false/><key>org</key><string></string>)", "KTH",
                                  LoginScreenKind::Broker, false},
                      EditionCase{R"(<key>公版</key><false/>)", "KTH", LoginScreenKind::Broker, false},
                      EditionCase{"", "KTH", LoginScreenKind::Broker, false}));

// A login window of the real form, counting its log-ins.
class FormScreen : public ViewController {
public:
    // The counter belongs to the road that makes the screen and is held by reference, so the road
    // has to outlive its screens.
    explicit FormScreen(int& logins) : m_logins(logins) {}
    // The cast holds because loadView() below makes nothing but a LoginView.
    LoginView* form() { return static_cast<LoginView*>(view()); }

protected:
    // The login action does no more than count, so pressing Return in the form shows up as a
    // number and starts no sign-in.
    std::unique_ptr<QWidget> loadView() override {
        auto form = std::make_unique<LoginView>();
        form->setLoginAction([this] { ++m_logins; });
        return form;
    }

private:
    int& m_logins;
};

class FormLoginRoad : public CountingLoginRoad {
public:
    std::unique_ptr<ViewController> makeLoginScreen(LoginScreenKind kind) override {
        // Called for its record of the kind alone; the plain controller it returns is dropped at
        // once and the real form takes its place.
        CountingLoginRoad::makeLoginScreen(kind);
        return std::make_unique<FormScreen>(logins);
    }
    int logins = 0;
};

// Looks through top-level windows only, so a message box embedded in the main window is not found
// here; the ledger's case searches the main window's children for that one. Gives null when no box
// is visible.
QMessageBox* visibleNotice() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible()) return box;
    }
    return nullptr;
}

// The enabled controls of `window` that `area` (global) covers, other than `notice`'s own.
QStringList controlsUnder(QWidget& window, const QRect& area, QWidget& notice) {
    QStringList covered;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        // Hidden and disabled widgets cannot be used anyway, and the notice with its own button
        // naturally lies inside its own area, so none of these count as covered.
        if (!widget->isVisible() || !widget->isEnabled() || widget == &notice || notice.isAncestorOf(widget))
            continue;
        // Whatever can take the keyboard counts as a control. Buttons and tab bars are named
        // besides, since they can be set to take no focus and still be clicked.
        const bool control = widget->focusPolicy() != Qt::NoFocus || qobject_cast<QAbstractButton*>(widget) ||
                             qobject_cast<QTabBar*>(widget);
        // The widgets have different parents, so their rectangles are comparable only in global
        // coordinates.
        if (control && QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()).intersects(area))
            covered << QString::fromLatin1(widget->metaObject()->className()) + ' ' + widget->objectName();
    }
    return covered;
}

// An order ledger that cannot be read, put aside, or left as it is in a folder that takes no writes: at the
// start the user is told, in words that fit and name the file from the home folder, beside the login window
// and never over it; the login window keeps the keyboard, and its Return logs in with the notice up. The
// first trade login tells it again, once, across the main window's top over none of its controls.
TEST_F(StartupTest, TheLedgersNoticeStandsBesideTheLoginWindowAndLeavesItTheKeys) {
    // The kept name is searched for within the notice's text, so "order_ledger.json.unreadable-"
    // is a beginning and whatever follows the dash is left open. The number of lines is that of
    // the text's own line breaks plus one, not of wrapped lines.
    struct Case {
        const char* name;
        bool readOnly;
        const char* keptName;  // the file the notice names, in the ledger's folder
        int lines;
    };
    // Two folder cases, two languages and two places for the data make eight full starts, each
    // with its own folders and delegate.
    for (const Case& folder : {Case{"put aside", false, "order_ledger.json.unreadable-", 1},
                               Case{"left in a read-only folder", true, "order_ledger.json", 2}}) {
        for (const bool inEnglish : {false, true}) {
            // A data folder outside the home, as the demo's, is named by its last folder and the file.
            for (const bool outsideHome : {false, true}) {
                SCOPED_TRACE(std::string(folder.name) + (inEnglish ? ", English" : ", Chinese") +
                             (outsideHome ? ", data outside the home" : ""));
                Bundle::setPreferredLanguage(inEnglish ? "en" : "zh-Hans");
                // A guard rather than a closing line, since a failed ASSERT leaves the function at
                // once and the language would otherwise stay set for later cases.
                const auto reset = qScopeGuard([] { Bundle::setPreferredLanguage(""); });
                TempDir home;
                TempDir elsewhere;
                ScopedVariable homeFolder("HOME", home.path().c_str());
                // Laid over the fixture's own data folder. Inside the home the notice can name the
                // file from "~"; in the other case the data lies in a second temporary folder that
                // is no part of the home.
                ScopedVariable data(
                    "XDG_DATA_HOME",
                    (outsideHome ? elsewhere.path() : home.path() / ".local" / "share").c_str());
                // Asked for once both variables are set, because the expected name further down is
                // worked out from this path and the home folder.
                const auto ledger = StandardPaths::documentsDirectory() / "trade" / "order_ledger.json";
                std::filesystem::create_directories(ledger.parent_path());
                // The JSON breaks off inside a string, so it cannot be parsed. The unnamed stream
                // closes at the end of the statement, which puts the text on disk before the shell
                // starts.
                std::ofstream(ledger) << "{\"version\": 1, \"intents\": [{\"kind\": \"pla";
                // The screens stay on the main thread: the folder is read-only to it alone.
                std::optional<FolderReadOnlyHere> readOnly;
                // The folder is made read-only after the broken ledger has been written into it.
                // The optional stays empty in the other case, and the ASSERT stops the run if the
                // folder could not be held read-only.
                if (folder.readOnly) {
                    ASSERT_TRUE(readOnly.emplace(ledger.parent_path()).held());
                }
                // The main window's screens, made once for the process by an earlier test, tell of writes
                // that fail from then on in their own modal panels: not this start's to tell.
                m_sessions.orderLedger()->setWriteWatcher(nullptr);
                // Put into m_road before launch(), which hands m_road to the delegate. The
                // separate pointer keeps the derived type, whose count of log-ins is read below.
                auto road = std::make_shared<FormLoginRoad>();
                m_road = road;
                auto alerts = std::make_shared<RecordingAlerts>();
                // Alerts shown through the presenter are recorded from here on. The list has to
                // stay empty, which shows that the notice comes as its own message box and not as
                // an alert.
                AlertPresenter::setShared(alerts);
                const auto noAlerts = qScopeGuard([] { AlertPresenter::setShared(nullptr); });

                AppDelegate& delegate = launch();
                Window* login = delegate.loginWindow()->window();
                ASSERT_TRUE(login->isVisible());
                QMessageBox* notice = nullptr;
                // The notice need not be up when launch() returns, so the event loop runs until
                // one is found; the predicate leaves the box it found in the outer pointer.
                ASSERT_TRUE(spinUntil([&] { return (notice = visibleNotice()) != nullptr; }));
                const QString text = notice->text();
                // With the data outside the home and a read-only folder the name is
                // "…/trade/order_ledger.json". Inside the home it is "~", then the ledger's folder
                // relative to the home, then the kept name.
                const QString named = QString::fromStdString(
                    outsideHome ? (std::filesystem::path("\u2026") / "trade" / folder.keptName).string()
                                : (std::filesystem::path("~") /
                                   ledger.parent_path().lexically_relative(home.path()) / folder.keptName)
                                      .string());
                EXPECT_TRUE(text.contains(named)) << text.toStdString();
                // Neither temporary folder's full path may appear, whichever of the two holds the
                // ledger.
                EXPECT_FALSE(text.contains(QString::fromStdString(home.path().string())))
                    << text.toStdString();
                EXPECT_FALSE(text.contains(QString::fromStdString(elsewhere.path().string())))
                    << text.toStdString();
                EXPECT_EQ(text.count(QLatin1Char('\n')) + 1, folder.lines) << text.toStdString();
                EXPECT_FALSE(notice->frameGeometry().intersects(login->frameGeometry()));
                const auto* label = notice->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                ASSERT_TRUE(label);
                // The height the text needs when wrapped at the label's width must not exceed the
                // height the label has, or its last lines would be cut off.
                EXPECT_LE(label->heightForWidth(label->width()), label->height()) << text.toStdString();
                // Short: on the narrowest box, two lines a sentence and two more for the file's name (a line
                // of Chinese stands a little taller than the font's own).
                EXPECT_LE(label->height(),
                          (2 * folder.lines + 2) * label->fontMetrics().lineSpacing() * 5 / 4)
                    << text.toStdString();
                EXPECT_TRUE(alerts->texts.empty());

                // The user types the password and presses Return where the keyboard is.
                auto* screen = static_cast<FormScreen*>(delegate.loginWindow()->screen());
                // The window system gives focus some time after a window is shown, so it is waited
                // for. The login window must hold it although the notice is already up.
                ASSERT_TRUE(
                    spinUntil([&] { return QGuiApplication::focusWindow() == login->windowHandle(); }));
                screen->form()->passwordTextField()->setFocus();
                // Keys go to whichever window has the focus, not to the form directly. Had the
                // notice taken it, the password field would stay empty and the Return would log
                // nothing in.
                for (const char key : std::string("secret"))
                    QTest::keyClick(QGuiApplication::focusWindow(), key);
                QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Return);
                EXPECT_EQ(road->logins, 1);
                EXPECT_EQ(screen->form()->passwordTextField()->text(), QStringLiteral("secret"));
                EXPECT_TRUE(notice->isVisible());

                // Logged in: the main window takes the login window's place, the notice stays above it until
                // its button closes it.
                AppDelegate::showMainWindow();
                QMainWindow* main = delegate.mainWindowController()->window();
                ASSERT_TRUE(main->isVisible());
                EXPECT_TRUE(notice->isVisible());
                notice->button(QMessageBox::Ok)->click();
                // No top-level notice may be left, so the one found later in the main window is
                // certainly a new one.
                ASSERT_EQ(visibleNotice(), nullptr);

                // At the trade login, said once more, modeless in the main window and over none of its
                // controls: its middle shows the fates of earlier orders at the same moment.
                const QRect contentArea = main->centralWidget()->geometry();
                // Posted twice, so that the single box counted below shows the second trade login
                // adds none.
                for (int tradeLogin = 0; tradeLogin < 2; ++tradeLogin) {
                    NotificationCenter::defaultCenter().post(std::string(kNotificationTradeLoginSuccess),
                                                             nullptr, {});
                }
                drainMainQueue();
                // The repeated notice is a child inside the main window, where visibleNotice()
                // does not look. Hidden boxes are left out, so a closed one that still exists is
                // not counted.
                const auto shownInMain = [main] {
                    std::vector<QMessageBox*> shown;
                    for (auto* box : main->findChildren<QMessageBox*>()) {
                        if (box->isVisible()) shown.push_back(box);
                    }
                    return shown;
                };
                ASSERT_EQ(shownInMain().size(), 1u);
                QMessageBox* again = shownInMain().front();
                EXPECT_EQ(again->text(), text);
                const QRect noticeArea(again->mapToGlobal(QPoint(0, 0)), again->size());
                // The whole notice has to lie within the main window, not hang over its edge.
                EXPECT_TRUE(QRect(main->mapToGlobal(QPoint(0, 0)), main->size()).contains(noticeArea));
                // It pushes the content down rather than lying over it.
                const QWidget* content = main->centralWidget();
                // The layout moves the content on a later turn of the event loop, so its place is
                // asked again until it is clear of the notice.
                EXPECT_TRUE(spinUntil([&] {
                    return !QRect(content->mapToGlobal(QPoint(0, 0)), content->size()).intersects(noticeArea);
                }));
                // The covered controls are joined into one text, so a failure prints their classes
                // and object names instead of a bare count.
                EXPECT_EQ(controlsUnder(*main, noticeArea, *again).join(", ").toStdString(), "");
                EXPECT_TRUE(alerts->texts.empty());
                // Closed, it gives the content its room back.
                again->button(QMessageBox::Ok)->click();
                drainMainQueue();
                EXPECT_TRUE(shownInMain().empty());
                // Compared with the geometry taken before the trade logins, again after waiting
                // for the layout.
                EXPECT_TRUE(spinUntil([&] { return main->centralWidget()->geometry() == contentArea; }));
                // Ending the delegate must take any notice still standing with it.
                m_delegate.reset();
                EXPECT_EQ(visibleNotice(), nullptr);
                // The ledger belongs to the sessions shared by the whole process. It is closed and
                // emptied after the delegate has gone and before this turn's folders do, so the
                // next turn starts from its own broken file.
                m_sessions.orderLedger()->close();
                m_sessions.orderLedger()->clear();
            }
        }
    }
}

// The delegate gets a null road here. It still has a login window, but leaves it hidden and opens
// the main window directly.
TEST_F(StartupTest, ARoadWithoutScreensGoesOnToTheMainWindow) {
    m_road.reset();
    AppDelegate& delegate = makeDelegate();
    delegate.applicationDidFinishLaunching();
    EXPECT_TRUE(delegate.isMainWindowVisible());
    EXPECT_TRUE(delegate.mainWindowController()->window()->isVisible());
    EXPECT_FALSE(delegate.loginWindow()->window()->isVisible());
}

TEST_F(StartupTest, TheShippedRoadMakesTheDataManagerTheRequestProxys) {
    // The proxy the owner hands the road, not another.
    const auto proxy = KQRDSRequestProxy::create();
    MarketDataLoginRoad road(KQRDSDataManager::defaultManager(), test::tradeLoginEnvironment(m_sessions),
                             proxy, VEZProxy::create());
    road.prepare();
    // Cast to the protocol's pointer type so that the two shared pointers compare by identity: it
    // must be the very same manager, not an equal one.
    EXPECT_EQ(proxy->dataManager(),
              std::static_pointer_cast<KQRDSDataManagerProtocol>(KQRDSDataManager::defaultManager()));
    // A second login window joins nothing twice.
    road.prepare();
    EXPECT_EQ(proxy->dataManager(),
              std::static_pointer_cast<KQRDSDataManagerProtocol>(KQRDSDataManager::defaultManager()));
    // Three constructions with one unusable argument each: no request proxy, no older proxy, and a
    // trade login environment with nothing filled in. The road refuses them when it is built,
    // before prepare() could use them.
    EXPECT_THROW(MarketDataLoginRoad(KQRDSDataManager::defaultManager(),
                                     test::tradeLoginEnvironment(m_sessions), nullptr, VEZProxy::create()),
                 std::invalid_argument);
    EXPECT_THROW(MarketDataLoginRoad(KQRDSDataManager::defaultManager(),
                                     test::tradeLoginEnvironment(m_sessions), proxy, nullptr),
                 std::invalid_argument);
    EXPECT_THROW(MarketDataLoginRoad(KQRDSDataManager::defaultManager(), TradeLoginEnvironment{}, proxy,
                                     VEZProxy::create()),
                 std::invalid_argument);
}

TEST_F(StartupTest, DelegateRefusesMarketDataMissingItsServiceOrAProxy) {
    // Its stop ends every link it is handed: one missing would stay open past the quit.
    const auto service = KQRDSDataManager::defaultManager();
    const auto requests = KQRDSRequestProxy::create();
    const auto older = VEZProxy::create();
    // Each set leaves out one of the service, the request proxy and the older proxy and keeps the
    // other two, so the three checks are tried one at a time.
    for (const AppMarketData& partial :
         {AppMarketData{nullptr, {}, requests, older}, AppMarketData{service, {}, nullptr, older},
          AppMarketData{service, {}, requests, nullptr}}) {
        EXPECT_THROW(AppDelegate(partial, test::tradeLoginEnvironment(m_sessions)), std::invalid_argument);
    }
}

TEST_F(StartupTest, ShippedRoadTakesApiFromSettingsOffersPassportScreen) {
    const auto file = HttpApiSettings::defaultPath();
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "[api]\nhost=127.0.0.1:9443\ncaFile=/tmp/ca.pem\n[login]\nofferedAccount=demo\n"
                           "gamesSite=https://127.0.0.1:9443/\n[config]\nhost=127.0.0.1:9443\n";
    // The certificate file is a setting of the whole process, kept here so that later transfers
    // get back the one they had.
    const std::string previousCaFile = HttpClient::caFile();
    MarketDataLoginRoad road(
        KQRDSDataManager::defaultManager(), test::tradeLoginEnvironment(m_sessions),
        KQRDSRequestProxy::shareProxy(), VEZProxy::shareProxy(), [] { return false; }, [] {});
    // The settings file takes effect here and not when the road is constructed; the expectations
    // below all depend on this call.
    road.prepare();
    const auto hostOfRun = qScopeGuard([] { KQAppConfigReader::setConfigServerHostOfRun({}); });
    EXPECT_EQ(ResponseServersDomain::hosts().mainApiHost, "127.0.0.1:9443");
    // The stock news and their H5 articles come from the same API, over https.
    EXPECT_EQ(ResponseServersDomain::getGGNewsServers(), "https://127.0.0.1:9443");
    EXPECT_EQ(ResponseServersDomain::getH5Servers(), "https://127.0.0.1:9443/web/H5News.aspx");
    // The F10 family reaches the same HTTPS server.
    EXPECT_EQ(ResponseServersDomain::getF10Servers(), "https://127.0.0.1:9443");
    EXPECT_EQ(HttpClient::caFile(), "/tmp/ca.pem");
    const auto screen = road.makeLoginScreen(LoginScreenKind::Passport);
    ASSERT_NE(screen, nullptr);
    // The kind asked for must give the real passport screen. The dynamic cast gives null for
    // another type, and the ASSERT then stops before the pointer is used.
    auto* passport = dynamic_cast<LoginViewController*>(screen.get());
    ASSERT_NE(passport, nullptr);
    // The account offered in the settings is already typed into the form when the screen is made.
    EXPECT_EQ(passport->loginView()->userNameTextField()->text(), "demo");
    // The run's games site serves the registration page, and the configuration documents come from its host.
    ASSERT_NE(passport->signIn(), nullptr);
    EXPECT_EQ(passport->signIn()->registerPage(),
              "https://127.0.0.1:9443/" + std::string(OutsideSignIn::kRegisterPath));
    KQConfigDownload download;
    download.setOrg("KTH");
    // Searching backwards from position 0 can only match at the start, so this checks a prefix and
    // leaves the environment folder and file name open. A missing path becomes an empty text,
    // which fails the comparison instead of throwing.
    EXPECT_EQ(download.pathForServer().value_or("").rfind("https://127.0.0.1:9443/qel_mac/KTH/AppCast/", 0),
              0u);
    EXPECT_EQ(passport->loginView()->size(), QSize(AppLoginWindow::kWidth, AppLoginWindow::kHeight));
    // The settings button opens the shell's quick setup.
    passport->loginView()->settingButton()->click();
    EXPECT_NE(passport->quickSetupPopover(), nullptr);
    const auto broker = road.makeLoginScreen(LoginScreenKind::Broker);
    EXPECT_NE(dynamic_cast<BrokerLoginViewController*>(broker.get()), nullptr);
    HttpClient::setCaFile(previousCaFile);
    ResponseServersDomain::setHosts({});
}

TEST_F(StartupTest, SimulatedTradingServerAndPasswordComeFromTheSettings) {
    const auto file = HttpApiSettings::defaultPath();
    std::filesystem::create_directories(file.parent_path());
    // The server and the stored password would reach later cases, so both are cleared even when a
    // check ends this one early.
    const auto restore = qScopeGuard([] {
        TraderTools::setSimulatedTradeServer({}, 0);
        AppSetting::userDefaults().removeObjectForKey(TradeWindowSession::kSimulatedPasswordKey);
    });
    // Gives "host:port" of the first simulated server as the program would find it now, or an
    // empty text when there is none. It asks anew at each call, so the same lambda serves before
    // and after the settings.
    const auto server = [] {
        const auto hosts = TraderTools::alloc_tradeServers(TraderTools::kSimulatedOrg);
        return hosts.empty() || !hosts.front()
                   ? std::string()
                   : hosts.front()->host() + ":" + std::to_string(hosts.front()->port());
    };
    // Without settings: the installation's host on the protocol's port.
    EXPECT_TRUE(server().ends_with(":" + std::to_string(TraderTools::kSimulatedTradePort))) << server();
    std::ofstream(file) << "[simulated]\nhost=127.0.0.2\nport=23456\npassword=sim-pw\n";
    MarketDataLoginRoad road(
        KQRDSDataManager::defaultManager(), test::tradeLoginEnvironment(m_sessions),
        KQRDSRequestProxy::shareProxy(), VEZProxy::shareProxy(), [] { return false; }, [] {});
    road.prepare();
    // The values were taken over by prepare(), so the file can go; the expectations that follow
    // show they do not depend on it any longer.
    std::filesystem::remove(file);
    EXPECT_EQ(server(), "127.0.0.2:23456");
    EXPECT_EQ(AppSetting::userDefaults().stringForKey(TradeWindowSession::kSimulatedPasswordKey), "sim-pw");
    // A port that is none keeps the protocol's.
    std::ofstream(file) << "[simulated]\nhost=127.0.0.3\nport=70000\n";
    HttpApiSettings::read(file).apply();
    std::filesystem::remove(file);
    // 70000 is above 65535, the highest TCP port. The host of the same section is still taken, and
    // the port returns to the protocol's own instead of staying at the 23456 set before.
    EXPECT_EQ(server(), "127.0.0.3:" + std::to_string(TraderTools::kSimulatedTradePort));
}

// The competition's picture comes from the settings; no host is built in.
TEST_F(StartupTest, CompetitionPictureComesFromTheSettingsOnly) {
    const auto file = HttpApiSettings::defaultPath();
    std::filesystem::create_directories(file.parent_path());
    const auto reset = qScopeGuard([] { KQCompetitionViewController::setPictureAddress({}); });
    // Cleared at the beginning too, so the empty address expected below cannot be confused with
    // one left by an earlier case.
    KQCompetitionViewController::setPictureAddress({});
    std::ofstream(file) << "[login]\nofferedAccount=demo\n";
    // Settings without an activities section leave the address empty: no default steps in.
    HttpApiSettings::read(file).apply();
    EXPECT_EQ(KQCompetitionViewController::pictureAddress(), "");
    // The address has an equals sign of its own in "n=0", so the value must run from the first
    // equals sign to the end of the line.
    const std::string picture = "https://127.0.0.1:9443/kthapp/h5service/activitypicture?n=0";
    std::ofstream(file) << "[activities]\ncompetitionPicture=" << picture << "\n";
    const auto settings = HttpApiSettings::read(file);
    EXPECT_EQ(settings.competitionPicture, picture);
    settings.apply();
    EXPECT_EQ(KQCompetitionViewController::pictureAddress(), picture);
}

TEST_F(StartupTest, BrokerFileAddressesComeFromTheSettingsOverTheBuilds) {
    // The build names files for ZVQ and KJQ and the settings for ZVQ alone, so one address should
    // be replaced and the other kept.
    writeConfiguration(
        "<key>config_url</key><dict><key>ZVQ</key><string>https://build/ZVQ/TradeMode.ini</string>"
        "<key>KJQ</key><string>https://build/KJQ/TradeMode.ini</string></dict>");
    const auto file = HttpApiSettings::defaultPath();
    std::filesystem::create_directories(file.parent_path());
    const auto reset = qScopeGuard([] { KQAppConfigReader::setAddressesOfRun({}, {}); });
    std::ofstream(file)
        << "[tradeMode]\nZVQ=https://127.0.0.1:9443/brokerfiles/ZVQ/TradeMode.ini\n"
           "[stockMaster]\nZVQ=https://127.0.0.1:9443/brokerfiles/ZVQ/stock_master.csv\nEMPTY=\n";
    const auto settings = HttpApiSettings::read(file);
    std::filesystem::remove(file);
    settings.apply();
    KQAppConfigReader reader;
    reader.readFile();
    // Merged broker by broker: ZVQ comes from the settings, and KJQ, which they do not mention,
    // keeps the build's address.
    EXPECT_EQ(reader.config_url(),
              (KQAppConfigReader::StringMap{{"ZVQ", "https://127.0.0.1:9443/brokerfiles/ZVQ/TradeMode.ini"},
                                            {"KJQ", "https://build/KJQ/TradeMode.ini"}}));
    // The build has no stock master list, so the settings alone fill it. The EMPTY line has no
    // address and must leave no entry behind.
    EXPECT_EQ(
        reader.broker_stock_master_url(),
        (KQAppConfigReader::StringMap{{"ZVQ", "https://127.0.0.1:9443/brokerfiles/ZVQ/stock_master.csv"}}));
}

// The run's settings make the public build a broker's own edition, whose login window is that broker's; an
// edition that is no plain organisation code is passed over, and without the setting the build's stands.
TEST_F(StartupTest, TheRunsSettingsMakeABrokersOwnEditionOverTheBuilds) {
    const auto file = HttpApiSettings::defaultPath();
    std::filesystem::create_directories(file.parent_path());
    const auto reset = qScopeGuard([] { KQAppConfigReader::setEditionOfRun({}); });
    // These fail as a plain code for different reasons: a path step, a space, a semicolon and a
    // length of 36 characters. Each write replaces the previous file, and reading it must give an
    // empty edition.
    for (const char* hostile : {"../KQLM", "KQ LM", "KQLM;rm", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"}) {
        std::ofstream(file) << "[edition]\norg=" << hostile << "\n";
        EXPECT_EQ(HttpApiSettings::read(file).editionOrg, "") << hostile;
    }
    std::ofstream(file) << "[edition]\norg=KQLM\n";
    const auto settings = HttpApiSettings::read(file);
    std::filesystem::remove(file);
    EXPECT_EQ(settings.editionOrg, "KQLM");
    // The edition has its own call and must be set before launch(), since the start reads the
    // configuration and picks the login screen from it. The fixture's configuration is the public
    // one, so a broker screen can only come from this setting.
    settings.applyEdition();
    launch();
    EXPECT_FALSE(AppUser::defaultUser().isLedrinox());
    EXPECT_EQ(AppUser::defaultUser().org(), std::optional<std::string>("KQLM"));
    EXPECT_EQ(m_road->made, (std::vector<LoginScreenKind>{LoginScreenKind::Broker}));

    // With the run's edition cleared, a new reader sees the build's configuration again. It
    // reports the org as written, JQW, whereas AppUser gives KTH for the public edition.
    KQAppConfigReader::setEditionOfRun({});
    KQAppConfigReader shipped;
    shipped.readFile();
    EXPECT_TRUE(shipped.isLedrinox());
    EXPECT_EQ(shipped.org(), "JQW");
}

TEST_F(StartupTest, ConfigurationDocumentsComeFromTheSettingsHost) {
    // The build's list names a configuration server that a local run does not have.
    writeConfiguration(
        "<key>ConfigServerHost</key><string>127.0.0.1:8443</string>"
        "<key>trade_env</key><dict><key>env</key><integer>1</integer></dict>");
    const auto file = HttpApiSettings::defaultPath();
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "[api]\nhost=127.0.0.1:9443\n[config]\nhost=127.0.0.1:9443\n";
    KQConfigDownload download;
    download.setOrg("KTH");
    // Trade environment 1 gives the "uat" folder in both addresses below, so the host is the one
    // part that changes between them.
    AppUser::defaultUser().setTrade_env(1);
    EXPECT_EQ(download.pathForServer(), "https://127.0.0.1:8443/qel_mac/KTH/AppCast/uat/appcast.json");
    MarketDataLoginRoad road(
        KQRDSDataManager::defaultManager(), test::tradeLoginEnvironment(m_sessions),
        KQRDSRequestProxy::shareProxy(), VEZProxy::shareProxy(), [] { return false; }, [] {});
    road.prepare();
    KQAppConfigReader reader;
    reader.readFile();
    EXPECT_EQ(reader.configServerHost(), "127.0.0.1:9443");
    // The download object is the one asked before prepare(), so it works out its address at each
    // call and does not keep the first host.
    EXPECT_EQ(download.pathForServer(), "https://127.0.0.1:9443/qel_mac/KTH/AppCast/uat/appcast.json");
    // Clearing the host does not touch what the reader already holds. It has to read the file
    // again before the build's server shows.
    KQAppConfigReader::setConfigServerHostOfRun({});
    reader.readFile();
    EXPECT_EQ(reader.configServerHost(), "127.0.0.1:8443");
    ResponseServersDomain::setHosts({});
}

TEST_F(StartupTest, FeedEnvironmentFollowsTheTradeEnvironment) {
    writeLinks(R"("updateFeedHost" = "updates.example";)");
    // 1, 2 and 3 have names of their own, and 7 stands for a number without one, which falls back
    // to "release".
    for (const auto& [env, name] :
         std::vector<std::pair<int, std::string>>{{1, "uat"}, {2, "prod"}, {3, "release"}, {7, "release"}}) {
        writeConfiguration(
            "<key>org</key><string>ABC</string><key>trade_env</key><dict><key>env</key><integer>" +
            std::to_string(env) + "</integer></dict>");
        AppDelegate& delegate = makeDelegate();
        // Reading the configuration is enough for the feed's address, so none of the turns does a
        // full start. makeDelegate() replaces the delegate of the turn before.
        delegate.readAppConfiguration();
        EXPECT_EQ(delegate.pathForServer(),
                  "https://updates.example/qel_mac/ABC/AppCast/" + name + "/appupdate.xml");
    }
}

TEST_F(StartupTest, ToolTipDelayBecomesFiftyMilliseconds) {
    // Begins once with nothing stored, once with another delay and once with the wanted one; all
    // three must end at 50.
    for (const std::optional<int64_t> stored :
         {std::optional<int64_t>(), std::optional<int64_t>(700), std::optional<int64_t>(50)}) {
        UserDefaults& defaults = AppSetting::userDefaults();
        if (stored) {
            defaults.setInteger(*stored, AppDelegate::kToolTipDelayKey);
        } else {
            defaults.removeObjectForKey(AppDelegate::kToolTipDelayKey);
        }
        makeDelegate().setToolTipsInterval();
        EXPECT_EQ(defaults.integerForKey(AppDelegate::kToolTipDelayKey), 50);
        // The stored number alone would not change the tool tips, so the delay the application's
        // style reports is checked as well.
        EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 50);
    }
}

TEST_F(StartupTest, FirstNetworkReportIsSilentLaterChangesAreAnnounced) {
    std::vector<nlohmann::json> posted;
    // Registered before the launch so that an announcement of the first report would be caught.
    // The token is kept for the whole case.
    const ObserverToken observer = NotificationCenter::defaultCenter().addObserver(
        std::string(kNotificationNetworkHasChanged),
        [&posted](const Notification& note) { posted.push_back(note.userInfo); });
    AppDelegate& delegate = launch();
    // Status 2 is what the fixture's WiFiOrWired becomes. Waiting for it makes sure the first
    // report has arrived, so the empty list after it means silence and not merely an early look.
    ASSERT_TRUE(spinUntil([] { return AppUser::defaultUser().status() == 2; }));
    EXPECT_TRUE(posted.empty());
    // The probe given in makeDelegate() reads this value, so the next poll, some 20 milliseconds
    // away, sees the network gone. It is atomic so that a poll on another thread may read it
    // meanwhile.
    m_network = Reachability::Status::NotReachable;
    ASSERT_TRUE(spinUntil([&posted] { return !posted.empty(); }));
    EXPECT_EQ(posted.front(), (nlohmann::json{{"info", 0}}));
    EXPECT_EQ(AppUser::defaultUser().status(), 0);
    (void)delegate;
}

TEST_F(StartupTest, HttpHostsComeFromTheSettings) {
    // The link table has to be written before the launch, which takes the hosts from it. It has no
    // entry for the news host, and that one must stay empty.
    writeLinks(R"("mainApiHost" = "api.example:8443";
"webTestHost" = "web-test.example";)");
    launch();
    EXPECT_EQ(ResponseServersDomain::hosts().mainApiHost, "api.example:8443");
    EXPECT_EQ(ResponseServersDomain::hosts().webTestHost, "web-test.example");
    EXPECT_EQ(ResponseServersDomain::hosts().newsHost, "");
    // The hosts are kept for the whole process, so they are cleared for the cases that follow.
    ResponseServersDomain::setHosts({});
}

}  // namespace
}  // namespace kq::test
