#include "app/AppDelegate.h"
#include "app/ClassOperations.h"
#include "app/ConfigLogic.h"
#include "app/MainScreens.h"
#include "app/MainViewController.h"
#include "app/core/KQDailyStatistics.h"
#include "app/road/RoadStop.h"

#include "app/AppLauncher.h"
#include "app/AppLoginWindow.h"
#include "app/AppMenu.h"
#include "app/AppPromptHost.h"
#include "app/AppUpdater.h"
#include "app/MainWindowController2.h"
#include "app/QuitAppConfirmView.h"
#include "features/crashreport/core/CrashReportSummary.h"
#include "features/navigation/ui/ModeNavigationViewController.h"
#include "features/watchlist/core/JZVFavorContractService.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/FileManager.h"
#include "foundation/Tools.h"
#include "http/Request.h"
#include "http/RequestManager.h"
#include "http/ResponseServersDomain.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"
#include "platform/StandardPaths.h"
#include "platform/StopTrace.h"
#include "platform/UserDefaults.h"
#include "trade/link/TradeInstancetype.h"
#include "trade/link/TradeLoginNotifications.h"
#include "trade/link/TradeOrderLedger.h"
#include "ui/Panel.h"
#include "ui/PlainTexts.h"
#include "ui/controls/MainNewsViewController.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QProxyStyle>
#include <QScreen>
#include <QSysInfo>
#include <QToolBar>

#include <map>
#include <mutex>
#include <stdexcept>

