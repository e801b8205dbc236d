#pragma once

namespace kq {

// Thins the redraws that pushed trade ticks cause: a push is taken when it is the first or when more than the
// shared tick-refresh interval (plus the holder's own margin) has passed since the last one taken, and is
// dropped otherwise. Nothing is queued: the push's ticks are already in the quote cache, so the next push
// taken (or a ticks reply) shows them. The time is never reset, not even on a change of security.
//
// Times are seconds on the clock the holder reads; tests pass a manual one. Main thread only.
class TickRefreshThrottle {
public:
    static constexpr float kDefaultInterval = 0.8f;

    // The process-wide tick-refresh interval, 0.8 s until the developer test screen changes it.
    static float sharedInterval();
    static void setSharedInterval(float seconds);

    // `extra`: seconds added to the shared interval for this holder.
    explicit TickRefreshThrottle(double extra = 0) : m_extra(extra) {}

    // True, and `now` remembered, when this push is taken.
    bool shouldAccept(double now);
    // When the last push was taken; 0 before the first.
    double timeThrottle() const { return m_timeThrottle; }

private:
    double m_extra;
    double m_timeThrottle = 0;
};

}  // namespace kq
