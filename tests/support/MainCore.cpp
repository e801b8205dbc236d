#include <gtest/gtest.h>

#include "support/TestSupport.h"

#ifndef KQ_TEST_LEAVES_THE_POOLS
#include "support/PoolsAtExit.h"
#endif

// A binary marked ONE_THREAD in its CMakeLists.txt is left out of the ThreadSanitizer build, so its claim to
// start no thread is checked wherever else it runs: every thread creation of the process comes through here
// (the executable's definition comes before the C library's, for libstdc++'s std::thread as for the rest),
// and the run fails once its tests are over if one was started. ThreadSanitizer's own interceptor stays alone
// in its build, as do the plain build's partly instrumented copies.
#if !defined(__SANITIZE_THREAD__) && !defined(KQ_TEST_LEAVES_THE_POOLS)
#include <dlfcn.h>
#include <pthread.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string>

namespace {

std::atomic<int> g_threadsStarted{0};
std::mutex g_firstStarterMutex;
std::string g_firstStarter;  // guarded by g_firstStarterMutex

void noteThreadStart() {
    if (g_threadsStarted.fetch_add(1) != 0) {
        return;
    }
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::lock_guard lock(g_firstStarterMutex);
    g_firstStarter = test ? std::string(test->test_suite_name()) + "." + test->name() : "outside any test";
}

class OneThreadCheck : public ::testing::Environment {
public:
    void TearDown() override {
        const int started = g_threadsStarted.load();
        std::lock_guard lock(g_firstStarterMutex);
        EXPECT_EQ(started, 0)
            << "this binary is marked ONE_THREAD (its CMakeLists.txt), so the ThreadSanitizer "
               "build leaves it out, yet it started threads, the first in "
            << g_firstStarter << ": take ONE_THREAD off";
    }
};

}  // namespace

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*start)(void*),
                              void* argument) noexcept {
    using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    static const auto create = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
    noteThreadStart();
    return create(thread, attributes, start, argument);
}

namespace {

void checkOneThreadIfMarked() {
    if (std::getenv("KQ_TEST_ONE_THREAD") != nullptr) {
        ::testing::AddGlobalTestEnvironment(new OneThreadCheck);
    }
}

}  // namespace
#else
namespace {

void checkOneThreadIfMarked() {}

}  // namespace
#endif

// Every core test binary proves the Qt-free rule on itself.
TEST(CoreBinary, LoadsNoQtLibrary) {
    EXPECT_FALSE(kq::test::qtLibraryLoaded());
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    checkOneThreadIfMarked();
    const int result = RUN_ALL_TESTS();
#ifndef KQ_TEST_LEAVES_THE_POOLS
    kq::test::letThePoolsFinish();
#endif
    return result;
}
