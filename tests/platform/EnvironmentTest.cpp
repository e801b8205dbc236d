/*
 * Checks that Environment answers from its own copy of the variables, and that its writers work
 * only while the process has one thread. The tests set its answers beside std::getenv, which reads
 * the real process environment, to show which of the two a call changed. Refusals are provoked by
 * keeping a second thread alive, the permitted writes happen in a child process, and overrides end
 * with their scope, so the tests leave the parent's environment as it was.
 */
#include <gtest/gtest.h>

#include "platform/Environment.h"
#include "support/TestSupport.h"

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace kq {
namespace {

constexpr const char* kName = "KQ_ENVIRONMENT_TEST_VARIABLE";

// A second thread of the process, alive until the object goes.
class RunningThread {
public:
    RunningThread()
        : m_thread([this] {
              std::unique_lock lock(m_mutex);
              m_changed.wait(lock, [this] { return m_done; });
          }) {}
    ~RunningThread() {
        {
            std::lock_guard lock(m_mutex);
            // Set under the mutex so that the change cannot fall between the waiting thread's
            // check and its sleep, which would lose the wake-up and hang the join.
            m_done = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_done = false;  // guarded by m_mutex
    // Declared last because members are initialised in this order: the thread uses the mutex,
    // condition and flag as soon as it starts.
    std::thread m_thread;
};

TEST(EnvironmentTest, ReadsTheCopyTakenAtTheStart) {
    EXPECT_EQ(Environment::value("PATH"), std::getenv("PATH") ? std::getenv("PATH") : "");
    EXPECT_FALSE(Environment::variable(kName).has_value());
    EXPECT_FALSE(Environment::isSet(kName));
}

TEST(EnvironmentTest, WritesNothingOnceASecondThreadRuns) {
    const RunningThread other;
    EXPECT_FALSE(Environment::setAtStart(kName, "late"));
    EXPECT_FALSE(Environment::unsetAtStart("PATH"));
    EXPECT_EQ(std::getenv(kName), nullptr);
    EXPECT_FALSE(Environment::variable(kName).has_value());
    EXPECT_NE(std::getenv("PATH"), nullptr);
}

TEST(EnvironmentTest, TheStartWritesTheEnvironmentAndTheCopyAlike) {
    // A forked child is the process as main's start sees it: one thread.
    GTEST_FLAG_SET(death_test_style, "fast");
    // The child exits with 0 only if each step held. The write of "kept" passes false, so it
    // succeeds yet leaves "given" in place.
    EXPECT_EXIT(
        {
            const bool written =
                Environment::setAtStart(kName, "given") && Environment::setAtStart(kName, "kept", false) &&
                Environment::value(kName) == "given" && std::getenv(kName) == std::string("given") &&
                Environment::unsetAtStart(kName) && !Environment::variable(kName) &&
                std::getenv(kName) == nullptr;
            std::exit(written ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(EnvironmentTest, AnOverrideIsReadAndLeavesTheProcessEnvironmentAlone) {
    {
        const test::ScopedVariable given(kName, "overridden");
        EXPECT_EQ(Environment::value(kName), "overridden");
        const test::ScopedVariable unset("PATH", nullptr);
        EXPECT_FALSE(Environment::variable("PATH").has_value());
        EXPECT_EQ(std::getenv(kName), nullptr);
        EXPECT_NE(std::getenv("PATH"), nullptr);
    }
    EXPECT_FALSE(Environment::variable(kName).has_value());
    EXPECT_TRUE(Environment::variable("PATH").has_value());
}

}  // namespace
}  // namespace kq
