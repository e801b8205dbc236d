/*
 * Checks the chart indicators on small series whose results can be worked out by hand, then on
 * series with NaN, infinite, zero and flat prices. A test turns its bars into a ChartSeries with
 * seriesOf, gives the indicator its series, window, visible range and pane through hand, and then
 * calculates, draws or asks for a single value. Overlays are calculated before they are drawn,
 * while a sub-chart's draw is enough to fill its read-out. RecordingCanvas collects the drawing
 * calls so that texts and coordinates can be compared.
 */
#include "features/chart/core/KQKlineBOLL.h"
#include "features/chart/core/KQKlineDMI.h"
#include "features/chart/core/KQKlineKDJ.h"
#include "features/chart/core/KQKlineMACD.h"
#include "features/chart/core/KQKlineMAHL.h"
#include "features/chart/core/KQKlineMtm.h"
#include "features/chart/core/KQKlineRSI.h"
#include "features/chart/core/KQKlineSAR.h"
#include "features/chart/core/KQKlineWilliam.h"
#include "RecordingCanvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace kq {
namespace {

using test::RecordingCanvas;

// A bar has no open of its own; seriesOf uses the close for it. The default share keeps volume out
// of the way in tests that are about prices.
struct Bar {
    float high;
    float low;
    float close;
    double share = 1000;
};

// Dates count up by one from a fixed start, so no two bars of a series share a date.
std::shared_ptr<const ChartSeries> seriesOf(const std::vector<Bar>& bars) {
    std::vector<DayBarDiao> records;
    int32_t date = 20260105;
    for (const Bar& bar : bars) {
        DayBarDiao record;
        record.setDate(date++);
        record.setOpen(bar.close);
        record.setHigh(bar.high);
        record.setLow(bar.low);
        record.setClose(bar.close);
        record.setShare(bar.share);
        records.push_back(record);
    }
    return ChartSeries::make(records);
}

// Bars with high, low and close all equal, for rules that look at closes alone. Such a bar has no
// range, so the tests of KDJ, SAR and DMI rules spell out their bars instead.
std::vector<Bar> closes(const std::vector<float>& values) {
    std::vector<Bar> bars;
    for (float value : values) {
        bars.push_back({value, value, value});
    }
    return bars;
}

// Hands the indicator the series with `amount` bars visible from `left`, in a pane at (62, 300) 600 × 100.
void hand(KQKlineBaseJSZB& indicator, const std::shared_ptr<const ChartSeries>& series, size_t left,
          size_t amount, float slot = 8) {
    // Nothing is calculated here: the caller still has to calculate or draw. Calling it again on
    // the same indicator moves the visible range, as the scrolled SAR case does.
    auto window = std::make_shared<KLineWindow>(static_cast<int64_t>(series->size()), 700);
    window->setCurrentW(slot);
    indicator.setKline_data(series);
    indicator.setKlineWindow(window);
    indicator.setCurrent_data(left, amount);
    indicator.setFrame({62, 300, 600, 100});
}

// --- Worked examples of the rules, including the mended ones.

TEST(ChartIndicatorRulesTest, BollingerBandOfAlternatingCloses) {
    // Bars 1 to 20 hold ten closes of 9 and ten of 11: the mean is 10 and each close lies 1 away,
    // so the deviation is 1 and the band 10 ± 2 × 1. Dividing by 19 instead of 20 would give about
    // 12.05 for the upper edge. Bar 0 lies outside the window.
    std::vector<float> values = {10};
    for (int i = 1; i <= 20; ++i) {
        values.push_back(i % 2 == 0 ? 11.0f : 9.0f);
    }
    KQKlineBOLL boll;
    hand(boll, seriesOf(closes(values)), 0, 21);
    ASSERT_TRUE(boll.caculate());
    const BOLLObject& last = boll.BOLLLine_Data().back();
    EXPECT_FLOAT_EQ(last.mid, 10);
    EXPECT_FLOAT_EQ(last.upper, 12);
    EXPECT_FLOAT_EQ(last.lower, 8);
    const BOLLObject& first = boll.BOLLLine_Data().front();
    EXPECT_TRUE(std::isnan(first.mid) && std::isnan(first.upper) && std::isnan(first.lower))
        << "bar 0 has an empty window: no value rather than a band at 0";
}

TEST(ChartIndicatorRulesTest, BollingerLowerEdgeAtOrBelowZeroHasNoValue) {
    // A cheap, jumpy stock: the lower edge falls below 0 and leaves the scale to the bars.
    std::vector<float> values = {1};
    // Ten closes of 0.02 and ten of 1 give a mean of 0.51 and a deviation of 0.49, so the edges
    // would be 1.49 and -0.47. The lower one is not above 0 and becomes NaN; the upper one stays.
    for (int i = 1; i <= 20; ++i) {
        values.push_back(i % 2 == 0 ? 1.0f : 0.02f);
    }
    KQKlineBOLL boll;
    // Starts at bar 1, since bar 0 has no band. The window of bar 1 holds one close, 0.02, so its
    // three lines coincide there and give the lowest value of the range.
    hand(boll, seriesOf(closes(values)), 1, 20);
    ASSERT_TRUE(boll.caculate());
    EXPECT_TRUE(std::isnan(boll.BOLLLine_Data().back().lower));
    EXPECT_FALSE(std::isnan(boll.BOLLLine_Data().back().upper));
    EXPECT_FLOAT_EQ(boll.getLowestValue(), 0.02f) << "the first bar's band of no width, not a floor at 1";
}

TEST(ChartIndicatorRulesTest, HighLowAveragesLeaveBarZeroOut) {
    std::vector<Bar> bars;
    // Highs run from 11 at bar 0 to 19 at bar 8. Bars 1 to 8 average (12 + 19) ÷ 2 = 15.5, and a
    // window not yet full averages what it has: (12 + 13 + 14) ÷ 3 = 13. Counting bar 0 in would
    // make that 12.5.
    for (int i = 0; i <= 8; ++i) {
        bars.push_back({11.0f + static_cast<float>(i), 10, 10.5f});
    }
    KQKlineMAHL mahl;
    hand(mahl, seriesOf(bars), 0, 9);
    ASSERT_TRUE(mahl.caculate());
    EXPECT_FLOAT_EQ(mahl.MAHLLine_Data()[8].day8High, 15.5f) << "bars 1 … 8";
    EXPECT_FLOAT_EQ(mahl.MAHLLine_Data()[3].day8High, 13) << "bars 1 … 3";
    EXPECT_TRUE(std::isnan(mahl.MAHLLine_Data()[0].day8High));
    // A 0 standing in for the missing value of bar 0 would drag the range down to 0.
    EXPECT_FLOAT_EQ(mahl.getLowestValue(), 10) << "bar 0 takes no part in the range";
}

TEST(ChartIndicatorRulesTest, StopAndReverseStartsFollowsAndTurns) {
    // Six steadily rising bars, then a fall at bar 6 that closes at 9.5, far below the value, then
    // one more falling bar. This takes the indicator through start, rise, turn and fall in one
    // pass.
    std::vector<Bar> bars = {{10, 9, 9.5f},  {11, 10, 10.5f}, {12, 11, 11.5f}, {13, 12, 12.5f},
                             {14, 13, 13.5f}, {15, 14, 14.5f}, {14.6f, 9, 9.5f}, {10, 8, 8.5f}};
    KQKlineSAR sar;
    hand(sar, seriesOf(bars), 0, 8);
    ASSERT_TRUE(sar.caculate());
    const auto& records = sar.SAR_Data();
    ASSERT_EQ(records.size(), 8u);
    // With the window at the series' start, the first three bars have no earlier bars to begin a
    // trend from and carry no circle.
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(records[k].circleType, SARObject::kNone) << k;
    }
    EXPECT_EQ(records[3].circleType, SARObject::kTurn);
    EXPECT_FLOAT_EQ(records[3].BB_value, 10);
    EXPECT_EQ(records[4].circleType, SARObject::kRising);
    // The step grows as new highs come: 10 + 0.02 × (12 − 10) = 10.04, then 10.04 + 0.04 × (13 −
    // 10.04) = 10.1584. The 12 and 13 are the highs of bars 2 and 3.
    EXPECT_NEAR(records[4].BB_value, 10.04, 1e-5);
    EXPECT_NEAR(records[5].BB_value, 10.1584, 1e-5);
    EXPECT_EQ(records[6].circleType, SARObject::kTurn) << "closes below the value and turns";
    // The turn takes over the highest high of the finished rise, 15 at bar 5.
    EXPECT_FLOAT_EQ(records[6].BB_value, 15);
    EXPECT_EQ(records[7].circleType, SARObject::kFalling);
    EXPECT_FLOAT_EQ(records[7].BB_value, 15);