namespace kq {

namespace {

AppDelegate* g_application = nullptr;

constexpr std::string_view kDisplayNameKey = "CFBundleDisplayName";
constexpr std::string_view kInfoPlistTable = "InfoPlist";
constexpr std::string_view kPublicOrg = AppUser::kDefaultOrg;
constexpr std::string_view kJQWOrg = "JQW";

// Qt has no setting for the tool-tip delay: the style answers it.
class ToolTipDelayStyle : public QProxyStyle {
public:
    explicit ToolTipDelayStyle(int delay) : m_delay(delay) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == QStyle::SH_ToolTip_WakeUpDelay) {
            return m_delay;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    int m_delay;
};

std::string buildType() {
#ifdef NDEBUG
    return "release";
#else
    return "debug";
#endif
}

// The hosts of the HTTP API families, from the build's settings; a family left unset answers its scheme
// alone.
void applyServerHosts() {
    ResponseServersDomain::Hosts hosts;
    hosts.mainApiHost = AppDelegate::appLink("mainApiHost");
    hosts.mainApiTestHost = AppDelegate::appLink("mainApiTestHost");
    hosts.newsHost = AppDelegate::appLink("newsHost");
    hosts.newsTestServer = AppDelegate::appLink("newsTestServer");
    hosts.gateServer = AppDelegate::appLink("gateServer");
    hosts.gateTestServer = AppDelegate::appLink("gateTestServer");
    hosts.tradingRingTestServer = AppDelegate::appLink("tradingRingTestServer");
    hosts.webHost = AppDelegate::appLink("webHost");
    hosts.webTestHost = AppDelegate::appLink("webTestHost");
    ResponseServersDomain::setHosts(std::move(hosts));
    ConfigLogic::setCloudApiHosts(AppDelegate::appLink(AppDelegate::kCloudApiHostLink),
                                  AppDelegate::appLink(AppDelegate::kCloudApiTestHostLink));
    KQDailyStatistics::setHosts(AppDelegate::appLink(AppDelegate::kStatisticsHostLink),
                                AppDelegate::appLink(AppDelegate::kStatisticsTestHostLink));
}

void bringForward(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
}

// A file as a notice names it: "~/..." under the home folder; elsewhere its folder and its name, what lies
// above them shortened, since a whole path outside the home outgrows a notice's lines.
std::string shownPath(const std::filesystem::path& path) {
    const auto relative = path.lexically_relative(StandardPaths::homeDirectory());
    if (!relative.empty() && *relative.begin() != "..")
        return (std::filesystem::path("~") / relative).string();
    return (std::filesystem::path("\u2026") / path.parent_path().filename() / path.filename()).string();
}

// What the user is told of the ledger as it opened, a line each; empty when it keeps this run's orders and
// read the earlier ones.
std::string ledgerWords(const TradeOrderLedger& ledger, bool heldElsewhere) {
    std::vector<std::string> lines;
    if (heldElsewhere) lines.push_back(LocalizedString(TradeOrderLedger::kTextHeldElsewhere));
    if (const auto kept = ledger.setAside(); !kept.empty()) {
        std::string line = LocalizedString(kept == ledger.file() ? TradeOrderLedger::kTextUnreadableLeft
                                                                 : TradeOrderLedger::kTextSetAside);
        if (const auto at = line.find("%@"); at != std::string::npos) line.replace(at, 2, shownPath(kept));
        lines.push_back(std::move(line));
    }
    if (!ledger.writable()) lines.push_back(LocalizedString(TradeOrderLedger::kTextWriteFailed));
    std::string words;
    for (const auto& line : lines) {
        words += (words.empty() ? "" : "\n") + line;
    }
    return words;
}

// Where a window of `size` stands next to `window` without covering it: to its right, left, below or above,
// the first the screen has room for.
QPoint placeBeside(const QRect& window, QSize size, const QScreen* screen) {
    constexpr int kGap = 12;
    const QRect room = screen ? screen->availableGeometry() : QRect(window.topLeft(), window.size() + size);
    for (const QPoint at : {QPoint(window.right() + 1 + kGap, window.top()),
                            QPoint(window.left() - kGap - size.width(), window.top()),
                            QPoint(window.left(), window.bottom() + 1 + kGap),
                            QPoint(window.left(), window.top() - kGap - size.height())}) {
        if (room.contains(QRect(at, size))) return at;
    }
    return QPoint(window.right() + 1 + kGap, window.top());
}

// The notice's box, in the session's words, never taking the keyboard.
std::unique_ptr<QMessageBox> makeNotice(const std::string& text) {
    auto notice =
        std::make_unique<QMessageBox>(QMessageBox::Warning, QString::fromStdString(LocalizedString("提示")),
                                      QString::fromStdString(text), QMessageBox::Ok);
    showPlainTexts(*notice);
    notice->setWindowModality(Qt::NonModal);
    notice->setAttribute(Qt::WA_ShowWithoutActivating);
    notice->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    return notice;
}

// A notice that never takes a key meant for `window`: beside it, where it takes no click either, shown
// without activating and never focused, and up until its button closes it.
std::unique_ptr<QMessageBox> showNoticeBeside(QWidget& window, const std::string& text) {
    auto notice = makeNotice(text);
    notice->show();
    notice->move(placeBeside(window.frameGeometry(), notice->frameGeometry().size(), window.screen()));
    // The keyboard stays where the user types, whatever the desktop makes of a window shown.
    window.activateWindow();
    return notice;
}

// The same notice as a strip across the top of `window`, above its content, which it pushes down rather
// than covers: a window that fills the screen leaves no room beside it, and any place over it holds some
// control. The strip closes with the notice and goes when it ends.
std::unique_ptr<QMessageBox> showNoticeAsStrip(QMainWindow& window, const std::string& text) {
    auto notice = makeNotice(text);
    notice->setWindowFlags(Qt::Widget);
    for (auto* button : notice->findChildren<QAbstractButton*>())
        button->setFocusPolicy(Qt::NoFocus);
    auto* strip = new QToolBar(&window);
    strip->setMovable(false);
    strip->setFloatable(false);
    strip->toggleViewAction()->setVisible(false);
    strip->addWidget(notice.get());
    window.addToolBar(Qt::TopToolBarArea, strip);
    QObject::connect(notice.get(), &QDialog::finished, strip, &QWidget::hide);
    QObject::connect(notice.get(), &QObject::destroyed, strip, &QObject::deleteLater);
    notice->show();
    strip->show();
    return notice;
}

// The delegate's stop ends every link of what it is handed: a missing piece is the maker's fault.
AppMarketData requireMarketData(AppMarketData marketData) {
    if (!marketData.service || !marketData.requestProxy || !marketData.legacyProxy) {
        throw std::invalid_argument(
            "the application delegate was made without its market-data service or proxies");
    }
    return marketData;
}

}  // namespace

AppDelegate::AppDelegate(AppMarketData marketData, TradeLoginEnvironment tradeLogin,
                         std::shared_ptr<AppLoginRoad> road, std::shared_ptr<AppLauncher> launcher)
    : m_marketData(requireMarketData(std::move(marketData))),
      m_tradeLogin(tradeLogin.require("the application delegate")),
      m_tradeSessions(*m_tradeLogin.sessions),
      m_road(road ? std::move(road) : std::make_shared<AppLoginRoad>()),
      m_launcher(launcher ? std::move(launcher) : std::make_shared<ProcessLauncher>()),
      m_menu(std::make_unique<AppMenu>(menuShell())),
      m_crashFolder(CrashMonitor::defaultFolder()),
      m_crashPoster([](const std::string& address, const nlohmann::json& message) {
          // The reply says nothing we act on; a failed post is not retried.
          RequestManager::postRequestWithURLString(address, message, kCrashReportTimeOut);
      }),
      m_quitHandler([] { QCoreApplication::exit(0); }),
      m_self(std::make_shared<AppDelegate*>(this)) {
    g_application = this;
    m_promptHost = std::make_unique<AppPromptHost>(*this);
    XQPromptView::setHost(m_promptHost.get());
    // The watchlist's store is the process's one, made here over the service handed in; it reads the user's
    // file when a screen first asks for it.
    shell::JZVFavorContractService::makeShared(m_marketData.service);
    // The crash webhook's address carries its token: an address that reaches a log line shows it masked.
    static std::once_flag secretRegistered;
    std::call_once(secretRegistered, [] { HttpClient::addSecretParameterName("access_token"); });
}

AppDelegate::~AppDelegate() {
    if (m_reachability) {
        m_reachability->stop();
    }
    if (m_loginWindow) {
        m_loginWindow->setDelegate(nullptr);
    }
    m_ledgerNotice.reset();
    if (m_crashMonitorArmed) {
        // Its folder may go with it; a crash from now on takes the course it had before the monitor.
        CrashMonitor::uninstall();
    }
    if (g_application == this) {
        g_application = nullptr;
        XQPromptView::setHost(nullptr);
    }
}

AppDelegate* AppDelegate::application() {
    return g_application;
}

std::string AppDelegate::displayName() {
    const std::string name = LocalizedString(kDisplayNameKey, kInfoPlistTable);
    return name == kDisplayNameKey ? std::string() : name;
}

namespace {

struct LinksOfRun {
    std::mutex mutex;
    std::map<std::string, std::string, std::less<>> links;  // guarded by mutex
};

LinksOfRun& linksOfRun() {
    static LinksOfRun links;
    return links;
}

}  // namespace

void AppDelegate::setLinksOfRun(std::map<std::string, std::string> links) {
    LinksOfRun& run = linksOfRun();
    std::lock_guard lock(run.mutex);
    run.links.clear();
    for (auto& [key, value] : links) {
        if (!value.empty()) {
            run.links.emplace(key, std::move(value));
        }
    }
}

std::string AppDelegate::appLink(std::string_view key) {
    {
        LinksOfRun& run = linksOfRun();
        std::lock_guard lock(run.mutex);
        if (const auto it = run.links.find(key); it != run.links.end()) {
            return it->second;
        }
    }
    const std::string value = LocalizedString(key, kLinksTable);
    return value == key ? std::string() : value;
}

// --- Class operations

AppLoginWindow* AppDelegate::loginWindowVC() {
    return g_application ? g_application->loginWindow() : nullptr;
}

MainWindowController2* AppDelegate::mainWindowvc() {
    return g_application ? g_application->mainWindowController() : nullptr;
}

bool AppDelegate::mainWindowVisiable() {
    return g_application && g_application->m_isMainWindowVisible;
}

void AppDelegate::setMainWindowVisible(bool visible) {
    if (g_application) {
        g_application->m_isMainWindowVisible = visible;
    }
}

void AppDelegate::showLoginWindow() {
    AppDelegate* app = g_application;
    if (!app || !app->m_loginWindow || !app->m_mainWindow) {
        return;
    }
    app->m_mainWindow->window()->hide();
    app->m_loginWindow->showWindow();
    app->m_isMainWindowVisible = false;
    app->m_menu->enableMainWindowItem(false);
}

void AppDelegate::showMainWindow() {
    AppDelegate* app = g_application;
    if (!app || !app->m_loginWindow || !app->m_mainWindow) {
        return;
    }
    app->m_loginWindow->window()->hide();
    // The screens are the signed-in user's: they are made at the first log-in.
    app->m_mainScreens = &MainScreens::installOnce(MainViewController::shareInstance(), app->m_marketData,
                                                   app->m_tradeLogin, app->screensShell());
    bringForward(app->m_mainWindow->window());
    // A notice of the start still up stays above the window that now takes its place.
    if (app->m_ledgerNotice && app->m_ledgerNotice->isVisible()) app->m_ledgerNotice->raise();
    app->m_isMainWindowVisible = true;
    app->m_menu->enableMainWindowItem(true);
}

void AppDelegate::showTradingMode() {
    if (AppDelegate* app = g_application; app && app->m_mainScreens) {
        app->m_mainScreens->modeBar().changeSelectedWithIdentifier(
            ModeNavigationViewController::kIdentifierTrade);
    }
}

AppMenu::Shell AppDelegate::menuShell() {
    AppMenu::Shell shell;
    shell.quit = [this] { requestQuit(); };
    shell.contactUs = [this] { appFeedBackMenuAction(); };
    shell.disclaimer = [this] { appDisclaimerAction(); };
    shell.joinUserGroup = [] { joinMacUserGroup(); };
    shell.openLogs = [] { openLogsPath(); };
    shell.openRadar = [this] { openRadar(); };
    shell.mainWindow = [this] { return m_mainWindow.get(); };
    return shell;
}

MainViewControllerShell AppDelegate::mainViewShell() {
    // The main view outlives this delegate: each operation checks it is still there.
    const auto onSelf = [self = std::weak_ptr<AppDelegate*>(m_self)](auto operation) {
        return [self, operation](auto&&... arguments) {
            if (const auto alive = self.lock()) {
                operation(**alive, std::forward<decltype(arguments)>(arguments)...);
            }
        };
    };
    MainViewControllerShell shell;
    shell.addStatusItem = onSelf([](AppDelegate& app) { app.addStatusItem(); });
    shell.checkForUpdate = onSelf([](AppDelegate& app) { app.jianCheBanBenGengXin(); });
    shell.removeAllUserNotifications = onSelf([](AppDelegate& app) { app.removeAllUserNotification(); });
    shell.restart = onSelf([](AppDelegate& app) { app.restart(); });
    shell.openLV2 = [] { openLV2(); };
    shell.deliverNotification = onSelf(
        [](AppDelegate& app, const UserNotification& notification, AppUserNotifications::ActionBlock action) {
            app.userNotifications().deliverNotification(notification, std::move(action));
        });
    shell.scheduleNotification = onSelf(
        [](AppDelegate& app, const UserNotification& notification, AppUserNotifications::ActionBlock action) {
            app.userNotifications().scheduleNotification(notification, std::move(action));
        });
    shell.checkSystemNotice = onSelf([](AppDelegate& app) { app.jianCeNotice(); });
    shell.checkServerNotices = onSelf([](AppDelegate& app) {
        app.jianCeBrokerOnline();
        app.jianCePublicNotice();
    });
    shell.openRadar = onSelf([](AppDelegate& app) { app.openRadar(); });
    shell.openPreferences = onSelf([](AppDelegate& app) { app.openPreferences(); });
    shell.marketData = m_marketData.service;
    shell.requestProxy = m_marketData.requestProxy;
    shell.mainWindow = [self = std::weak_ptr<AppDelegate*>(m_self)]() -> MainWindowController2* {
        const auto alive = self.lock();
        return alive ? (*alive)->mainWindowController() : nullptr;
    };
    return shell;
}

MainScreensShell AppDelegate::screensShell() {
    MainScreensShell shell;
    shell.openLV2 = [] { openLV2(); };
    shell.openUrl = [self = std::weak_ptr<AppDelegate*>(m_self)](const std::string& url) {
        const auto alive = self.lock();
        return alive && (*alive)->openUrl(url);
    };
    shell.showWebPage = [](const std::string& url, const std::string& title, QSize size, bool modal) {
        showWebViewWithUrl(url, title, size, modal);
    };
    shell.deliverNotification = [](const UserNotification& notification,
                                   AppUserNotifications::ActionBlock action) {
        deliverNotification(notification, std::move(action));
    };
    shell.scheduleNotification = [](const UserNotification& notification,
                                    AppUserNotifications::ActionBlock action) {
        scheduleNotification(notification, std::move(action));
    };
    shell.feedbackForm = appLink(kFeedbackFormLink);
    shell.webHost = appLink(kWebHostLink);
    return shell;
}

void AppDelegate::rebootApp() {
    if (g_application) {
        g_application->restart();
    }
}

void AppDelegate::terminate() {
    if (g_application) {
        g_application->requestQuit();
    }
}

// --- Start-up

void AppDelegate::trace(std::string_view step) {
    m_startupTrace.emplace_back(step);
}

void AppDelegate::openOrderLedger() {
    TradeOrderLedger& ledger = *m_tradeSessions.orderLedger();
    Error error;
    // A restart's predecessor lets the ledger go once its links are down, which may be a moment after this
    // start came: it is waited for, briefly.
    ledger.open(StandardPaths::documentsDirectory() / "trade" / "order_ledger.json", &error,
                kLedgerHolderWait);
    if (error.code != 0) {
        KQ_LOG_ERROR("{}", error.description);
    }
    m_ledgerWords = ledgerWords(ledger, error.code == TradeOrderLedger::kErrorHeld);
}

void AppDelegate::tellOfOrderLedger() {
    if (m_ledgerWords.empty()) {
        return;
    }
    Window* login = m_loginWindow->window();
    if (login->isVisible()) {
        m_ledgerNotice = showNoticeBeside(*login, m_ledgerWords);
    } else {
        Tools::showAlertInGCD(m_ledgerWords);
    }
    // Said again where it matters, once: at the trade login, after which orders are sent. Across the main
    // window's top, modeless and over no control: the fates of earlier orders are told in its middle at the
    // same moment, and the trade screens stay in reach.
    auto told = std::make_shared<bool>(false);
    m_ledgerWordsAtLogin = NotificationCenter::defaultCenter().addObserver(
        std::string(kNotificationTradeLoginSuccess), DispatchQueue::main(),
        [this, told](const Notification&) {
            if (std::exchange(*told, true)) return;
            QMainWindow* main = m_mainWindow ? m_mainWindow->window() : nullptr;
            if (main && main->isVisible()) {
                m_ledgerNotice = showNoticeAsStrip(*main, m_ledgerWords);
            } else {
                Tools::showAlertInGCD(m_ledgerWords);
            }
        });
}

void AppDelegate::applicationDidFinishLaunching() {
    m_startupTrace.clear();
    // The look: the settings choose the skin before any window is made.
    trace(kStepAppearance);
    AppSetting::defaultSetting();
    trace(kStepFileManager);
    FileManager::manager();
    // Orders whose fate was unknown when the terminal last ended: known again before any trade login.
    openOrderLedger();
    trace(kStepReadAppConfiguration);
    readAppConfiguration();
    if (m_reader.showCheckForUpdates() && m_updater) {
        trace(kStepUpdaterDelegate);
        m_updater->setFeedAddressProvider([self = std::weak_ptr<AppDelegate*>(m_self)] {
            const auto alive = self.lock();
            return alive ? (*alive)->pathForServer() : std::string();
        });
    }
    trace(kStepConfigMenu);
    configMenu();
    trace(kStepToolTips);
    setToolTipsInterval();
    trace(kStepInitLoginWindow);
    initloginWindow();
    trace(kStepInitMainWindow);
    initmainWindow();
    trace(kStepShowLoginWindow);
    showWindowOfStart();
    tellOfOrderLedger();
    trace(kStepCrashMonitor);
    setupCrashMonitor();
    trace(kStepLogging);
    Log::start();
    trace(kStepVersionCheck);
    jianCheBanBenGengXin();
    trace(kStepNetwork);
    startMonitorNetWork();
    trace(kStepSystemVersion);
    logSystemVersion();
}

void AppDelegate::readAppConfiguration() {
    KQAppConfigReader reader;
    reader.readFile();
    m_reader = std::move(reader);
    AppUser& user = AppUser::defaultUser();
    user.setLedrinox(m_reader.isLedrinox());
    std::string org = m_reader.isLedrinox() ? std::string(kPublicOrg) : m_reader.org();
    if (org.empty()) {
        org = kPublicOrg;
    }
    user.setOrg(org);
    user.setTrade_env(m_reader.trade_env());
    const auto& accounts = m_reader.macAppStoreAccount();
    const auto account = accounts.find(org);
    user.setMacAppStoreAccount(account == accounts.end() ? std::nullopt : std::optional(account->second));
    // Every HTTP request from here on reaches the hosts of this build.
    applyServerHosts();
}

void AppDelegate::configMenu() {
    m_menu->updateTitleAfterInitSystem();
    // The status bar's controller shows the preferences window on the menu item's notification.
    m_menu->setPreferenceWindowAvailable(true);
    if (m_reader.showCheckForUpdates() && m_updater) {
        m_menu->showCheckForUpdatesWithAction([updater = std::weak_ptr<AppUpdater>(m_updater)] {
            if (const auto alive = updater.lock()) {
                alive->checkForUpdates();
            }
        });
    }
}

void AppDelegate::setToolTipsInterval() {
    UserDefaults& defaults = AppSetting::userDefaults();
    if (defaults.integerForKey(kToolTipDelayKey) != kToolTipDelayMilliseconds) {
        defaults.setInteger(kToolTipDelayMilliseconds, kToolTipDelayKey);
        defaults.synchronize();
    }
    const auto delay = static_cast<int>(defaults.integerForKey(kToolTipDelayKey));
    if (QApplication::style() && QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay) != delay) {
        QApplication::setStyle(
            std::make_unique<ToolTipDelayStyle>(delay).release());  // the application owns it
    }
}

