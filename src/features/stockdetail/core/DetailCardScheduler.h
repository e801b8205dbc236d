#pragma once

#include <cstdint>
#include <functional>

namespace kq {

// The delayed and repeating calls of a detail card and the clock it reads, supplied by its screen (the
// screens' owner-bound timers) or by a test (a manual clock). Calls run on the main thread.
class DetailCardScheduler {
public:
    using Id = uint64_t;

    virtual ~DetailCardScheduler() = default;

    // Calls `fn` once, `seconds` from now; a non-zero id.
    virtual Id after(double seconds, std::function<void()> fn) = 0;
    // Calls `fn` every `seconds`, the first time `seconds` from now; a non-zero id.
    virtual Id every(double seconds, std::function<void()> fn) = 0;
    // Drops a call; 0 and unknown ids are ignored.
    virtual void cancel(Id id) = 0;
    // Seconds on the card's clock.
    virtual double now() const = 0;
};

}  // namespace kq
