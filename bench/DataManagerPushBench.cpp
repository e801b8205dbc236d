#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/transport/KQCommunicator.h"
#include "marketdata/transport/KQDispatchProtocol.h"
#include "marketdata/transport/KQSmartCommunicator.h"
#include "platform/MainQueue.h"
#include "platform/NotificationCenter.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

// A server on 127.0.0.1 pushes 100,000 frames a second for five seconds, each stamped with its sequence
// number and the steady-clock time it was written. They go through the whole market-data service: the
// connection chain, the manager's receive queues and parser, the downloader's look at raw frames, and the
// subscriber set on the main queue, where a subscriber takes them. Reports the frames lost and the latency
// from write to subscriber.
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr int kFramesPerSecond = 100000;
constexpr int kSeconds = 5;
constexpr int kFramesPerTick = 100;  // written every millisecond
constexpr int kTotalFrames = kFramesPerSecond * kSeconds;
// A type without a reply class: the frames reach the subscribers raw, past the parser and the downloader.
constexpr int16_t kPushType = 12998;
constexpr size_t kFrameSize = 46;  // the size of a combo-series push

int64_t nowNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(SteadyClock::now().time_since_epoch())
        .count();
}

kq::Bytes stampedFrame(uint32_t sequence) {
    kq::Bytes frame(kFrameSize, 0);
    const uint32_t length = kFrameSize;
    std::memcpy(frame.data(), &length, 4);
    std::memcpy(frame.data() + 4, &kPushType, 2);
    std::memcpy(frame.data() + 6, &sequence, 4);
    const int64_t stamp = nowNanos();
    std::memcpy(frame.data() + 10, &stamp, 8);
    return frame;
}

// What one run saw: the latency of every frame that arrived, in nanoseconds.
struct Tally {
    std::vector<int64_t> latencies;
    uint32_t nextSequence = 0;
    uint64_t outOfOrder = 0;

    void take(const uint8_t* frame) {
        uint32_t sequence;
        int64_t stamp;
        std::memcpy(&sequence, frame + 6, 4);
        std::memcpy(&stamp, frame + 10, 8);
        latencies.push_back(nowNanos() - stamp);
        outOfOrder += sequence != nextSequence ? 1 : 0;
        nextSequence = sequence + 1;
    }

    void report(benchmark::State& state) {
        std::sort(latencies.begin(), latencies.end());
        auto at = [&](double share) {
            return latencies.empty() ? 0.0
                                     : static_cast<double>(latencies[static_cast<size_t>(
                                           share * static_cast<double>(latencies.size() - 1))]) /
                                           1000.0;
        };
        state.counters["lost"] = static_cast<double>(kTotalFrames - static_cast<int64_t>(latencies.size()));
        state.counters["out_of_order"] = static_cast<double>(outOfOrder);
        state.counters["p50_us"] = at(0.50);
        state.counters["p99_us"] = at(0.99);
    }
};

// Listens on a free loopback port; push() accepts one client and writes the paced stream to it.
class Pusher {
public:
    Pusher() {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_listener, 1);
        socklen_t size = sizeof address;
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size);
        m_port = ntohs(address.sin_port);
    }
    ~Pusher() { ::close(m_listener); }
    Pusher(const Pusher&) = delete;
    Pusher& operator=(const Pusher&) = delete;

    uint16_t port() const { return m_port; }

    void push() {
        const int client = ::accept(m_listener, nullptr, nullptr);
        const int on = 1;
        ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        auto tick = SteadyClock::now();
        uint32_t sequence = 0;
        kq::Bytes batch;
        while (sequence < static_cast<uint32_t>(kTotalFrames)) {
            batch.clear();
            for (int i = 0; i < kFramesPerTick; ++i) {
                const kq::Bytes frame = stampedFrame(sequence++);
                batch.insert(batch.end(), frame.begin(), frame.end());
            }
            for (size_t sent = 0; sent < batch.size();) {
                const ssize_t count = ::send(client, batch.data() + sent, batch.size() - sent, MSG_NOSIGNAL);
                if (count <= 0) {
                    ::close(client);
                    return;
                }
                sent += static_cast<size_t>(count);
            }
            tick += std::chrono::milliseconds(1);
            std::this_thread::sleep_until(tick);
        }
        // The link stays up until the client has taken everything and hangs up: a loss would make the
        // connection reconnect, which starts its new link with an empty buffer.
        char drain[256];
        while (::recv(client, drain, sizeof drain, 0) > 0) {
        }
        ::close(client);
    }

private:
    int m_listener = -1;
    uint16_t m_port = 0;
};

// A screen on the main queue: it takes every frame it hears.
class Subscriber : public kq::KQDispatchProtocol {
public:
    explicit Subscriber(Tally& tally) : m_tally(tally) {}

    bool onReceiveRowData(const kq::Bytes& frame) override {
        m_tally.take(frame.data());
        ++m_handled;
        return true;
    }
    size_t handled() const { return m_handled; }

private:
    Tally& m_tally;
    size_t m_handled = 0;  // main queue only
};

void BM_PushToSubscriber(benchmark::State& state) {
    kq::MainQueue::shared().bindToCurrentThread();
    for (auto _ : state) {
        Tally tally;
        tally.latencies.reserve(kTotalFrames);
        Pusher pusher;
        std::thread server([&] { pusher.push(); });
        auto manager = kq::KQRDSDataManager::create(nullptr, kq::NotificationCenter::create());
        auto subscriber = std::make_shared<Subscriber>(tally);
        auto subscription = manager->subscribeWithSender(subscriber);
        auto smart = kq::KQSmartCommunicator::smartWithCommunicator(std::make_shared<kq::KQCommunicator>("smartZaziv"));
        smart->setEndpoint("127.0.0.1", pusher.port());
        manager->setCommunicator(smart);
        if (!smart->connectServerWithTimeOut(3)) {
            state.SkipWithError("connect failed");
            server.join();
            break;
        }
        kq::MainQueue::shared().runUntil([&] { return subscriber->handled() >= static_cast<size_t>(kTotalFrames); },
                                         std::chrono::seconds(kSeconds * 4));
        smart->disConnectServer();
        server.join();
        manager->setCommunicator(nullptr);
        kq::MainQueue::shared().runUntil([] { return false; }, std::chrono::milliseconds(100));
        tally.report(state);
    }
}

}  // namespace

BENCHMARK(BM_PushToSubscriber)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
