#include "PacedStream.h"

#include "marketdata/port/MarketDataPort.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/transport/KQSmartCommunicator.h"
#include "net/KQCommunicator.h"
#include "platform/MainQueue.h"
#include "platform/NotificationCenter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

// A server on 127.0.0.1 pushes 100,000 frames a second for five seconds, each stamped with its sequence
// number and the steady-clock time it was written. They go through the whole market-data service: the
// connection chain, the manager's receive queues and parser, the downloader's look at raw frames, and the
// router on the main queue, where a subscriber of the frames' type takes them: subscribed on the service
// itself, and through the port a screen holds (whose token also holds the channels it names). A bare socket
// reader takes the same stream in the same program run, as the floor. Both report the frames lost and the
// latency from write to handler.
namespace {

using kq::bench::kSeconds;
using kq::bench::kTotalFrames;
using kq::bench::Pusher;
using kq::bench::StreamEnd;
using kq::bench::Tally;

// A type without a reply class: the frames reach the subscribers raw, past the parser and the downloader.
constexpr int16_t kPushType = 12998;

// A screen on the main queue: it takes every frame it hears.
class Subscriber {
public:
    explicit Subscriber(Tally& tally) : m_tally(tally) {}

    void hear(const kq::QuoteUpdate& update) {
        m_tally.take(update.frame.data());
        ++m_handled;
    }
    size_t handled() const { return m_handled; }

private:
    Tally& m_tally;
    size_t m_handled = 0;  // main queue only
};

using Subscribe = std::function<kq::KQSubscription(const std::shared_ptr<kq::KQRDSDataManager>& manager,
                                                   const std::shared_ptr<Subscriber>& subscriber)>;

void pushToSubscriber(benchmark::State& state, const Subscribe& subscribe) {
    kq::MainQueue::shared().bindToCurrentThread();
    for (auto _ : state) {
        Tally tally;
        tally.latencies.reserve(kTotalFrames);
        // The link stays up until the client has taken everything and hangs up: a loss would make the
        // connection reconnect, which starts its new link with an empty buffer.
        Pusher pusher(kPushType, StreamEnd::WaitForHangUp);
        std::thread server([&] { pusher.push(); });
        auto manager = kq::KQRDSDataManager::create(nullptr, kq::NotificationCenter::create());
        auto subscriber = std::make_shared<Subscriber>(tally);
        auto subscription = subscribe(manager, subscriber);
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

// Frames without a reply class name no security: they are heard under the empty code.
void BM_PushToSubscriber(benchmark::State& state) {
    pushToSubscriber(state, [](const auto& manager, const auto& subscriber) {
        return manager->subscribeQuotes(
            {std::string()}, {kPushType},
            [subscriber](const kq::QuoteUpdate& update) { subscriber->hear(update); });
    });
}

void BM_PushToPortSubscriber(benchmark::State& state) {
    pushToSubscriber(state, [](const auto& manager, const auto& subscriber) {
        const std::shared_ptr<kq::MarketDataPort> port = manager;
        return port->subscribe({{std::string()}, {kPushType}, {}},
                               [subscriber](const kq::QuoteUpdate& update) { subscriber->hear(update); });
    });
}

void BM_RawSocketReader(benchmark::State& state) {
    for (auto _ : state) {
        Tally tally;
        tally.latencies.reserve(kTotalFrames);
        Pusher pusher(kPushType, StreamEnd::WaitForHangUp);
        std::thread server([&] { pusher.push(); });
        kq::bench::readBare(pusher.port(), tally);
        server.join();
        tally.report(state);
    }
}

}  // namespace

BENCHMARK(BM_PushToSubscriber)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_PushToPortSubscriber)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_RawSocketReader)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
