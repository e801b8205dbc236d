#include <gtest/gtest.h>

#include "marketdata/model/records/BidAskLadder.h"
#include "platform/ByteReader.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kq {
namespace {

using test::fromHex;

// A full ten-level record; every array holds distinct values so that a field read at the wrong offset shows.
const std::vector<uint8_t> kLadder = fromHex(
    "e9 d6 34 01"                       // date 20240105
    "48 6b 01 00"                       // time 93000
    "45 51 31 32 33 34 35 36 37 38 39"  // code "EQ123456789", all 11 bytes, no terminator
    // bid 10.0, 9.5, … 5.5
    "00 00 20 41 00 00 18 41 00 00 10 41 00 00 08 41 00 00 00 41"
    "00 00 f0 40 00 00 e0 40 00 00 d0 40 00 00 c0 40 00 00 b0 40"
    // BidQunlity 100, 200, … 1000
    "00 00 c8 42 00 00 48 43 00 00 96 43 00 00 c8 43 00 00 fa 43"
    "00 00 16 44 00 00 2f 44 00 00 48 44 00 00 61 44 00 00 7a 44"
    // ask 10.5, 11.0, … 15.0
    "00 00 28 41 00 00 30 41 00 00 38 41 00 00 40 41 00 00 48 41"
    "00 00 50 41 00 00 58 41 00 00 60 41 00 00 68 41 00 00 70 41"
    // AskQunlity 1000, 2000, … 10000
    "00 00 7a 44 00 00 fa 44 00 80 3b 45 00 00 7a 45 00 40 9c 45"
    "00 80 bb 45 00 c0 da 45 00 00 fa 45 00 a0 0c 46 00 40 1c 46"
    "01 00 02 00 03 00 04 00 05 00 06 00 07 00 08 00 09 00 0a 00"   // BidBrokerSize 1 … 10
    "ff ff fe ff fd ff fc ff fb ff fa ff f9 ff f8 ff f7 ff f6 ff");  // AskBrokerSize -1 … -10

TEST(BidAskLadderTest, ReadsEveryFieldAtItsOffset) {
    ASSERT_EQ(kLadder.size(), BidAskLadder::kSize);
    const auto ladder = BidAskLadder::fromBytes(kLadder);
    ASSERT_TRUE(ladder);
    EXPECT_EQ(ladder->date, 20240105);
    EXPECT_EQ(ladder->time, 93000);
    // A code that fills the field is taken whole and nothing beyond it is read.
    EXPECT_EQ(ladder->itemCode(), "EQ123456789");
    for (size_t level = 0; level < BidAskLadder::kLevels; ++level) {
        SCOPED_TRACE(level);
        const float n = static_cast<float>(level);
        EXPECT_EQ(ladder->bid[level], 10.0f - 0.5f * n);
        EXPECT_EQ(ladder->BidQunlity[level], 100.0f * (n + 1));
        EXPECT_EQ(ladder->ask[level], 10.5f + 0.5f * n);
        EXPECT_EQ(ladder->AskQunlity[level], 1000.0f * (n + 1));
        EXPECT_EQ(ladder->BidBrokerSize[level], static_cast<int16_t>(level + 1));
        EXPECT_EQ(ladder->AskBrokerSize[level], -static_cast<int16_t>(level + 1));
    }
}

TEST(BidAskLadderTest, ReaderMovesPastExactlyOneRecord) {
    std::vector<uint8_t> data = kLadder;
    data.push_back(0x7f);
    ByteReader reader(data);
    const BidAskLadder ladder = BidAskLadder::readFrom(reader);
    ASSERT_TRUE(reader.ok());
    EXPECT_EQ(reader.position(), BidAskLadder::kSize);
    EXPECT_EQ(reader.readUInt8(), 0x7f);
    EXPECT_EQ(ladder, *BidAskLadder::fromBytes(kLadder));
}

TEST(BidAskLadderTest, ShortCodeEndsAtItsTerminator) {
    std::vector<uint8_t> data = kLadder;
    const std::vector<uint8_t> code = fromHex("45 30 30 37 30 30 00 39 39 39 39");  // "E00700", then junk
    std::copy(code.begin(), code.end(), data.begin() + 8);
    EXPECT_EQ(BidAskLadder::fromBytes(data)->itemCode(), "E00700");
}

// Every prefix of the record: nothing is made from it and nothing past it is read (the sanitizer build
// catches a stray read).
TEST(BidAskLadderTest, EveryTruncatedRecordIsRefused) {
    for (size_t size = 0; size < kLadder.size(); ++size) {
        const std::vector<uint8_t> prefix(kLadder.begin(),
                                          kLadder.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_FALSE(BidAskLadder::fromBytes(prefix)) << size;
        ByteReader reader(prefix);
        EXPECT_EQ(BidAskLadder::readFrom(reader), BidAskLadder()) << size;
        EXPECT_FALSE(reader.ok()) << size;
    }
}

TEST(BidAskLadderTest, NewLadderIsAllZero) {
    const BidAskLadder ladder;
    EXPECT_EQ(ladder, *BidAskLadder::fromBytes(std::vector<uint8_t>(BidAskLadder::kSize, 0)));
    EXPECT_EQ(ladder.itemCode(), "");
}

}  // namespace
}  // namespace kq
