/*
 * Routes posted functions by queue kind: main work goes to MainQueue, concurrent work straight to
 * a ThreadPool, and serial work into a deque that runTurn() drains. The other ways in build on
 * async(): sync() posts through it when it cannot run in place, and asyncAfter() reaches it from a
 * clock callback. A thread-local pointer records the queue whose task is running, which lets
 * sync() recognise a call made from inside a serial queue.
 */
#include "platform/DispatchQueue.h"

#include "platform/Immortal.h"
#include "platform/MainQueue.h"
#include "platform/SystemClock.h"
#include "platform/ThreadPool.h"

#include <condition_variable>
#include <utility>

namespace kq {
namespace {

thread_local const DispatchQueue* t_currentQueue = nullptr;

// Marks the queue whose task runs on this thread; nests for sync() run in place.
class CurrentQueueScope {
public:
    explicit CurrentQueueScope(const DispatchQueue* queue) : m_previous(t_currentQueue) {
        t_currentQueue = queue;
    }
    ~CurrentQueueScope() { t_currentQueue = m_previous; }
    CurrentQueueScope(const CurrentQueueScope&) = delete;
    CurrentQueueScope& operator=(const CurrentQueueScope&) = delete;

private:
    const DispatchQueue* m_previous;
};

}  // namespace

// Works at two stages: the clock drops a task whose delay is still running, and the flag stops one
// already posted to the queue. A default-constructed handle has neither a flag nor a clock, so
// nothing happens.
void DispatchQueue::DelayedTask::cancel() {
    if (m_cancelled) {
        m_cancelled->store(true);
    }
    if (auto clock = m_clock.lock()) {
        clock->cancel(m_id);
    }
}

std::shared_ptr<DispatchQueue> DispatchQueue::serial(std::string label) {
    return std::make_shared<DispatchQueue>(Private{}, Kind::Serial, std::move(label));
}

std::shared_ptr<DispatchQueue> DispatchQueue::concurrent(std::string label) {
    return std::make_shared<DispatchQueue>(Private{}, Kind::Concurrent, std::move(label));
}

std::shared_ptr<DispatchQueue> DispatchQueue::global() {
    // Never destroyed: work may still be queued on it from other threads while static destructors run.
    static const auto& queue = makeImmortal<std::shared_ptr<DispatchQueue>>(concurrent("global"));
    return queue;
}

std::shared_ptr<DispatchQueue> DispatchQueue::blocking() {
    // Never destroyed: work may still be queued on it from other threads while static destructors run.
    static const auto& queue = makeImmortal<std::shared_ptr<DispatchQueue>>(
        std::make_shared<DispatchQueue>(Private{}, Kind::Concurrent, "blocking", &ThreadPool::blocking()));
    return queue;
}

std::shared_ptr<DispatchQueue> DispatchQueue::main() {
    // Never destroyed: other threads post to it until the very end.
    static const auto& queue = makeImmortal<std::shared_ptr<DispatchQueue>>(
        std::make_shared<DispatchQueue>(Private{}, Kind::Main, "main"));
    return queue;
}

DispatchQueue::DispatchQueue(Private, Kind kind, std::string label, ThreadPool* pool)
    : m_kind(kind), m_label(std::move(label)), m_pool(pool ? *pool : ThreadPool::shared()) {}

bool DispatchQueue::isCurrent() const {
    if (m_kind == Kind::Main) {
        return MainQueue::isMainThread();
    }
    return t_currentQueue == this;
}

void DispatchQueue::async(std::function<void()> fn) {
    switch (m_kind) {
    case Kind::Main:
        MainQueue::shared().async(std::move(fn));
        return;
    case Kind::Concurrent:
        m_pool.submit([self = shared_from_this(), fn = std::move(fn)] {
            CurrentQueueScope scope(self.get());
            fn();
        });
        return;
    case Kind::Serial:
        break;
    }
    bool startTurn = false;
    {
        std::lock_guard lock(m_mutex);
        m_tasks.push_back(std::move(fn));
        // The exchange returns the old flag, so only a post that finds no turn scheduled submits
        // one. With three quick posts to an idle queue, the first submits the turn and the others
        // may just append. Two turns at once would break one-at-a-time order.
        startTurn = !std::exchange(m_turnScheduled, true);
    }
    if (startTurn) {
        m_pool.submit([self = shared_from_this()] { self->runTurn(); });
    }
}

void DispatchQueue::runTurn() {
    CurrentQueueScope scope(this);
    // With 100 tasks waiting and none added, the first turn runs 64 and submits another; that one
    // runs 36 and returns on its next pass, finding the deque empty.
    for (int i = 0; i < kTurnLength; ++i) {
        std::function<void()> task;
        {
            std::lock_guard lock(m_mutex);
            if (m_tasks.empty()) {
                // Cleared under the same lock as the emptiness check. Were the lock released in
                // between, a post could see a turn still scheduled, submit none and leave its task
                // stranded.
                m_turnScheduled = false;
                return;
            }
            task = std::move(m_tasks.front());
            m_tasks.pop_front();
        }
        // Runs with m_mutex released, so the task itself can post to this queue.
        task();
    }
    // Still scheduled: the next turn continues where this one stopped, so order holds.
    m_pool.submit([self = shared_from_this()] { self->runTurn(); });
}

void DispatchQueue::sync(const std::function<void()>& fn) {
    if (m_kind == Kind::Concurrent) {
        CurrentQueueScope scope(this);
        fn();
        return;
    }
    // Posting and waiting here would deadlock, because the new task could not start until the
    // calling one had returned.
    if (isCurrent()) {
        fn();
        return;
    }
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;  // guarded by mutex
    // Capturing locals by reference works because this function does not return until the task has
    // set `done`.
    async([&] {
        fn();
        std::lock_guard lock(mutex);
        done = true;
        // Notified under the lock: the waiter cannot return and destroy `finished` before this ends.
        finished.notify_one();
    });
    ThreadPool::BlockingScope blocking;
    std::unique_lock lock(mutex);
    finished.wait(lock, [&] { return done; });
}

DispatchQueue::DelayedTask DispatchQueue::asyncAfter(Clock::Duration delay, std::function<void()> fn,
                                                     std::shared_ptr<Clock> clock) {
    if (!clock) {
        clock = SystemClock::shared();
    }
    DelayedTask handle;
    handle.m_cancelled = std::make_shared<std::atomic<bool>>(false);
    handle.m_clock = clock;
    handle.m_id = clock->schedule(
        clock->now() + delay,
        [self = shared_from_this(), cancelled = handle.m_cancelled, fn = std::move(fn)]() mutable {
            // The clock callback only posts. The flag is read when the task's turn comes, so a
            // cancel() made while it waits in the queue still counts.
            self->async([cancelled, fn = std::move(fn)] {
                if (!cancelled->load()) {
                    fn();
                }
            });
        });
    return handle;
}

}  // namespace kq
