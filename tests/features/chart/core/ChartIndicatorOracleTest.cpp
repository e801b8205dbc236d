/*
 * Compares fifteen chart indicators with expected values read from fixture files, and checks that
 * values kept across live updates match a calculation from scratch. readSeries turns a fixture
 * into bars and windows; Indicators calculates one window and row returns an indicator's values
 * for a visible bar in the fixture's column order. The oracle test walks windows, tags, bars and
 * values in turn. The state test keeps one MACD and one KDJ object alive while bars are appended
 * or replaced, and now and then holds them against fresh objects.
 */
#include "features/chart/core/KQKlineBOLL.h"
#include "features/chart/core/KQKlineDMI.h"
#include "features/chart/core/KQKlineEMA.h"
#include "features/chart/core/KQKlineKDJ.h"
#include "features/chart/core/KQKlineMACD.h"
#include "features/chart/core/KQKlineMAHL.h"
#include "features/chart/core/KQKlineMtm.h"
#include "features/chart/core/KQKlineRSI.h"
#include "features/chart/core/KQKlineSAR.h"
#include "features/chart/core/KQKlineSMA.h"
#include "features/chart/core/KQKlineVol.h"
#include "features/chart/core/KQKlineWilliam.h"
#include "RecordingCanvas.h"

#include "OracleBars.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace kq {
namespace {

// Every indicator against the values make_chart_oracle.py computed from the formulas on its own: a seeded
// 2,000-bar walk, a flat series and three bars, six window positions each. NaN in a row stands for "no
// value" at that bar.
using Row = std::vector<float>;

// One visible range, starting at series index left and amount bars long, with the values expected
// there.
struct OracleWindow {
    size_t left = 0;
    size_t amount = 0;
    std::map<std::string, std::vector<Row>> rows;  // by indicator tag, one row per visible bar
};

struct OracleSeries {
    std::vector<DayBarDiao> bars;
    std::vector<OracleWindow> windows;
};

// A dash marks a missing value; std::stof throws on any other text that is not a number, so a
// damaged fixture does not pass quietly.
float readNumber(const std::string& text) {
    return text == "-" ? std::numeric_limits<float>::quiet_NaN() : std::stof(text);
}

// A fixture is read line by line: "bar" adds a bar, "window" opens a range, and any other tag adds
// a row to the range opened last. So a window line must come before its rows. Blank lines and
// lines starting with # are skipped. A file that cannot be opened gives an empty result, which the
// oracle test rejects by its check for bars.
OracleSeries readSeries(const std::string& name) {
    OracleSeries oracle;
    std::ifstream in(kq::test::sourceFile(__FILE__).parent_path() / "fixtures" / name);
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
        } else if (!tag.empty() && tag[0] != '#') {
            // The number after the tag is read only to step over it; a row's position among those
            // of its tag is what ties it to a bar.
            int k = 0;
            fields >> k;
            Row row;
            std::string value;
            while (fields >> value) {
                row.push_back(readNumber(value));
            }
            oracle.windows.back().rows[tag].push_back(row);
        }
    }
    return oracle;
}

// The indicators of one window, calculated as the chart item would, with what each gives per visible bar.
struct Indicators {
    KQKlineSMA sma;
    KQKlineEMA ema;
    KQKlineVol volume;
    KQKlineBOLL boll;
    KQKlineMAHL mahl;
    KQKlineSAR sar;
    KQKlineSARv sarv;
    KQKlineMACD macd;
    KQKlineRSI rsi;
    KQKlineWRSI wrsi;
    // Two objects of the same class, made into KDJ and KD by the type set in calculate.
    KQKlineKDJ kdj;
    KQKlineKDJ kd;
    KQKlineWilliam william;
    KQKlineDMI dmi;
    KQKlineMtm mtm;

    // The pointers lead to this object's own members, so they hold only while it lives.
    std::vector<KQKlineBaseJSZB*> all() {
        return {&sma, &ema, &volume, &boll, &mahl, &sar, &sarv, &macd, &rsi, &wrsi, &kdj, &kd, &william, &dmi,
                &mtm};
    }

