#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "marketdata/transport/KQAbstractCommunicator.h"
#include "marketdata/transport/KQSmartCommunicationProtocol.h"
#include "platform/Clock.h"

namespace kq {

class DispatchQueue;
class KQSmartCommunicationDelegate;
class Timer;

// The market-data connection's keep-alive and reconnect decorator around the socket communicator.
//
// Keep-alive: once started, a ping leaves at once and then every ping interval, whether or not other traffic
// flowed; the delegate supplies the frame. The server answers pings, so a link on which nothing at all has
// arrived for the watchdog's number of ping intervals is dead however connected it looks: it is dropped and
// reconnected as after a loss. A frame counts as arrived only when the delegate takes it to show the link
// alive, so that the frames of a transfer that already ended, come however fast, leave the link silent.
// Reconnect: a loss while the link is wanted (`offLine` 1) starts tries at once
// and then every reconnect interval, each waiting at most the try time-out; after the last allowed failed try
// the delegate hears of the failure once and the tries stop. A requested disconnect (`offLine` 0) is final.
// A link that reconnection brought back and that is lost before it has stood kMinLinkLifetime (a server
// that breaks every connection right after its log-in) does not start a reconnection of its own: the one
// that brought it back goes on, the link counted as one more failed try and the next try an interval away,
// so such a server sees the log-ins at the interval's pace, never at the socket's.
//
// Threads: connection events come from the socket queue and go to the delegate on the main queue, in
// order (a loss before the start of reconnection); frames go on at once on the reader. Timer
// ticks run one at a time on a serial queue of this object, counted on its clock, and hold it weakly: a
// dropped chain stops ticking and tells nobody. Everything else may be called from any thread;
// disConnectServer() and stopTimer() wait out a try that is under way.
class KQSmartCommunicator : public KQAbstractCommunicator, public KQSmartCommunicationProtocol {
public:
    static constexpr Clock::Duration kDefaultPingInterval = std::chrono::seconds(40);
    static constexpr Clock::Duration kDefaultReconnectInterval = std::chrono::seconds(4);
    static constexpr double kDefaultReconnectTryTimeOut = 1.0;
    static constexpr int64_t kDefaultMaxReconnectTries = 30;
    // Ping intervals without a single received byte after which the link counts as lost; 0: never.
    static constexpr int64_t kDefaultReceiveWatchdogIntervals = 3;
    // How long a failed try waits for its own loss event, so that the event is never taken for a new
    // loss once reconnection has stopped.
    static constexpr std::chrono::seconds kLossEventWait{1};
    // How long a link reconnection brought back must stand before its loss starts a reconnection anew.
    static constexpr std::chrono::seconds kMinLinkLifetime{10};

    // A decorator around `comm`, which gets it as its delegate. Timers count on `clock` (null: the
    // system clock).
    static std::shared_ptr<KQSmartCommunicator> smartWithCommunicator(
        std::shared_ptr<KQCommunicationProtocol> comm, std::shared_ptr<Clock> clock = nullptr);

    KQSmartCommunicator(Private, std::shared_ptr<KQCommunicationProtocol> comm, std::shared_ptr<Clock> clock);
    ~KQSmartCommunicator() override;

    // A successful connect makes the link wanted (`offLine` 1) and ends reconnection.
    bool connectServerWithTimeOut(double timeoutSeconds, Error* error = nullptr) override;
    // The link is no longer wanted: reconnection stops and the loss that follows starts nothing.
    bool disConnectServer() override;

    void onConnect() override;
    void onDisconnect(const std::optional<Error>& error) override;
    void onReceiveData(const Bytes& frame) override;
    void onReceiveBatchEnd() override;

    void simulateDisConnectServer() override;
    // Replaces any running keep-alive; the first ping leaves at once.
    void startPingTimer() override;
    void stopPingTimer() override;
    // Compares by `key`: the same site is no change, even with another host.
    void changeServer(std::shared_ptr<ServerHost> server) override;
    void reconnectServer() override;
    void reconnectServerAnyWay() override;

