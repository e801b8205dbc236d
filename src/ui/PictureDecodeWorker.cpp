#include "ui/PictureDecodeWorker.h"

#include "platform/DispatchQueue.h"
#include "platform/Immortal.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"

#include <QObject>
#include <QPointer>

#include <atomic>
#include <deque>
#include <mutex>
#include <optional>
#include <stop_token>
#include <utility>

namespace kq {

namespace {

struct Job {
    Bytes bytes;
    PictureBounds bounds;
    PictureDecodeWorker::Completion completion;
    PictureDecodeWorker::Prepare prepare;
    QSize shown;
    std::optional<size_t> cost;  // the memory its decode takes, once measured on the worker
};

// One decode under way: settled once, either by its result on the worker or by its deadline on the main
// thread; the loser leaves the completion alone. The deadline also asks the decode to stop.
struct Running {
    enum Phase : int { kDecoding, kDone, kAbandoned };
    std::atomic<int> phase{kDecoding};
    PictureDecodeWorker::Completion completion;
    std::stop_source stop;
};

struct WorkerState {
    std::mutex mutex;
    PictureDecodeWorker::Settings settings;  // guarded by mutex
    std::deque<Job> waiting;                 // guarded by mutex
    size_t running = 0;                      // guarded by mutex
    size_t decodingBytes = 0;                // guarded by mutex: what the running decodes take
    // The first waiting decode did not fit beside the running ones: it waits for one of them to end.
    bool frontWaitsForRoom = false;  // guarded by mutex
};

WorkerState& state() {
    // Never destroyed: a decode abandoned at its deadline may still end on the pool while statics go at exit.
    static WorkerState& kept = makeImmortal<WorkerState>();
    return kept;
}

void decodeWithinTimeBound(Job job);

// Starts waiting decodes while fewer than kMaxDecodesAtOnce run.
void startWaiting() {
    std::deque<Job> starting;
    {
        auto& s = state();
        std::lock_guard lock(s.mutex);
        while (s.running < PictureDecodeWorker::kMaxDecodesAtOnce && !s.waiting.empty() &&
               !s.frontWaitsForRoom) {
            starting.push_back(std::move(s.waiting.front()));
            s.waiting.pop_front();
            ++s.running;
        }
    }
    for (Job& job : starting) {
        DispatchQueue::blocking()->async(
            [job = std::move(job)]() mutable { decodeWithinTimeBound(std::move(job)); });
    }
}

// A decode gives its place up when it has ended, abandoned or not: until then it holds a thread and its
// memory, and the next one waits.
void release(size_t cost) {
    {
        auto& s = state();
        std::lock_guard lock(s.mutex);
        --s.running;
        s.decodingBytes -= cost;
        s.frontWaitsForRoom = false;
    }
    startWaiting();
}

// Takes the decode's memory out of the budget, or puts it back first in line when it does not fit beside
// those running: it is tried again when one of them ends. A decode alone always fits.
bool fitsBesideTheRunning(Job& job) {
    if (!job.cost) job.cost = PictureDecoder::decodingBytes(job.bytes, job.bounds, job.shown);
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (s.decodingBytes > 0 && s.decodingBytes + *job.cost > PictureDecodeWorker::kMaxDecodingBytes) {
        --s.running;
        s.waiting.push_front(std::move(job));
        s.frontWaitsForRoom = true;
        return false;
    }
    s.decodingBytes += *job.cost;
    return true;
}

void decodeWithinTimeBound(Job job) {
    if (!fitsBesideTheRunning(job)) return;
    const size_t cost = *job.cost;
    const PictureDecodeWorker::Settings settings = PictureDecodeWorker::settings();
    auto running = std::make_shared<Running>();
    running->completion = std::move(job.completion);
    const auto bound = settings.timeBound;
    DispatchQueue::DelayedTask deadline = DispatchQueue::main()->asyncAfter(
        bound,
        [running, bound] {
            int decoding = Running::kDecoding;
            if (!running->phase.compare_exchange_strong(decoding, Running::kAbandoned)) return;
            KQ_LOG_WARN("a picture still decoding after {} ms was abandoned and refused",
                        std::chrono::duration_cast<std::chrono::milliseconds>(bound).count());
            running->stop.request_stop();
            if (auto completion = std::move(running->completion)) completion(QImage());
        },
        settings.clock);

    const std::stop_token stop = running->stop.get_token();
    QImage picture = settings.decoder ? settings.decoder(job.bytes, job.bounds, stop)
                                      : PictureDecoder::decode(job.bytes, job.bounds, stop, job.shown);
    if (!picture.isNull() && job.prepare && !stop.stop_requested()) picture = job.prepare(std::move(picture));

    int decoding = Running::kDecoding;
    const bool settled = running->phase.compare_exchange_strong(decoding, Running::kDone);
    if (settled) deadline.cancel();
    release(cost);
    if (!settled) return;  // refused at its deadline
    MainQueue::shared().async(
        [completion = std::move(running->completion), picture = std::move(picture)]() mutable {
            if (completion) completion(std::move(picture));
        });
}

}  // namespace

void PictureDecodeWorker::decode(Bytes bytes, PictureBounds bounds, Completion completion, Prepare prepare,
                                 QSize shown) {
    {
        auto& s = state();
        std::lock_guard lock(s.mutex);
        s.waiting.push_back(
            Job{std::move(bytes), bounds, std::move(completion), std::move(prepare), shown, std::nullopt});
    }
    startWaiting();
}

void PictureDecodeWorker::decode(const QObject* receiver, Bytes bytes, PictureBounds bounds,
                                 Completion completion, Prepare prepare, QSize shown) {
    decode(
        std::move(bytes), bounds,
        [guard = QPointer<const QObject>(receiver), completion = std::move(completion)](QImage picture) {
            if (guard && completion) completion(std::move(picture));
        },
        std::move(prepare), shown);
}

PictureDecodeWorker::Settings PictureDecodeWorker::settings() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.settings;
}

void PictureDecodeWorker::setSettings(Settings settings) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.settings = std::move(settings);
}

size_t PictureDecodeWorker::runningCount() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.running;
}

}  // namespace kq
