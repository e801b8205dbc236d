#pragma once

#include "app/AppLoginRoad.h"
#include "app/AppMarketData.h"
#include "app/AppMenu.h"
#include "app/AppUserNotifications.h"
#include "app/DesktopNotifier.h"
#include "app/DisclaimerView.h"
#include "app/KQLevel2Page.h"
#include "app/MainScreensShell.h"
#include "app/MainViewControllerShell.h"
#include "foundation/CvDataModel.h"
#include "foundation/KQAppConfigReader.h"
#include "foundation/KQPublicNotice.h"
#include "platform/CrashMonitor.h"
#include "platform/NotificationCenter.h"
#include "platform/Reachability.h"
#include "trade/link/TradeEnvironment.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

#include <QDialog>
#include <QPointer>
#include <QSize>
#include <QSystemTrayIcon>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QMessageBox;

namespace kq {

class KQStatusReportView;

class AppLauncher;
class AppLoginWindow;
class AppPromptHost;
class AppUpdater;
class AppWindows;
class MainNewsViewController;
class MainScreens;
class MainWindowController2;
class Panel;
class TradeInstancetype;

// The one object that lives for the whole process and ties the shell together: it runs the start-up in its
// fixed order, holds the login and main windows and the menu, decides how quitting goes, tears down on the
// way out, restarts the application, watches the network, and turns the crash reports of an earlier run
// into messages for the developers.
//
// Other parts reach it through its class operations, which act on the delegate of the running application
// (the last one made). Everything runs on the main thread.
class AppDelegate : public WindowDelegate {
public:
    static constexpr std::string_view kNetworkInfoKey = "info";
    static constexpr std::string_view kToolTipDelayKey = "NSInitialToolTipDelay";
    static constexpr int64_t kToolTipDelayMilliseconds = 50;
    static constexpr double kCrashReportTimeOut = 2.0;
    // How long a start waits for an ending terminal (a restart's predecessor) to let the order ledger go.
    static constexpr std::chrono::milliseconds kLedgerHolderWait{20000};
    static constexpr std::string_view kCrashReportLogPrefix = "crash report of an earlier run: ";
    static constexpr std::string_view kSystemVersionFormat = "当前系统版本：{}";
    static constexpr std::string_view kUpdateFeedPathFormat = "/qel_mac/{}/AppCast/{}/appupdate.xml";
    // Settings of the build, in the resources' unlocalized "AppLinks" table; none is set by default.
    static constexpr std::string_view kLinksTable = "AppLinks";
    static constexpr std::string_view kUpdateFeedHostLink = "updateFeedHost";
    static constexpr std::string_view kCrashWebhookHostLink = "crashWebhookHost";
    static constexpr std::string_view kCrashWebhookTokenLink = "crashWebhookToken";
    static constexpr std::string_view kCrashWebhookMobileLink = "crashWebhookMobile";
    static constexpr std::string_view kFeedbackFormLink = "feedbackFormAddress";
    static constexpr std::string_view kWebHostLink = "webHost";
    // Names of the start-up steps, in their order, as startupTrace() records them.
    static constexpr std::string_view kStepAppearance = "appearance";
    static constexpr std::string_view kStepFileManager = "fileManager";
    static constexpr std::string_view kStepReadAppConfiguration = "readAppConfiguration";
    static constexpr std::string_view kStepUpdaterDelegate = "updaterDelegate";
    static constexpr std::string_view kStepConfigMenu = "configMenu";
    static constexpr std::string_view kStepToolTips = "setToolTipsInterval";
    static constexpr std::string_view kStepInitLoginWindow = "initloginWindow";
    static constexpr std::string_view kStepInitMainWindow = "initmainWindow";
    static constexpr std::string_view kStepShowLoginWindow = "showLoginWindow";
    static constexpr std::string_view kStepCrashMonitor = "crashMonitor";
    static constexpr std::string_view kStepLogging = "logging";
    static constexpr std::string_view kStepVersionCheck = "versionCheck";
    static constexpr std::string_view kStepNetwork = "startMonitorNetWork";
    static constexpr std::string_view kStepSystemVersion = "systemVersion";

    enum class TerminateReply { Now, Cancel };
    using QuitHandler = std::function<void()>;
    using CrashPoster = std::function<void(const std::string& address, const nlohmann::json& message)>;

    // `marketData`: what its windows and screens get of market data, from the owner that made it (its
    // service and both proxies never null); `tradeLogin`: the trade log-in its windows and screens log in to
    // the brokers with, from the same owner, whose brokers' sessions they trade over and outlive it
    // (std::invalid_argument naming a piece missing). `road` null: a road without screens. `launcher` null:
    // our own binary is started again.
    AppDelegate(AppMarketData marketData, TradeLoginEnvironment tradeLogin,
                std::shared_ptr<AppLoginRoad> road = nullptr,
                std::shared_ptr<AppLauncher> launcher = nullptr);
    ~AppDelegate() override;
    AppDelegate(const AppDelegate&) = delete;
    AppDelegate& operator=(const AppDelegate&) = delete;

