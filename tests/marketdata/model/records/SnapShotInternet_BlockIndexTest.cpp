#include <gtest/gtest.h>

#include "marketdata/model/records/SnapShotInternet_BlockIndex.h"
#include "platform/KeyedArchiver.h"
#include "platform/KeyedUnarchiver.h"
#include "support/TestSupport.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kq {
namespace {

using test::fromHex;

// The basic row of a sector index "B880001".
const std::vector<uint8_t> kIndexRow = fromHex(
    "e9 d6 34 01"                                                  // date 20240105
    "48 6b 01 00"                                                  // time 93000
    "42 38 38 30 30 30 31 00 00 00 00"                             // code "B880001"
    // previous close 10, open 10.25, high 11.5, low 9.5, last 11
    "00 00 20 41 00 00 24 41 00 00 38 41 00 00 18 41 00 00 30 41"
    "00 20 f1 47 00 1b b7 49"                                      // volume 123456, turnover 1500000
    "00 00 2c 41 00 00 28 41 00 00 24 41 00 00 20 41 00 00 1c 41"  // bid 10.75 10.5 10.25 10 9.75
    "00 00 80 3f 00 00 00 40 00 00 40 40 00 00 80 40 00 00 a0 40"  // bid quantities 1 2 3 4 5
    "00 00 30 41 00 00 34 41 00 00 38 41 00 00 3c 41 00 00 40 41"  // ask 11 11.25 11.5 11.75 12
    "00 00 c0 40 00 00 e0 40 00 00 00 41 00 00 10 41 00 00 20 41"  // ask quantities 6 7 8 9 10
    "58 1b 00 00 40 1f 00 00"                                      // inner 7000, outer 8000
    "00 00 c6 42");                                                // not read
// Breadth: total bid volume 1e6, total ask volume 2e6, 12 up, 8 down, 3 unchanged.
const std::vector<uint8_t> kBreadth = fromHex("00 24 74 49 00 24 f4 49 00 00 40 41 00 00 00 41 00 00 40 40");
// The sector money-flow record after its 16-byte name.
const std::string kMoneyFlowTail =
    "00 00 9a 42"                                      // not read (77)
    "00 00 a0 3f"                                      // average change 1.25 %
    "80 96 98 4a 00 1b 37 4a 00 24 f4 49"              // inflow 5e6, outflow 3e6, net inflow 2e6
    "00 00 20 42"                                      // net inflow 40 %
    "41 30 30 30 30 30 31 00 00 00 00"                 // member "A000001"
    "00 00 48 41 00 00 20 c0";                         // member price 12.5, change -2.5 %

std::vector<uint8_t> moneyFlow(const std::string& nameHex) {
    return fromHex(nameHex + kMoneyFlowTail);
}

// "银行板块" and zeros.
const std::string kName = "e9 93 b6 e8 a1 8c e6 9d bf e5 9d 97 00 00 00 00";

std::vector<uint8_t> head(const std::vector<uint8_t>& data, size_t size) {
    return {data.begin(), data.begin() + static_cast<std::ptrdiff_t>(size)};
}

TEST(SnapShotInternet_BlockIndexTest, ReadsTheThreeRecordsOfAnElement) {
    const auto block =
        SnapShotInternet_BlockIndex::objectWithSnapShotInternet(kIndexRow, kBreadth, moneyFlow(kName));
    ASSERT_TRUE(block);
    EXPECT_EQ(block->date(), 20240105);
    EXPECT_EQ(block->time(), 93000);
    EXPECT_EQ(block->itemCode(), "B880001");
    EXPECT_EQ(block->prvClose(), 10.0f);
    EXPECT_EQ(block->open(), 10.25f);
    EXPECT_EQ(block->high(), 11.5f);
    EXPECT_EQ(block->low(), 9.5f);
    EXPECT_EQ(block->nominal(), 11.0f);
    EXPECT_EQ(block->share(), 123456.0f);
    EXPECT_EQ(block->turnover(), 1500000.0f);
    EXPECT_EQ(block->neiPan(), 7000);
    EXPECT_EQ(block->waiPan(), 8000);
    EXPECT_EQ(block->getItem()->bid[4], 9.75f);
    EXPECT_EQ(block->getItem()->AskQunlity[4], 10.0f);
    EXPECT_EQ(block->getItem()->bid[5], 0.0f);
    EXPECT_EQ(block->zde(), 1.0f);
    EXPECT_EQ(block->zdf(), 10.0f);
    // A Shanghai code: imbalance over five levels, quantities left in shares.
    EXPECT_EQ(block->weibi(), (15.0f - 40.0f) * 100 / 55.0f);
    EXPECT_EQ(block->weicha(), -2500.0f);
    EXPECT_EQ(block->buyPrice1(), 10.75f);
    EXPECT_EQ(block->sellPrice1(), 11.0f);
    EXPECT_EQ(block->buyVolume1(), 1.0f);
    EXPECT_EQ(block->sellVolume1(), 6.0f);

    EXPECT_EQ(block->fBidAsk1(), 1000000.0f);
    EXPECT_EQ(block->fBidAsk2(), 2000000.0f);
    EXPECT_EQ(block->fBidAsk3(), 12.0f);
    EXPECT_EQ(block->fBidAsk4(), 8.0f);
    EXPECT_EQ(block->fBidAsk5(), 3.0f);

    EXPECT_EQ(block->blockName(), "银行板块");
    EXPECT_EQ(block->avgChgPer(), 1.25f);
    EXPECT_EQ(block->inFlow(), 5000000.0f);
    EXPECT_EQ(block->outFlow(), 3000000.0f);
    EXPECT_EQ(block->netInflow(), 2000000.0f);
    EXPECT_EQ(block->netInflowPer(), 40.0f);
    EXPECT_EQ(block->szItemCode(), "A000001");
    EXPECT_EQ(block->itemPrice(), 12.5f);
    EXPECT_EQ(block->itemChgPer(), -2.5f);

    // Filled by the sector screen, never by the row.
    EXPECT_EQ(block->ClassName(), "");
    EXPECT_EQ(block->GroupName(), "");
    EXPECT_EQ(block->Market_request(), "");
}

TEST(SnapShotInternet_BlockIndexTest, SectorNameStaysInItsField) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        // Exactly 16 bytes without a terminator: taken whole; the float after it is not part of the name.
        {"41 42 43 44 45 46 47 48 49 4a 4b 4c 4d 4e 4f 50", "ABCDEFGHIJKLMNOP"},
        // "银行板块指数" cut to 16 bytes ends in the first byte of "数": that half character is left out.
        {"e9 93 b6 e8 a1 8c e6 9d bf e5 9d 97 e6 8c 87 e6", "银行板块指"},
        // A character broken before the end is no cut: the name does not decode and is left empty.
        {"41 e9 93 b6 e8 a1 8c e6 9d bf e5 9d 97 e6 8c e6", ""},
        {"00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00", ""},
    };
    for (const auto& [nameHex, name] : cases) {
        const auto block =
            SnapShotInternet_BlockIndex::objectWithSnapShotInternet(kIndexRow, kBreadth, moneyFlow(nameHex));
        ASSERT_TRUE(block);
        EXPECT_EQ(block->blockName(), name) << nameHex;
        EXPECT_EQ(block->avgChgPer(), 1.25f);
    }
}

