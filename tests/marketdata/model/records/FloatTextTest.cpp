/*
 * Pins the text FloatText writes for doubles and the numbers it reads back from text. Tables of
 * value and expected text drive fixed() and leadingValue(), while grouped() and its strict
 * counterpart parseGrouped() are checked line by line. The two readers differ on bad input:
 * leadingValue() takes the longest numeric start and falls back to 0, parseGrouped() refuses the
 * whole text.
 */
#include <gtest/gtest.h>

#include "marketdata/model/records/FloatText.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace kq {
namespace {

TEST(FloatTextTest, FixedWritesAsTheCLibraryDoes) {
    struct Case {
        double value;
        int decimals;
        int width;
        std::string text;
    };
    const std::vector<Case> cases = {
        {1.5, 2, 0, "1.50"},
        {12.345, 2, 0, "12.35"},  // the stored value lies above the half
        {2.675, 2, 0, "2.67"},    // and here below it
        {0.125, 2, 0, "0.12"},    // an exact half goes to the even digit
        {0.375, 2, 0, "0.38"},
        {2.5, 0, 0, "2"},
        {-0.0, 1, 0, "-0.0"},
        {5, 0, 6, "     5"},
        {-5, 0, 4, "  -5"},
        {5, 1, -6, "5.0   "},
        {123456, 0, 4, "123456"},
        {1e20, 0, 0, "100000000000000000000"},
        {1.5, -3, 0, "2"},  // negative decimals count as none
        {std::numeric_limits<double>::infinity(), 2, 0, "inf"},
        {-std::numeric_limits<double>::infinity(), 2, 5, " -inf"},
        {std::numeric_limits<double>::quiet_NaN(), 2, 0, "nan"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FloatText::fixed(c.value, c.decimals, c.width), c.text)
            << c.value << " " << c.decimals << " " << c.width;
    }
    // The largest double has 309 digits before the point. Oversized requests are capped: 1000
    // decimals give "1." plus kMaxDecimals digits, and a width of 100000 gives kMaxWidth
    // characters.
    EXPECT_EQ(FloatText::fixed(std::numeric_limits<double>::max(), 0).size(), 309u);
    EXPECT_EQ(FloatText::fixed(1, 1000).size(), 2u + FloatText::kMaxDecimals);
    EXPECT_EQ(FloatText::fixed(1, 0, 100000).size(), static_cast<size_t>(FloatText::kMaxWidth));
}

TEST(FloatTextTest, LeadingValueReadsWhatStartsTheText) {
    // Reading stops at the first character that cannot continue a decimal number: "1,234" gives 1
    // and "0x10" gives 0. The words inf and nan are not read as numbers.
    const std::vector<std::pair<std::string, double>> cases = {
        {"12.5K", 12.5}, {"  -3", -3},   {"+4.25", 4.25}, {".5", 0.5},     {"5.", 5},
        {"1e3x", 1000},  {"1,234", 1},   {"abc", 0},      {"", 0},         {"-", 0},
        {"inf", 0},      {"nan", 0},     {"1e-400", 0},   {"\t7\n", 7},    {"0x10", 0},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(FloatText::leadingValue(text), value) << text;
    }
    // Too large a magnitude becomes a signed infinity, while 1e-400 above sinks to 0.
    EXPECT_EQ(FloatText::leadingValue("1e400"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(FloatText::leadingValue("-1e400"), -std::numeric_limits<double>::infinity());
}

TEST(FloatTextTest, GroupedAndBack) {
    EXPECT_EQ(FloatText::grouped(1234567.891, 2), "1,234,567.89");
    // Rounding comes before grouping: the carry to 1000.00 creates the digit that needs the comma.
    EXPECT_EQ(FloatText::grouped(999.995, 2), "1,000.00");
    // A third argument of 0 drops the zero before the point.
    EXPECT_EQ(FloatText::grouped(-0.5, 2, 0), "-.50");
    EXPECT_EQ(FloatText::grouped(12, 0), "12");
    EXPECT_EQ(FloatText::grouped(1e30, 0), "1,000,000,000,000,000,000,000,000,000,000");
    EXPECT_EQ(FloatText::grouped(std::numeric_limits<double>::quiet_NaN(), 2), "NaN");
    EXPECT_EQ(FloatText::parseGrouped("1,234,567.89"), 1234567.89);
    EXPECT_EQ(FloatText::parseGrouped("+5"), 5);
    EXPECT_EQ(FloatText::parseGrouped("5."), 5);
    // An exponent, which leadingValue() accepts, is refused here.
    EXPECT_EQ(FloatText::parseGrouped("1e3"), std::nullopt);
    EXPECT_EQ(FloatText::parseGrouped("1,,2"), std::nullopt);
    EXPECT_EQ(FloatText::parseGrouped("."), std::nullopt);
}

}  // namespace
}  // namespace kq
