/*
 * Runs a handler on a dispatch queue at times set by a clock, once or repeatedly. start()
 * schedules onDue() on the clock, onDue() plans the next beat and posts tick() to the queue, and
 * tick() calls the handler. The timer and its pending callbacks share one State under a mutex; the
 * callbacks hold it weakly, so they neither prolong its life nor touch it after its end. The
 * factories set interval, repeat mode and handler before start(), which reads the first two at
 * once.
 */
#include "platform/Timer.h"

#include "platform/DispatchQueue.h"
#include "platform/SystemClock.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <utility>

namespace kq {
namespace {

// A repeating timer with no interval would fall due forever within one instant.
constexpr Clock::Duration kMinimumInterval = std::chrono::milliseconds(1);

}  // namespace

// Every start() and cancel() opens a new generation; clock calls and queued ticks carry the
// generation they were made for and do nothing once it has passed. Lock order: this mutex, then the
// clock's (clocks never call out under their lock).
struct Timer::State : std::enable_shared_from_this<State> {
    State(std::shared_ptr<DispatchQueue> q, std::shared_ptr<Clock> c)
        : queue(std::move(q)), clock(std::move(c)) {}

    void scheduleLocked(uint64_t forGeneration);
    void onDue(uint64_t forGeneration);
    void postTick(uint64_t forGeneration);
    void tick(uint64_t forGeneration);
    void cancelLocked();

    const std::shared_ptr<DispatchQueue> queue;
    const std::shared_ptr<Clock> clock;

    mutable std::mutex mutex;
    std::condition_variable tickEnded;
    std::function<void()> handler;  // guarded by mutex
    Duration interval{};            // guarded by mutex
    bool repeats = true;            // guarded by mutex
    uint64_t generation = 0;        // guarded by mutex
    bool valid = false;             // guarded by mutex
    // The clock's id of the pending call; 0 when there is none.
    Clock::Id scheduled = 0;        // guarded by mutex
    Clock::TimePoint due{};         // guarded by mutex
    bool tickQueued = false;        // guarded by mutex
    bool running = false;           // guarded by mutex
    std::thread::id runningOn;      // guarded by mutex
};

void Timer::State::scheduleLocked(uint64_t forGeneration) {
    scheduled = clock->schedule(due, [weak = weak_from_this(), forGeneration] {
        if (auto self = weak.lock()) {
            self->onDue(forGeneration);
        }
    });
}

void Timer::State::onDue(uint64_t forGeneration) {
    {
        std::lock_guard lock(mutex);
        if (forGeneration != generation || !valid) {
            return;
        }
        scheduled = 0;
        if (repeats) {
            // The next beat counts from the planned time, not the actual one, so small delays do
            // not add up. With a 100 ms interval and a beat due at 1000, a call at 1030 plans
            // 1100; a call at 1250 plans 1250, and the beat goes on from there.
            const Duration step = std::max(interval, kMinimumInterval);
            // Late by more than a whole interval (a stalled machine): restart the beat from now.
            due = std::max(due + step, clock->now());
            scheduleLocked(forGeneration);
        }
        // While a tick still waits on the queue, further due times merge into it, so a slow queue
        // gets one tick instead of a backlog.
        if (std::exchange(tickQueued, true)) {
            return;
        }
    }
    postTick(forGeneration);
}

void Timer::State::postTick(uint64_t forGeneration) {
    queue->async([weak = weak_from_this(), forGeneration] {
        if (auto self = weak.lock()) {
            self->tick(forGeneration);
        }
    });
}

void Timer::State::tick(uint64_t forGeneration) {
    std::function<void()> current;
    {
        std::lock_guard lock(mutex);
        if (forGeneration != generation || !valid) {
            return;
        }
        // Cleared before the handler runs, so a beat that falls due during a long handler can
        // queue one more tick.
        tickQueued = false;
        // A one-shot timer is already invalid inside its handler; a start() made there sets it
        // valid again, and nothing after the handler undoes that.
        if (!repeats) {
            valid = false;
        }
        running = true;
        runningOn = std::this_thread::get_id();
        // A copy, so that the handler runs without the mutex and may itself call setHandler(),
        // start() or cancel().
        current = handler;
    }
    if (current) {
        current();
    }
    {
        std::lock_guard lock(mutex);
        running = false;
    }
    tickEnded.notify_all();
}

void Timer::State::cancelLocked() {
    // A clock call or tick already on its way finds a newer generation and returns, even where
    // cancelling on the clock comes too late.
    ++generation;
    valid = false;
    tickQueued = false;
    if (scheduled != 0) {
        clock->cancel(std::exchange(scheduled, 0));
    }
}

Timer::Timer(std::shared_ptr<DispatchQueue> queue, std::shared_ptr<Clock> clock)
    : m_state(std::make_shared<State>(std::move(queue), clock ? std::move(clock) : SystemClock::shared())) {}

Timer::~Timer() {
    cancel();
}

std::unique_ptr<Timer> Timer::repeating(std::shared_ptr<DispatchQueue> queue, Duration interval,
                                        std::function<void()> handler, FirstTick first,
                                        std::shared_ptr<Clock> clock) {
    auto timer = std::make_unique<Timer>(std::move(queue), std::move(clock));
    timer->setInterval(interval);
    timer->setHandler(std::move(handler));
    timer->start(first);
    return timer;
}

std::unique_ptr<Timer> Timer::oneShot(std::shared_ptr<DispatchQueue> queue, Duration delay,
                                      std::function<void()> handler, std::shared_ptr<Clock> clock) {
    auto timer = std::make_unique<Timer>(std::move(queue), std::move(clock));
    timer->setInterval(delay);
    timer->setRepeats(false);
    timer->setHandler(std::move(handler));
    timer->start();
    return timer;
}

void Timer::setHandler(std::function<void()> handler) {
    std::function<void()> previous;  // destroyed outside the lock
    std::lock_guard lock(m_state->mutex);
    previous = std::exchange(m_state->handler, std::move(handler));
}

// A beat already scheduled keeps its time; onDue() uses the new interval after it. Going from 100
// to 500 ms with a beat due at 1100 gives ticks at 1100 and then 1600.
void Timer::setInterval(Duration interval) {
    std::lock_guard lock(m_state->mutex);
    m_state->interval = interval;
}

Timer::Duration Timer::interval() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->interval;
}

