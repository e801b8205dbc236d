#include "platform/SystemClock.h"

#include "platform/Immortal.h"
#include "platform/ThreadReaper.h"

#include "platform/Asio.h"
#include "platform/StopTrace.h"
#include <pthread.h>

#include <atomic>
#include <thread>
#include <unordered_map>

namespace kq {

// Owned jointly by the clock and its thread: the clock may be destroyed from inside one of its own calls,
// and then the thread still needs the io_context until that call returns. The timers map is touched only
// on the timer thread; schedule() and cancel() post to it, so the posted order (schedule before its
// cancel) is the order they take effect.
struct SystemClock::Impl {
    asio::io_context io;
    asio::executor_work_guard<asio::io_context::executor_type> work = asio::make_work_guard(io);
    std::atomic<Id> nextId{1};
    std::unordered_map<Id, std::unique_ptr<asio::steady_timer>> timers;
};

std::shared_ptr<SystemClock> SystemClock::shared() {
    // Never destroyed: timers of the links' threads may still be cancelled on it at exit.
    static const auto& clock = makeImmortal<std::shared_ptr<SystemClock>>(std::make_shared<SystemClock>());
    return clock;
}

SystemClock::SystemClock() : m_impl(std::make_shared<Impl>()) {
    m_thread = std::thread([impl = m_impl] {
        pthread_setname_np(pthread_self(), "kq.clock");
        impl->io.run();
        // Pending calls and their captures go here, on the thread that would have run them.
        impl->timers.clear();
    });
}

SystemClock::~SystemClock() {
    m_impl->io.stop();
    if (m_thread.get_id() == std::this_thread::get_id()) {
        // Destroyed by one of its own calls: the thread ends when that call returns, holding what it needs.
        ThreadReaper::joinLater(std::move(m_thread));
    } else if (m_thread.joinable()) {
        m_thread.join();
    }
}

void SystemClock::stop() {
    StopTrace::note("SystemClock::stop");
    m_impl->io.stop();
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id()) {
        m_thread.join();
    }
}

Clock::TimePoint SystemClock::now() const {
    return std::chrono::steady_clock::now();
}

Clock::Id SystemClock::schedule(TimePoint when, std::function<void()> fn) {
    const Id id = m_impl->nextId.fetch_add(1);
    // The posted handlers run on the timer thread, which owns the state for as long as they can run.
    asio::post(m_impl->io, [impl = m_impl.get(), id, when, fn = std::move(fn)]() mutable {
        auto timer = std::make_unique<asio::steady_timer>(impl->io, when);
        timer->async_wait([impl, id, fn = std::move(fn)](const asio::error_code&) {
            // A cancel may land after the timer has already completed: the map decides.
            if (impl->timers.erase(id) == 1) {
                fn();
            }
        });
        impl->timers.emplace(id, std::move(timer));
    });
    return id;
}

void SystemClock::cancel(Id id) {
    asio::post(m_impl->io, [impl = m_impl.get(), id] {
        auto it = impl->timers.find(id);
        if (it != impl->timers.end()) {
            it->second->cancel();
            impl->timers.erase(it);
        }
    });
}

}  // namespace kq
