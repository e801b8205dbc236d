// The checks are on here whatever the build type, so that the test sees them fire.
#define KQ_THREAD_ASSERTS 1
#include "platform/ThreadAssert.h"

#include <gtest/gtest.h>

#include "platform/DispatchQueue.h"
#include "platform/MainQueue.h"

#include <atomic>
#include <chrono>

namespace {

void blockingCall() {
    KQ_ASSERT_NOT_MAIN_QUEUE();
}

TEST(ThreadAssertDeathTest, BlockingCallOnTheMainQueueStopsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            kq::MainQueue::shared().async([] { blockingCall(); });
            kq::MainQueue::shared().drain();
        },
        "must run not on the main queue");
}

TEST(ThreadAssertDeathTest, StateTouchedOffItsQueueStopsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto owner = kq::DispatchQueue::serial("test.owner");
    EXPECT_DEATH(KQ_ASSERT_ON_QUEUE(owner), "must run on queue owner");
}

TEST(ThreadAssert, RulesKeptPassQuietly) {
    // The test's own thread does not serve the main queue outside a drain; a pool thread never does.
    blockingCall();
    auto owner = kq::DispatchQueue::serial("test.owner");
    std::atomic<bool> checked{false};
    owner->sync([&] {
        KQ_ASSERT_ON_QUEUE(owner);
        blockingCall();
        checked = true;
    });
    EXPECT_TRUE(checked);
}

}  // namespace
