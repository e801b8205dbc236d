#pragma once

#include <map>
#include <mutex>
#include <utility>

#include "platform/Clock.h"

namespace kq {

// A clock that moves only when a test says so. advance() runs every call that falls due, in time
// order (same time: schedule order), on the advancing thread; calls scheduled by those calls run in
// the same advance when they fall due within it.
class ManualClock final : public Clock {
public:
    ManualClock();

    TimePoint now() const override;
    Id schedule(TimePoint when, std::function<void()> fn) override;
    void cancel(Id id) override;

    void advance(Duration by);
    size_t pendingCount() const;

private:
    mutable std::mutex m_mutex;
    TimePoint m_now;                                                    // guarded by m_mutex
    Id m_nextId = 1;                                                    // guarded by m_mutex
    std::map<std::pair<TimePoint, Id>, std::function<void()>> m_calls;  // guarded by m_mutex
};

}  // namespace kq
