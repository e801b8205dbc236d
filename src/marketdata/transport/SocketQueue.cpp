/*
 * Keeps an io_context running on one named thread, for tasks either posted or waited for.
 */
#include "marketdata/transport/SocketQueue.h"

#include <pthread.h>

#include <future>
#include <utility>

namespace kq {

SocketQueue::~SocketQueue() {
    stop();
    join();
}

void SocketQueue::start(const std::string& name) {
    // Keeps run() from returning while nothing is queued.
    m_work.emplace(asio::make_work_guard(m_io));
    // Linux rejects thread names over 15 characters.
    m_thread = std::thread([this, threadName = name.substr(0, 15)] {
        pthread_setname_np(pthread_self(), threadName.c_str());
        m_io.run();
    });
    m_threadId = m_thread.get_id();
}

void SocketQueue::post(std::function<void()> task) {
    asio::post(m_io, std::move(task));
}

void SocketQueue::run(const std::function<void()>& task) {
    // Waiting for itself, the queue's thread would deadlock.
    if (isCurrent()) {
        task();
        return;
    }
    std::promise<void> done;
    // Capturing by reference works because the caller waits below.
    asio::post(m_io, [&] {
        task();
        done.set_value();
    });
    done.get_future().wait();
}

void SocketQueue::stop() {
    m_work.reset();
    m_io.stop();
}

void SocketQueue::join() {
    if (m_thread.joinable() && !isCurrent()) {
        m_thread.join();
    }
}

}  // namespace kq
