#pragma once

#include "platform/Clock.h"

namespace kq {

// Seconds on a clock that keeps running while the machine is suspended (the steady clock stops then), from
// an arbitrary origin. How long the machine slept is measured on it.
double bootClockSeconds();

// The same clock as a time point of the timers' type, to be compared only with others of it: a machine's
// sleep is time passing on it, as on the wall clock.
Clock::TimePoint bootClockNow();

}  // namespace kq
