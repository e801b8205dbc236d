/*
 * A quote's flags, the security code and an optional A/H pair are turned into header badges, and
 * the tests check which badges are on and what image, tip and target they carry. Most badges come
 * from one call that takes all of these inputs, while the session badges come from a second call
 * that needs the quote alone. The same quote object is changed between calls, so every result
 * reflects the flags at the moment of its call.
 */
#include "features/stockdetail/core/QuoteHeaderBadges.h"

#include "features/stockdetail/core/DetailQuote.h"
#include "marketdata/reference/KQCBlock_AHReader.h"

#include <gtest/gtest.h>

#include <string>

namespace kq::test {
namespace {

TEST(QuoteHeaderBadgesTest, FlagsOfTheReportChooseTheBadges) {
    DetailQuote quote;
    struct Case {
        int32_t hgt;
        const char* tip;
        const char* block;
    };
    // The value 3 joins both tips, but its tag still leads to a single block, the same one as
    // value 1.
    for (const Case& c :
         {Case{1, "沪港通", "hgt"}, Case{2, "深港通", "hhsgt"}, Case{3, "沪港通 深港通", "hgt"}}) {
        quote.hgt = c.hgt;
        const auto badges = QuoteHeaderBadges::of(&quote, true, "E00700", nullptr);
        EXPECT_TRUE(badges.connect.on);
        EXPECT_EQ(badges.connect.image, "nominal_tong");
        EXPECT_EQ(badges.connect.toolTip, c.tip);
        EXPECT_EQ(badges.connectTag, c.hgt);
        EXPECT_EQ(QuoteHeaderBadges::blockOfConnectTag(badges.connectTag), c.block);
    }
    quote.hgt = 0;
    quote.rzrq = true;
    quote.gk = true;
    auto badges = QuoteHeaderBadges::of(&quote, true, "E00700", nullptr);
    EXPECT_FALSE(badges.connect.on);
    EXPECT_EQ(badges.margin.toolTip, "可融资融券");
    EXPECT_EQ(badges.shortSell.image, "nominal_gu");
    EXPECT_FALSE(badges.ah.on);
    EXPECT_FALSE(badges.star);
    // The quote is the one used for E00700 just above, so it is the code that turns this badge on.
    EXPECT_TRUE(QuoteHeaderBadges::of(&quote, true, "B688001", nullptr).star);
    // No record or no report: the empty state.
    EXPECT_FALSE(QuoteHeaderBadges::of(&quote, false, "B688001", nullptr).star);
    EXPECT_FALSE(QuoteHeaderBadges::of(nullptr, true, "E00700", nullptr).margin.on);
}

TEST(QuoteHeaderBadgesTest, TheAHBadgeLeadsToTheOtherLine) {
    DetailQuote quote;
    KQ_AHItem pair;
    pair.item_A = "B600028";
    pair.item_B = "E00386";
    // The code equals item_A, so the badge shows and targets item_B. From the item_B side the
    // image, the target and ahSelected all flip.
    const auto aLine = QuoteHeaderBadges::of(&quote, true, "B600028", &pair);
    EXPECT_TRUE(aLine.ah.on);
    EXPECT_EQ(aLine.ah.image, "h_stock");
    EXPECT_EQ(aLine.ah.toolTip, "点击查看H股");
    EXPECT_FALSE(aLine.ahSelected);
    EXPECT_EQ(aLine.ahTarget, "E00386");
    const auto hLine = QuoteHeaderBadges::of(&quote, true, "E00386", &pair);
    EXPECT_EQ(hLine.ah.image, "a_stock");
    EXPECT_TRUE(hLine.ahSelected);
    EXPECT_EQ(hLine.ahTarget, "B600028");
    // A pair that names neither side as the code gives no badge.
    EXPECT_FALSE(QuoteHeaderBadges::of(&quote, true, "E00700", &pair).ah.on);
}

TEST(QuoteHeaderBadgesTest, SessionFlagsOfEachReportChooseTheSessionBadges) {
    DetailQuote quote;
    struct Case {
        bool vcm, cas, pos;
    };
    // The second case turns on cas alone and the first has all three off, so a badge tied to the
    // wrong flag would show. A badge that is off must also have an empty image name.
    for (const Case& c : {Case{false, false, false}, Case{true, false, true}, Case{false, true, false}}) {
        quote.isVCM = c.vcm;
        quote.isCAS = c.cas;
        quote.isPOS = c.pos;
        const auto sessions = QuoteHeaderBadges::sessionsOf(&quote);
        EXPECT_EQ(sessions.vcm.on, c.vcm);
        EXPECT_EQ(sessions.cas.on, c.cas);
        EXPECT_EQ(sessions.pos.on, c.pos);
        EXPECT_EQ(sessions.vcm.image, c.vcm ? "V_stock" : "");
        EXPECT_EQ(sessions.cas.image, c.cas ? "C_stock" : "");
        EXPECT_EQ(sessions.pos.image, c.pos ? "P_stock" : "");
    }
    EXPECT_FALSE(QuoteHeaderBadges::sessionsOf(nullptr).vcm.on);
    // The empty state is told apart from a known security with no badge.
    EXPECT_FALSE(QuoteHeaderBadges::of(nullptr, true, "E00700", nullptr).known);
    EXPECT_TRUE(QuoteHeaderBadges::of(&quote, true, "E00700", nullptr).known);
}

}  // namespace
}  // namespace kq::test
