#pragma once

#include "platform/ThreadPool.h"

#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace kq::test {

// Work a test left on the pools (a fetch whose answer nobody waits for any more) ends before the process
// does, as the terminal's own exit lets it: at exit it would find its libraries and statics torn down under
// it. A task that does not end within the bound (one waiting on a clock nobody moves) is left as it was. The
// thread that waits for them is joined when they end: one still exiting while the leak checker stops the
// process's threads at exit crashes the checker.
inline void letThePoolsFinish() {
    auto drained = std::make_shared<std::promise<void>>();
    auto done = drained->get_future();
    std::thread waiter([drained] {
        ThreadPool::blocking().drainAndJoin();
        ThreadPool::shared().drainAndJoin();
        drained->set_value();
    });
    if (done.wait_for(std::chrono::seconds(5)) == std::future_status::ready) {
        waiter.join();
    } else {
        waiter.detach();
    }
}

}  // namespace kq::test
