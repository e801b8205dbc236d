#include <gtest/gtest.h>

#include "support/TestSupport.h"

#ifndef KQ_TEST_LEAVES_THE_POOLS
#include "support/PoolsAtExit.h"
#endif

// Every core test binary proves the Qt-free rule on itself.
TEST(CoreBinary, LoadsNoQtLibrary) {
    EXPECT_FALSE(kq::test::qtLibraryLoaded());
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
#ifndef KQ_TEST_LEAVES_THE_POOLS
    kq::test::letThePoolsFinish();
#endif
    return result;
}