    // Scrolled: the trend starts afresh at the first visible bar.
    hand(sar, seriesOf(bars), 5, 3);
    ASSERT_TRUE(sar.caculate());
    // Record 0 is now bar 5, which the unscrolled pass reached with a rise already under way.
    // Values therefore depend on the left edge, and bars before it serve as the warm-up.
    EXPECT_EQ(sar.SAR_Data()[0].circleType, SARObject::kTurn);

    KQKlineSARv sarv;
    // Six bars are too few for this variant to give any value, so the range must fall back to 0
    // and 0 and not stay at some starting extreme.
    hand(sarv, seriesOf(std::vector<Bar>(bars.begin(), bars.begin() + 6)), 0, 6);
    ASSERT_TRUE(sarv.caculate());
    EXPECT_EQ(sarv.getHighestValue(), 0) << "warm-up bars only";
    EXPECT_EQ(sarv.getLowestValue(), 0);
}

TEST(ChartIndicatorRulesTest, RelativeStrengthUsesTheLastNChanges) {
    KQKlineRSI rsi;
    hand(rsi, seriesOf(closes({10, 11, 10, 12})), 0, 4);
    // Three changes exist although six are asked for: +1, -1 and +2 give 3 ÷ (3 + 1) = 75 %. At
    // bar 0 there is no fall, which counts as 100 and avoids dividing 0 by 0. Both values are read
    // straight from the series, without a calculate call.
    EXPECT_FLOAT_EQ(rsi.getRSIWithIndex(3, 6), 75) << "up 3, down 1";
    EXPECT_FLOAT_EQ(rsi.getRSIWithIndex(0, 6), 100) << "bar 0 only compares with itself";
    // Falls into bars 1 … 4 lie outside the 6 changes into bars 5 … 10.
    KQKlineRSI window;
    // The 6 changes are one of 0 and five rises, so nothing falls and the value is 100. Asking for
    // 12 takes in all ten changes, five up and four down, about 55.6.
    hand(window, seriesOf(closes({20, 19, 18, 17, 16, 16, 17, 18, 19, 20, 21})), 0, 11);
    EXPECT_FLOAT_EQ(window.getRSIWithIndex(10, 6), 100);
    EXPECT_LT(window.getRSIWithIndex(10, 12), 100);
}