void AppDelegate::initloginWindow() {
    m_road->prepare();
    m_loginWindow = std::make_unique<AppLoginWindow>();
    m_loginWindow->setDelegate(this);
    const LoginScreenKind kind =
        AppUser::defaultUser().isLedrinox() ? LoginScreenKind::Passport : LoginScreenKind::Broker;
    m_loginWindow->setScreen(m_road->makeLoginScreen(kind), kind);
    if (const auto org = m_road->loginOrgOfRun()) {
        changeLoginWindowToOtherWithOrg(*org);
    }
}

void AppDelegate::initmainWindow() {
    // Before the window loads the main view, which makes its headline line and status bar over the service.
    MainViewController::shareInstance().setShell(mainViewShell());
    m_mainWindow = std::make_unique<MainWindowController2>(m_marketData.service);
    if (QMenuBar* bar = m_menu->takeMenuBar()) {
        m_mainWindow->setMenuBar(bar);
    }
    m_mainWindow->setCloseHandler([this] { requestQuit(); });
}

void AppDelegate::showWindowOfStart() {
    // A road without screens has nothing to ask: the start goes on as after a log-in.
    if (m_loginWindow->screen()) {
        showLoginWindow();
    } else {
        showMainWindow();
    }
}

std::string AppDelegate::pathForServer() const {
    const std::string host = appLink(kUpdateFeedHostLink);
    if (host.empty()) {
        return {};
    }
    std::string_view env = "release";
    if (m_reader.trade_env() == KQAppConfigReader::kTradeEnvTest) {
        env = "uat";
    } else if (m_reader.trade_env() == KQAppConfigReader::kTradeEnvProduction) {
        env = "prod";
    }
    return "https://" + host + fmt::format(kUpdateFeedPathFormat, m_reader.org(), env);
}

