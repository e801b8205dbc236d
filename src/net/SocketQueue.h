#pragma once

#include "platform/Asio.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace kq {

// A link's socket queue: one io_context whose events run one at a time and in order, on one of the queue's
// two threads at a time. Whatever touches the socket is posted here.
//
// Work that may take long (handing received frames to a delegate) leaves the queue: an event queues it with
// runOffQueue(), and once that event returns its thread hands the queue to the other thread and runs the
// work itself. So the bytes are cut and handed on by the very thread that read them, with no wake-up in
// between, while the other thread goes on reading and serving the socket however long the work takes. Work
// off the queue runs one piece at a time, in the order it was queued.
class SocketQueue {
public:
    SocketQueue() = default;
    // Stops the loop and joins the threads; never on one of them (see join()).
    ~SocketQueue();
    SocketQueue(const SocketQueue&) = delete;
    SocketQueue& operator=(const SocketQueue&) = delete;

    asio::io_context& io() { return m_io; }

    void start(const std::string& name);
    // True while the calling thread runs the queue's events.
    bool isCurrent() const;
    // True on either of the queue's threads, running events or working off the queue.
    bool isOwnThread() const;
    void post(std::function<void()> task);
    // Runs `task` on the queue and returns when it has run; on the queue itself, runs it at once. On a
    // stopped queue it returns once no thread runs the queue's events, whether or not `task` ran.
    void run(const std::function<void()>& task);
    // Queues `work` to run off the queue, after the work queued before it. Called from an event while no
    // work is under way, the event's own thread runs it once the event has returned.
    void runOffQueue(std::function<void()> work);
    // Ends the loop; what is still queued, on the queue or off it, does not run. The threads wind down once
    // what they run returns.
    void stop();
    // Waits for the threads to end, and then for the threads of the loop's own services (the name resolver
    // runs one): what is posted after it never runs. A thread cannot wait for itself: whoever owns the queue
    // joins it from another thread.
    void join();

private:
    // An io_context whose services can end before it goes, so that their threads are joined with the queue's.
    class Io : public asio::io_context {
    public:
        void shutdownServices() { shutdown(); }
    };

    void loop();
    // Runs the work off the queue until none is left; true when the queue has stopped meanwhile.
    bool workOffQueue();

    Io m_io;
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> m_work;
    std::thread m_threads[2];

    std::mutex m_mutex;
    std::condition_variable m_free;                // the queue has no thread, or it has stopped
    std::condition_variable m_runEnded;            // a task of run() has run, or the queue has stopped
    bool m_running = false;                        // guarded by m_mutex; a thread runs the events
    bool m_away = false;                           // guarded by m_mutex; a thread works off the queue
    bool m_stopped = false;                        // guarded by m_mutex
    std::deque<std::function<void()>> m_offQueue;  // guarded by m_mutex
    // Set by an event on the running thread, read by that thread once the event returns.
    bool m_leaveAfterEvent = false;
};

}  // namespace kq
