#pragma once

#include "features/statusbar/ui/BottomStatesBarView.h"
#include "features/statusbar/ui/KQStateKlineShowView.h"
#include "features/statusbar/ui/ReConnectServerShowView.h"
#include "ui/KQBaseViewController.h"
#include "ui/Popover.h"

#include <QPointer>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QMenu>

namespace kq {

class AppSetting;
class AppUser;
class CycleInfoShowViewController;
class QuotesPort;
class ServerHost;

// The status bar along the bottom of the main window: settings and add-index buttons, the index ticker,
// the radar button (hidden without a radar window), the time-zone switch with its clock, and the network
// button with the state of the market-data link, its server menu, the reconnect banner and the reconnect
// popover. The chosen indices are kept per user. Main thread only.
class BottomStateBarController : public KQBaseViewController {
public:
    static constexpr int64_t kTagSettings = 10001;
    static constexpr int64_t kTagAddIndex = 10002;
    static constexpr int64_t kTagRadar = 10003;
    static constexpr int64_t kTagTimeZone = 10004;
    static constexpr int64_t kTagNetwork = 10005;
    static constexpr std::string_view kNetworkIdentifier = "Footer_Right_NetWork_Identifier";
    static constexpr std::string_view kTimeIdentifier = "Footer_Right_Time_Identifier";
    static constexpr double kSpeedRetestSeconds = 120;
    static constexpr double kHintDelaySeconds = 3;
    static constexpr int kBannerHeight = 30;
    static constexpr int kBannerWidth = 200;
    static constexpr int kBannerWidthEnglish = 300;
    static constexpr int kBannerRightMargin = 13;
    static constexpr int kBannerGap = 6;
    static constexpr std::string_view kNotificationSystemPreference = "SystemPreferenceNotification";

    // The network button's states, as its image and tooltip show them.
    enum class LinkState { kNeutral, kMeasured, kDisconnected, kConnecting, kFailed };

    // What the bar reaches outside itself; every member but the port, the user and the settings may be left
    // empty (tests, a shell without it).
    struct Services {
        std::shared_ptr<QuotesPort> port;  // the index ticker's data (required)
        // The signed-in user (its server, data level and id) and the settings (zone, language, hints) the bar
        // reads and writes; both required (std::invalid_argument) and outliving the bar.
        AppUser* user = nullptr;
        AppSetting* setting = nullptr;
        // The market-data sites of each list and their speed tests; any left empty: no list, no test.
        struct Sites {
            using List = std::vector<std::shared_ptr<ServerHost>>;
            std::function<List()> real;
            std::function<List()> delayed;
            // Tests every site of the real-time (false) or the delayed (true) list, then `done`.
            std::function<void(bool delayed, std::function<void()> done)> testList;
            std::function<void(std::shared_ptr<ServerHost> site, std::function<void()> done)> testOne;
        };
        Sites sites;
        std::function<void()> reconnectNow;                             // after a failed reconnect
        std::function<void(std::shared_ptr<ServerHost>)> changeServer;  // a server chosen in the menu
        std::function<void(const std::string& code)> openStock;         // a click on an index
        KQStateKlineShowView::ChartMaker indexChart;                    // resting on an index; none: no chart
        std::function<void()> openPreferences;                          // none: the settings button is off
        std::function<void()> openRadar;                                // none: the radar button is hidden
        // Runs the index picker; none: VQAddIndexViewController::runPicker.
        std::function<std::optional<std::vector<std::string>>(const std::vector<std::string>&)> runPicker;
        std::function<void(const std::string& url, const std::string& title)> openPage;  // free quote page
        // Whether the market-data link is logged in and up now; asked when the link's state changes.
        std::function<bool()> linkConnected;
        std::string activitySite;           // the free quote page's site
        std::filesystem::path cacheFolder;  // empty: the portfolio cache folder
    };

    explicit BottomStateBarController(Services services);
    ~BottomStateBarController() override;

    BottomStatesBarView* statesBarView();
    CycleInfoShowViewController* cycleInfoVC() const { return m_cycleInfoVC.get(); }
    const std::vector<std::string>& selectedIndexs() const { return m_selectedIndexs; }

    // A click on a bar button, by tag.
    void toolButtonClicked(int64_t tag);
    // The picker's answer: at least one code is adopted, stored and shown.
    void adoptSelectedIndexs(const std::vector<std::string>& codes);

    // --- Clock and time zone
    // Shows the time and waits for the next half second; the clock runs only while the bar shows.
    void onTimer();
    const QTimer& clockTimer() const { return m_clock; }
    QString clockText() const;
    // The time-zone menu (kept while shown); its two entries switch the setting.
    QMenu* showTimeZoneMenu(bool popUp = true);
    void cell1Clicked();
    void cell2Clicked();

    // --- Network button (connection state, signal, banner, popover, server menu)
    LinkState linkState() const { return m_linkState; }
    void changeInternetSignal(const std::shared_ptr<ServerHost>& server);
    void socketDidDisConnect(int64_t status);
    void socketWillReConnect();
    void socketDidReLogin();
    void socketReConnnectFailure();
    void logoutAction();
    ReConnectServerShowView* reConnectShowView() const { return m_reConnectShowView; }
    Popover* reconnectPopover() const { return m_reconnectPopover.get(); }
    // The server menu rebuilt from the user's site list; shown unless `popUp` is false.
    QMenu* showServerMenu(bool popUp = true);
    QMenu* serverMenu() const { return m_serverMenu.get(); }
    void serverChanged(int64_t tag);
    // The free real-time quote page.
    void openPanel();
    // Moves the clock of the speed re-test (tests).
    void setNow(std::function<double()> now) { m_now = std::move(now); }

protected:
    std::unique_ptr<QWidget> loadView() override;
    void viewDidLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scheduleClock();
    void addNotifications();
    void setNetworkButton(std::string_view image, std::string_view tooltipKey, LinkState state);
    void linkStateChanged();
    void showReConnectShowView(const std::string& textKey, const std::string& imageName);
    void hiddenReConnnectShowView();
    void showReconnectByManual();
    void closeReconnectPopover();
    void showServerInfo();
    void retestSpeed();
    void scheduleHints();
    std::vector<std::shared_ptr<ServerHost>> sitesForUser() const;

    Services m_services;
    AppUser& m_user;
    AppSetting& m_setting;
    QPointer<BottomStatesBarView> m_statesBarView;
    std::unique_ptr<CycleInfoShowViewController> m_cycleInfoVC;
    std::vector<std::string> m_selectedIndexs;
    QTimer m_clock;
    // What the clock shows: the second and the zone setting it was formatted for.
    std::chrono::system_clock::time_point m_shownSecond{};
    std::string m_shownZone;
    QPointer<QMenu> m_myMenu;
    std::unique_ptr<QMenu> m_timeMenu;
    std::unique_ptr<QMenu> m_serverMenu;
    QPointer<ReConnectServerShowView> m_reConnectShowView;
    std::unique_ptr<Popover> m_reconnectPopover;
    LinkState m_linkState = LinkState::kNeutral;
    double m_lastTestSpeed = 0;
    std::function<double()> m_now;
};

}  // namespace kq
