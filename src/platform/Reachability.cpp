#include "platform/Reachability.h"

#include "platform/DispatchQueue.h"
#include "platform/Timer.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <atomic>
#include <cstring>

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

}  // namespace

// What the probing ticks touch; they run one at a time on the watcher's queue.
struct Reachability::Shared {
    Probe probe;
    Callback callback;
    bool first = true;            // touched on the queue only
    Status last = Status::Unknown;  // touched on the queue only
    std::atomic<int> status{static_cast<int>(Status::Unknown)};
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

bool Reachability::start(Callback callback) {
    if (!callback || m_timer) return false;
    auto shared = std::make_shared<Shared>();
    shared->probe = m_probe ? m_probe : Probe(&Reachability::currentStatus);
    shared->callback = std::move(callback);
    m_shared = shared;
    auto timer = std::make_shared<Timer>(DispatchQueue::serial("reachability"));
    timer->setInterval(m_interval);
    // The tick owns the shared state, so a callback may stop its watcher.
    timer->setHandler([shared] {
        const Status status = shared->probe();
        shared->status.store(static_cast<int>(status));
        const bool report = shared->first || status != shared->last;
        shared->first = false;
        shared->last = status;
        if (report) shared->callback(status);
    });
    // In place before the first tick can run: a callback that stops the watcher finds it. The local
    // reference keeps the timer whole until start() returns, even when that callback drops it.
    m_timer = timer;
    timer->start(Timer::FirstTick::Now);
    return true;
}

void Reachability::stop() {
    if (!m_timer) return;
    // Waits out a probe on another thread; from inside the callback it returns at once.
    m_timer->cancel();
    m_timer.reset();
}

bool Reachability::isWatching() const {
    return m_timer != nullptr;
}

Reachability::Status Reachability::lastStatus() const {
    return m_shared ? static_cast<Status>(m_shared->status.load()) : Status::Unknown;
}

}  // namespace kq
