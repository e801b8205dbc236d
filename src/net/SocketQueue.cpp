#include "net/SocketQueue.h"

#include <pthread.h>

#include <utility>

namespace kq {
namespace {

thread_local const SocketQueue* t_runningQueue = nullptr;  // the queue whose events this thread runs
thread_local const SocketQueue* t_ownQueue = nullptr;      // the queue this thread belongs to

}  // namespace

SocketQueue::~SocketQueue() {
    stop();
    join();
}

void SocketQueue::start(const std::string& name) {
    m_work.emplace(asio::make_work_guard(m_io));
    const std::string names[2] = {name, "r." + name};
    for (size_t i = 0; i < 2; ++i) {
        m_threads[i] = std::thread([this, threadName = names[i].substr(0, 15)] {
            pthread_setname_np(pthread_self(), threadName.c_str());
            t_ownQueue = this;
            loop();
        });
    }
}

bool SocketQueue::isCurrent() const {
    return t_runningQueue == this;
}

bool SocketQueue::isOwnThread() const {
    return t_ownQueue == this;
}

void SocketQueue::post(std::function<void()> task) {
    asio::post(m_io, std::move(task));
}

void SocketQueue::run(const std::function<void()>& task) {
    if (isCurrent()) {
        task();
        return;
    }
    bool done = false;  // guarded by m_mutex
    asio::post(m_io, [&] {
        task();
        std::lock_guard lock(m_mutex);
        done = true;
        m_runEnded.notify_all();
    });
    // Once the queue has stopped and no thread runs its events, the task has run or never will: a link closed
    // at exit must not hold up whoever closes it again.
    std::unique_lock lock(m_mutex);
    m_runEnded.wait(lock, [&] { return done || (m_stopped && !m_running); });
}

void SocketQueue::runOffQueue(std::function<void()> work) {
    if (!isCurrent()) {
        // Only the thread that runs the events can leave them to the other one.
        post([this, work = std::move(work)]() mutable { runOffQueue(std::move(work)); });
        return;
    }
    std::lock_guard lock(m_mutex);
    m_offQueue.push_back(std::move(work));
    if (!m_away) {
        m_away = true;
        m_leaveAfterEvent = true;
    }
}

void SocketQueue::loop() {
    std::unique_lock lock(m_mutex);
    while (true) {
        m_free.wait(lock, [this] { return m_stopped || !m_running; });
        if (m_stopped) {
            return;
        }
        m_running = true;
        lock.unlock();

        t_runningQueue = this;
        bool ended = false;
        while (!m_leaveAfterEvent && !ended) {
            ended = m_io.run_one() == 0;
        }
        m_leaveAfterEvent = false;
        t_runningQueue = nullptr;

        lock.lock();
        m_running = false;
        m_stopped = m_stopped || ended;
        if (m_stopped) {
            m_free.notify_all();
            m_runEnded.notify_all();
            return;
        }
        lock.unlock();
        // The other thread takes the events over while this one works off the queue.
        m_free.notify_one();
        if (workOffQueue()) {
            return;
        }
        lock.lock();
    }
}

bool SocketQueue::workOffQueue() {
    while (true) {
        std::function<void()> work;
        {
            std::lock_guard lock(m_mutex);
            if (m_stopped || m_offQueue.empty()) {
                m_away = false;
                return m_stopped;
            }
            work = std::move(m_offQueue.front());
            m_offQueue.pop_front();
        }
        work();
    }
}

void SocketQueue::stop() {
    m_work.reset();
    m_io.stop();
    std::deque<std::function<void()>> dropped;  // let go outside the lock: it may hold the queue's owner
    {
        std::lock_guard lock(m_mutex);
        m_stopped = true;
        dropped.swap(m_offQueue);
    }
    m_free.notify_all();
    m_runEnded.notify_all();
}

void SocketQueue::join() {
    bool ended = true;
    for (auto& thread : m_threads) {
        if (thread.joinable() && thread.get_id() != std::this_thread::get_id()) {
            thread.join();
        }
        ended = ended && !thread.joinable();
    }
    if (ended) {
        m_io.shutdownServices();
    }
}

}  // namespace kq