void AppDelegate::startMonitorNetWork() {
    m_skip = true;
    if (!m_reachability) {
        m_reachability = std::make_unique<Reachability>();
    }
    m_reachability->stop();
    const bool started =
        m_reachability->start([self = std::weak_ptr<AppDelegate*>(m_self)](Reachability::Status status) {
            MainQueue::shared().async([self, status] {
                if (const auto alive = self.lock()) {
                    (*alive)->networkStatusReported(static_cast<int64_t>(status));
                }
            });
        });
    if (!started) {
        KQ_LOG_WARN("the network-status monitor did not start");
    }
}

void AppDelegate::networkStatusReported(int64_t status) {
    AppUser::defaultUser().setStatus(status);
    if (!m_skip) {
        NotificationCenter::defaultCenter().post(std::string(kNotificationNetworkHasChanged), this,
                                                 {{std::string(kNetworkInfoKey), status}});
    }
    m_skip = false;
}

void AppDelegate::setNetworkProbe(Reachability::Probe probe, std::chrono::milliseconds interval) {
    if (!m_reachability) {
        m_reachability = std::make_unique<Reachability>();
    }
    m_reachability->setProbe(std::move(probe));
    m_reachability->setInterval(interval);
}

void AppDelegate::logSystemVersion() {
    const std::string system =
        (QSysInfo::prettyProductName() + QStringLiteral(" ") + QSysInfo::kernelVersion()).toStdString();
    KQ_LOG_INFO(kSystemVersionFormat, system);
}

