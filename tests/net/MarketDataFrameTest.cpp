/*
 * Checks how market data frame heads are read, bounded and written, using literal bytes and no
 * connection.
 */
#include <gtest/gtest.h>

#include "net/MarketDataFrame.h"
#include "support/TestSupport.h"

namespace {

using kq::FrameHead;
using kq::MarketDataFrame;
using kq::test::fromHex;
using kq::test::toHex;

TEST(MarketDataFrame, ReadsTheHeadLittleEndianWithASignedType) {
    // The type bytes 1c 27 are 0x271c, 10012.
    const auto head = MarketDataFrame::readHead(fromHex("0a000000 1c27 00000000"));
    ASSERT_TRUE(head);
    EXPECT_EQ(head->length, 10);
    EXPECT_EQ(head->type, 10012);

    const auto negative = MarketDataFrame::readHead(fromHex("06000000 0080"));
    ASSERT_TRUE(negative);
    EXPECT_EQ(negative->type, -32768);

    // Five bytes are one short of a head. The padded reader takes the missing byte as zero, so 64
    // becomes 0x0064, 100.
    EXPECT_FALSE(MarketDataFrame::readHead(fromHex("06000000 00")));
    const FrameHead padded = MarketDataFrame::readHeadPadded(fromHex("07000000 64"));
    EXPECT_EQ(padded.length, 7);
    EXPECT_EQ(padded.type, 100);
    EXPECT_EQ(MarketDataFrame::readHeadPadded({}).type, 0);
}

TEST(MarketDataFrame, AcceptsOnlyHeadsWithinTheReceiversBounds) {
    struct Case {
        int32_t length;
        int16_t type;
        bool acceptable;
    };
    // Accepted lengths run from 6, a bare head, to 921600, and types from 100 up to the int16
    // limit; the neighbours 5, 921601 and 99 fail.
    const Case cases[] = {
        {6, 100, true},   {921600, 32767, true}, {6, 19001, true}, {0, 200, false},
        {-1, 200, false}, {5, 200, false},       {1, 200, false},  {921601, 200, false},
        {10, 99, false},  {10, 0, false},        {10, -1, false},  {10, -32768, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MarketDataFrame::isAcceptableHead({c.length, c.type}), c.acceptable)
            << "length " << c.length << " type " << c.type;
    }
}

TEST(MarketDataFrame, MakesHeadAndBody) {
    EXPECT_EQ(toHex(MarketDataFrame::make(19001)), toHex(fromHex("06000000 394a")));
    // Two body bytes make length 8, and type -2 is written as fe ff.
    EXPECT_EQ(toHex(MarketDataFrame::make(-2, fromHex("abcd"))), toHex(fromHex("08000000 feff abcd")));
}

}  // namespace
