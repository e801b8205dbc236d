#pragma once

#include "platform/MainQueue.h"
#include "support/PoolsAtExit.h"

#include <chrono>
#include <cstddef>

namespace kq::test {

// What a test waits for to show that something did not happen, where the thing would have been posted by
// now: once these return, no step already set going can still come.

// Runs the main queue until nothing in it is due: every task posted so far, and every task those posted in
// turn, has run. Returns how many ran.
inline size_t drainMainQueue() {
    size_t total = 0;
    // Bounded, for a task that posts itself again each time it runs.
    for (int round = 0; round < 1000; ++round) {
        const size_t ran = MainQueue::shared().drain();
        if (ran == 0) break;
        total += ran;
    }
    return total;
}

// Runs the pools' queued work to its end and the main queue after it, until neither holds anything: an
// answer computed on a pool and handed to the main thread has been handed over by then. False when pool work
// is still running after `bound` (a link's worker loop, a wait on a peer or a clock nobody moves): for tests
// whose pools hold nothing of the kind.
inline bool finishQueuedWork(std::chrono::seconds bound = std::chrono::seconds(20)) {
    for (int round = 0; round < 100; ++round) {
        if (!drainPoolsWithin(bound)) return false;
        if (drainMainQueue() == 0) return true;
    }
    return false;
}

}  // namespace kq::test
