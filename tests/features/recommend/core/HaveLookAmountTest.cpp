/*
 * Pins down how a count becomes a short text and a colour, and how a hex string becomes a colour,
 * using values on both sides of the limits.
 */
#include "features/recommend/core/HaveLookAmount.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kq {
namespace {

using Rgb = HaveLookAmount::Rgb;

TEST(HaveLookAmountTest, TextAndColourFollowTheBoundaryTable) {
    struct Case {
        int64_t count;
        std::string text;
        Rgb color;
    };
    // Pairs such as 99 and 100 or 7499 and 7500 sit on either side of a colour limit. 79999 is
    // rounded to "8.0万" but keeps the colour from below 80000: the colour follows the count, not
    // the text. A negative count shares the colour of the highest band.
    const std::vector<Case> cases = {
        {-5, "--", {242, 233, 40}},      {0, "0", {240, 230, 0}},          {99, "99", {240, 230, 0}},
        {100, "100", {240, 220, 0}},     {4999, "4999", {255, 170, 0}},    {5000, "5000", {255, 170, 0}},
        {7499, "7499", {255, 170, 0}},   {7500, "7500", {255, 150, 0}},    {9999, "9999", {255, 150, 0}},
        {10000, "1.0万", {255, 140, 0}}, {12345, "1.2万", {255, 140, 0}},  {25000, "2.5万", {255, 100, 30}},
        {79999, "8.0万", {255, 70, 0}},  {80000, "8.0万", {242, 233, 40}}, {150000, "15.0万", {242, 233, 40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(HaveLookAmount::getStrAmountOfHavelooked(c.count), c.text);
        EXPECT_EQ(HaveLookAmount::mapColorWithValue(c.count), c.color);
    }
}

// Space around the text is ignored and the prefix may be missing, but six digits are needed: in
// ff641e, ff is 255, 64 is 100 and 1e is 30. Three or eight digits give the same black as an empty
// string.
TEST(HaveLookAmountTest, HexColoursTakeEitherPrefixAndAnythingElseIsBlack) {
    EXPECT_EQ(HaveLookAmount::hexStringToColor(" #ff8c00 "), (Rgb{255, 140, 0}));
    EXPECT_EQ(HaveLookAmount::hexStringToColor("0xff641e"), (Rgb{255, 100, 30}));
    EXPECT_EQ(HaveLookAmount::hexStringToColor("0XFF641E\n"), (Rgb{255, 100, 30}));
    EXPECT_EQ(HaveLookAmount::hexStringToColor("ff641e"), (Rgb{255, 100, 30}));
    EXPECT_EQ(HaveLookAmount::hexStringToColor("fff"), Rgb{});
    EXPECT_EQ(HaveLookAmount::hexStringToColor(""), Rgb{});
    EXPECT_EQ(HaveLookAmount::hexStringToColor("#ff8c0000"), Rgb{});
}

}  // namespace
}  // namespace kq