    // The running application's delegate; null before one is made.
    static AppDelegate* application();
    // The application's display name.
    static std::string displayName();
    // A setting of the "AppLinks" table, or the run's own value for it; empty when neither is set.
    static std::string appLink(std::string_view key);
    // Links of this run over the build's (the local market names its own pages); an empty value goes back
    // to the build's. Read by every later appLink().
    static void setLinksOfRun(std::map<std::string, std::string> links);

    // --- Class operations
    static AppLoginWindow* loginWindowVC();
    static MainWindowController2* mainWindowvc();
    static bool mainWindowVisiable();
    static void setMainWindowVisible(bool visible);
    static void showLoginWindow();
    static void showMainWindow();
    // The trading tab of the main screens; nothing before they are made.
    static void showTradingMode();
    // The mini window to the front; nothing before the main window is made.
    static void showMiniWindow();
    static void rebootApp();
    // A request to quit, as the Quit command makes it.
    static void terminate();

    // --- Start-up
    void applicationDidFinishLaunching();
    const std::vector<std::string>& startupTrace() const { return m_startupTrace; }
    void readAppConfiguration();
    const KQAppConfigReader& configReader() const { return m_reader; }
    void configMenu();
    void setToolTipsInterval();
    void initloginWindow();
    void initmainWindow();
    // "https://<update-feed host>/qel_mac/<org>/AppCast/<env>/appupdate.xml".
    std::string pathForServer() const;
    void startMonitorNetWork();
    // A report of the network-status monitor, on the main thread.
    void networkStatusReported(int64_t status);

    // --- Windows and quitting
    const AppMarketData& marketData() const { return m_marketData; }
    // The brokers' sessions of the trade log-in it was given.
    TradeInstancetype& tradeSessions() const { return m_tradeSessions; }
    const TradeLoginEnvironment& tradeLogin() const { return m_tradeLogin; }
    AppLoginWindow* loginWindow() const { return m_loginWindow.get(); }
    MainWindowController2* mainWindowController() const { return m_mainWindow.get(); }
    AppMenu* menu() const { return m_menu.get(); }
    bool isMainWindowVisible() const { return m_isMainWindowVisible; }
    // The main window's screens; null before the first log-in.
    MainScreens* mainScreens() const { return m_mainScreens; }
    void changeLoginWindowToOtherWithOrg(const std::string& org);
    // The desktop asks to bring the application forward; always true.
    bool applicationShouldHandleReopen(bool hasVisibleWindows);
    TerminateReply applicationShouldTerminate();
    // The confirmation panel shown now; null when none is.
    QDialog* confirmPanel() const { return m_confirmPanel; }
    std::unique_ptr<Panel> terminateConfirmPanel();
    void applicationWillTerminate();
    // What closes the connections at the tear-down; without it, the road's own stop.
    void setConnectionsStop(std::function<void()> stop) { m_connectionsStop = std::move(stop); }
    void restart();
    void requestQuit();
    bool windowShouldClose(QWidget* window) override;

    // --- Version check
    using UpgradePrompt = std::function<void(const std::string& version, const std::string& content,
                                             const std::string& url, bool forced)>;
    // The check of the current edition: the update feed in the background when the build asks for it, and in
    // the public edition the served application configuration's update record.
    void jianCheBanBenGengXin();
    void jianCheBanBenGengXinForKTH(const CvDataModel& record);
    void jianCheBanBenGengXinForTrade(const CvDataModel& record);
    // Whether `version` is newer than the running one.
    static bool checkVersion(const std::string& version);
    // How the prompt is shown (the modal upgrade panel unless a test says otherwise).
    void setUpgradePrompt(UpgradePrompt prompt) { m_upgradePrompt = std::move(prompt); }

    // --- User notifications and the badge
    // The running application's notifications; nothing happens before a delegate is made.
    static void deliverNotification(const UserNotification& notification,
                                    AppUserNotifications::ActionBlock actionBlock = nullptr);
    static void scheduleNotification(const UserNotification& notification,
                                     AppUserNotifications::ActionBlock actionBlock = nullptr);
    // Made on first use, over the desktop's notification service, or toasts where none runs.
    AppUserNotifications& userNotifications();
    void removeAllUserNotification();
    void setBadgeNumber(int64_t n);
    // The badge shows as a count in the main window's title and in the menu-bar item's tool tip.
    void showBadge(const std::string& label);