TEST(ChartIndicatorRulesTest, StochasticRawValueSpansNineBars) {
    // A high of 100 at bar 0 leaves the window of bar 9 (bars 1 … 9).
    std::vector<Bar> bars = {{100, 0, 50}};
    for (int i = 1; i <= 9; ++i) {
        bars.push_back({20, 10, 15});
    }
    KQKlineKDJ kdj;
    // The type has to be set before calculating, because it decides whether J is filled.
    kdj.setJszbType(KQKlineBaseJSZB::kSubChartKDJ);
    hand(kdj, seriesOf(bars), 0, 10);
    ASSERT_TRUE(kdj.caculateKDJ());
    EXPECT_EQ(kdj.highestKDJ(), 100) << "the range always holds 0 … 100";
    EXPECT_EQ(kdj.lowestKDJ(), 0);
    KQKlineKDJ single;
    single.setJszbType(KQKlineBaseJSZB::kSubChartKD);
    // One bar gives a raw value of (11 − 10) ÷ (12 − 10) = 50 %, and K and D both start from it. A
    // calculated J would be 3 × 50 − 2 × 50 = 50, so the 0 below shows it was left out.
    hand(single, seriesOf({{12, 10, 11}}), 0, 1);
    ASSERT_TRUE(single.caculateKDJ());
    EXPECT_FLOAT_EQ(single.KDJ_Data()[0].K, 50);
    EXPECT_FLOAT_EQ(single.KDJ_Data()[0].D, 50);
    EXPECT_EQ(single.KDJ_Data()[0].J, 0) << "KD keeps no J";
}

