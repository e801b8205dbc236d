#pragma once

namespace kq {

// Seconds on a clock that keeps running while the machine is suspended (the steady clock stops then), from
// an arbitrary origin. How long the machine slept is measured on it.
double bootClockSeconds();

}  // namespace kq