// --- Windows and quitting

void AppDelegate::changeLoginWindowToOtherWithOrg(const std::string& org) {
    if (!m_loginWindow) {
        return;
    }
    AppUser& user = AppUser::defaultUser();
    const bool changed = user.org() != org;
    if (changed) {
        user.setOrg(org);
    }
    const auto shown = m_loginWindow->screenKind();
    if (org == kPublicOrg) {
        if (shown != LoginScreenKind::Passport) {
            m_loginWindow->setScreen(m_road->makeLoginScreen(LoginScreenKind::Passport),
                                     LoginScreenKind::Passport);
        }
    } else if (org == kJQWOrg) {
        m_loginWindow->setScreen(m_road->makeLoginScreen(LoginScreenKind::JQW), LoginScreenKind::JQW);
    } else if (shown != LoginScreenKind::Broker) {
        m_loginWindow->setScreen(m_road->makeLoginScreen(LoginScreenKind::Broker), LoginScreenKind::Broker);
    } else if (changed && m_loginWindow->screen()) {
        m_road->reloadLoginScreen(*m_loginWindow->screen());
    }
}

bool AppDelegate::applicationShouldHandleReopen(bool hasVisibleWindows) {
    if (!m_loginWindow || !m_mainWindow || m_loginWindow->window()->isVisible()) {
        return true;
    }
    QMainWindow* main = m_mainWindow->window();
    if (!hasVisibleWindows || (!main->isVisible() && !main->isMinimized())) {
        bringForward(main);
    }
    return true;
}

