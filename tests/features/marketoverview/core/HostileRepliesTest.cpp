/*
 * Runs damaged binary replies through the ranking and snapshot parsers and on into the texts a
 * ranking row shows. Hex constants become bytes, objectWithData turns these into a reply or null,
 * and RankingRow and RankingRowTexts turn a ranking entry into cells. Two kinds of damage are kept
 * apart: a figure that is no finite number costs only its own cell, while a body with fewer rows
 * than announced costs the whole reply.
 */
#include "features/marketoverview/core/RankingRow.h"
#include "features/marketoverview/core/RankingRowTexts.h"

#include "marketdata/messages/quote/KQRankingTick.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotResponse.h"
#include "marketdata/messages/quote/VEZRankingResponse.h"
#include "marketdata/model/records/SnapShotInternet_BlockIndex.h"
#include "platform/Bytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace kq {
namespace {

// Replies as a faulty server might send them, written as hex. A ranking of two rows: the first with a code
// that fills its nine bytes without a NUL, a NaN price and an infinite value.
constexpr const char* kRankingHostile =
    "31000000564645010000000000000002004530303730303132330000c07f0000807f0145303030303500000000004a42"
    "0000a0bfff";
// A ranking that announces five rows and holds two.
constexpr const char* kRankingShort =
    "31000000564645010000000000000005004530303730300000000000803f00000040014530303030350000000000803f"
    "0000004001";
// The block indices of "hotspot": one row whose every figure is NaN.
constexpr const char* kBlockIndexNaN =
    "2c010000644610000000000000010002424c4f434b494e44455800000000000000000000686f7473706f740000000000"
    "000000000000000000000000000000000000000000000000000000000000000000000000000064293501486b01004939"
    "383030300000000000ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff"
    "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff"
    "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff"
    "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff"
    "ffffffffffffffffffffffffffffffff";
// The same head asking for three rows, with one in the body.
constexpr const char* kBlockIndexShort =
    "2c010000644610000000000000030002424c4f434b494e44455800000000000000000000686f7473706f740000000000"
    "000000000000000000000000000000000000000000000000000000000000000000000000000064293501486b01004939"
    "383030300000000000ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff"
    "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff"
    "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff"
    "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff"
    "ffffffffffffffffffffffffffffffff";

// Turns two hex digits into one byte, so "ff" becomes 255. The text needs an even number of
// digits, as a single last digit is ignored, and std::stoi throws if a pair does not start with a
// number.
Bytes hostileBytes(const char* hex) {
    Bytes bytes;
    const std::string text(hex);
    // Written as at + 1 < size because size() is unsigned: size() - 1 would wrap to a huge value
    // for an empty text.
    for (size_t at = 0; at + 1 < text.size(); at += 2)
        bytes.push_back(static_cast<uint8_t>(std::stoi(text.substr(at, 2), nullptr, 16)));
    return bytes;
}

// Follows one bad row all the way to its texts, with a good row behind it as a control: the second
// row still shows "-1.25%", so bad figures in one row must not shift or blank the next.
TEST(HostileRepliesTest, BadFiguresShowEmptyRankingCellsAndAShortRankingNothing) {
    const auto reply = VEZRankingResponse::objectWithData(hostileBytes(kRankingHostile));
    ASSERT_NE(reply, nullptr);
    ASSERT_EQ(reply->ranks().size(), 2u);
    const RankingRow first = RankingRow::of(*reply->ranks()[0]);
    // The code fills its field completely, so the reader has to stop at the field's width.
    // Searching for a NUL would run on into the price bytes and make the code longer than nine
    // characters.
    EXPECT_EQ(first.ItemCode, "E00700123");
    const auto texts = RankingRowTexts::of(first, "", false, false);
    // The shown code leaves out the leading market letter: E00700123 becomes 00700123.
    EXPECT_EQ(texts.code, "00700123");
    EXPECT_EQ(texts.price, "");
    EXPECT_EQ(texts.value, "");
    const auto second = RankingRowTexts::of(RankingRow::of(*reply->ranks()[1]), "", false, false);
    EXPECT_EQ(second.value, "-1.25%");
    // Five rows announced and two present gives null, not a list of two, so a caller sees either a
    // complete ranking or none.
    EXPECT_EQ(VEZRankingResponse::objectWithData(hostileBytes(kRankingShort)), nullptr);
}

// The parser passes NaN on unchanged, which leaves it to the code that shows the figures to deal
// with it. A page with fewer rows than its head asks for is refused as a whole, like the short
// ranking.
TEST(HostileRepliesTest, ABlockIndexPageOfNaNParsesAndAShortOneIsDropped) {
    const auto reply = VEZQueryPageSnapShotResponse::objectWithData(hostileBytes(kBlockIndexNaN));
    ASSERT_NE(reply, nullptr);
    ASSERT_TRUE(reply->snapShots_blockIndex());
    ASSERT_EQ(reply->snapShots_blockIndex()->size(), 1u);
    const auto& row = *reply->snapShots_blockIndex()->front();
    EXPECT_EQ(row.itemCode(), "I98000");
    // NaN compares unequal even to itself, so EXPECT_EQ could not check this.
    EXPECT_TRUE(std::isnan(row.nominal()));
    EXPECT_EQ(VEZQueryPageSnapShotResponse::objectWithData(hostileBytes(kBlockIndexShort)), nullptr);
}

}  // namespace
}  // namespace kq