    // --- Server bulletins
    static constexpr std::string_view kLastBulKey = "kLastBul";
    using NoticePageOpener = std::function<void(const std::string& title, const std::string& url)>;
    // Puts the bulletin in the notice bar while the main window is in use, and opens its page once per
    // bulletin id.
    void showNoticeWithTitle(const std::string& title, const std::string& url, const std::string& noticeID);
    // Opens a bulletin's page; only web addresses are opened.
    void handleServerNoticeWithTitle(const std::string& title, const std::string& url);
    // How the page is opened (the default browser unless a test says otherwise).
    void setNoticePageOpener(NoticePageOpener opener) { m_noticePageOpener = std::move(opener); }

    // --- Level-2 purchase page, panels and help
    static constexpr std::string_view kLevel2PageKeyLink = "level2PageKey";
    static constexpr std::string_view kLevel2PaymentHostLink = "level2PaymentHost";
    static constexpr std::string_view kLevel2PaymentTestHostLink = "level2PaymentTestHost";
    static constexpr std::string_view kJQWWebHostLink = "jqwWebHost";
    static constexpr std::string_view kProductWebHostLink = "productWebHost";
    static constexpr std::string_view kProductPagePath = "/Products/APP/index.html";
    static constexpr std::string_view kDisclaimerKeyFormat = "{}_disclaimer";
    static constexpr std::string_view kCannotOpenLink = "无法打开该链接：";
    static constexpr int kDiagnosisWebWidth = 760;
    static constexpr int kDiagnosisWebMaxHeight = 800;
    static constexpr int kAccessoryWidth = 300;
    static constexpr int kAccessoryBoundHeight = 1000;
    static constexpr double kAccessoryFontSize = 12;
    static constexpr double kAccessoryLineSpace = 5;
    // Opens an address in the desktop's browser; false when it cannot.
    using UrlOpener = std::function<bool(const std::string& url)>;

    // Shows the level-2 purchase page, or what this edition and user get instead.
    static void openLV2();
    static std::string LV2Url();
    // The page's settings and the broker differences; read from the build's settings on first use.
    KQLevel2Page& level2Page();
    // A payment host and page key of this run, over the build's (the local market names its own page);
    // empty texts go back to the build's. Taken when the page's settings are first read.
    static void setLevel2PageOfRun(std::string paymentHost, std::string pageKey);
    void setLevel2Page(std::unique_ptr<KQLevel2Page> page);
    // The windows opened on demand, which the shell's owner keeps and frees in its stop; none: the radar and
    // the preferences do not open.
    void setWindows(AppWindows* windows) { m_windows = windows; }
    // The radar window beside the main window; the preferences window.
    void openRadar();
    void openPreferences();
    // Help menu: the product page in the public edition, the contact-us panel in a broker's.
    void appFeedBackMenuAction();
    void appDisclaimerAction();
    static void showDisclaimerAlertView(const DisclaimerView::Brokers& brokers = {});
    static void showUSStockComplianceAlertView();
    // Before the main window is shown at a log-in: asks for the US agreement unless this user need not.
    static void showUSCompliance();
    static void joinMacUserGroup();
    static void openLogsPath();
    // A web page in the one reused web panel; modal calls return once it is closed.
    static void showWebViewWithUrl(const std::string& url, const std::string& title, QSize size,
                                   bool runModal);
    Panel* globalPanel() const { return m_globalPanel.get(); }
    // A read-only grey text 300 wide, as tall as the text; null for an empty text.
    static std::unique_ptr<QWidget> accessoryViewWithText(const std::string& text);
    // Where addresses open (the desktop's browser unless a test says otherwise).
    void setUrlOpener(UrlOpener opener) { m_urlOpener = std::move(opener); }
    bool openUrl(const std::string& url) const;
    // --- Broker notices, launched brokers and public notices
    static constexpr std::string_view kCloudApiHostLink = "cloudApiHost";
    static constexpr std::string_view kCloudApiTestHostLink = "cloudApiTestHost";
    static constexpr std::string_view kStatisticsHostLink = "statisticsHost";
    static constexpr std::string_view kStatisticsTestHostLink = "statisticsTestHost";
    static constexpr std::string_view kBrokerOnlineKey = "最新上线交易券商：";
    static constexpr std::string_view kBrokerOnlineFormat = "%@【%@】";
    static constexpr std::string_view kLoginKTHFirstKey = "PleaseLoginKTHThenLoginThisBroker";
    void jianCeNotice();
    void jianCeNewBrokeNotice() { jianCeNotice(); }
    void jianCeBrokerOnline();
    void jianCePublicNotice();
    void p_showTradeLoginWindowForOrg(const std::string& org);
    void p_handlePublicNotice(const KQPublicNotice& notice);
    // Today (yyyymmdd) for the date windows; the system's date unless a test says otherwise.
    void setToday(std::function<int32_t()> today) { m_today = std::move(today); }