AppDelegate::TerminateReply AppDelegate::applicationShouldTerminate() {
    if (m_quitConfirmed || !m_isMainWindowVisible || AppSetting::defaultSetting().nolongerPrompt()) {
        return TerminateReply::Now;
    }
    if (AppUser::defaultUser().isLedrinox()) {
        m_quitConfirmed = true;
        MainQueue::shared().async([self = std::weak_ptr<AppDelegate*>(m_self)] {
            if (const auto alive = self.lock()) {
                (*alive)->requestQuit();
            }
        });
        return TerminateReply::Cancel;
    }
    if (m_confirmPanel) {
        return TerminateReply::Cancel;  // the question is on screen already
    }
    std::unique_ptr<Panel> panel = terminateConfirmPanel();
    QMainWindow* main = m_mainWindow->window();
    panel->setParent(main, panel->windowFlags() | Qt::Sheet);
    panel->setWindowModality(Qt::WindowModal);
    panel->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(panel.get(), &QDialog::finished, main,
                     [self = std::weak_ptr<AppDelegate*>(m_self)](int code) {
                         const auto alive = self.lock();
                         if (alive && code == QuitAppConfirmView::kAnswerConfirm) {
                             (*alive)->m_quitConfirmed = true;
                             (*alive)->requestQuit();
                         }
                     });
    m_confirmPanel = panel.get();
    panel.release()->open();  // the main window owns the sheet until it closes
    return TerminateReply::Cancel;
}