    // Returns void because gtest's ASSERT macros return without a value from the function they
    // stand in.
    void calculate(const std::shared_ptr<const ChartSeries>& series, size_t left, size_t amount) {
        auto window = std::make_shared<KLineWindow>(static_cast<int64_t>(series->size()), 700);
        // Set before calculating, since the type decides whether J is filled.
        kdj.setJszbType(KQKlineBaseJSZB::kSubChartKDJ);
        kd.setJszbType(KQKlineBaseJSZB::kSubChartKD);
        for (KQKlineBaseJSZB* indicator : all()) {
            indicator->setKline_data(series);
            indicator->setKlineWindow(window);
            indicator->setCurrent_data(left, amount);
            indicator->setFrame({0, 0, 700, 100});
        }
        // Overlays share caculate(), while the sub-charts below have calculating methods of their
        // own. Volume has no step here: row asks it for its value directly.
        for (KQKlineBaseJSZB* overlay :
             std::initializer_list<KQKlineBaseJSZB*>{&sma, &ema, &boll, &mahl, &sar, &sarv}) {
            ASSERT_TRUE(overlay->caculate());
        }
        ASSERT_TRUE(macd.caculateMACD());
        ASSERT_TRUE(rsi.calculateRSI());
        ASSERT_TRUE(wrsi.calculateRSI());
        ASSERT_TRUE(kdj.caculateKDJ());
        ASSERT_TRUE(kd.caculateKDJ());
        ASSERT_TRUE(william.calculateWilliam());
        ASSERT_TRUE(dmi.calculateDMI());
        ASSERT_TRUE(mtm.calculateMtm());
    }

    // k counts visible bars and i is the same bar's index in the series; with a left edge of 100,
    // k = 3 means bar 103. The records are stored per visible bar, so only volume, which reads the
    // series itself, needs i. The order of the values must match the fixture's columns.
    Row row(const std::string& tag, size_t k) const {
        // All indicators were given the same range, so any of them could supply the first index.
        const size_t i = sma.currentFirst() + k;
        if (tag == "sma" || tag == "ema") {
            const auto& r = (tag == "sma" ? sma : ema).MAAvgLine_Data()[k];
            return {r.day5, r.day10, r.day20};
        }
        if (tag == "vol") {
            const auto highest = static_cast<float>(volume.getRKMaxVol());
            return {volume.getHightOfShareWithUnits(volume.kline_data()->share(i), highest)};
        }
        if (tag == "boll") {
            const auto& r = boll.BOLLLine_Data()[k];
            return {static_cast<float>(r.mid), static_cast<float>(r.upper), static_cast<float>(r.lower)};
        }
        if (tag == "mahl") {
            const auto& r = mahl.MAHLLine_Data()[k];
            return {r.day8High, r.day8Close, r.day8Low};
        }
        if (tag == "sar" || tag == "sarv") {
            const auto& r = (tag == "sar" ? sar : sarv).SAR_Data()[k];
            // The circle type is compared as a number along with the value; a wrong type is off by
            // at least 1, far beyond the tolerance.
            return {static_cast<float>(r.circleType), r.BB_value};
        }
        if (tag == "macd") {
            const auto& r = macd.current_MACD_Data()[k];
            return {r.DIF, r.DEA, r.MACD};
        }
        if (tag == "rsi" || tag == "wrsi") {
            const auto& r = (tag == "rsi" ? rsi : wrsi).RSI_Data()[k];
            return {r.six, r.twelve, r.twentyfour};
        }
        if (tag == "kdj") {
            const auto& r = kdj.KDJ_Data()[k];
            return {r.K, r.D, r.J};
        }
        if (tag == "kd") {
            const auto& r = kd.KDJ_Data()[k];
            // KD keeps no J, so its fixture rows have two values.
            return {r.K, r.D};
        }
        if (tag == "wr") {
            const auto& r = william.william_Data()[k];
            return {r.day9, r.day18};
        }
        if (tag == "dmi") {
            const auto& r = dmi.DMI_Data()[k];
            return {r.DI_More, r.DI_Less, r.ADX};
        }
        // Any tag not matched above ends up here, so a new tag in a fixture needs its own branch
        // first.
        const auto& r = mtm.Mtm_Data()[k];
        return {r.day10, r.day18};
    }
};

