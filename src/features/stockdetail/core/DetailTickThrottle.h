#pragma once

#include "foundation/TickRefreshThrottle.h"

namespace kq {

// The pace at which a detail card recomputes on pushed trade ticks: the shared tick-refresh thinning with
// 0.2 s more than the interval.
class DetailTickThrottle : public TickRefreshThrottle {
public:
    static constexpr double kExtra = 0.2;

    DetailTickThrottle() : TickRefreshThrottle(kExtra) {}

    // True, and `now` remembered, when this push recomputes.
    bool shouldRecompute(double now) { return shouldAccept(now); }
};

}  // namespace kq
