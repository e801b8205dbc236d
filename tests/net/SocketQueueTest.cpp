#include <gtest/gtest.h>

#include "net/SocketQueue.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using kq::SocketQueue;
using namespace std::chrono_literals;

constexpr auto kQueueWait = 30s;

// Work off the queue that stays inside its first piece until released, and notes what ran where.
struct HeldWork {
    std::mutex mutex;
    std::condition_variable changed;
    bool released = false;        // guarded by mutex
    std::vector<int> done;        // guarded by mutex
    std::thread::id firstThread;  // guarded by mutex
    bool onQueueInside = true;    // guarded by mutex

    void queue(SocketQueue& queue, int piece) {
        queue.runOffQueue([this, &queue, piece] {
            std::unique_lock lock(mutex);
            if (piece == 0) {
                firstThread = std::this_thread::get_id();
                changed.notify_all();
                changed.wait(lock, [this] { return released; });
            }
            onQueueInside = onQueueInside && !queue.isCurrent() && queue.isOwnThread();
            done.push_back(piece);
            changed.notify_all();
        });
    }
    void release() {
        std::lock_guard lock(mutex);
        released = true;
        changed.notify_all();
    }
    bool waitFor(const std::function<bool()>& predicate) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, kQueueWait, predicate);
    }
};

TEST(SocketQueueTest, WorkOffTheQueueRunsInOrderOnEventsThreadWhileItGoesOn) {
    SocketQueue queue;
    queue.start("test.queue");
    HeldWork work;
    std::thread::id eventThread;
    queue.post([&] {
        eventThread = std::this_thread::get_id();
        work.queue(queue, 0);
        work.queue(queue, 1);
    });
    ASSERT_TRUE(work.waitFor([&] { return work.firstThread != std::thread::id(); }));
    // Queued from outside the queue: after what was queued before.
    work.queue(queue, 2);

    // The first piece is held, and the queue still runs its events, on its other thread.
    std::thread::id runThread;
    bool current = false;
    queue.run([&] {
        runThread = std::this_thread::get_id();
        current = queue.isCurrent();
    });
    EXPECT_TRUE(current);
    EXPECT_FALSE(queue.isCurrent());
    EXPECT_FALSE(queue.isOwnThread());
    {
        std::lock_guard lock(work.mutex);
        EXPECT_EQ(work.firstThread, eventThread);
        EXPECT_TRUE(work.done.empty());
    }
    EXPECT_NE(runThread, eventThread);

    work.release();
    ASSERT_TRUE(work.waitFor([&] { return work.done.size() == 3; }));
    std::lock_guard lock(work.mutex);
    EXPECT_EQ(work.done, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(work.onQueueInside);
}

TEST(SocketQueueTest, StoppedWhileWorkIsAwayItsThreadsEndOnceThePieceReturns) {
    HeldWork work;
    {
        SocketQueue queue;
        queue.start("test.queue");
        queue.post([&] {
            work.queue(queue, 0);
            work.queue(queue, 1);
        });
        ASSERT_TRUE(work.waitFor([&] { return work.firstThread != std::thread::id(); }));
        queue.stop();
        work.release();
        queue.join();
    }
    std::lock_guard lock(work.mutex);
    // What was still queued does not run.
    EXPECT_EQ(work.done, (std::vector<int>{0}));
}

// A link closed at exit is closed again by its owner's clean-up: the run returns instead of waiting for ever.
TEST(SocketQueueTest, RunOnAStoppedQueueReturnsWithoutRunningTheTask) {
    SocketQueue queue;
    queue.start("test.queue");
    int ran = 0;
    queue.run([&] { ++ran; });
    queue.stop();
    queue.join();
    queue.run([&] { ++ran; });
    EXPECT_EQ(ran, 1);
}

}  // namespace