TEST(ChartIndicatorRulesTest, MomentumComparesWithTheBarNBack) {
    // 19 bars is the shortest series in which a bar has another 18 before it. The results are
    // percentages: (10.5 − 10) ÷ 10 is 5 % and (12 − 10) ÷ 10 is 20 %.
    std::vector<float> values(19, 10.0f);
    values[10] = 10.5f;
    values[18] = 12;
    KQKlineMtm mtm;
    hand(mtm, seriesOf(closes(values)), 0, 19);
    ASSERT_TRUE(mtm.calculateMtm());
    EXPECT_EQ(mtm.getMtmLineWithIndex(9, 10), 0) << "no bar 10 back";
    EXPECT_NEAR(mtm.Mtm_Data()[10].day10, 5, 1e-4) << "bar 10 against bar 0";
    EXPECT_NEAR(mtm.Mtm_Data()[18].day18, 20, 1e-4) << "bar 18 against bar 0";
    // Bar 17 has no bar 18 back, and here a missing value is 0, not NaN as in the Bollinger and
    // Williams records.
    EXPECT_EQ(mtm.Mtm_Data()[17].day18, 0);
}

TEST(ChartIndicatorRulesTest, DirectionalMovementCases) {
    // Bar 1 rises only, bar 2 is an outside bar with equal movements both ways.
    KQKlineDMI dmi;
    // Bar 1 lifts the high by 1 and does not lower the low: 1 up, 0 down. Bar 2 goes 1 beyond bar
    // 1 both ways, 11 to 12 and 9.5 to 8.5.
    hand(dmi, seriesOf({{10, 9, 9.5f}, {11, 9.5f, 10.5f}, {12, 8.5f, 10}}), 0, 3);
    ASSERT_TRUE(dmi.calculateDMI());
    const auto& records = dmi.DMI_Data();
    EXPECT_EQ(records[0].DI_More, 0) << "bar 0 has no pair";
    EXPECT_EQ(records[0].ADX, 0);
    EXPECT_GT(records[1].DI_More, 0);
    EXPECT_EQ(records[1].DI_Less, 0);
    EXPECT_FLOAT_EQ(records[1].ADX, 100) << "one side only";
    // Two pairs of bars exist, so the mean is over 2 and not over the 14 asked for. Down that is
    // (0 + 1) ÷ 2 = 0.5.
    const auto movement = dmi.getMore_DMWithIndex(2, 14);
    EXPECT_FLOAT_EQ(movement.more, 1) << "(1 + 1) ÷ 2: the outside bar keeps both";
    EXPECT_FLOAT_EQ(movement.less, 0.5f);
    // Means pass through six decimals: 1 ÷ 3 reads back as 0.333333.
    KQKlineDMI thirds;
    hand(thirds, seriesOf({{10, 10, 10}, {11, 10, 10}, {11, 10, 10}, {11, 10, 10}}), 0, 4);
    // EXPECT_FLOAT_EQ allows 4 units in the last place, roughly 0.0000001 here, so an unrounded
    // third would fail this check.
    EXPECT_FLOAT_EQ(thirds.getMore_DMWithIndex(3, 14).more, 0.333333f);
}

