/*
 * Pins the frame head at six bytes, so a changed constant fails here.
 */
#include <gtest/gtest.h>

#include "marketdata/transport/TransportConstants.h"

TEST(FrameHead, IsSixBytes) {
    EXPECT_EQ(kq::kFrameHeadSize, 6u);
}
