#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kq {

class Timer;

// Network reachability from the machine's interfaces. The numbers are the ones the rest of
// the system stores and posts: -1 unknown, 0 not reachable, 1 mobile (WWAN), 2 Wi-Fi or wired.
// "Unknown" (the interfaces could not be read) is never reported as "not reachable", so a
// failed probe never makes the market-data or trade links refuse to connect.
//
// A Reachability object is a watcher: start() probes on a serial queue of its own and calls
// back with the first status and then with every change. It probes again at each of the kernel's
// notices that a link or an address changed, so a still network wakes nobody; it probes every
// interval instead where no notices can be had (the socket cannot be opened) and for a probe of
// its own given without an event source, which nothing announces. The callback runs on that
// queue; callers post to the main queue themselves.
class Reachability {
public:
    enum class Status : int { Unknown = -1, NotReachable = 0, Mobile = 1, WiFiOrWired = 2 };

    // One address of one interface, as getifaddrs lists them.
    struct InterfaceAddress {
        std::string name;
        bool up = false;
        bool running = false;
        bool loopback = false;
        // Numeric IPv4 or IPv6 text; empty for entries without an IP address (link layer).
        std::string address;
    };

    using Callback = std::function<void(Status)>;
    using Probe = std::function<Status()>;
    // Opens the datagram socket whose messages announce changes and hands it over; -1 when it
    // cannot (errno set).
    using EventSource = std::function<int()>;

    static constexpr std::chrono::milliseconds kDefaultInterval{2000};

    // The status now, read from the interfaces; Unknown when they cannot be read.
    static Status currentStatus();
    // The machine's interface addresses; nullopt when they cannot be read.
    static std::optional<std::vector<InterfaceAddress>> interfaceAddresses();
    // An interface that is up and running, not loopback, with a routable (not link-local)
    // IPv4 or IPv6 address makes the network reachable: mobile when every such interface is
    // a WWAN one (kernel names "ww…"), Wi-Fi/wired otherwise. Anything less is NotReachable.
    static Status classify(const std::vector<InterfaceAddress>& addresses);

    Reachability();
    ~Reachability();
    Reachability(const Reachability&) = delete;
    Reachability& operator=(const Reachability&) = delete;

    // All three take effect at the next start().
    void setInterval(std::chrono::milliseconds interval);
    // Replaces the interface probe (tests drive the watcher with their own sequence).
    void setProbe(Probe probe);
    // Replaces the kernel's route socket (tests send their own notices, or fail it to force polling).
    void setEventSource(EventSource source);

    // Starts watching; false when already watching or `callback` is empty.
    [[nodiscard]] bool start(Callback callback);
    // Stops watching and waits out a probe in progress, unless called from the callback
    // itself. No callback starts after it returns.
    void stop();
    bool isWatching() const;
    // Watching by probing every interval rather than at notices.
    bool isPolling() const;
    // The last status the watcher saw; Unknown before the first probe.
    Status lastStatus() const;

private:
    struct Shared;
    class Listener;

    std::chrono::milliseconds m_interval = kDefaultInterval;
    Probe m_probe;
    EventSource m_eventSource;
    std::shared_ptr<Shared> m_shared;
    std::shared_ptr<Timer> m_timer;
    std::unique_ptr<Listener> m_listener;
};

}  // namespace kq
