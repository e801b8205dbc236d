#include "marketdata/transport/FrameCutter.h"
#include "marketdata/transport/KQCommunicationDelegate.h"
#include "marketdata/transport/KQCommunicator.h"
#include "marketdata/transport/KQSmartCommunicator.h"
#include "platform/MainQueue.h"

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
#include <mutex>
#include <thread>
#include <vector>

// A server on 127.0.0.1 pushes 100,000 frames a second for five seconds, each stamped with its sequence
// number and the steady-clock time it was written. One benchmark takes them through the terminal's real
// chain (KQCommunicator inside KQSmartCommunicator, a delegate that hands frames to the main queue, a
// handler there); the other reads them with a bare socket reader on one thread. Both report the frames
// lost and the latency from write to handler.
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr int kFramesPerSecond = 100000;
constexpr int kSeconds = 5;
constexpr int kFramesPerTick = 100;  // written every millisecond
constexpr int kTotalFrames = kFramesPerSecond * kSeconds;
constexpr int16_t kPushType = 19034;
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
        // The reader hears the end of the stream once it has read everything.
        ::shutdown(client, SHUT_WR);
        char drain[256];
        while (::recv(client, drain, sizeof drain, 0) > 0) {
        }
        ::close(client);
    }

private:
    int m_listener = -1;
    uint16_t m_port = 0;
};

// The delegate a screen-facing service would be: frames leave the reader thread for the main queue, one
// main-queue task for all the frames that arrived while the previous one was waiting.
class MainQueueHandoff : public kq::KQCommunicationDelegate {
public:
    explicit MainQueueHandoff(Tally& tally) : m_tally(tally) {}

    void onConnect() override {}
    void onDisconnect(const std::optional<kq::Error>&) override { m_ended = true; }
    void onReceiveData(const kq::Bytes& frame) override {
        bool post;
        {
            std::lock_guard lock(m_mutex);
            post = m_pending.empty();
            m_pending.push_back(frame);
        }
        if (post) {
            kq::MainQueue::shared().async([this] { drain(); });
        }
    }

    size_t handled() const { return m_handled; }
    bool ended() const { return m_ended; }

private:
    // Main queue.
    void drain() {
        std::vector<kq::Bytes> frames;
        {
            std::lock_guard lock(m_mutex);
            frames.swap(m_pending);
        }
        for (const auto& frame : frames) {
            m_tally.take(frame.data());
        }
        m_handled += frames.size();
    }

    Tally& m_tally;
    std::mutex m_mutex;
    std::vector<kq::Bytes> m_pending;  // guarded by m_mutex
    std::atomic<size_t> m_handled{0};
    std::atomic<bool> m_ended{false};
};

void BM_ChainToMainQueue(benchmark::State& state) {
    kq::MainQueue::shared().bindToCurrentThread();
    for (auto _ : state) {
        Tally tally;
        tally.latencies.reserve(kTotalFrames);
        Pusher pusher;
        std::thread server([&] { pusher.push(); });
        auto handoff = std::make_shared<MainQueueHandoff>(tally);
        auto socket = std::make_shared<kq::KQCommunicator>("smartTolmar");
        auto smart = kq::KQSmartCommunicator::smartWithCommunicator(socket);
        smart->setEndpoint("127.0.0.1", pusher.port());
        smart->setDelegate(handoff);
        if (!smart->connectServerWithTimeOut(3)) {
            state.SkipWithError("connect failed");
            server.join();
            break;
        }
        kq::MainQueue::shared().runUntil(
            [&] { return handoff->handled() >= static_cast<size_t>(kTotalFrames) || handoff->ended(); },
            std::chrono::seconds(kSeconds * 4));
        // What is still on its way after the end of the stream.
        kq::MainQueue::shared().runUntil(
            [&] { return handoff->handled() >= static_cast<size_t>(kTotalFrames); },
            std::chrono::milliseconds(500));
        smart->disConnectServer();
        server.join();
        tally.report(state);
    }
}

void BM_RawSocketReader(benchmark::State& state) {
    for (auto _ : state) {
        Tally tally;
        tally.latencies.reserve(kTotalFrames);
        Pusher pusher;
        std::thread server([&] { pusher.push(); });
        const int client = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(pusher.port());
        ::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address);
        kq::FrameCutter cutter;
        kq::Bytes chunk(64 * 1024);
        kq::Bytes frame;
        while (true) {
            const ssize_t count = ::recv(client, chunk.data(), chunk.size(), 0);
            if (count <= 0) {
                break;
            }
            cutter.append(kq::ByteView(chunk).first(static_cast<size_t>(count)));
            while (cutter.next(frame) == kq::FrameCutter::Result::Frame) {
                tally.take(frame.data());
            }
        }
        ::close(client);
        server.join();
        tally.report(state);
    }
}

}  // namespace

BENCHMARK(BM_ChainToMainQueue)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_RawSocketReader)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
