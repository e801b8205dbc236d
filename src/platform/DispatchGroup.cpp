/*
 * Keeps a mutex-guarded count of outstanding work; when leave() brings it to zero, blocked waiters
 * wake and the stored notifications are posted to their queues. An enter() has to come before its
 * matching leave(), and before the notify() or wait() meant to cover it, since both take a zero
 * count as finished.
 */
#include "platform/DispatchGroup.h"

#include "platform/DispatchQueue.h"
#include "platform/Log.h"
#include "platform/ThreadPool.h"

#include <condition_variable>
#include <mutex>
#include <utility>
#include <vector>

namespace kq {

struct DispatchGroup::State {
    using Notification = std::pair<std::shared_ptr<DispatchQueue>, std::function<void()>>;

    std::mutex mutex;
    std::condition_variable empty;
    long outstanding = 0;                     // guarded by mutex
    std::vector<Notification> notifications;  // guarded by mutex
};

DispatchGroup::DispatchGroup() : m_state(std::make_shared<State>()) {}

void DispatchGroup::enter() {
    std::lock_guard lock(m_state->mutex);
    ++m_state->outstanding;
}

void DispatchGroup::leave() {
    std::vector<State::Notification> due;
    {
        std::lock_guard lock(m_state->mutex);
        if (m_state->outstanding == 0) {
            KQ_LOG_ERROR("dispatch group left more often than entered");
            return;
        }
        if (--m_state->outstanding > 0) {
            return;
        }
        // Taking the whole list under the lock means each notification is posted once, and a later
        // round of enter() and leave() starts with an empty list. Posting happens after the lock
        // is released.
        due.swap(m_state->notifications);
        m_state->empty.notify_all();
    }
    for (auto& [queue, fn] : due) {
        queue->async(std::move(fn));
    }
}

void DispatchGroup::async(const std::shared_ptr<DispatchQueue>& queue, std::function<void()> fn) {
    // Counted on the caller's thread, before posting, so a notify() or wait() right after this
    // call already sees the work.
    enter();
    queue->async([group = *this, fn = std::move(fn)]() mutable {
        fn();
        group.leave();
    });
}

void DispatchGroup::notify(const std::shared_ptr<DispatchQueue>& queue, std::function<void()> fn) {
    {
        std::lock_guard lock(m_state->mutex);
        if (m_state->outstanding > 0) {
            m_state->notifications.emplace_back(queue, std::move(fn));
            return;
        }
    }
    queue->async(std::move(fn));
}

bool DispatchGroup::wait(std::chrono::steady_clock::duration timeout) {
    ThreadPool::BlockingScope blocking;
    std::unique_lock lock(m_state->mutex);
    return m_state->empty.wait_for(lock, timeout, [this] { return m_state->outstanding == 0; });
}

}  // namespace kq
