#include <gtest/gtest.h>

#include "platform/Reachability.h"

#include "platform/InterfaceNotices.h"

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <utility>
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

// A probe that walks a script, then stays on its last value, and records every status it gives.
Reachability::Probe scripted(std::vector<Status> script, Recorder& probes) {
    auto next = std::make_shared<std::atomic<size_t>>(0);
    return [script = std::move(script), next, &probes] {
        const Status status = script[std::min(next->fetch_add(1), script.size() - 1)];
        probes.add(status);
        return status;
    };
}

// The kernel's layout of a notice with nothing after its header; the watcher reads only the type.
std::vector<uint8_t> notice(uint16_t type) {
    nlmsghdr header{};
    header.nlmsg_len = NLMSG_LENGTH(0);
    header.nlmsg_type = type;
    std::vector<uint8_t> bytes(sizeof(header));
    std::memcpy(bytes.data(), &header, sizeof(header));
    return bytes;
}

// A socket pair standing in for the kernel's: the watcher takes one end, the test sends on the other.
class NoticePair {
public:
    NoticePair() {
        m_ok = ::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, m_ends) == 0;
    }
    ~NoticePair() { closeOurs(); }
    bool ok() const { return m_ok; }
    Reachability::EventSource source() {
        return [this] { return std::exchange(m_ends[0], -1); };
    }
    void send(uint16_t type) {
        const std::vector<uint8_t> bytes = notice(type);
        ASSERT_EQ(::send(m_ends[1], bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
    }
    void closeOurs() {
        if (m_ends[1] >= 0) ::close(std::exchange(m_ends[1], -1));
        if (m_ends[0] >= 0) ::close(std::exchange(m_ends[0], -1));
    }

private:
    int m_ends[2] = {-1, -1};
    bool m_ok = false;
};

TEST(Reachability, ProbesAtEachNoticeOfAChangeAndReportsOnlyNewStatuses) {
    NoticePair pair;
    ASSERT_TRUE(pair.ok());
    Recorder probes;
    Recorder reports;
    Reachability watcher;
    watcher.setProbe(
        scripted({Status::WiFiOrWired, Status::WiFiOrWired, Status::NotReachable, Status::Mobile}, probes));
    watcher.setEventSource(pair.source());
    ASSERT_TRUE(watcher.start([&](Status s) { reports.add(s); }));
    EXPECT_FALSE(watcher.isPolling());
    ASSERT_TRUE(reports.waitFor(1));

    // An address that leaves the status as it was: probed, not reported.
    pair.send(RTM_NEWADDR);
    ASSERT_TRUE(probes.waitFor(2));
    // A route is no notice; the link that follows is.
    pair.send(RTM_NEWROUTE);
    pair.send(RTM_DELLINK);
    ASSERT_TRUE(reports.waitFor(2));
    pair.send(RTM_NEWLINK);
    ASSERT_TRUE(reports.waitFor(3));
    watcher.stop();
    EXPECT_EQ(probes.seen().size(), 4u);
    EXPECT_EQ(reports.seen(),
              (std::vector<Status>{Status::WiFiOrWired, Status::NotReachable, Status::Mobile}));
    EXPECT_EQ(watcher.lastStatus(), Status::Mobile);
}

TEST(Reachability, PollsWhereNoNoticesCanBeHad) {
    struct Case {
        const char* what;
        bool closeTheSocket;  // else the socket never opens
    };
    for (const Case c : {Case{"the socket cannot be opened", false}, Case{"the socket closes", true}}) {
        SCOPED_TRACE(c.what);
        NoticePair pair;
        ASSERT_TRUE(pair.ok());
        Recorder probes;
        Recorder reports;
        Reachability watcher;
        watcher.setInterval(std::chrono::milliseconds(1));
        watcher.setProbe(scripted({Status::NotReachable, Status::WiFiOrWired}, probes));
        if (c.closeTheSocket) {
            watcher.setEventSource(pair.source());
        } else {
            watcher.setEventSource([] {
                errno = EACCES;
                return -1;
            });
        }
        ASSERT_TRUE(watcher.start([&](Status s) { reports.add(s); }));
        if (c.closeTheSocket) {
            ASSERT_TRUE(reports.waitFor(1));
            pair.closeOurs();
        }
        // No notice is ever sent: only polling probes this often.
        ASSERT_TRUE(probes.waitFor(6));
        EXPECT_TRUE(watcher.isPolling());
        watcher.stop();
        EXPECT_FALSE(watcher.isPolling());
        EXPECT_EQ(reports.seen(), (std::vector<Status>{Status::NotReachable, Status::WiFiOrWired}));
    }
}

bool bringLoopbackUp() {
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    ifreq request{};
    std::strcpy(request.ifr_name, "lo");
    bool up = fd >= 0 && ::ioctl(fd, SIOCGIFFLAGS, &request) == 0;
    request.ifr_flags = static_cast<short>(request.ifr_flags | IFF_UP);
    up = up && ::ioctl(fd, SIOCSIFFLAGS, &request) == 0;
    if (fd >= 0) ::close(fd);
    return up;
}

TEST(Reachability, ProbesAtTheKernelsNoticeOfALinkComingUp) {
    Recorder probes;
    Recorder reports;
    Reachability watcher;
    // What is probed does not matter here, only when.
    watcher.setProbe(scripted({Status::WiFiOrWired}, probes));
    watcher.setEventSource(&InterfaceNotices::openSocket);
    // A network of its own, entered by one thread only: its loopback coming up is a real notice of the
    // kernel that touches nothing else on the machine, and the watcher's socket keeps it alive.
    bool isolated = false;
    int refused = 0;
    std::thread([&] {
        if (::unshare(CLONE_NEWNET) != 0) {
            refused = errno;
            return;
        }
        isolated = true;
        ASSERT_TRUE(watcher.start([&](Status s) { reports.add(s); }));
        ASSERT_FALSE(watcher.isPolling());
        ASSERT_TRUE(probes.waitFor(1));
        ASSERT_TRUE(bringLoopbackUp());
    }).join();
    if (!isolated) GTEST_SKIP() << "no network namespace of its own here: " << std::strerror(refused);
    ASSERT_TRUE(probes.waitFor(2));
    watcher.stop();
    EXPECT_EQ(reports.seen(), std::vector<Status>{Status::WiFiOrWired});
}

TEST(Reachability, WatchesTheMachinesInterfacesByTheKernelsNotices) {
    auto watcher = std::make_unique<Reachability>();
    Recorder reports;
    ASSERT_TRUE(watcher->start([&](Status s) { reports.add(s); }));
    if (watcher->isPolling()) GTEST_SKIP() << "the kernel gives no interface notices here";
    ASSERT_TRUE(reports.waitFor(1));
    // The same read as a direct one, unless the network moved in between.
    EXPECT_EQ(reports.seen().front(), Reachability::currentStatus());
    EXPECT_NE(reports.seen().front(), Status::Unknown);
    // Ends the thread that waits on the kernel.
    watcher.reset();
}

}  // namespace
}  // namespace kq