TEST(ChartIndicatorRulesTest, WilliamsRangeIgnoresFlatWindows) {
    KQKlineWilliam william;
    // The value is (close − low) ÷ (high − low) of the window in percent, so 100 is the top. Bar 2
    // sees 10 to 12 and closes at 12; bar 3 sees 9 to 12 and closes at 9. A flat window would
    // divide by 0.
    hand(william, seriesOf({{10, 10, 10}, {10, 10, 10}, {12, 10, 12}, {12, 9, 9}}), 0, 4);
    ASSERT_TRUE(william.calculateWilliam());
    const auto& records = william.william_Data();
    EXPECT_TRUE(std::isnan(records[0].day9)) << "bar 0: no window";
    EXPECT_TRUE(std::isnan(records[1].day9)) << "a flat window has no value";
    EXPECT_FLOAT_EQ(records[2].day9, 100) << "the close at the window's high";
    EXPECT_FLOAT_EQ(records[3].day9, 0) << "the close at the window's low";
    EXPECT_EQ(william.highestWilliam(), 100);
    EXPECT_EQ(william.lowestWilliam(), 0);
}

// --- Read-out rows.

std::vector<std::string> texts(const RecordingCanvas& canvas) {
    // Keeps the order of the calls, so a comparison also checks the order in which a row is
    // written.
    std::vector<std::string> found;
    for (const auto* call : canvas.of(RecordingCanvas::Kind::Text)) {
        found.push_back(call->text);
    }
    return found;
}

TEST(ChartIndicatorReadOutTest, RowsOfTheThreeBarSeries) {
    const auto series =
        seriesOf({{10.5f, 9.5f, 10.25f, 5000}, {11, 10, 10.75f, 7000}, {10.75f, 9.75f, 10, 3000}});
    struct Case {
        int64_t type;
        bool overlay;
        int64_t index;
        std::vector<std::string> expected;
    };
    // Index -1 reads the last visible bar, and a bar without a value shows as zeros. For the
    // averages, 8H is (11 + 10.75) ÷ 2 = 10.875, with bar 0 left out. Williams has (10 − 9.75) ÷
    // (11 − 9.75) = 20 %. For DMI both true ranges are 1, so +DI is 0.5 ÷ 2, -DI is 0.25 ÷ 2 and
    // ADX is 12.5 ÷ 37.5 = 33.33 %.
    const std::vector<Case> cases = {
        {KQKlineBaseJSZB::kOverlayBOLL, true, 0, {"MID:", "0.000", "UPPER:", "0.000", "LOWER:", "0.000"}},
        {KQKlineBaseJSZB::kOverlayMAHL, true, -1, {"8H:", "10.875", "8L:", "9.875", "8C:", "10.375"}},
        {KQKlineBaseJSZB::kOverlaySAR, true, -1, {"AF:", "0.000"}},
        {KQKlineBaseJSZB::kOverlaySARv, true, 1, {"V:", "0.000"}},
        {KQKlineBaseJSZB::kSubChartWilliam, false, -1, {"%R:", "9R:20.00", "18R:20.00"}},
        {KQKlineBaseJSZB::kSubChartWilliam, false, 0, {"%R:", "9R:0.00", "18R:0.00"}},
        {KQKlineBaseJSZB::kSubChartDMI, false, -1, {"DMI:", "+DI:25.00", "-DI:12.50", "ADX:33.33"}},
        {KQKlineBaseJSZB::kSubChartMtm, false, -1, {"Mtm:", "10M:0.00", "18M:0.00"}},
        {KQKlineBaseJSZB::kSubChartKD, false, 0, {"KD:", "K:75.000", "D:75.000"}},
        {KQKlineBaseJSZB::kSubChartRSI, false, 0, {"RSI:", "RSI6:100.00", "RSI12:100.00", "RSI24:100.00"}},
        {KQKlineBaseJSZB::kSubChartWRSI, false, 2, {"WRSI:", "WRSI6:33.33", "WRSI12:33.33", "WRSI24:33.33"}},
        {KQKlineBaseJSZB::kSubChartMACD, false, 0, {"MACD:", "DIF:0.000", "DEA:0.000", "MACD:0.000"}},
    };
    for (const Case& c : cases) {
        auto indicator = c.overlay ? KQKlineBaseJSZB::klineZBObjectWithType(c.type)
                                   : KQKlineBaseJSZB::jszbObjectWithType(c.type);
        ASSERT_TRUE(indicator) << c.type;
        hand(*indicator, series, 0, 3);
        // Overlays are drawn on the price scale, which has to be set from outside; 9 to 12
        // encloses all three bars.
        indicator->setHighestKline(12);
        indicator->setLowestKline(9);
        RecordingCanvas canvas;
        if (c.overlay) {
            indicator->caculate();
            indicator->draw(canvas);
        } else {
            indicator->draw(canvas);
        }
        // The row gets a canvas of its own, so texts from drawing the chart cannot mix with it.
        RecordingCanvas row;
        indicator->mouseMoveAtIndex(row, c.index);
        EXPECT_EQ(texts(row), c.expected) << c.type << " at " << c.index;
        RecordingCanvas beyond;
        // With three records, 3 is the first index past the end and -2 the first below the special
        // -1.
        indicator->mouseMoveAtIndex(beyond, 3);
        indicator->mouseMoveAtIndex(beyond, -2);
        EXPECT_TRUE(beyond.calls.empty()) << c.type << ": no record there, no row";
    }
}

