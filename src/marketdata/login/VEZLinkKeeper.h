#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/Clock.h"
#include "platform/NotificationCenter.h"

namespace kq {

class KQRDSRequestProxy;
class Timer;

// Keeps the market-data link of a logged-in user and says what state it is in.
//
// The connection's own cycle tries a while and then gives up, and a re-login that fails closes the link;
// either way "kNotificationReConnectFailure" follows. While the user is logged in that is never the end:
// the keeper starts another cycle after a pause that doubles from the reconnect interval up to the longest
// interval of the link's rules (the keep-alive's), and logs every step. A log-out, or a link given up on
// request (sleep, no network), ends the keeping until the next log-in.
//
// State: connected from a log-in or re-login; reconnecting from the loss (with its time) until the next
// re-login; silent while connected but nothing has arrived for longer than a keep-alive interval: the
// server answers every ping, so its prices can no longer be taken as live.
//
// Main thread only, apart from status(), which any thread may call.
class VEZLinkKeeper : public std::enable_shared_from_this<VEZLinkKeeper> {
    struct Private {
        explicit Private() = default;
    };

public:
    enum class LinkState { Offline, Connected, Reconnecting, Silent };
    struct Status {
        LinkState state = LinkState::Offline;
        Clock::TimePoint since{};  // on the keeper's clock
        // Connected and not yet silent: when the link turns silent should nothing more arrive (else unset).
        std::optional<Clock::TimePoint> silentFrom;
    };

    static constexpr Clock::Duration kFirstRetryDelay = std::chrono::seconds(4);
    static constexpr Clock::Duration kLongestRetryDelay = std::chrono::seconds(40);
    // Silent once nothing arrived for this long (a keep-alive interval and the answer's way back).
    static constexpr Clock::Duration kDefaultSilentAfter = std::chrono::seconds(45);

    // `reLogin` logs in again on a link that is up but not logged in. The clock counts the pauses and the
    // times of the states (null: the system clock).
    static std::shared_ptr<VEZLinkKeeper> create(std::shared_ptr<KQRDSRequestProxy> proxy,
                                                 std::function<void()> reLogin,
                                                 std::shared_ptr<Clock> clock = nullptr);
    VEZLinkKeeper(Private, std::shared_ptr<KQRDSRequestProxy> proxy, std::function<void()> reLogin,
                  std::shared_ptr<Clock> clock);
    ~VEZLinkKeeper();

    // A log-in or re-login succeeded: connected, the pause starts again from the shortest.
    void loggedIn();
    void loggedOut();
    bool isLoggedIn() const;

    Status status() const;
    // The pause before the next cycle, were one given up now.
    Clock::Duration nextRetryDelay() const;
    // Whether a cycle is waiting to be started.
    bool isRetryPending() const;

    Clock::Duration silentAfter() const;
    void setSilentAfter(Clock::Duration after);
    void setClock(std::shared_ptr<Clock> clock);

private:
    void observe();
    void onLoss();
    void onGivenUp();
    void retry();
    void setState(LinkState state);

    const std::shared_ptr<KQRDSRequestProxy> m_proxy;
    const std::function<void()> m_reLogin;

    // All below are touched on the main thread; status() reads the state under the mutex.
    mutable std::mutex m_mutex;
    std::shared_ptr<Clock> m_clock;                       // guarded by m_mutex
    Status m_status;                                      // guarded by m_mutex
    bool m_loggedIn = false;                              // guarded by m_mutex
    Clock::Duration m_silentAfter = kDefaultSilentAfter;  // guarded by m_mutex
    int m_failures = 0;                   // main thread: cycles given up since the last log-in
    std::shared_ptr<Timer> m_retryTimer;  // main thread
    std::vector<ObserverToken> m_observers;
};

}  // namespace kq
