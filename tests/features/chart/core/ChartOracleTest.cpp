/*
 * Runs the SMA, EMA and volume indicators over bars from a text fixture and compares the results
 * with the numbers stored beside those bars. readOracle turns the tagged lines into an Oracle, a
 * ChartSeries is built from its bars, and an indicator gets series, window and visible range
 * before its results are asked for. The second test keeps one EMA object alive across an append
 * and a replaced last bar to watch how many bars it smooths again.
 */
#include "features/chart/core/KQKlineEMA.h"
#include "features/chart/core/KQKlineSMA.h"
#include "features/chart/core/KQKlineVol.h"
#include "support/TestSupport.h"

#include "OracleBars.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace kq {
namespace {

// The moving averages and volume columns against the values make_chart_oracle.py computed from the
// formulas on its own, at five window positions of a seeded 300-bar walk.
struct Expected {
    // Index of the first visible bar; with amount it gives the range left to left + amount - 1
    // handed to setCurrent_data.
    int64_t left = 0;
    int64_t amount = 0;
    std::vector<MAAvgLineObject> sma;
    std::vector<MAAvgLineObject> ema;
    double volumeMax = 0;
    // Column heights for a frame 100 high; entry k belongs to bar left + k.
    std::vector<float> columns;
};

struct Oracle {
    std::vector<DayBarDiao> bars;
    std::vector<Expected> windows;
};

// A window line opens a new Expected and the sma, ema, volmax and vol lines fill the latest one,
// so they must come after a window line: back() needs a non-empty vector. If the file can't be
// opened the result is empty, which the counts in the first test report.
Oracle readOracle() {
    Oracle oracle;
    std::ifstream in(kq::test::sourceFile(__FILE__).parent_path() / "fixtures" / "walk300.txt");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string tag;
        fields >> tag;
        if (tag == "bar") {
            oracle.bars.push_back(test::readOracleBar(fields));
        } else if (tag == "window") {
            oracle.windows.emplace_back();
            fields >> oracle.windows.back().left >> oracle.windows.back().amount;
        } else if (tag == "sma" || tag == "ema") {
            // The index k is read to step past it; a record's place in the list comes from the
            // order of the lines.
            int k = 0;
            double a = 0, b = 0, c = 0;
            fields >> k >> a >> b >> c;
            auto& list = tag == "sma" ? oracle.windows.back().sma : oracle.windows.back().ema;
            list.push_back({static_cast<float>(a), static_cast<float>(b), static_cast<float>(c)});
        } else if (tag == "volmax") {
            fields >> oracle.windows.back().volumeMax;
        } else if (tag == "vol") {
            int k = 0;
            double height = 0;
            fields >> k >> height;
            oracle.windows.back().columns.push_back(static_cast<float>(height));
        }
    }
    return oracle;
}

void expectRecords(const std::vector<MAAvgLineObject>& actual, const std::vector<MAAvgLineObject>& expected,
                   const std::string& what) {
    // ASSERT leaves this helper, not the calling test, and keeps the loop from indexing past a
    // shorter list.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t k = 0; k < actual.size(); ++k) {
        EXPECT_NEAR(actual[k].day5, expected[k].day5, 1e-4) << what << " day5 at " << k;
        EXPECT_NEAR(actual[k].day10, expected[k].day10, 1e-4) << what << " day10 at " << k;
        EXPECT_NEAR(actual[k].day20, expected[k].day20, 1e-4) << what << " day20 at " << k;
    }
}

TEST(ChartOracleTest, AveragesAndVolumeMatchTheOracle) {
    const Oracle oracle = readOracle();
    // Without these counts an empty fixture would pass, because the loop below would have nothing
    // to compare.
    ASSERT_EQ(oracle.bars.size(), 300u);
    ASSERT_EQ(oracle.windows.size(), 5u);
    const auto series = ChartSeries::make(oracle.bars);
    auto window = std::make_shared<KLineWindow>(300, 700);
    for (const Expected& expected : oracle.windows) {
        const std::string where = "window at " + std::to_string(expected.left);
        KQKlineSMA sma;
        KQKlineEMA ema;
        KQKlineVol volume;
        // The list type is spelled out because the three addresses have different types and need
        // the common base pointer.
        for (KQKlineBaseJSZB* indicator : std::initializer_list<KQKlineBaseJSZB*>{&sma, &ema, &volume}) {
            indicator->setKline_data(series);
            indicator->setKlineWindow(window);
            indicator->setCurrent_data(static_cast<size_t>(expected.left),
                                       static_cast<size_t>(expected.amount));
        }
        ASSERT_TRUE(sma.caculate());
        ASSERT_TRUE(ema.caculate());
        expectRecords(sma.MAAvgLine_Data(), expected.sma, "SMA " + where);
        expectRecords(ema.MAAvgLine_Data(), expected.ema, "EMA " + where);
        volume.setFrame({0, 0, 700, 100});
        const double highest = volume.getRKMaxVol();
        EXPECT_NEAR(highest, expected.volumeMax, 1e-4) << where;
        for (size_t k = 0; k < expected.columns.size(); ++k) {
            const float height = volume.getHightOfShareWithUnits(
                series->share(static_cast<size_t>(expected.left) + k), static_cast<float>(highest));
            EXPECT_NEAR(height, expected.columns[k], 1e-4) << where << " column " << k;
        }
    }
}