// The parameter is the name of the fixture file.
class IndicatorOracleTest : public ::testing::TestWithParam<const char*> {};

TEST_P(IndicatorOracleTest, EveryIndicatorMatchesTheOracleAtEveryBar) {
    const OracleSeries oracle = readSeries(GetParam());
    ASSERT_FALSE(oracle.bars.empty());
    ASSERT_EQ(oracle.windows.size(), 6u);
    const auto series = ChartSeries::make(oracle.bars);
    for (const OracleWindow& expected : oracle.windows) {
        // New objects for each window, so nothing kept from an earlier window can hide a wrong
        // start.
        Indicators indicators;
        indicators.calculate(series, expected.left, expected.amount);
        // Fifteen is the number of indicators listed in all(); the check catches a fixture that
        // leaves one out, which would otherwise go uncompared.
        ASSERT_EQ(expected.rows.size(), 15u) << "every indicator has its rows";
        for (const auto& [tag, rows] : expected.rows) {
            ASSERT_EQ(rows.size(), expected.amount) << tag;
            for (size_t k = 0; k < rows.size(); ++k) {
                const Row actual = indicators.row(tag, k);
                // Catches a change in the number of columns before the values are compared by
                // position.
                ASSERT_EQ(actual.size(), rows[k].size()) << tag;
                for (size_t v = 0; v < actual.size(); ++v) {
                    const std::string where = tag + " value " + std::to_string(v) + " at bar " +
                                              std::to_string(expected.left + k) + " of window " +
                                              std::to_string(expected.left) + "+" +
                                              std::to_string(expected.amount);
                    // Missing values need a branch of their own, because NaN is near nothing, not
                    // even NaN, and EXPECT_NEAR would fail. An infinite result also counts as no
                    // value here.
                    if (std::isnan(rows[k][v])) {
                        EXPECT_FALSE(std::isfinite(actual[v])) << where << ": no value expected";
                    } else {
                        // The tolerance leaves room for float rounding and for the digits written
                        // in the fixture.
                        EXPECT_NEAR(actual[v], rows[k][v], 1e-3) << where;
                    }
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Series, IndicatorOracleTest,
                         ::testing::Values("indicators-walk2000.txt", "indicators-flat60.txt",
                                           "indicators-three.txt"));

// The values kept for the whole series follow 1,000 live appends and last-bar replacements and equal a
// calculation made afresh each time.
TEST(IndicatorStateTest, KeptValuesEqualAFreshCalculationOverLiveUpdates) {
    const OracleSeries oracle = readSeries("indicators-walk2000.txt");
    // The walk's first 300 bars are the starting history; the later ones are generated in the
    // loop.
    std::vector<DayBarDiao> head(oracle.bars.begin(), oracle.bars.begin() + 300);
    auto series = ChartSeries::make(head);
    auto window = std::make_shared<KLineWindow>(300, 700);
    // These two objects live through the whole loop, so what they keep from one step is carried
    // into the next.
    KQKlineMACD macd;
    KQKlineKDJ kdj;
    kdj.setJszbType(KQKlineBaseJSZB::kSubChartKDJ);
    // A fixed seed, so a failing step comes up again at the next run.
    std::mt19937 random(20261218);
    std::uniform_real_distribution<float> move(-0.05f, 0.05f);
    DayBarDiao last = head.back();
    size_t remade = 0;
    for (int step = 0; step < 1000; ++step) {
        const bool append = random() % 2 == 0;
        // A move is at most 5 % either way, and the floor of 0.5 keeps a long fall from
        // approaching 0.
        const float close = std::max(0.5f, last.close() * (1 + move(random)));
        // A replaced bar keeps its date and open, and its high and low only widen to take in the
        // new close. An appended bar overwrites them below: it has the next date and starts with
        // all four prices at the close.
        last.setClose(close);
        last.setHigh(std::max(close, last.high()));
        last.setLow(std::min(close, last.low()));
        if (append) {
            last.setDate(last.date() + 1);
            last.setOpen(close);
            last.setHigh(close);
            last.setLow(close);
        }
        series = append ? series->appending(last) : series->replacingLast(last);
        for (KQKlineBaseJSZB* indicator : std::initializer_list<KQKlineBaseJSZB*>{&macd, &kdj}) {
            indicator->setKline_data(series);
            indicator->setKlineWindow(window);
            // The series never has fewer than 300 bars, so the unsigned subtraction cannot wrap.
            indicator->setCurrent_data(series->size() - 50, 50);
        }
        // Calculated at every step, also those not compared, so each append and replacement passes
        // through the kept state.
        ASSERT_TRUE(macd.caculateMACD());
        ASSERT_TRUE(kdj.caculateKDJ());
        if (step > 0) {  // the first calculation makes every bar
            // Keeps the largest number of bars either indicator recalculated in one step, for the
            // bound checked at the end.
            remade = std::max({remade, macd.lastCalculatedCount(), kdj.lastCalculatedCount()});
        }
        // Lets through steps 49, 99 and so on up to 999, which makes 20 comparisons.
        if (step % 50 != 49) {
            continue;  // a fresh pass over every bar now and then keeps the test quick
        }
        KQKlineMACD freshMacd;
        KQKlineKDJ freshKdj;
        freshKdj.setJszbType(KQKlineBaseJSZB::kSubChartKDJ);
        // The bars are copied one by one into a new series, so the fresh side owes nothing to the
        // chain of appending and replacingLast.
        freshMacd.setKline_data(ChartSeries::make(std::vector<DayBarDiao>(
            [&] {
                std::vector<DayBarDiao> bars;
                for (size_t i = 0; i < series->size(); ++i) {
                    bars.push_back(series->bar(i));
                }
                return bars;
            }())));
        freshKdj.setKline_data(freshMacd.kline_data());
        // No window or visible range is set on the fresh objects; the comparison uses the records
        // of the whole series.
        ASSERT_TRUE(freshMacd.caculateMACD());
        ASSERT_TRUE(freshKdj.caculateKDJ());
        const auto kept = macd.recordsOfBars(0, series->size());
        const auto fresh = freshMacd.recordsOfBars(0, series->size());
        const auto keptKdj = kdj.recordsOfBars(0, series->size());
        const auto freshKdjRecords = freshKdj.recordsOfBars(0, series->size());
        ASSERT_EQ(kept.size(), series->size());
        ASSERT_EQ(fresh.size(), series->size());
        ASSERT_EQ(keptKdj.size(), series->size());
        ASSERT_EQ(freshKdjRecords.size(), series->size());
        for (size_t i = 0; i < series->size(); ++i) {
            // Exact equality and no tolerance: going on from a kept state has to repeat the very
            // same arithmetic as a full pass, or small differences would add up over live updates.
            ASSERT_EQ(kept[i].DIF, fresh[i].DIF) << "step " << step << " bar " << i;
            ASSERT_EQ(kept[i].DEA, fresh[i].DEA) << "step " << step << " bar " << i;
            ASSERT_EQ(kept[i].MACD, fresh[i].MACD) << "step " << step << " bar " << i;
            ASSERT_EQ(keptKdj[i].K, freshKdjRecords[i].K) << "step " << step << " bar " << i;
            ASSERT_EQ(keptKdj[i].D, freshKdjRecords[i].D) << "step " << step << " bar " << i;
            ASSERT_EQ(keptKdj[i].J, freshKdjRecords[i].J) << "step " << step << " bar " << i;
        }
        // The visible records are those of the series' last 50 bars.
        for (size_t k = 0; k < 50; ++k) {
            // Visible record k belongs to bar size − 50 + k; with 300 bars, record 0 is bar 250.
            ASSERT_EQ(macd.current_MACD_Data()[k].DEA, fresh[series->size() - 50 + k].DEA) << k;
            ASSERT_EQ(kdj.KDJ_Data()[k].D, freshKdjRecords[series->size() - 50 + k].D) << k;
        }
    }
    // The bound does not depend on the length of the series, which grows by about half of the
    // 1,000 steps, so work that grew with the history would break it.
    EXPECT_LE(remade, KQKlineBaseJSZB::kCheckpointSpacing + 1)
        << "a live bar runs from the last checkpoint, not from the first bar";
}

}  // namespace
}  // namespace kq
