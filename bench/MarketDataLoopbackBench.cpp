#include "PacedStream.h"

#include "marketdata/transport/KQSmartCommunicator.h"
#include "net/KQCommunicationDelegate.h"
#include "net/KQCommunicator.h"
#include "platform/MainQueue.h"

#include <benchmark/benchmark.h>


#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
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

// The delegate a screen-facing service would be: frames leave the reader for the main queue, handed over at
// the end of each batch, one main-queue task for all the frames that arrived while the previous one waited.
class MainQueueHandoff : public kq::KQCommunicationDelegate {
public:
    explicit MainQueueHandoff(Tally& tally) : m_tally(tally) {}

    void onConnect() override {}
    void onDisconnect(const std::optional<kq::Error>&) override { m_ended = true; }
    void onReceiveData(const kq::Bytes& frame) override {
        std::lock_guard lock(m_mutex);
        m_pending.push_back(frame);
    }
    void onReceiveBatchEnd() override {
        {
            std::lock_guard lock(m_mutex);
            if (m_pending.empty() || std::exchange(m_posted, true)) {
                return;
            }
        }
        kq::MainQueue::shared().async([this] { drain(); });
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
            m_posted = false;
        }
        for (const auto& frame : frames) {
            m_tally.take(frame.data());
        }
        m_handled += frames.size();
    }

    Tally& m_tally;
    std::mutex m_mutex;
    std::vector<kq::Bytes> m_pending;  // guarded by m_mutex
    bool m_posted = false;             // guarded by m_mutex; a main-queue task will take them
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
        kq::bench::readBare(pusher.port(), tally);
        server.join();
        tally.report(state);
    }
}

}  // namespace

BENCHMARK(BM_ChainToMainQueue)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_RawSocketReader)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
