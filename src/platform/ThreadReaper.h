#pragma once

#include <cstddef>
#include <thread>

namespace kq {

// Threads whose owner went away on the thread itself (a clock or watcher destroyed from one of its own
// calls) cannot be joined there; they are handed here and joined at shut-down, so every thread the
// process started is joined before it exits.
class ThreadReaper {
public:
    static void joinLater(std::thread thread);
    // Joins every thread handed over so far (except the calling one, which is kept for later).
    static void joinAll();
    static size_t pendingCount();
};

}  // namespace kq
