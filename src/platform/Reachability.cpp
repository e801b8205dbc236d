#include "platform/Reachability.h"

#include "platform/DispatchQueue.h"
#include "platform/InterfaceNotices.h"
#include "platform/Log.h"
#include "platform/Timer.h"

#include "platform/Asio.h"
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <thread>

namespace kq {

namespace {

// Addresses that exist without any network: loopback, unspecified and link-local ones
// (an interface with only these has no route anywhere).
bool isRoutable(const std::string& text) {
    in_addr v4{};
    if (inet_pton(AF_INET, text.c_str(), &v4) == 1) {
        const uint32_t host = ntohl(v4.s_addr);
        const bool loopback = (host >> 24) == 127;
        const bool linkLocal = (host >> 16) == 0xA9FE;  // 169.254/16
        return host != 0 && !loopback && !linkLocal;
    }
    in6_addr v6{};
    if (inet_pton(AF_INET6, text.c_str(), &v6) == 1) {
        const bool local = IN6_IS_ADDR_UNSPECIFIED(&v6) || IN6_IS_ADDR_LOOPBACK(&v6) ||
                           IN6_IS_ADDR_LINKLOCAL(&v6) || IN6_IS_ADDR_V4MAPPED(&v6);
        return !local;
    }
    return false;
}

// Kernel and udev name cellular modems "wwan0", "wwp0s20f0u6", "wwx…".
bool isMobileInterface(const std::string& name) {
    return name.rfind("ww", 0) == 0;
}

void pollInstead(Timer& timer, std::chrono::milliseconds interval) {
    timer.setRepeats(true);
    timer.setInterval(interval);
}

// A machine without notices says so once, however often the watcher starts.
void logPollingOnce(int error, std::chrono::milliseconds interval) {
    static std::atomic<bool> logged{false};
    if (!logged.exchange(true)) {
        KQ_LOG_WARN("network changes are polled every {} ms: no interface notices ({})", interval.count(),
                    std::strerror(error));
    }
}

}  // namespace

// What the probing ticks touch; they run one at a time on the watcher's queue.
struct Reachability::Shared {
    Probe probe;
    Callback callback;
    bool first = true;            // touched on the queue only
    Status last = Status::Unknown;  // touched on the queue only
    std::atomic<int> status{static_cast<int>(Status::Unknown)};
    std::atomic<bool> polling{false};
    // Set by stop() before it cancels the timer: a tick that a start() still finishing revives calls nobody.
    std::atomic<bool> stopped{false};
};

// Waits on the notice socket on a thread of its own (asleep in the kernel while nothing changes) and has
// the timer probe at once after each notice of a change; notices that come while a probe waits for the
// queue are answered by that probe.
class Reachability::Listener {
public:
    Listener(std::shared_ptr<Timer> timer, std::shared_ptr<Shared> shared,
             std::chrono::milliseconds pollInterval)
        : m_timer(std::move(timer)), m_shared(std::move(shared)), m_pollInterval(pollInterval) {}
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    ~Listener() {
        m_io.stop();
        if (m_thread.joinable()) {
            m_thread.join();
        }
    }

    // Takes `fd` and starts waiting on it; false, with errno set and `fd` closed, when it cannot be waited
    // on.
    bool listen(int fd) {
        asio::error_code error;
        m_socket.assign(fd, error);
        if (error) {
            ::close(fd);
            errno = error.value();
            return false;
        }
        await();
        m_thread = std::thread([this] {
            pthread_setname_np(pthread_self(), "kq.netnotices");
            m_io.run();
        });
        return true;
    }

    // Notices before it are left to the first probe, which start() asks for after arming.
    void arm() { m_armed.store(true); }

private:
    void await() {
        m_socket.async_wait(asio::posix::stream_descriptor::wait_read, [this](const asio::error_code& error) {
            if (error) {
                return;
            }
            switch (InterfaceNotices::readPending(m_socket.native_handle(), m_buffer)) {
            case InterfaceNotices::Pending::Nothing:
                break;
            case InterfaceNotices::Pending::Change:
                if (m_armed.load()) {
                    m_timer->start(Timer::FirstTick::Now);
                }
                break;
            case InterfaceNotices::Pending::Broken:
                logPollingOnce(errno, m_pollInterval);
                m_shared->polling.store(true);
                // Before arming, the start() still to come begins the polling.
                pollInstead(*m_timer, m_pollInterval);
                if (m_armed.load()) {
                    m_timer->start(Timer::FirstTick::Now);
                }
                return;
            }
            await();
        });
    }

