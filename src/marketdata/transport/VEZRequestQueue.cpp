#include "marketdata/transport/VEZRequestQueue.h"

#include "marketdata/transport/VEZRequestInvocation.h"
#include "platform/DispatchQueue.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <utility>

namespace kq {

// Shared with the passes queued on the serial queue and reached weakly from the done handlers, so neither
// keeps the other alive.
struct VEZRequestQueue::State : std::enable_shared_from_this<State> {
    // Queues a pass unless one is waiting or the queue is stopped.
    void schedule();
    // Starts every waiting invocation, newest first, until none waits or the queue stops.
    void pass();
    void done(const std::shared_ptr<VEZRequestInvocation>& invocation);
    // The newest waiting invocation; the caller holds mutex.
    std::shared_ptr<VEZRequestInvocation> invocationNotRequest() const;

    // Start handlers run here, one after another; they hand the request on and return.
    const std::shared_ptr<DispatchQueue> queue = DispatchQueue::serial("VEZRequestQueue");
    mutable std::mutex mutex;
    bool stop = true;            // guarded by mutex
    bool passScheduled = false;  // guarded by mutex
    StartHandler startRequest;   // guarded by mutex
    StartHandler startRequest2;  // guarded by mutex
    std::vector<std::shared_ptr<VEZRequestInvocation>> invocationArray;  // guarded by mutex, with the tags
};

std::shared_ptr<VEZRequestInvocation> VEZRequestQueue::State::invocationNotRequest() const {
    const auto found = std::find_if(
        invocationArray.rbegin(), invocationArray.rend(),
        [](const auto& invocation) { return invocation->tag() == VEZRequestInvocation::kTagWaiting; });
    return found == invocationArray.rend() ? nullptr : *found;
}

void VEZRequestQueue::State::schedule() {
    {
        std::lock_guard lock(mutex);
        if (stop || std::exchange(passScheduled, true)) {
            return;
        }
    }
    queue->async([self = shared_from_this()] { self->pass(); });
}

void VEZRequestQueue::State::pass() {
    std::unique_lock lock(mutex);
    // Cleared first: whatever arrives from here on asks for a pass of its own.
    passScheduled = false;
    while (!stop) {
        const auto invocation = invocationNotRequest();
        if (!invocation) {
            return;
        }
        invocation->setTag(VEZRequestInvocation::kTagStarted);
        // An invocation without a handler of its type stays started for good, holding back its equals:
        // the owner installs both handlers before use.
        const StartHandler handler =
            invocation->type() == VEZRequestInvocation::kTypePlain ? startRequest2 : startRequest;
        lock.unlock();
        if (handler) {
            handler(invocation);
        }
        lock.lock();
    }
}

void VEZRequestQueue::State::done(const std::shared_ptr<VEZRequestInvocation>& invocation) {
    {
        std::lock_guard guard(mutex);
        const auto found = std::find(invocationArray.begin(), invocationArray.end(), invocation);
        if (found == invocationArray.end()) {
            return;
        }
        invocation->setTag(VEZRequestInvocation::kTagDone);
        for (const auto& other : invocationArray) {
            if (other->tag() == VEZRequestInvocation::kTagHeldBack && other->isEqualTo(*invocation)) {
                other->setTag(VEZRequestInvocation::kTagWaiting);
            }
        }
        invocationArray.erase(found);
    }
    schedule();
}

VEZRequestQueue::VEZRequestQueue() : m_state(std::make_shared<State>()) {}

VEZRequestQueue::~VEZRequestQueue() {
    stopThread();
}

void VEZRequestQueue::addRequest(const std::shared_ptr<VEZRequestInvocation>& invocation) {
    if (!invocation) {
        return;
    }
    invocation->setDidInvocation([weakState = std::weak_ptr<State>(m_state),
                                  weakInvocation = std::weak_ptr<VEZRequestInvocation>(invocation)] {
        const auto state = weakState.lock();
        const auto done = weakInvocation.lock();
        if (state && done) {
            state->done(done);
        }
    });

    std::vector<std::shared_ptr<VEZRequestInvocation>> superseded;
    {
        std::lock_guard guard(m_state->mutex);
        auto& array = m_state->invocationArray;
        std::erase_if(array, [&](const std::shared_ptr<VEZRequestInvocation>& queued) {
            const int16_t tag = queued->tag();
            if (tag == VEZRequestInvocation::kTagDone) {
                return true;
            }
            if (!queued->isEqualTo(*invocation)) {
                return false;
            }
            if (tag == VEZRequestInvocation::kTagStarted) {
                invocation->setTag(VEZRequestInvocation::kTagHeldBack);
                return false;
            }
            superseded.push_back(queued);
            return true;
        });
        array.push_back(invocation);
    }
    m_state->schedule();
    for (const auto& old : superseded) {
        if (old->completion()) {
            old->completion()(VEZRequestResult{});
        }
    }
}

void VEZRequestQueue::startThread() {
    {
        std::lock_guard guard(m_state->mutex);
        m_state->stop = false;
    }
    m_state->schedule();
}

void VEZRequestQueue::stopThread() {
    std::lock_guard guard(m_state->mutex);
    m_state->stop = true;
}

void VEZRequestQueue::clean() {
    stopThread();
    std::vector<std::shared_ptr<VEZRequestInvocation>> dropped;  // released outside the lock
    std::lock_guard guard(m_state->mutex);
    dropped.swap(m_state->invocationArray);
}

bool VEZRequestQueue::isStop() const {
    std::lock_guard guard(m_state->mutex);
    return m_state->stop;
}

void VEZRequestQueue::setStartRequest(StartHandler handler) {
    std::lock_guard guard(m_state->mutex);
    m_state->startRequest = std::move(handler);
}

void VEZRequestQueue::setStartRequest2(StartHandler handler) {
    std::lock_guard guard(m_state->mutex);
    m_state->startRequest2 = std::move(handler);
}

std::vector<std::shared_ptr<VEZRequestInvocation>> VEZRequestQueue::invocationArray() const {
    std::lock_guard guard(m_state->mutex);
    return m_state->invocationArray;
}

}  // namespace kq
