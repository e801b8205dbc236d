#include <gtest/gtest.h>

#include "platform/Reachability.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace kq {
namespace {

using Status = Reachability::Status;
using Address = Reachability::InterfaceAddress;

Address addr(std::string name, std::string address, bool up = true, bool running = true,
             bool loopback = false) {
    return {std::move(name), up, running, loopback, std::move(address)};
}

const Address kLoopback4 = addr("lo", "127.0.0.1", true, true, true);
const Address kLoopback6 = addr("lo", "::1", true, true, true);

TEST(Reachability, ClassifiesInterfaceLists) {
    struct Case {
        const char* what;
        std::vector<Address> addresses;
        Status expected;
    };
    const Case cases[] = {
        {"nothing", {}, Status::NotReachable},
        {"loopback only", {kLoopback4, kLoopback6}, Status::NotReachable},
        {"wired IPv4", {kLoopback4, addr("eth0", "192.168.1.20")}, Status::WiFiOrWired},
        {"Wi-Fi IPv6", {kLoopback6, addr("wlan0", "2001:db8::5")}, Status::WiFiOrWired},
        {"interface down", {kLoopback4, addr("eth0", "192.168.1.20", false, false)}, Status::NotReachable},
        {"no carrier", {kLoopback4, addr("eth0", "192.168.1.20", true, false)}, Status::NotReachable},
        {"link layer entry only", {addr("eth0", "")}, Status::NotReachable},
        {"link-local only", {addr("eth0", "fe80::1"), addr("eth0", "169.254.3.4")}, Status::NotReachable},
        {"cellular modem", {kLoopback4, addr("wwan0", "10.64.1.2")}, Status::Mobile},
        {"cellular beside Wi-Fi",
         {addr("wwp0s20f0u6", "10.64.1.2"), addr("wlp2s0", "10.0.0.7")},
         Status::WiFiOrWired},
        {"loopback flag wins over name", {addr("eth9", "10.0.0.1", true, true, true)}, Status::NotReachable},
        {"garbage address", {addr("eth0", "not-an-ip")}, Status::NotReachable},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Reachability::classify(c.addresses), c.expected) << c.what;
    }
}

TEST(Reachability, ReadsTheMachinesInterfaces) {
    // This machine may have only loopback: check consistency, not a particular network.
    const auto addresses = Reachability::interfaceAddresses();
    ASSERT_TRUE(addresses);
    EXPECT_EQ(Reachability::currentStatus(), Reachability::classify(*addresses));
    EXPECT_NE(Reachability::currentStatus(), Status::Unknown);
}

// Collects callbacks from the watcher's thread.
class Recorder {
public:
    void add(Status status) {
        std::lock_guard lock(m_mutex);
        m_seen.push_back(status);
        m_changed.notify_all();
    }
    bool waitFor(size_t count) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(30), [&] { return m_seen.size() >= count; });
    }
    std::vector<Status> seen() {
        std::lock_guard lock(m_mutex);
        return m_seen;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Status> m_seen;
};

TEST(Reachability, WatcherReportsTheFirstStatusAndEveryChange) {
    // The probe walks this script and then stays on its last value.
    const std::vector<Status> script = {Status::Unknown,     Status::Unknown,      Status::WiFiOrWired,
                                        Status::WiFiOrWired, Status::NotReachable, Status::Mobile};
    auto next = std::make_shared<std::atomic<size_t>>(0);
    Reachability watcher;
    watcher.setInterval(std::chrono::milliseconds(1));
    watcher.setProbe([script, next] { return script[std::min(next->fetch_add(1), script.size() - 1)]; });
    Recorder recorder;
    ASSERT_TRUE(watcher.start([&](Status s) { recorder.add(s); }));
    EXPECT_FALSE(watcher.start([](Status) {}));
    EXPECT_TRUE(watcher.isWatching());
    ASSERT_TRUE(recorder.waitFor(4));
    // Let the probe run past the script, so a repeated last value would show up as a callback.
    const size_t probes = next->load();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (next->load() < probes + 5 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    watcher.stop();
    EXPECT_FALSE(watcher.isWatching());
    EXPECT_EQ(recorder.seen(), (std::vector<Status>{Status::Unknown, Status::WiFiOrWired,
                                                    Status::NotReachable, Status::Mobile}));
    EXPECT_EQ(watcher.lastStatus(), Status::Mobile);
}

TEST(Reachability, StopFromInsideTheCallbackAndDestroyWhileWatching) {
    Recorder recorder;
    auto watcher = std::make_unique<Reachability>();
    watcher->setProbe([] { return Status::WiFiOrWired; });
    Reachability* raw = watcher.get();
    ASSERT_TRUE(watcher->start([&recorder, raw](Status s) {
        raw->stop();
        recorder.add(s);
    }));
    ASSERT_TRUE(recorder.waitFor(1));
    watcher.reset();
    EXPECT_EQ(recorder.seen().size(), 1u);

    // Destroying a watcher that waits out a long interval returns at once.
    Reachability sleeping;
    sleeping.setInterval(std::chrono::hours(1));
    sleeping.setProbe([] { return Status::NotReachable; });
    Recorder second;
    ASSERT_TRUE(sleeping.start([&](Status s) { second.add(s); }));
    ASSERT_TRUE(second.waitFor(1));
}

}  // namespace
}  // namespace kq
