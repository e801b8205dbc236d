#pragma once

#include "app/KQWindowToolBarView.h"
#include "app/MainViewControllerShell.h"
#include "app/ToastNotifier.h"
#include "app/core/KQAnPanManager.h"
#include "app/core/KQDailyStatistics.h"
#include "app/core/KQTradeAccountBinding.h"
#include "foundation/MarketLinkNotifications.h"
#include "foundation/SelectionNotifications.h"
#include "platform/NotificationCenter.h"
#include "trade/link/TradeLoginNotifications.h"
#include "ui/ViewController.h"

#include <QDialog>
#include <QPointer>
#include <QRect>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QKeyEvent;
class QLineEdit;

namespace kq {

class ActivityPictureCache;
class MatchInList;
class ResponseCheckBeforeUpdate;

// The content of the main window: the toolbar at the top, the mode-navigation column at the left, the
// content region, the headline strip and the status bar at the bottom. It runs the main screen's start-up
// work, turns typing anywhere in the main window into a quick search, and reacts to the events of the user's
// session (the daily reset, being thrown out by the market-data server, changed quote rights). One per
// process; main thread only.
class MainViewController : public ViewController {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr int kNavigationWidth = 64;
    static constexpr int kMarqueeHeight = 20;
    static constexpr int kStatusBarHeight = 24;
    static constexpr int kSeparatorHeight = 1;
    // The menu-bar item is added this long after the main screen has loaded.
    static constexpr double kStatusBarDelaySeconds = 3.0;
    static constexpr std::string_view kTrialFormat = "%@（剩余%@天）";
    static constexpr std::string_view kTrialFormatEnglish = "%@（Remain %@ day(s)）";
    static constexpr std::string_view kKickLogFormat = "行情踢出了:{}";

    // The one controller, made on first call and never destroyed.
    static MainViewController& shareInstance();
    explicit MainViewController(Private) {}

    QWidget* contentContainer() const { return m_contentContainer; }
    QWidget* modeNavigationContainer() const { return m_modeNavigationContainer; }
    QWidget* bottomStatesContainer() const { return m_bottomStatesContainer; }
    QWidget* marqueeView() const { return m_marqueeView; }
    QWidget* lineView() const { return m_lineView; }
    KQWindowToolBarView* topContainerView() const { return m_topContainerView; }
    QLineEdit* windowTitleLabel() const;
    QLineEdit* searchField() const;

    // The navigation column is 0 wide when hidden, else 64.
    void setNavigationContainerViewHidden(bool hidden);
    // The broker-queue window: a new panel for the top bar's button and the menu item, and with a security
    // for the stock page and the grey-market action; through the shell's hook.
    void openDalishi();
    // The quote badge: the real-time and level-2 quote offer.
    void trialButtonAction();
    void openDalishiWithStockCode(const std::string& code);
    void setOpenDalishi(std::function<void(const std::string& code)> open) {
        m_openDalishi = std::move(open);
    }
    // The top bar's feature-bar button: the feature launcher beside the button, through the screens' hook.
    void openDalishiButtonAction();
    void setOpenFeatureLauncher(std::function<void(QWidget* button)> open) {
        m_openFeatureLauncher = std::move(open);
    }

    // --- Session events
    bool didResetSystemFlag() const { return m_didResetSystem; }
    void willResetSystem();
    void didResetSystem();
    void logoutAction(const Notification& notification);
    void authorityChanged();
    void trialServicePkgChanged();

    // --- Maintenance window
    static constexpr std::string_view kCheckUpgradeKey = "checkUpGradeIZ";
    // The notice's text in the interface language: the description, the window's start and its end.
    static constexpr std::string_view kMaintenanceContentFormat = "%@\n开始时间：%@\n结束时间%@";
    // Asks the main API whether a maintenance window is announced; an announcement goes to showAlertOrNot().
    void checkBeforeUpdate();
    // A desktop notification unless this window's start was seen, and in every case the notice-bar item.
    void showAlertOrNot(const ResponseCheckBeforeUpdate& reply);

