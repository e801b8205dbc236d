#pragma once

#include "platform/HttpClient.h"
#include "platform/ThreadPool.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace kq::test {

// What a test started that the terminal's own exit stops before it drains the pools (the market-data links,
// whose worker loops hold a pool thread until they are told to end). Run at exit, last registered first.
inline std::vector<std::function<void()>>& stopsAtExit() {
    static std::vector<std::function<void()>> stops;
    return stops;
}
inline void stopAtExit(std::function<void()> stop) {
    stopsAtExit().push_back(std::move(stop));
}

// Drains both pools and joins their workers, true when that ended within `bound`; else the waiting thread is
// left to finish on its own (a task waiting on a clock nobody moves never ends).
inline bool drainPoolsWithin(std::chrono::seconds bound) {
    return ThreadPool::drainBothWithin(bound);
}

// Work a test left on the pools (a fetch whose answer nobody waits for any more) ends before the process
// does, as the terminal's own exit lets it: at exit it would find its libraries and statics torn down under
// it. Exchanges in flight are stopped first, a look-up the resolver never answers among them. A task that
// does not end within the bound (one waiting on a clock nobody moves) is left as it was. The thread that
// waits for them is joined when they end: one still exiting while the leak checker stops the process's
// threads at exit crashes the checker.
inline void letThePoolsFinish() {
    for (auto stop = stopsAtExit().rbegin(); stop != stopsAtExit().rend(); ++stop)
        (*stop)();
    stopsAtExit().clear();
    HttpClient::stopTransfers();
    if (!drainPoolsWithin(std::chrono::seconds(5))) {
        // Said, so that a test binary whose exit waits out the bound is found.
        std::fputs("pools at exit: work still running after 5 s, left as it is\n", stderr);
    }
}

}  // namespace kq::test