    // Starts reconnection unless it is under way: the delegate hears socketWillReConnnect, then the first
    // try runs at once. With `triesSoFar`, a reconnection that goes on: its count starts there and its first
    // try waits an interval.
    void startTimer(int64_t triesSoFar = 0);
    // Ends reconnection and sets reconnectCount to 0.
    void stopTimer();

    // 1: the link is wanted and a loss starts reconnection; 0: it was given up on request.
    int64_t offLine() const { return m_offLine; }
    void setOffLine(int64_t offLine) { m_offLine = offLine; }
    // Failed tries since reconnection started.
    int64_t reconnectCount() const { return m_reconnectCount; }
    bool isReconnecting() const;
    bool isPinging() const;
    // Losses seen from the wrapped communicator. It holds while one link stays up, so it names that link.
    uint64_t lossCount() const override;
    // How long nothing has arrived (counted from the connect or the start of the keep-alive), on the clock.
    Clock::Duration silence() const;
    const std::shared_ptr<Clock>& clock() const { return m_clock; }

    // The shell's test switch: tries fail without connecting, each after the try time-out. The switch
    // turns itself off when reconnection gives up. Process-wide, off at start.
    static void setSimulateReconnectTimeOut(bool on);
    static bool simulateReconnectTimeOut();

    Clock::Duration pingInterval() const;
    void setPingInterval(Clock::Duration interval);
    Clock::Duration reconnectInterval() const;
    void setReconnectInterval(Clock::Duration interval);
    double reconnectTryTimeOut() const;
    void setReconnectTryTimeOut(double seconds);
    int64_t maxReconnectTries() const;
    void setMaxReconnectTries(int64_t tries);
    int64_t receiveWatchdogIntervals() const;
    void setReceiveWatchdogIntervals(int64_t intervals);

private:
    void onReconnectTimer();
    void onPingTimer();
    std::shared_ptr<KQSmartCommunicationDelegate> smartDelegate() const;
    // Runs `call` on the main queue with the delegate of that moment, if this object still lives then.
    void toMain(std::function<void(KQCommunicationDelegate&)> call);
    void toMainSmart(std::function<void(KQSmartCommunicationDelegate&)> call);
    void noteArrival();
    // True when the link was dropped for having been silent too long.
    bool dropIfSilent();
    void waitForLossAfter(uint64_t count) const;

    const std::shared_ptr<Clock> m_clock;
    const std::shared_ptr<DispatchQueue> m_timerQueue;

    std::atomic<int64_t> m_offLine{0};
    std::atomic<int64_t> m_reconnectCount{0};
    // When something last arrived (or the link came up), on m_clock, as a count since its epoch.
    std::atomic<Clock::Duration::rep> m_lastArrival{0};
    // When the link last came up, on m_clock, and the tries of the reconnection that brought it back (its
    // own included; 0 when none did).
    std::atomic<Clock::Duration::rep> m_cameUpAt{0};
    std::atomic<int64_t> m_triesBehindLink{0};

    mutable std::mutex m_timersMutex;
    std::shared_ptr<Timer> m_timer;      // guarded by m_timersMutex; present while reconnecting
    std::shared_ptr<Timer> m_pingTimer;  // guarded by m_timersMutex; present while the keep-alive runs

    mutable std::mutex m_settingsMutex;
    Clock::Duration m_pingInterval = kDefaultPingInterval;                  // guarded by m_settingsMutex
    Clock::Duration m_reconnectInterval = kDefaultReconnectInterval;        // guarded by m_settingsMutex
    double m_reconnectTryTimeOut = kDefaultReconnectTryTimeOut;             // guarded by m_settingsMutex
    int64_t m_maxReconnectTries = kDefaultMaxReconnectTries;                // guarded by m_settingsMutex
    int64_t m_receiveWatchdogIntervals = kDefaultReceiveWatchdogIntervals;  // guarded by m_settingsMutex

    mutable std::mutex m_lossMutex;
    mutable std::condition_variable m_lossChanged;
    uint64_t m_lossCount = 0;  // guarded by m_lossMutex; loss events seen from the wrapped communicator
};

}  // namespace kq
