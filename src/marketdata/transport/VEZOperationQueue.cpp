#include "marketdata/transport/VEZOperationQueue.h"

#include "platform/DispatchQueue.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <vector>

namespace kq {

void VEZOperation::run() {
    if (m_started.exchange(true)) {
        return;
    }
    if (m_body) {
        m_body(shared_from_this());
    }
    m_body = nullptr;  // whatever it captured goes now, not with the last reference
}

// Shared with the workers on the blocking pool, which outlive the queue object while operations remain.
struct VEZOperationQueue::State : std::enable_shared_from_this<State> {
    State(std::string name, size_t maximum)
        : label(std::move(name)), maxConcurrent(std::max<size_t>(1, maximum)) {}

    void work();

    const std::string label;
    const size_t maxConcurrent;
    mutable std::mutex mutex;
    std::deque<std::shared_ptr<VEZOperation>> waiting;   // guarded by mutex
    std::vector<std::shared_ptr<VEZOperation>> running;  // guarded by mutex
    size_t workers = 0;                                  // guarded by mutex; taken or queued on the pool
};

void VEZOperationQueue::State::work() {
    std::unique_lock lock(mutex);
    while (!waiting.empty()) {
        auto operation = std::move(waiting.front());
        waiting.pop_front();
        running.push_back(operation);
        lock.unlock();
        operation->run();
        lock.lock();
        running.erase(std::find(running.begin(), running.end(), operation));
    }
    --workers;
}

VEZOperationQueue::VEZOperationQueue(std::string label, size_t maxConcurrent)
    : m_state(std::make_shared<State>(std::move(label), maxConcurrent)) {}

VEZOperationQueue::~VEZOperationQueue() = default;

void VEZOperationQueue::addOperation(std::shared_ptr<VEZOperation> operation) {
    if (!operation) {
        return;
    }
    {
        std::lock_guard lock(m_state->mutex);
        m_state->waiting.push_back(std::move(operation));
        if (m_state->workers >= m_state->maxConcurrent) {
            return;
        }
        ++m_state->workers;
    }
    DispatchQueue::blocking()->async([state = m_state] { state->work(); });
}

void VEZOperationQueue::cancelAllOperations() {
    std::lock_guard lock(m_state->mutex);
    for (const auto& operation : m_state->waiting) {
        operation->cancel();
    }
    for (const auto& operation : m_state->running) {
        operation->cancel();
    }
}

size_t VEZOperationQueue::operationCount() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->waiting.size() + m_state->running.size();
}

size_t VEZOperationQueue::maxConcurrentOperationCount() const {
    return m_state->maxConcurrent;
}

const std::string& VEZOperationQueue::label() const {
    return m_state->label;
}

}  // namespace kq