std::unique_ptr<Panel> AppDelegate::terminateConfirmPanel() {
    auto panel = std::make_unique<Panel>(Panel::kStyleTitled);
    panel->setContentView(std::make_unique<QuitAppConfirmView>());
    panel->setFixedSize(QuitAppConfirmView::kPanelWidth, QuitAppConfirmView::kPanelHeight);
    return panel;
}

void AppDelegate::requestQuit() {
    if (applicationShouldTerminate() == TerminateReply::Now && m_quitHandler) {
        m_quitHandler();
    }
}

bool AppDelegate::windowShouldClose(QWidget* /*window*/) {
    // Closing the login window is a request to quit; the quit, if it goes on, takes the window with it.
    requestQuit();
    return false;
}

void AppDelegate::applicationWillTerminate() {
    StopTrace::note("AppDelegate::removeDeliveredNotifications");
    if (m_userNotifications) {
        m_userNotifications->notifier().removeAllDeliveredNotifications();
    }
    // The connections close while the screens still stand, their threads joined, so that nothing reaches a
    // screen being torn down: the owner's stop where there is one, else the road's own.
    if (m_connectionsStop) {
        m_connectionsStop();
    } else {
        road::stopConnections(
            road::MarketLinks{m_marketData.service, m_marketData.requestProxy, m_marketData.legacyProxy},
            m_tradeSessions);
    }
    // With the links down no reply can change the watchlist any more: its file is written once more, the
    // last time.
    shell::JZVFavorContractService::saveSharedForQuit();
    // Nor can a reply settle an order now: the ledger's file goes to the terminal that may start next.
    m_tradeSessions.orderLedger()->close();
    removeStatusItem();
    KQ_LOG_INFO("{}", "applicationWillTerminate");
}

