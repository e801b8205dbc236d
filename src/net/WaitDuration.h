#pragma once

#include <algorithm>
#include <chrono>

namespace kq {

// A wait given in seconds (as settings and requests hold it) as a steady-clock duration; a negative
// wait is no wait.
inline std::chrono::steady_clock::duration waitDuration(double seconds) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(std::max(seconds, 0.0)));
}

}  // namespace kq