TEST(ChartIndicatorReadOutTest, SubChartRowPlacesEachTextBesideTheLast) {
    auto dmi = KQKlineBaseJSZB::jszbObjectWithType(KQKlineBaseJSZB::kSubChartDMI);
    hand(*dmi, seriesOf(closes({10, 11, 12})), 0, 3);
    RecordingCanvas canvas;
    dmi->draw(canvas);
    RecordingCanvas row;
    dmi->mouseMoveAtIndex(row, -1);
    const auto calls = row.of(RecordingCanvas::Kind::Text);
    // Fatal, because the checks below index into the list: the label and three values make four
    // texts.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0]->points[0].x, 62 + 8);
    EXPECT_EQ(calls[0]->points[0].y, 300 - 18);
    // For example, "DMI:" has 4 bytes and starts at 70, so the next text starts at 70 + 28 + 4 =
    // 102.
    for (size_t i = 1; i < calls.size(); ++i) {
        // The recording canvas measures 7 points a byte.
        EXPECT_EQ(calls[i]->points[0].x, calls[i - 1]->points[0].x + 7.0 * calls[i - 1]->text.size() + 4);
        EXPECT_EQ(calls[i]->points[0].y, 300 - 18);
    }
}

// --- Hostile series: nothing that is not a finite number reaches the canvas, and read-outs show 0.

