#pragma once

#include "platform/Asio.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace kq {

// A communicator's socket queue: one thread of its own, named after the queue, running one io_context.
// The socket's events run there in order, and whatever touches the socket is posted there.
class SocketQueue {
public:
    SocketQueue() = default;
    SocketQueue(const SocketQueue&) = delete;
    SocketQueue& operator=(const SocketQueue&) = delete;

    asio::io_context& io() { return m_io; }

    // Starts the thread. It holds `owner` until its loop has ended, so that an owner dropped from inside one
    // of its own events is still there when that event returns.
    void start(const std::string& name, std::shared_ptr<void> owner);
    bool isCurrent() const { return std::this_thread::get_id() == m_threadId; }
    void post(std::function<void()> task);
    // Runs `task` on the queue and returns when it has run; on the queue itself, runs it at once.
    void run(const std::function<void()>& task);
    // Ends the loop; what is still queued does not run. Waits for the thread, unless called on it: then the
    // thread winds down once the running event returns.
    void stop();

private:
    asio::io_context m_io;
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> m_work;
    std::thread m_thread;
    std::thread::id m_threadId;
};

}  // namespace kq
