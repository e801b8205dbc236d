#pragma once

namespace kq {

// The pace at which a detail card recomputes on pushed trade ticks: a push recomputes when it is the first
// or when more than the shared tick-refresh interval plus 0.2 s has passed since the last recompute, and is
// dropped otherwise. Nothing is queued: the push's ticks are already in the quote cache, so the next
// recompute (a later push past the window, or a ticks reply) shows them. The time is never reset, not even
// on a change of security.
//
// Times are seconds on the clock the card reads; tests pass a manual one. Main thread only.
class DetailTickThrottle {
public:
    static constexpr float kDefaultInterval = 0.8f;
    static constexpr double kExtra = 0.2;

    // The shared tick-refresh interval, 0.8 s until the developer test screen changes it.
    static float sharedInterval();
    static void setSharedInterval(float seconds);

    // True, and `now` remembered, when this push recomputes.
    bool shouldRecompute(double now);
    // When the last recompute ran; 0 before the first.
    double timeThrottle() const { return m_timeThrottle; }

private:
    double m_timeThrottle = 0;
};

}  // namespace kq