    asio::io_context m_io;
    asio::posix::stream_descriptor m_socket{m_io};
    const std::shared_ptr<Timer> m_timer;
    const std::shared_ptr<Shared> m_shared;
    const std::chrono::milliseconds m_pollInterval;
    std::vector<uint8_t> m_buffer;
    std::atomic<bool> m_armed{false};
    std::thread m_thread;
};

Reachability::Status Reachability::currentStatus() {
    const auto addresses = interfaceAddresses();
    return addresses ? classify(*addresses) : Status::Unknown;
}

std::optional<std::vector<Reachability::InterfaceAddress>> Reachability::interfaceAddresses() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return std::nullopt;
    std::vector<InterfaceAddress> out;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        InterfaceAddress address;
        address.name = entry->ifa_name ? entry->ifa_name : "";
        address.up = (entry->ifa_flags & IFF_UP) != 0;
        address.running = (entry->ifa_flags & IFF_RUNNING) != 0;
        address.loopback = (entry->ifa_flags & IFF_LOOPBACK) != 0;
        if (entry->ifa_addr) {
            char text[INET6_ADDRSTRLEN] = {};
            if (entry->ifa_addr->sa_family == AF_INET) {
                sockaddr_in v4{};
                std::memcpy(&v4, entry->ifa_addr, sizeof(v4));
                if (inet_ntop(AF_INET, &v4.sin_addr, text, sizeof(text))) address.address = text;
            } else if (entry->ifa_addr->sa_family == AF_INET6) {
                sockaddr_in6 v6{};
                std::memcpy(&v6, entry->ifa_addr, sizeof(v6));
                if (inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof(text))) address.address = text;
            }
        }
        out.push_back(std::move(address));
    }
    freeifaddrs(list);
    return out;
}

Reachability::Status Reachability::classify(const std::vector<InterfaceAddress>& addresses) {
    bool mobile = false;
    for (const InterfaceAddress& address : addresses) {
        if (!address.up || !address.running || address.loopback || !isRoutable(address.address)) continue;
        if (!isMobileInterface(address.name)) return Status::WiFiOrWired;
        mobile = true;
    }
    return mobile ? Status::Mobile : Status::NotReachable;
}

Reachability::Reachability() = default;

Reachability::~Reachability() {
    stop();
}

void Reachability::setInterval(std::chrono::milliseconds interval) {
    m_interval = interval;
}

void Reachability::setProbe(Probe probe) {
    m_probe = std::move(probe);
}

void Reachability::setEventSource(EventSource source) {
    m_eventSource = std::move(source);
}

bool Reachability::start(Callback callback) {
    if (!callback || m_timer) return false;
    auto shared = std::make_shared<Shared>();
    shared->probe = m_probe ? m_probe : Probe(&Reachability::currentStatus);
    shared->callback = std::move(callback);
    m_shared = shared;
    auto timer = std::make_shared<Timer>(DispatchQueue::serial("reachability"));
    // The tick owns the shared state, so a callback may stop its watcher.
    timer->setHandler([shared] {
        if (shared->stopped.load()) return;
        const Status status = shared->probe();
        shared->status.store(static_cast<int>(status));
        const bool report = shared->first || status != shared->last;
        shared->first = false;
        shared->last = status;
        if (report) shared->callback(status);
    });
    // One probe a notice; a probe given without notices of its own is polled.
    timer->setRepeats(false);
    // In place before the first tick can run: a callback that stops the watcher finds them. The local
    // references keep both whole until start() returns, even when that callback drops them.
    m_timer = timer;
    EventSource source = m_eventSource;
    if (!source && !m_probe) source = &InterfaceNotices::openSocket;
    // Subscribed before the first probe, so that no change falls between the two.
    const int fd = source ? source() : -1;
    bool listening = false;
    if (fd >= 0) {
        m_listener = std::make_unique<Listener>(timer, shared, m_interval);
        listening = m_listener->listen(fd);
        if (!listening) m_listener.reset();
    }
    if (!listening) {
        if (source) logPollingOnce(errno, m_interval);
        shared->polling.store(true);
        pollInstead(*timer, m_interval);
    }
    if (m_listener) m_listener->arm();
    timer->start(Timer::FirstTick::Now);
    return true;
}

void Reachability::stop() {
    if (!m_timer) return;
    m_shared->stopped.store(true);
    // The notices' thread goes first: nothing starts the timer again once it is cancelled.
    m_listener.reset();
    // Waits out a probe on another thread; from inside the callback it returns at once.
    m_timer->cancel();
    m_timer.reset();
}

bool Reachability::isWatching() const {
    return m_timer != nullptr;
}

bool Reachability::isPolling() const {
    return m_timer && m_shared->polling.load();
}

Reachability::Status Reachability::lastStatus() const {
    return m_shared ? static_cast<Status>(m_shared->status.load()) : Status::Unknown;
}

}  // namespace kq
