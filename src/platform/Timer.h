#pragma once

#include <functional>
#include <memory>

#include "platform/Clock.h"

namespace kq {

class DispatchQueue;

// A one-shot or repeating tick on a queue. Ticks are counted on a Clock (the system clock unless one
// is given) and run on the timer's queue; a tick that is still waiting for its queue absorbs the
// ones that fall due meanwhile. Destroying the timer cancels it, so a handler that captures its owner
// is never called after the owner is gone.
class Timer {
public:
    using Duration = Clock::Duration;
    enum class FirstTick { AfterInterval, Now };

    explicit Timer(std::shared_ptr<DispatchQueue> queue, std::shared_ptr<Clock> clock = nullptr);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    static std::unique_ptr<Timer> repeating(std::shared_ptr<DispatchQueue> queue, Duration interval,
                                            std::function<void()> handler,
                                            FirstTick first = FirstTick::AfterInterval,
                                            std::shared_ptr<Clock> clock = nullptr);
    static std::unique_ptr<Timer> oneShot(std::shared_ptr<DispatchQueue> queue, Duration delay,
                                          std::function<void()> handler,
                                          std::shared_ptr<Clock> clock = nullptr);

    void setHandler(std::function<void()> handler);
    // Takes effect from the next schedule: a tick already scheduled keeps its time.
    void setInterval(Duration interval);
    Duration interval() const;
    void setRepeats(bool repeats);
    bool repeats() const;

    // Starts, or restarts from now: the first tick at once or after one interval, then every interval
    // while repeating.
    void start(FirstTick first = FirstTick::AfterInterval);
    // No tick starts after this returns. A tick running on another thread is waited out; called from
    // inside the tick itself it returns at once.
    void cancel();
    // Started, not cancelled, and (one-shot) not yet fired.
    bool isValid() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

}  // namespace kq
