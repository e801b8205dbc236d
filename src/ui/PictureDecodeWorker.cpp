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
#include <utility>

namespace kq {

namespace {

struct Job {
    Bytes bytes;
    PictureBounds bounds;
    PictureDecodeWorker::Completion completion;
    PictureDecodeWorker::Prepare prepare;
};

// One decode under way: settled once, either by its result on the worker or by its deadline on the main
// thread; the loser leaves the completion alone.
struct Running {
    enum Phase : int { kDecoding, kDone, kAbandoned };
    std::atomic<int> phase{kDecoding};
    PictureDecodeWorker::Completion completion;
};

struct WorkerState {
    std::mutex mutex;
    PictureDecodeWorker::Settings settings;  // guarded by mutex
    std::deque<Job> waiting;                 // guarded by mutex
    size_t running = 0;                      // guarded by mutex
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
        while (s.running < PictureDecodeWorker::kMaxDecodesAtOnce && !s.waiting.empty()) {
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

// An abandoned decode gives its place up at its deadline: it holds a thread of the blocking pool, but no
// longer holds up the pictures behind it.
void release() {
    {
        auto& s = state();
        std::lock_guard lock(s.mutex);
        --s.running;
    }
    startWaiting();
}

void decodeWithinTimeBound(Job job) {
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
            release();
            if (auto completion = std::move(running->completion)) completion(QImage());
        },
        settings.clock);

    QImage picture = settings.decoder ? settings.decoder(job.bytes, job.bounds)
                                      : PictureDecoder::decode(job.bytes, job.bounds);
    if (!picture.isNull() && job.prepare) picture = job.prepare(std::move(picture));

    int decoding = Running::kDecoding;
    if (!running->phase.compare_exchange_strong(decoding, Running::kDone)) return;  // refused at its deadline
    deadline.cancel();
    release();
    MainQueue::shared().async(
        [completion = std::move(running->completion), picture = std::move(picture)]() mutable {
            if (completion) completion(std::move(picture));
        });
}

}  // namespace

void PictureDecodeWorker::decode(Bytes bytes, PictureBounds bounds, Completion completion, Prepare prepare) {
    {
        auto& s = state();
        std::lock_guard lock(s.mutex);
        s.waiting.push_back(Job{std::move(bytes), bounds, std::move(completion), std::move(prepare)});
    }
    startWaiting();
}

void PictureDecodeWorker::decode(const QObject* receiver, Bytes bytes, PictureBounds bounds,
                                 Completion completion, Prepare prepare) {
    decode(
        std::move(bytes), bounds,
        [guard = QPointer<const QObject>(receiver), completion = std::move(completion)](QImage picture) {
            if (guard && completion) completion(std::move(picture));
        },
        std::move(prepare));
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
