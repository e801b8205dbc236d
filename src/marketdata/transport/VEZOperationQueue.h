#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace kq {

// One unit of work of the legacy session: a body that runs once on a queue's thread and a cancel flag
// that the body reads at its own checkpoints. Cancelling never stops a body that is running.
class VEZOperation : public std::enable_shared_from_this<VEZOperation> {
public:
    // Given the operation itself, to read its cancel flag whenever the body chooses.
    using Body = std::function<void(const std::shared_ptr<const VEZOperation>& operation)>;

    explicit VEZOperation(Body body) : m_body(std::move(body)) {}
    VEZOperation(const VEZOperation&) = delete;
    VEZOperation& operator=(const VEZOperation&) = delete;

    void cancel() { m_cancelled = true; }
    bool isCancelled() const { return m_cancelled; }
    // Runs the body; a second call does nothing. The operation must be held by a shared_ptr.
    void run();

private:
    Body m_body;
    std::atomic<bool> m_cancelled{false};
    std::atomic<bool> m_started{false};
};

// Runs operations in the order they were added, at most `maxConcurrent` at a time, on the blocking pool
// (the legacy exchanges block their thread for seconds, so they stay off the pool for short tasks).
// Releasing the queue cancels nothing: operations already added still run.
class VEZOperationQueue {
public:
    VEZOperationQueue(std::string label, size_t maxConcurrent);
    ~VEZOperationQueue();
    VEZOperationQueue(const VEZOperationQueue&) = delete;
    VEZOperationQueue& operator=(const VEZOperationQueue&) = delete;

    void addOperation(std::shared_ptr<VEZOperation> operation);
    // Marks every operation waiting or running as cancelled; each still runs its body, which sees it.
    void cancelAllOperations();
    // Waiting and running.
    size_t operationCount() const;
    size_t maxConcurrentOperationCount() const;
    const std::string& label() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

}  // namespace kq
