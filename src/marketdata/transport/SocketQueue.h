#pragma once

#include "platform/Asio.h"

#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace kq {

// A link's socket queue: one thread of its own, named after the queue, running one io_context. The socket's
// events run there in order, and whatever touches the socket is posted there.
class SocketQueue {
public:
    SocketQueue() = default;
    // Stops the loop and joins the thread; never on the queue itself (see join()).
    ~SocketQueue();
    SocketQueue(const SocketQueue&) = delete;
    SocketQueue& operator=(const SocketQueue&) = delete;

    asio::io_context& io() { return m_io; }

    void start(const std::string& name);
    bool isCurrent() const { return std::this_thread::get_id() == m_threadId; }
    void post(std::function<void()> task);
    // Runs `task` on the queue and returns when it has run; on the queue itself, runs it at once.
    void run(const std::function<void()>& task);
    // Ends the loop; what is still queued does not run. The thread winds down once the running event returns.
    void stop();
    // Waits for the thread to end. A thread cannot wait for itself: whoever owns the queue joins it from
    // another thread.
    void join();

private:
    asio::io_context m_io;
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> m_work;
    std::thread m_thread;
    std::thread::id m_threadId;
};

}  // namespace kq
