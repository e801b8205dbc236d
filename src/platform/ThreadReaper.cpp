/*
 * Keeps threads in one mutex-guarded, process-wide list until joinAll() takes them out and joins
 * them.
 */
#include "platform/ThreadReaper.h"

#include "platform/Immortal.h"

#include <mutex>
#include <vector>

namespace kq {
namespace {

struct Handed {
    std::mutex mutex;
    std::vector<std::thread> threads;  // guarded by mutex
};

Handed& handed() {
    // Never destroyed: threads handed over during static destruction still have to be joined here.
    static Handed& instance = makeImmortal<Handed>();
    return instance;
}

}  // namespace

void ThreadReaper::joinLater(std::thread thread) {
    // Joining an empty or detached thread would throw, so none enters the list.
    if (!thread.joinable()) {
        return;
    }
    std::lock_guard lock(handed().mutex);
    handed().threads.push_back(std::move(thread));
}

void ThreadReaper::joinAll() {
    // Joined from a local list with the mutex free, so a thread that calls joinLater() while
    // ending cannot block the join; what it adds waits for the next call.
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(handed().mutex);
        threads.swap(handed().threads);
    }
    for (std::thread& thread : threads) {
        if (thread.get_id() == std::this_thread::get_id()) {
            joinLater(std::move(thread));
        } else {
            thread.join();
        }
    }
}

size_t ThreadReaper::pendingCount() {
    std::lock_guard lock(handed().mutex);
    return handed().threads.size();
}

}  // namespace kq
