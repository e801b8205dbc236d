/*
 * Checks that setError accepts a null target and otherwise fills the error, making isSet true.
 */
#include <gtest/gtest.h>

#include "platform/Error.h"

TEST(Error, SetOnlyWhenAsked) {
    kq::setError(nullptr, "myDomain", 1, "ignored");
    kq::Error e;
    EXPECT_FALSE(e.isSet());
    kq::setError(&e, "myDomain", 3, "连接超时");
    EXPECT_EQ(e.domain, "myDomain");
    EXPECT_EQ(e.code, 3);
    EXPECT_TRUE(e.isSet());
}
