#include <gtest/gtest.h>

#include "support/PoolsAtExit.h"
#include "support/TestSupport.h"

// Every core test binary proves the Qt-free rule on itself.
TEST(CoreBinary, LoadsNoQtLibrary) {
    EXPECT_FALSE(kq::test::qtLibraryLoaded());
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    kq::test::letThePoolsFinish();
    return result;
}
