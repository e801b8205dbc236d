#pragma once

#include "app/AppLoginRoad.h"
#include "app/road/RoadStop.h"
#include "platform/NotificationCenter.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

class AppDelegate;
class AppWindows;
class KQRDSDataManager;
class KQRDSRequestProxy;
class TradeInstancetype;
class TradeOrderLedger;
struct TradeLoginEnvironment;
class VEZDataManager;
class VEZProxy;
class WorkspaceSleepMonitor;
struct ReferenceTables;

// Owns the road of the running terminal: start() brings its services up in their fixed order and stop()
// takes them down in the reverse one, so that at the end of `main` every thread the road started is joined
// and nothing of it is left for static destruction. Main thread only; one per process.
class AppServices {
public:
    // The steps of start(), in their order, as trace() records them.
    static constexpr std::string_view kStepSettings = "settings";
    static constexpr std::string_view kStepLogging = "logging";
    static constexpr std::string_view kStepMarketClock = "marketClock";
    static constexpr std::string_view kStepMarketData = "marketData";
    static constexpr std::string_view kStepHttp = "http";
    static constexpr std::string_view kStepTradeRegistry = "tradeRegistry";
    static constexpr std::string_view kStepScreens = "screens";
    // The steps of stop(), in their order.
    static constexpr std::string_view kStopScreens = "stop screens";
    static constexpr std::string_view kStopLinks = road::kStopLinks;
    static constexpr std::string_view kStopTradeSessions = road::kStopTradeSessions;
    static constexpr std::string_view kStopPools = "stop pools";
    static constexpr std::string_view kStopReferenceTables = "stop referenceTables";
    static constexpr std::string_view kStopLogging = "stop logging";

    // `road` null: the market-data road into the login window, over the service start() makes.
    explicit AppServices(std::string version, std::shared_ptr<AppLoginRoad> road = nullptr);
    // Stops what is still running.
    ~AppServices();
    AppServices(const AppServices&) = delete;
    AppServices& operator=(const AppServices&) = delete;

    void start();
    // Once; later calls change nothing.
    void stop();
    // Ends every modal loop and then the event loop, whatever window is open: the way out of a quit signal,
    // which no window may refuse. stop() follows once the event loop has returned.
    static void endEventLoops();
    // What a quit signal does, in whatever loop it arrives: the stop is logged as begun and every loop ends.
    static void quitOnSignal();

    // Null before start() and after stop().
    AppDelegate* delegate() const { return m_delegate.get(); }
    // The market-data service start() makes and hands to the shell; null before start().
    const std::shared_ptr<KQRDSDataManager>& marketData() const { return m_marketData; }
    // The brokers' sessions' registry start() takes and hands to the shell; null before start().
    TradeInstancetype* tradeSessions() const { return m_tradeSessions; }
    bool isRunning() const { return m_started && !m_stopped; }
    const std::vector<std::string>& trace() const { return m_trace; }

private:
    void step(std::string_view name);
    void stopScreens();
    void stopConnections();
    void endOrderLedger();

    const std::string m_version;
    std::shared_ptr<AppLoginRoad> m_road;
    std::shared_ptr<ReferenceTables> m_referenceTables;
    std::shared_ptr<KQRDSDataManager> m_marketData;
    std::shared_ptr<KQRDSRequestProxy> m_requestProxy;
    std::shared_ptr<VEZProxy> m_legacyProxy;
    std::unique_ptr<WorkspaceSleepMonitor> m_sleepMonitor;
    TradeInstancetype* m_tradeSessions = nullptr;
    // The trade log-in over the registry, which its password panels hold weakly.
    std::shared_ptr<const TradeLoginEnvironment> m_tradeLogin;
    // The delegate the brokers' pages open through while it stands.
    std::shared_ptr<AppDelegate*> m_browserDelegate;
    std::shared_ptr<TradeOrderLedger> m_orderLedger;
    ObserverToken m_networkForwarding;
    std::unique_ptr<AppDelegate> m_delegate;
    // The windows the shell opens on demand: freed with the screens, before the application object.
    std::unique_ptr<AppWindows> m_windows;
    bool m_started = false;
    bool m_stopped = false;
    bool m_connectionsStopped = false;
    std::vector<std::string> m_trace;
};

}  // namespace kq