    // --- Menu-bar status items
    // The menu-bar item, where the desktop has a tray; none while the item is off.
    QSystemTrayIcon* statusItem2() const { return m_statusItem2.get(); }
    void addStatusItem();
    void removeStatusItem();

    // --- Diagnostics
    void setupCrashMonitor();
    // A report of the crash monitor: acknowledged first, then condensed, logged and posted.
    void handleIssueReport(const CrashMonitor::IssueReport& report);

    // --- Injection points
    void setQuitHandler(QuitHandler handler) { m_quitHandler = std::move(handler); }
    void setUpdater(std::shared_ptr<AppUpdater> updater) { m_updater = std::move(updater); }
    void setCrashFolder(std::filesystem::path folder) { m_crashFolder = std::move(folder); }
    // Where crash reports are posted (a blocking JSON post, run on a background queue).
    void setCrashPoster(CrashPoster poster) { m_crashPoster = std::move(poster); }
    // Where notifications are shown, before the first one; null chooses the desktop's. `clock` times their
    // clean-up, the chosen notifier's too (the system's when null).
    void setDesktopNotifier(std::shared_ptr<DesktopNotifier> notifier,
                            std::shared_ptr<Clock> clock = nullptr);
    void setNetworkProbe(Reachability::Probe probe, std::chrono::milliseconds interval);

private:
    void trace(std::string_view step);
    // Opens the order ledger of the data folder, and keeps what the user is to be told of it.
    void openOrderLedger();
    // A ledger that does not keep this run's orders, or lost those of earlier runs: the user is told beside
    // the window of the start, and again at the first trade login.
    void tellOfOrderLedger();
    AppMenu::Shell menuShell();
    MainScreensShell screensShell();
    MainViewControllerShell mainViewShell();
    void showWindowOfStart();
    void logSystemVersion();

    const AppMarketData m_marketData;
    const TradeLoginEnvironment m_tradeLogin;
    TradeInstancetype& m_tradeSessions;
    std::shared_ptr<AppLoginRoad> m_road;
    std::function<void()> m_connectionsStop;
    std::shared_ptr<AppLauncher> m_launcher;
    std::shared_ptr<AppUpdater> m_updater;
    KQAppConfigReader m_reader;
    std::unique_ptr<AppMenu> m_menu;
    std::unique_ptr<AppLoginWindow> m_loginWindow;
    std::unique_ptr<MainWindowController2> m_mainWindow;
    MainScreens* m_mainScreens = nullptr;  // made once per process, never destroyed
    std::unique_ptr<Reachability> m_reachability;
    bool m_skip = false;
    bool m_isMainWindowVisible = false;
    bool m_quitConfirmed = false;
    QPointer<QDialog> m_confirmPanel;
    std::vector<std::string> m_startupTrace;
    std::filesystem::path m_crashFolder;
    // The crash reports go to m_crashFolder from setupCrashMonitor() until this delegate ends.
    bool m_crashMonitorArmed = false;
    CrashPoster m_crashPoster;
    QuitHandler m_quitHandler;
    ObserverToken m_networkForwarding;
    // What the user is told of the order ledger; empty when it keeps every order.
    std::string m_ledgerWords;
    // The notice of it at the start, while it shows; and the first trade login's.
    std::unique_ptr<QMessageBox> m_ledgerNotice;
    ObserverToken m_ledgerWordsAtLogin;
    std::unique_ptr<AppUserNotifications> m_userNotifications;
    std::shared_ptr<Clock> m_notificationsClock;
    std::unique_ptr<AppPromptHost> m_promptHost;
    UpgradePrompt m_upgradePrompt;
    NoticePageOpener m_noticePageOpener;
    std::unique_ptr<KQLevel2Page> m_level2Page;
    AppWindows* m_windows = nullptr;
    std::unique_ptr<Panel> m_globalPanel;
    std::unique_ptr<MainNewsViewController> m_globalPanelController;
    UrlOpener m_urlOpener;
    std::function<int32_t()> m_today;
    std::unique_ptr<QSystemTrayIcon> m_statusItem2;
    // The desktop quote ticker the tray icon's menu steers, and its watchlist observers.
    std::shared_ptr<KQStatusReportView> m_statusTicker;
    std::vector<ObserverToken> m_statusTickerObservers;
    std::string m_badge;
    // Tasks queued for this delegate check it is still there.
    std::shared_ptr<AppDelegate*> m_self;
};

}  // namespace kq