// A live bar extends the smoothed lines from their saved state and gives what a full pass gives.
TEST(ChartOracleTest, SmoothedLinesExtendFromTheirSavedState) {
    const Oracle oracle = readOracle();
    // Bars 0 to 298, so that the 300th can arrive as a live bar.
    std::vector<DayBarDiao> head(oracle.bars.begin(), oracle.bars.end() - 1);
    auto series = ChartSeries::make(head);
    auto window = std::make_shared<KLineWindow>(300, 700);
    KQKlineEMA ema;
    ema.setKlineWindow(window);
    ema.setKline_data(series);
    ema.setCurrent_data(199, 100);
    ASSERT_TRUE(ema.caculate());
    // The smoothing runs from the first bar, not from the visible range: 299 bars here although
    // 100 are shown.
    EXPECT_EQ(ema.lastSmoothedCount(), 299u);

    // appending returns a series, so the indicator must be handed the result before it can see the
    // new bar.
    series = series->appending(oracle.bars.back());
    ema.setKline_data(series);
    ema.setCurrent_data(200, 100);
    ASSERT_TRUE(ema.caculate());
    EXPECT_EQ(ema.lastSmoothedCount(), 2u) << "the last kept value and the new bar";
    // Relies on the fourth fixture window covering the same 100 bars from 200.
    expectRecords(ema.MAAvgLine_Data(), oracle.windows[3].ema, "after append");

    DayBarDiao changed = oracle.bars.back();
    changed.setClose(changed.close() + 1);
    series = series->replacingLast(changed);
    // The bar count stays at 300, so the range set after the append still fits.
    ema.setKline_data(series);
    ASSERT_TRUE(ema.caculate());
    EXPECT_EQ(ema.lastSmoothedCount(), 1u) << "only the replaced bar";
    KQKlineEMA fresh;
    fresh.setKlineWindow(window);
    fresh.setKline_data(ChartSeries::make(std::vector<DayBarDiao>(oracle.bars.begin(), oracle.bars.end() - 1))
                            ->appending(changed));
    fresh.setCurrent_data(200, 100);
    ASSERT_TRUE(fresh.caculate());
    expectRecords(ema.MAAvgLine_Data(), fresh.MAAvgLine_Data(), "after replacing the last bar");
}

TEST(ChartOracleTest, SmoothingEdgeCases) {
    const std::vector<float> two = {10, 20};
    const auto five = KQKlineBaseJSZB::EXSMOOTHWithCoefficientN(5, two);
    ASSERT_EQ(five.size(), 2u);
    // The weight of the new value is 2 / (5 + 1) = 1/3, so 10 and 20 give 13.33.
    EXPECT_FLOAT_EQ(five[1], 10 * (1 - 1.0f / 3) + 20 * (1.0f / 3));
    EXPECT_TRUE(KQKlineBaseJSZB::EXSMOOTHWithCoefficientN(5, {}).empty());
    // Closes 1..5: the first defined 5-bar average leaves bar 0 out.
    std::vector<DayBarDiao> bars;
    for (int i = 1; i <= 5; ++i) {
        DayBarDiao bar;
        bar.setClose(static_cast<float>(i));
        bars.push_back(bar);
    }
    KQKlineSMA sma;
    sma.setKline_data(ChartSeries::make(bars));
    // Bar 4 gives (2 + 3 + 4 + 5) / 4 = 3.5, where a plain mean of the five closes would be 3. Bar
    // 0 has too few bars behind it and gives 0.
    EXPECT_FLOAT_EQ(sma.getRKAvgLineWithIndex(4, 5), 3.5f);
    EXPECT_FLOAT_EQ(sma.getRKAvgLineWithIndex(0, 5), 0);
}

}  // namespace
}  // namespace kq
