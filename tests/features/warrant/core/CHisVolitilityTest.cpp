/*
 * Checks the volatility figure computed from day bars against a closed formula for closes that
 * alternate between two prices. Bars run oldest first; the calculator uses the newest 31 closes,
 * which give 30 log returns, and keeps those returns newest first.
 */
#include "features/warrant/core/CHisVolitility.h"

#include "marketdata/model/BarSeries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace kq {
namespace {

BarSeries barsOfCloses(const std::vector<float>& closes) {
    BarSeries::Bars bars;
    for (const float close : closes) {
        DayBarDiao bar;
        bar.setClose(close);
        bars.push_back(bar);
    }
    return BarSeries(std::move(bars));
}

std::vector<float> alternating(size_t count, float a, float b) {
    std::vector<float> closes;
    for (size_t i = 0; i < count; ++i) {
        closes.push_back(i % 2 == 0 ? a : b);
    }
    return closes;
}

// The 30 returns are 15 of +r and 15 of -r, so their mean is 0 and the sample variance is 30r²/29.
// The root of 250 annualises it and 100 makes it a percentage: for 100 and 110, r = ln 1.1 ≈
// 0.0953, giving about 153.3.
double alternatingVolatility(float a, float b) {
    return std::fabs(std::log(static_cast<double>(b / a))) * std::sqrt(30.0 / 29.0) * std::sqrt(250.0) * 100;
}

TEST(CHisVolitility, UsesTheNewestThirtyOneClosesOnly) {
    struct Case {
        const char* what;
        std::vector<float> closes;
        double expected;
    };
    std::vector<float> doubling;
    for (int k = 0; k <= 30; ++k) {
        // Powers of two are exact in float, so each ratio is exactly 2 and the returns have no
        // spread.
        doubling.push_back(std::ldexp(1.0f, k));
    }
    std::vector<float> olderWild = alternating(31, 100, 110);
    // Inserted at the front, these are the oldest of 34 closes and fall outside the window of 31.
    olderWild.insert(olderWild.begin(), {1.0f, 5000.0f, 3.0f});
    const Case cases[] = {
        {"30 bars are too few", alternating(30, 100, 110), 0},
        {"31 alternating closes", alternating(31, 100, 110), alternatingVolatility(100, 110)},
        {"older bars are ignored", olderWild, alternatingVolatility(100, 110)},
        {"a constant ratio has no spread", doubling, 0},
        {"a constant close has no spread", std::vector<float>(40, 12.5f), 0},
    };
    for (const Case& c : cases) {
        CHisVolitility calculator;
        const BarSeries bars = barsOfCloses(c.closes);
        EXPECT_NEAR(calculator.Calc(&bars), c.expected, 1e-3) << c.what;
    }
    CHisVolitility calculator;
    EXPECT_EQ(calculator.Calc(nullptr), 0);
    EXPECT_EQ(calculator.m_nArg(), 30);
    const BarSeries bars = barsOfCloses(alternating(31, 100, 110));
    calculator.Calc(&bars);
    ASSERT_EQ(calculator.m_aLN().size(), 30u);
    // Newest first: the last close is 100 after 110.
    EXPECT_LT(calculator.m_aLN().front(), 0);
}

TEST(CHisVolitility, CloseThatIsNotPositiveGivesNoFigure) {
    // NaN compares false with everything, so a plain "close <= 0" test would let it through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const float bad : {0.0f, -3.0f, nan}) {
        CHisVolitility calculator;
        const BarSeries good = barsOfCloses(alternating(31, 100, 110));
        const float before = calculator.Calc(&good);
        ASSERT_GT(before, 0);
        // A failed run must return 0 yet leave the returns of the last good run untouched.
        const std::vector<float> kept = calculator.m_aLN();
        std::vector<float> closes = alternating(31, 100, 110);
        closes[17] = bad;
        const BarSeries bars = barsOfCloses(closes);
        EXPECT_EQ(calculator.Calc(&bars), 0) << bad;
        EXPECT_EQ(calculator.m_aLN(), kept) << bad;
        // Outside the window it does not count.
        closes = alternating(32, 110, 100);
        // Of 32 closes, index 0 is the one outside the window; the other 31 start at 100 and
        // alternate as before, so the figure is unchanged.
        closes[0] = bad;
        const BarSeries older = barsOfCloses(closes);
        EXPECT_NEAR(calculator.Calc(&older), alternatingVolatility(100, 110), 1e-3) << bad;
    }
}

}  // namespace
}  // namespace kq
