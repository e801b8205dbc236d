#pragma once

#include <memory>
#include <thread>

#include "platform/Clock.h"

namespace kq {

// The steady clock; scheduled calls run on one internal timer thread, joined when the clock goes (or, when
// a call of its own destroys it, by the next ThreadReaper::joinAll()).
class SystemClock final : public Clock {
public:
    // The process-wide clock and timer thread, never destroyed.
    static std::shared_ptr<SystemClock> shared();

    SystemClock();
    ~SystemClock() override;
    SystemClock(const SystemClock&) = delete;
    SystemClock& operator=(const SystemClock&) = delete;

    // At exit: ends the timer thread and joins it (not from one of its calls). Calls still pending never run,
    // nor do those scheduled after it.
    void stop();

    TimePoint now() const override;
    Id schedule(TimePoint when, std::function<void()> fn) override;
    void cancel(Id id) override;

private:
    struct Impl;
    std::shared_ptr<Impl> m_impl;
    std::thread m_thread;
};

}  // namespace kq