void AppDelegate::restart() {
    if (!m_launcher->launchNewInstance()) {
        // Quitting now would leave the user with no application at all.
        KQ_LOG_ERROR("the application could not be started again; it keeps running");
        return;
    }
    // In memory only: the saved choice is the user's, and this quit is ours.
    AppSetting::defaultSetting().setNolongerPrompt(true);
    requestQuit();
}

// --- Diagnostics

void AppDelegate::setupCrashMonitor() {
    const auto facts = CrashMonitor::currentSystemFacts(Request::applicationShortVersion(), buildType());
    m_crashMonitorArmed = CrashMonitor::install(m_crashFolder, facts);
    if (!m_crashMonitorArmed) {
        KQ_LOG_WARN("crash reports are off: the report folder cannot be used");
    }
    for (const auto& report : CrashMonitor::pendingReports(m_crashFolder)) {
        handleIssueReport(report);
    }
}

void AppDelegate::handleIssueReport(const CrashMonitor::IssueReport& report) {
    // Handled whatever follows: a report that cannot be posted is not offered again.
    CrashMonitor::acknowledge(report);
    const auto summary =
        CrashReportSummary::summaryForReport(report.kind, report.data, StandardPaths::processName());
    if (!summary) {
        return;
    }
    const std::string text =
        CrashReportSummary::messageText(displayName(), AppUser::defaultUser().org().value_or(std::string()),
                                        Request::applicationShortVersion(), *summary);
    KQ_LOG_ERROR("{}{}", kCrashReportLogPrefix, text);
    // The address carries the webhook's token: it is never logged.
    const std::string address =
        CrashReportSummary::webhookAddress(appLink(kCrashWebhookHostLink), appLink(kCrashWebhookTokenLink));
    if (address.empty() || !m_crashPoster) {
        return;
    }
    const nlohmann::json message = CrashReportSummary::webhookMessage(text, appLink(kCrashWebhookMobileLink));
    DispatchQueue::blocking()->async(
        [poster = m_crashPoster, address, message] { poster(address, message); });
}

}  // namespace kq