    // --- Web panel and modal panels
    // A web page over the main window; returns once its panel has closed. Where the page shows nothing in
    // place (no page engine), it opens in the desktop's browser and no panel is shown.
    void showPanelWithRequestURL(const std::string& url, const std::string& title, const QRect& frame);
    // Ends the web panel's modal run and closes it.
    void closePanel();
    // The web panel shown now; null once it has gone.
    QDialog* weakPanel() const { return m_weakPanel; }
    // The current trading competitions: the first one's panel; a failure or an empty list shows nothing.
    void requestMatchlist();
    // The competition's panel, modally, and the phone-binding road after it when the sign-up needs it.
    void showCompetition(std::shared_ptr<MatchInList> match);
    // The popular-activities window, modally.
    void showPopularActivities();
    // The guide pages, modally.
    void showGuidePage();
    // The developer's test screen, in a child panel of the main window; not modal.
    void testButtonAction();
    // --- Notices of the day, the statistics page and the trade-account binding
    static constexpr std::string_view kTradeLoginSimulateKey = "simulate";
    static constexpr std::string_view kNoticeTitleKey = "通知：";
    using WallClock = std::function<std::chrono::system_clock::time_point()>;
    // After the log-in: observes the notice pushes, file changes, re-logins and trade log-ins, and runs the
    // day's work (statistics page, grey-market notice, broker and operator notices); later calls do nothing.
    // The daily reset runs the day's work again.
    void startNotices();
    // Today and the hour come from this clock (the system's unless a test says otherwise).
    void setWallClock(WallClock clock) { m_wallClock = std::move(clock); }
    // The shell's operations this view asks for; none until the main window is made.
    void setShell(MainViewControllerShell shell) { m_shell = std::move(shell); }
    // How a chosen security is shown (the stock screen once it is made; before, the quick search's notice).
    void setShowStock(std::function<void(const std::string& code)> showStock) { m_showStock = std::move(showStock); }
    void showStock(const std::string& code);
    // The statistics page, once a day per run.
    void tongJiRiHuo();
    KQDailyStatistics& statistics() { return m_statistics; }
    // Where the notices shown inside the application stand while the main window shows: in the window, within
    // its screen's available area, clear of the search field the user types into, of the quote header of
    // every stock page on screen and of the strips at the bottom.
    ToastNotifier::Room noticeRoom();
    // The grey-market notice of the day: 4 s after it is asked for, and at once.
    void showAnPanNotification();
    void delayShowAnPanNotification();
    void deliverNotification(const std::string& code, double interval, int32_t date);
    void fileHasChanged(const Notification& notification);
    void serverDidReLogin();
    KQAnPanManager& anpanManager() { return m_anpanManager; }
    // Broker notifications, and in the public edition the launched brokers and public notices.
    void showSystemNotice();
    void showServerNotice();
    void newNoticeComing(const Notification& notification);
    void brokerNoticeComing(const Notification& notification);
    void showNotice(const std::string& noticeId);
    // The random delay of a notice push in whole seconds, and whether the user's broker lets its notices show.
    void setPushDelay(std::function<int()> delay) { m_pushDelay = std::move(delay); }
    void setShowsBrokerNotices(std::function<bool(const std::string& org)> shows) {
        m_showsBrokerNotices = std::move(shows);
    }
    void tradeLoginSuccess(const Notification& notification);
    void relationUAPIDAndTradeAccount();
    KQTradeAccountBinding& binding();

    // Whether a key press in the main window starts a quick search (the type-anywhere rule).
    bool startsQuickSearch(const QKeyEvent& event) const;

protected:
    std::unique_ptr<QWidget> loadView() override;
    void viewDidLoad() override;
    void viewWillAppear() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void initTopContainerView();
    void observeSessionEvents();
    void addRAC();
    void addStatusBar();
    void titleChanged(const QString& title);
    std::string trialButtonText() const;
    // The pictures the windows being shown hold, or a new cache for the window about to open.
    std::shared_ptr<ActivityPictureCache> activityPictures();

    bool m_first = true;
    bool m_didResetSystem = true;
    QPointer<KQWindowToolBarView> m_topContainerView;
    QPointer<QWidget> m_modeNavigationContainer;
    QPointer<QWidget> m_contentContainer;
    QPointer<QWidget> m_bottomStatesContainer;
    QPointer<QWidget> m_marqueeView;
    QPointer<QWidget> m_lineView;
    std::unique_ptr<ViewController> m_bottomStateBar;  // fills the bottom container
    std::unique_ptr<ViewController> m_headlineLine;    // fills the marquee slot
    std::vector<ObserverToken> m_observers;
    QPointer<QDialog> m_weakPanel;
    void runDailyNotices();
    bool m_noticesStarted = false;
    std::chrono::system_clock::time_point now() const;
    MainWindowController2* mainWindow() const;
    // Runs `operation` when the shell gave one.
    static void run(const std::function<void()>& operation);

    MainViewControllerShell m_shell;
    WallClock m_wallClock;
    std::function<void(const std::string&)> m_showStock;
    std::function<void(const std::string&)> m_openDalishi;
    std::function<void(QWidget*)> m_openFeatureLauncher;
    KQDailyStatistics m_statistics;
    KQAnPanManager m_anpanManager;
    std::unique_ptr<KQTradeAccountBinding> m_binding;
    std::function<int()> m_pushDelay;
    std::function<bool(const std::string&)> m_showsBrokerNotices;
    // The activities' and the competitions' pictures, held by the windows that show them: they go when the
    // last such window closes.
    std::weak_ptr<ActivityPictureCache> m_activityPictures;
};

}  // namespace kq
