/*
 * Pins the keep-alive frame byte for byte; its first four bytes are little-endian 10, the whole
 * length.
 */
#include <gtest/gtest.h>

#include "marketdata/transport/MarketDataPing.h"
#include "support/TestSupport.h"

namespace {

TEST(MarketDataPing, IsTheTenBytesOfTheKeepAlive) {
    EXPECT_EQ(kq::test::toHex(kq::MarketDataPing::frame()),
              kq::test::toHex(kq::test::fromHex("0a000000 1c27 00000000")));
}

}  // namespace