void Timer::setRepeats(bool repeats) {
    std::lock_guard lock(m_state->mutex);
    m_state->repeats = repeats;
}

bool Timer::repeats() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->repeats;
}

void Timer::start(FirstTick first) {
    uint64_t generation;
    {
        std::lock_guard lock(m_state->mutex);
        m_state->cancelLocked();
        generation = m_state->generation;
        m_state->valid = true;
        // Only a repeating timer needs the minimum; a one-shot with zero delay is simply due now.
        const Duration step =
            m_state->repeats ? std::max(m_state->interval, kMinimumInterval) : m_state->interval;
        const Clock::TimePoint now = m_state->clock->now();
        if (first == FirstTick::AfterInterval) {
            m_state->due = now + step;
            m_state->scheduleLocked(generation);
            return;
        }
        // The first tick skips the clock and goes straight to the queue. A repeating timer also
        // schedules its second beat one step from now; a one-shot schedules nothing.
        m_state->tickQueued = true;
        if (m_state->repeats) {
            m_state->due = now + step;
            m_state->scheduleLocked(generation);
        }
    }
    m_state->postTick(generation);
}

void Timer::cancel() {
    std::unique_lock lock(m_state->mutex);
    m_state->cancelLocked();
    // From another thread, cancel() returns only once a running handler has ended, so the caller
    // must not hold a lock that the handler needs. On the handler's own thread it would wait for
    // itself, so it returns at once.
    if (m_state->running && m_state->runningOn != std::this_thread::get_id()) {
        m_state->tickEnded.wait(lock, [this] { return !m_state->running; });
    }
}

bool Timer::isValid() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->valid;
}

}  // namespace kq
