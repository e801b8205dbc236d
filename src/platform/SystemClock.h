#pragma once

#include <memory>

#include "platform/Clock.h"

namespace kq {

// The steady clock; scheduled calls run on one internal timer thread.
class SystemClock final : public Clock {
public:
    // The process-wide clock and timer thread, never destroyed.
    static std::shared_ptr<SystemClock> shared();

    SystemClock();
    ~SystemClock() override;
    SystemClock(const SystemClock&) = delete;
    SystemClock& operator=(const SystemClock&) = delete;

    TimePoint now() const override;
    Id schedule(TimePoint when, std::function<void()> fn) override;
    void cancel(Id id) override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace kq
