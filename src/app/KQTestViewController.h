#pragma once

#include "app/MainViewControllerShell.h"
#include "foundation/UserNotification.h"
#include "ui/ViewController.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class QLineEdit;
class QSlider;

namespace kq {

class KQBrokerDifferencePresenter;
class KQRDSRequestProxy;
class ReferencePort;
class StockBaseInfroManager;
class TradeInstancetype;

// The developer's panel that provokes rare events on demand, so that the screens' reactions can be watched:
// a lost market-data link, a new trading day, a broker's disconnection, sample grey-market notifications.
// It also sets the refresh throttle of the tick-driven screens. Main thread only.
class KQTestViewController : public ViewController {
public:
    static constexpr std::string_view kNotificationVCM = "kVCM_CASNotification";
    static constexpr std::string_view kNotificationExperienceLv2 = "Kexperiencelv2";
    static constexpr std::string_view kTestOrg = "test";
    static constexpr float kInitialTickRefreshThrottle = 0.8f;
    static constexpr double kVCMDelaySeconds = 5.0;
    static constexpr double kNotificationDelaySeconds = 3.0;
    static constexpr int32_t kSampleDay = 20180125;
    static constexpr std::string_view kSampleCodes[] = {"E00700", "E00001"};
    // The slider's range in tenths of a second.
    static constexpr int kSliderMaximumTenths = 30;

    // The process-wide values this screen sets; they start anew at every launch and are never stored.
    static float tickRefreshThrottle();
    static void setTickRefreshThrottle(float seconds);
    static std::atomic<bool>& simulatingReconnectTimeOut();
    static std::atomic<bool>& simulatingOtherDay();

    // The sample grey-market notification of `code`, in the form the main view raises them, named as
    // `securities` knows it.
    static UserNotification sampleNotification(const std::string& code, uint64_t lang,
                                               const StockBaseInfroManager& securities);

    // What the panel asks of the application shell.
    struct Shell {
        MainViewControllerShell::Notify scheduleNotification;
        std::function<void()> showMiniWindow;
        // The brokers' sessions the trade probes run over, the shell owner's; null: they say there is none.
        TradeInstancetype* sessions = nullptr;
        // The brokers' difference panels the forgotten-password probe opens, the shell owner's trade
        // log-in's; null: the headless one, which opens nothing.
        std::shared_ptr<KQBrokerDifferencePresenter> differencePanels;
        // The link the disconnect button drops; none: the button does nothing.
        std::shared_ptr<KQRDSRequestProxy> requestProxy;
        // The run's reference tables the samples are named from and the sectors looked up in; none: the
        // samples go unnamed and no sector is found.
        std::shared_ptr<const ReferencePort> reference;
    };

    explicit KQTestViewController(Shell shell);
    ~KQTestViewController() override;

    QLineEdit* stockCodeTextField() const { return m_stockCodeTextField; }
    QSlider* speedSlider() const { return m_speedSlider; }
    // The sectors found by the last lookup.
    size_t lastBlockCount() const { return m_lastBlockCount; }

    void sliderAction();
    void simulateDisconnect();
    void simulateReconnectTimeOut();
    void simulateOtherDay();
    void theOtherDayAnyway();
    void showVCM();
    void hiddenVCM();
    void showNotificationNow();
    void showNotificationDelay();
    void searchStocksBlockAction();
    void experienceLV2();
    // The mini window to the front.
    void showMiniWindow();
    // Fetches the trade configuration of the organisation typed (else the current trading one), stores an
    // accepted one and shows what the broker rules answer with it.
    void fetchBrokerTradeConfig();
    // The forgotten-password behaviour of that organisation, with its first site.
    void brokerForgetPassword();
    // The trading shell's broker list panels, which no trading screen places.
    void showBrokerListPanels();
    std::string brokerOrgForTest() const;
    // The read-only money, IPO and sub-account queries of the broker logged in for trading, one line each.
    void queryTradeMoney();
    // The server's copy of the user's price alerts: the list, and the record of the code typed.
    void serverPriceAlerts();
    // The research agencies' ratings of the code typed.
    void agencyRatings();

protected:
    std::unique_ptr<QWidget> loadView() override;
    void viewDidLoad() override;

private:
    const Shell m_shell;
    QLineEdit* m_brokerOrgTextField = nullptr;
    QLineEdit* m_stockCodeTextField = nullptr;
    QSlider* m_speedSlider = nullptr;
    size_t m_lastBlockCount = 0;
    // The broker-list panels' window, made at its first opening; it goes with the console.
    std::unique_ptr<QWidget> m_brokerListPanels;
};

}  // namespace kq
