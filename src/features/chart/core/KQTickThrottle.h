#pragma once

namespace kq {

// Spaces the redraws that live tick pushes cause on a chart screen: at most one per interval. A push that
// comes sooner than the interval after the last accepted one is not dropped but deferred to the end of the
// interval, once however many come meanwhile: the cache has already merged every push, so one redraw then
// shows them all, and the last of a burst is never left undrawn.
//
// Times are seconds on any steady clock the caller reads; the screen passes its own, tests a manual one.
class KQTickThrottle {
public:
    // The least spacing of redraws, 0.8 s at start; the developer console may change it for all screens.
    static float tickThrottleInterval();
    static void setTickThrottleInterval(float seconds);

    enum class Decision {
        Now,       // redraw now
        Deferred,  // schedule one redraw at dueAt()
        Pending,   // a redraw is already scheduled: nothing to do
    };

    Decision push(double now);
    // The scheduled redraw ran at `now`.
    void fired(double now);
    // Forget the last redraw and any scheduled one (a new security or tab).
    void reset();

    bool isPending() const { return m_pending; }
    // When the scheduled redraw is due.
    double dueAt() const { return m_last + static_cast<double>(tickThrottleInterval()); }
    double lastAccepted() const { return m_last; }

private:
    double m_last = 0;
    bool m_accepted = false;
    bool m_pending = false;
};

}  // namespace kq