TEST(ChartIndicatorHostileTest, NoCoordinateOrTextIsNotANumber) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Bad numbers sit between good ones, so they enter averages and running values and do not just
    // fail alone. One bar has a NaN low beside a valid high and close. The 30 equal bars are
    // enough to fill the longest window, RSI's 24, with no movement at all.
    const std::vector<std::pair<std::string, std::vector<Bar>>> series = {
        {"NaN prices", {{10, 9, 9.5f}, {nan, nan, nan, nan}, {11, 10, 10.5f}, {12, nan, 11}, {12, 11, 11.5f}}},
        {"infinite prices", {{10, 9, 9.5f}, {inf, 9, inf, inf}, {11, -inf, 10.5f}, {12, 11, 11.5f}}},
        {"zero prices", {{0, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {0, 0, 0, 0}}},
        {"equal highs and lows", std::vector<Bar>(30, Bar{10, 10, 10, 500})},
        {"one bar", {{10, 9, 9.5f}}},
    };
    for (const auto& [name, bars] : series) {
        const auto data = seriesOf(bars);
        // The second round shows no bars at all, so ranges, drawing and the read-out at -1 must
        // cope with an empty window.
        for (const size_t amount : {bars.size(), size_t{0}}) {
            for (int64_t type = 2; type <= 5; ++type) {
                auto overlay = KQKlineBaseJSZB::klineZBObjectWithType(type);
                hand(*overlay, data, 0, amount);
                overlay->caculate();
                const float high = overlay->getHighestValue();
                const float low = overlay->getLowestValue();
                EXPECT_TRUE(std::isfinite(high) && std::isfinite(low)) << name << " overlay " << type;
                // Gives the scale some height whatever the series: for 30 bars at 10 the top
                // becomes 11 over a bottom of 10. A top of 0 or less is replaced by 12.
                overlay->setHighestKline(std::isfinite(high) && high > 0 ? high + 1 : 12);
                overlay->setLowestKline(std::isfinite(low) ? low : 0);
                RecordingCanvas canvas;
                // Drawing and both read-outs share one canvas, so a single check covers
                // coordinates and texts together.
                overlay->draw(canvas);
                overlay->mouseMoveAtIndex(canvas, -1);
                overlay->mouseMoveAtIndex(canvas, 0);
                test::expectAllFinite(canvas, name + " overlay " + std::to_string(type));
            }
            // Sub-chart types are single bits, so doubling walks through them one by one; overlay
            // types are plain consecutive numbers.
            for (int64_t bit = 2; bit <= 256; bit <<= 1) {
                auto subChart = KQKlineBaseJSZB::jszbObjectWithType(bit);
                hand(*subChart, data, 0, amount);
                RecordingCanvas canvas;
                subChart->draw(canvas);
                subChart->mouseMoveAtIndex(canvas, -1);
                subChart->mouseMoveAtIndex(canvas, 0);
                test::expectAllFinite(canvas, name + " sub-chart " + std::to_string(bit));
            }
        }
    }
}

}  // namespace
}  // namespace kq

namespace kq {
namespace {

TEST(ChartIndicatorFactoryTest, EveryTypeOfBothTablesHasItsObject) {
    for (int64_t type = 0; type <= 5; ++type) {
        auto overlay = KQKlineBaseJSZB::klineZBObjectWithType(type);
        ASSERT_TRUE(overlay) << type;
        EXPECT_EQ(overlay->jszbType(), 0) << "an overlay keeps no type";
    }
    for (int64_t bit = 1; bit <= 256; bit <<= 1) {
        auto subChart = KQKlineBaseJSZB::jszbObjectWithType(bit);
        ASSERT_TRUE(subChart) << bit;
        // A sub-chart reports the bit it was made from, unlike an overlay.
        EXPECT_EQ(subChart->jszbType(), bit);
    }
    // Bits 16 and 32 give the same class, and isKD is what tells the two objects apart.
    auto kdj = KQKlineBaseJSZB::jszbObjectWithType(16);
    auto kd = KQKlineBaseJSZB::jszbObjectWithType(32);
    EXPECT_TRUE(dynamic_cast<KQKlineKDJ*>(kdj.get()) && dynamic_cast<KQKlineKDJ*>(kd.get()));
    EXPECT_FALSE(dynamic_cast<KQKlineKDJ*>(kdj.get())->isKD());
    EXPECT_TRUE(dynamic_cast<KQKlineKDJ*>(kd.get())->isKD());
}

}  // namespace
}  // namespace kq
