#include <gtest/gtest.h>

#include "marketdata/model/records/RecAH.h"
#include "QuoteTextEnvironment.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kq {
namespace {

using test::fromHex;

// One record of the A+H page snapshot.
const std::vector<uint8_t> kRecord = fromHex(
    // company "中国石油化工股份", zero-padded to 30 bytes
    "e4 b8 ad e5 9b bd e7 9f b3 e6 b2 b9 e5 8c 96 e5 b7 a5 e8 82 a1 e4 bb bd 00 00 00 00 00 00"
    "45 30 30 33 38 36 00 00 00"                       // H code "E00386"
    "42 36 30 30 30 32 38 00 00"                       // A code "B600028"
    "00 00 90 40 00 00 94 40 00 00 90 40 00 00 98 40"  // H: previous close 4.5, last 4.625, bid 4.5, ask 4.75
    "00 00 c8 40 00 00 d0 40 00 00 cc 40 00 00 d0 40"  // A: previous close 6.25, last 6.5, bid 6.375, ask 6.5
    "00 00 60 c0");                                    // premium -3.5 %

TEST(RecAHTest, ReadsTheRecord) {
    ASSERT_EQ(kRecord.size(), RecAH::kRecordSize);
    const auto row = RecAH::objectWithData(kRecord);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->companyName(), "中国石油化工股份");
    EXPECT_EQ(row->itemCode_H(), "E00386");
    EXPECT_EQ(row->itemCode_A(), "B600028");
    EXPECT_EQ(row->prvclose_H(), 4.5f);
    EXPECT_EQ(row->nominal_H(), 4.625f);
    EXPECT_EQ(row->bid_H(), 4.5f);
    EXPECT_EQ(row->ask_H(), 4.75f);
    EXPECT_EQ(row->prvclose_A(), 6.25f);
    EXPECT_EQ(row->nominal_A(), 6.5f);
    EXPECT_EQ(row->bid_A(), 6.375f);
    EXPECT_EQ(row->ask_A(), 6.5f);
    EXPECT_EQ(row->premiumPerc(), -3.5f);
}

TEST(RecAHTest, NamesAndCodesStayInTheirFields) {
    std::vector<uint8_t> record = kRecord;
    // "A中国石油化工股份有限公司" cut to 30 bytes ends in two bytes of "限"; the codes fill all nine bytes.
    const std::vector<uint8_t> fields = fromHex(
        "41 e4 b8 ad e5 9b bd e7 9f b3 e6 b2 b9 e5 8c 96 e5 b7 a5 e8 82 a1 e4 bb bd e6 9c 89 e9 99"
        "45 30 30 33 38 36 37 38 39"
        "42 36 30 30 30 32 38 39 39");
    std::copy(fields.begin(), fields.end(), record.begin());
    const auto row = RecAH::objectWithData(record);
    EXPECT_EQ(row->companyName(), "A中国石油化工股份有");
    EXPECT_EQ(row->itemCode_H(), "E00386789");
    EXPECT_EQ(row->itemCode_A(), "B60002899");
    EXPECT_EQ(row->prvclose_H(), 4.5f);
}

// Short data reads as zeros where it runs out, so every prefix gives a row and nothing past it is read.
TEST(RecAHTest, ShortDataGivesZeros) {
    for (size_t size = 0; size <= kRecord.size(); ++size) {
        const std::vector<uint8_t> data(kRecord.begin(), kRecord.begin() + static_cast<std::ptrdiff_t>(size));
        const auto row = RecAH::objectWithData(data);
        ASSERT_TRUE(row) << size;
        if (size <= 80) {
            EXPECT_EQ(row->premiumPerc(), 0.0f) << size;
        }
        if (size <= 76) {
            EXPECT_EQ(row->ask_A(), 0.0f) << size;
        } else if (size >= 80) {
            EXPECT_EQ(row->ask_A(), 6.5f) << size;
        }
        const size_t codeBytes = std::min<size_t>(7, size > 39 ? size - 39 : 0);  // the A code starts at 39
        EXPECT_EQ(row->itemCode_A(), std::string("B600028").substr(0, codeBytes)) << size;
    }
    const auto empty = RecAH::objectWithData({});
    EXPECT_EQ(empty->companyName(), "");
    EXPECT_EQ(empty->prvclose_H(), 0.0f);

    // Bytes beyond the record are not read.
    std::vector<uint8_t> longer = kRecord;
    longer.resize(200, 0x41);
    EXPECT_EQ(RecAH::objectWithData(longer)->premiumPerc(), -3.5f);
}

TEST(RecAHTest, PremiumAlwaysCarriesItsSign) {
    test::ScopedCommaLocale comma;
    const std::vector<std::pair<float, std::string>> cases = {
        {-3.5f, "-3.50%"}, {2.0f, "+2.00%"}, {0.0f, "+0.00%"}, {0.125f, "+0.12%"}, {-12.345f, "-12.35%"},
    };
    for (const auto& [premium, text] : cases) {
        RecAH row;
        row.setPremiumPerc(premium);
        EXPECT_EQ(row.premiumText(), text) << premium;
    }
}

TEST(RecAHTest, NewRowIsEmpty) {
    const RecAH row;
    EXPECT_EQ(row.prvclose_H(), 0.0f);
    EXPECT_EQ(row.premiumPerc(), 0.0f);
    EXPECT_EQ(row.companyName(), "");
    EXPECT_EQ(row.itemCode_H(), "");
}

}  // namespace
}  // namespace kq