TEST(SnapShotInternet_BlockIndexTest, NoChangeWithoutPreviousClose) {
    std::vector<uint8_t> row = kIndexRow;
    std::fill(row.begin() + 19, row.begin() + 23, uint8_t{0});  // previous close 0
    const auto block =
        SnapShotInternet_BlockIndex::objectWithSnapShotInternet(row, kBreadth, moneyFlow(kName));
    ASSERT_TRUE(block);
    EXPECT_EQ(block->nominal(), 11.0f);
    EXPECT_EQ(block->zde(), 0.0f);
    EXPECT_EQ(block->zdf(), 0.0f);
}

TEST(SnapShotInternet_BlockIndexTest, ArchivesAsASectorRow) {
    const auto block =
        SnapShotInternet_BlockIndex::objectWithSnapShotInternet(kIndexRow, kBreadth, moneyFlow(kName));
    ASSERT_TRUE(block);
    const Bytes archive = KeyedArchiver::archivedDataWithRootObject(*block);
    EXPECT_FALSE(KeyedUnarchiver::unarchiveObjectWithData<SnapShotInternet>(archive));
    const auto copy = KeyedUnarchiver::unarchiveObjectWithData<SnapShotInternet_BlockIndex>(archive);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->itemCode(), "B880001");
    EXPECT_EQ(copy->nominal(), 11.0f);
}

TEST(SnapShotInternet_BlockIndexTest, EveryTruncatedRecordIsRefused) {
    const std::vector<uint8_t> flow = moneyFlow(kName);
    ASSERT_EQ(flow.size(), SnapShotInternet_BlockIndex::kMoneyFlowSize);
    for (size_t size = 0; size < kIndexRow.size(); ++size) {
        EXPECT_FALSE(
            SnapShotInternet_BlockIndex::objectWithSnapShotInternet(head(kIndexRow, size), kBreadth, flow))
            << size;
    }
    for (size_t size = 0; size < kBreadth.size(); ++size) {
        EXPECT_FALSE(
            SnapShotInternet_BlockIndex::objectWithSnapShotInternet(kIndexRow, head(kBreadth, size), flow))
            << size;
    }
    for (size_t size = 0; size < flow.size(); ++size) {
        EXPECT_FALSE(
            SnapShotInternet_BlockIndex::objectWithSnapShotInternet(kIndexRow, kBreadth, head(flow, size)))
            << size;
    }
}

}  // namespace
}  // namespace kq
