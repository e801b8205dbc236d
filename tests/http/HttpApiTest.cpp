/*
 * Pins the path prefix by its characters, both slashes included.
 */
#include <gtest/gtest.h>

#include "http/HttpApi.h"

TEST(HttpApi, PathPrefix) {
    EXPECT_STREQ(kq::kHttpApiPathPrefix, "/kthapp/");
}
