#include "platform/SystemClock.h"

#include "platform/Immortal.h"

#include "platform/Asio.h"
#include <pthread.h>

#include <atomic>
#include <thread>
#include <unordered_map>

namespace kq {

// The timers map is touched only on the timer thread; schedule() and cancel() post to it, so the
// posted order (schedule before its cancel) is the order they take effect.
struct SystemClock::Impl {
    asio::io_context io;
    asio::executor_work_guard<asio::io_context::executor_type> work = asio::make_work_guard(io);
    std::atomic<Id> nextId{1};
    std::unordered_map<Id, std::unique_ptr<asio::steady_timer>> timers;
    std::thread thread;
};

std::shared_ptr<SystemClock> SystemClock::shared() {
    static const auto& clock = makeImmortal<std::shared_ptr<SystemClock>>(std::make_shared<SystemClock>());
    return clock;
}

SystemClock::SystemClock() : m_impl(std::make_unique<Impl>()) {
    m_impl->thread = std::thread([impl = m_impl.get()] {
        pthread_setname_np(pthread_self(), "kq.clock");
        impl->io.run();
    });
}

SystemClock::~SystemClock() {
    m_impl->work.reset();
    m_impl->io.stop();
    if (m_impl->thread.get_id() == std::this_thread::get_id()) {
        m_impl->thread.detach();
    } else if (m_impl->thread.joinable()) {
        m_impl->thread.join();
    }
}

Clock::TimePoint SystemClock::now() const {
    return std::chrono::steady_clock::now();
}

Clock::Id SystemClock::schedule(TimePoint when, std::function<void()> fn) {
    const Id id = m_impl->nextId.fetch_add(1);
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
