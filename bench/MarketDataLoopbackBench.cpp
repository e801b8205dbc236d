#include "PacedStream.h"

#include "marketdata/transport/FrameCutter.h"
#include "marketdata/transport/KQCommunicationDelegate.h"
#include "marketdata/transport/KQCommunicator.h"
#include "marketdata/transport/KQSmartCommunicator.h"
#include "platform/MainQueue.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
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

using kq::bench::kSeconds;
using kq::bench::kTotalFrames;
using kq::bench::Pusher;
using kq::bench::StreamEnd;
using kq::bench::Tally;

constexpr int16_t kPushType = 19034;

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
        Pusher pusher(kPushType, StreamEnd::ShutDownWriting);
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
        Pusher pusher(kPushType, StreamEnd::ShutDownWriting);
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
