#pragma once

#include <optional>

namespace kq {

// The cash timer's rule: a tick that comes 5 seconds or less after the previous tick or cash query only
// reads the cached reply. Times are seconds of a steady clock.
class CashTickRule {
public:
    static constexpr double kStartDelay = 6;  // after the panel appears
    static constexpr double kCacheWindow = 5;

    // A tick at `now`: true when the tick may send a query.
    bool tick(double now);
    // A cash query went out at `now`.
    void noteQuery(double now) { m_recentDate = now; }
    std::optional<double> recentDate() const { return m_recentDate; }

private:
    std::optional<double> m_recentDate;
};

// The holdings queries' shared throttle: manual and timed queries go out at least 2 seconds apart; a failed
// or timed-out reply resets it so the next one may go out at once.
class HoldingsThrottle {
public:
    static constexpr double kInterval = 2.0;
    static constexpr double kManualPostpone = 12;  // a manual query pushes the refresh timer back

    // True, and the throttle set to `now`, when a query may go out.
    bool pass(double now);
    // Whether a query could go out now, without setting the throttle.
    bool wouldPass(double now) const;
    void reset() { m_timeThrottle = 0; }
    double timeThrottle() const { return m_timeThrottle; }

private:
    double m_timeThrottle = 0;
};

}  // namespace kq
