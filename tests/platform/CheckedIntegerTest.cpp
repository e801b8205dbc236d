/*
 * Pins down how checkedInteger turns a double or an integer into a chosen type, giving nullopt
 * when the value does not fit. Expected values sit just inside and just outside each bound, so a
 * range check that is off by one step fails.
 */
#include "platform/CheckedInteger.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using namespace kq;

namespace {
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
}  // namespace

TEST(CheckedIntegerTest, DoublesTruncateTowardZeroInsideTheRangeOnly) {
    struct Case {
        double value;
        std::optional<int32_t> expected;
    };
    // The fraction goes before the range is judged: 2147483647.9 becomes 2147483647 and fits,
    // while 2147483648.0 is already one too many.
    const Case cases[] = {
        {0.0, 0},
        {-0.0, 0},
        {41.9, 41},
        {-41.9, -41},
        {2147483647.0, INT32_MAX},
        {2147483647.9, INT32_MAX},
        {2147483648.0, std::nullopt},
        {-2147483648.0, INT32_MIN},
        {-2147483648.9, INT32_MIN},
        {-2147483649.0, std::nullopt},
        {1e10, std::nullopt},
        {33914900065006561424.0, std::nullopt},
        {-1e300, std::nullopt},
        {kInf, std::nullopt},
        {-kInf, std::nullopt},
        {kNaN, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(checkedInteger<int32_t>(c.value), c.expected) << c.value;
    }
}

TEST(CheckedIntegerTest, WideAndUnsignedBoundsAreExact) {
    // 2^63 and 2^64 are the first doubles outside; the largest doubles below them fit.
    EXPECT_EQ(checkedInteger<int64_t>(9223372036854775808.0), std::nullopt);
    // Doubles just below 2^63 lie 1024 apart, so this is 2^63 - 1024; below 2^64 the step is 2048.
    EXPECT_EQ(checkedInteger<int64_t>(9223372036854774784.0), int64_t{9223372036854774784});
    EXPECT_EQ(checkedInteger<int64_t>(-9223372036854775808.0), INT64_MIN);
    EXPECT_EQ(checkedInteger<uint64_t>(18446744073709551616.0), std::nullopt);
    EXPECT_EQ(checkedInteger<uint64_t>(18446744073709549568.0), uint64_t{18446744073709549568u});
    EXPECT_EQ(checkedInteger<uint8_t>(255.5), 255);
    EXPECT_EQ(checkedInteger<uint8_t>(256.0), std::nullopt);
    // Truncation gives 0 here, which an unsigned type can hold.
    EXPECT_EQ(checkedInteger<uint8_t>(-0.5), 0);
    EXPECT_EQ(checkedInteger<uint8_t>(-1.0), std::nullopt);
}

TEST(CheckedIntegerTest, IntegersOfOtherWidthsDoNotWrap) {
    EXPECT_EQ(checkedInteger<int32_t>(int64_t{INT32_MAX}), INT32_MAX);
    EXPECT_EQ(checkedInteger<int32_t>(int64_t{INT32_MAX} + 1), std::nullopt);
    // A plain cast would wrap: UINT64_MAX to -1 here, and -1 to 4294967295 in the next check.
    EXPECT_EQ(checkedInteger<int32_t>(uint64_t{UINT64_MAX}), std::nullopt);
    EXPECT_EQ(checkedInteger<uint32_t>(int64_t{-1}), std::nullopt);
    EXPECT_EQ(checkedInteger<int16_t>(int32_t{-32768}), -32768);
}
