/*
 * Checks how CHistoryFile adjusts prices and volumes for dividends, bonus shares, rights and
 * splits. The first tests apply one record to one bar, forward and backward; the later ones run
 * lists of records over day and minute series, where dates decide which bars change. Flag 1
 * adjusts forward, bringing older bars to the latest price level, flag 2 backward, bringing newer
 * bars to the oldest, and 0 leaves the series alone. Mainland records carry one date, the first
 * day at the new price; Hong Kong records carry a period whose end is the last day at the old
 * price. The adjusting functions change the bars in place, so the tests hand them copies.
 */
#include <gtest/gtest.h>

#include "HistoryTestSupport.h"
#include "marketdata/model/CHistoryFile.h"
#include "marketdata/model/records/THongKongPowerClass.h"
#include "marketdata/model/records/VQPowerDataClass.h"

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace kq {
namespace {

using test::bar;
using Bars = CHistoryFile::Bars;

// The amounts are per share held: `give` 0.3 means three bonus shares for ten, `pei` 0.2 two
// rights shares for ten at `peiPrice`, and `profit` is the cash dividend.
std::shared_ptr<VQPowerDataClass> mainland(int32_t date, float give, float pei, float peiPrice,
                                           float profit) {
    auto power = std::make_shared<VQPowerDataClass>();
    power->m_time = date;
    power->m_fGive = give;
    power->m_fPei = pei;
    power->m_fPeiPrice = peiPrice;
    power->m_fProfit = profit;
    return power;
}

// `sign` picks the kind of event and so the meaning of the three parameters. `prcety` says what
// changes: 1 prices, 2 volumes, 3 both. The period leaves out `fmdt` and includes `todt`.
std::shared_ptr<THongKongPowerClass> hongKong(uint16_t sign, uint16_t prcety, float p1, float p2, float p3,
                                              int64_t fmdt = 0, int64_t todt = 0) {
    auto power = std::make_shared<THongKongPowerClass>();
    power->sign = sign;
    power->prcety = prcety;
    power->parm1 = p1;
    power->parm2 = p2;
    power->parm3 = p3;
    power->fmdt = fmdt;
    power->todt = todt;
    return power;
}

// One bar whose four prices are `price`, with a volume of 1000.
DayBarDiao flat(float price, int32_t date = 20240105) {
    return bar(date, price, price, price, price, 1000, 5000);
}

// All four prices of a flat bar must move alike; a rule that missed one of them would show here.
void expectPrices(const DayBarDiao& b, float price) {
    EXPECT_FLOAT_EQ(b.open(), price);
    EXPECT_FLOAT_EQ(b.high(), price);
    EXPECT_FLOAT_EQ(b.low(), price);
    EXPECT_FLOAT_EQ(b.close(), price);
}

// Each expected figure is worked out in single precision with the formula the rule applies.
TEST(PowerRecordTest, Mainland) {
    struct Case {
        const char* name;
        std::shared_ptr<VQPowerDataClass> power;
        bool forward;
        float price;
        float expected;
    };
    // Variables rather than literals in the formulas keep the arithmetic in float. Forward, 13.5
    // becomes (13.5 - 0.5) / 1.3 = 10, and backward 10 returns to 13.5.
    const float give = 0.3f;
    const float profit = 0.5f;
    const float pei = 0.2f;
    const float peiPrice = 8;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // A bonus takes precedence over rights in the same record: 15 becomes 15 / 1.5 = 10. A result
    // below zero is raised to kPriceFloor, as with 1 * 1.2 - 1.6 = -0.4. Rights without a price
    // and ratios that are not finite leave the bar as it was.
    const std::vector<Case> cases = {
        {"bonus and dividend, forward", mainland(0, give, 0, 0, profit), true, 13.5f,
         (13.5f - profit) / (1 + give)},
        {"bonus and dividend, backward", mainland(0, give, 0, 0, profit), false, 10,
         10 * (1 + give) + profit},
        {"rights, forward", mainland(0, 0, pei, peiPrice, 0), true, 12, (12 + peiPrice * pei) / (1 + pei)},
        {"rights, backward", mainland(0, 0, pei, peiPrice, 0), false, (12 + peiPrice * pei) / (1 + pei),
         (12 + peiPrice * pei) / (1 + pei) * (1 + pei) - peiPrice * pei},
        {"bonus and rights: the bonus only", mainland(0, 0.5f, 0.3f, 5, 0), true, 15, 15 / 1.5f},
        {"dividend only, forward", mainland(0, 0, 0, 0, 0.8f), true, 10, 10 - 0.8f},
        {"dividend only, backward", mainland(0, 0, 0, 0, 0.8f), false, 9.2f, 9.2f + 0.8f},
        {"a dividend above the price", mainland(0, 0, 0, 0, 20), true, 10, CHistoryFile::kPriceFloor},
        {"rights backward below 0", mainland(0, 0, pei, peiPrice, 0), false, 1, CHistoryFile::kPriceFloor},
        {"rights without a price", mainland(0, 0, pei, 0, 0), true, 12, 12},
        {"an empty record", mainland(0, 0, 0, 0, 0), true, 12, 12},
        {"an infinite rights ratio", mainland(0, 0, inf, peiPrice, 0), true, 12, 12},
        {"a NaN bonus", mainland(0, nan, 0, 0, 0), true, 12, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DayBarDiao b = flat(c.price);
        if (c.forward) {
            CHistoryFile::CheckKTHHistoryPowerRecord(b, *c.power);
        } else {
            CHistoryFile::CheckKTHHistoryPowerRecordBackward(b, *c.power);
        }
        expectPrices(b, c.expected);
        // Mainland records move prices alone; volume and turnover keep their values in both
        // directions.
        EXPECT_DOUBLE_EQ(b.share(), 1000);
        EXPECT_DOUBLE_EQ(b.turnover(), 5000);
    }
    // The round figures of the examples.
    DayBarDiao b = flat(13.5f);
    CHistoryFile::CheckKTHHistoryPowerRecord(b, *mainland(0, give, 0, 0, profit));
    EXPECT_NEAR(b.close(), 10, 1e-5);
    b = flat(12);
    CHistoryFile::CheckKTHHistoryPowerRecord(b, *mainland(0, 0, pei, peiPrice, 0));
    EXPECT_NEAR(b.close(), 11.33333f, 1e-5);
    // `b` still holds the forward result, so this is a round trip: 11.33333 * 1.2 - 1.6 gives 12
    // again.
    CHistoryFile::CheckKTHHistoryPowerRecordBackward(b, *mainland(0, 0, pei, peiPrice, 0));
    EXPECT_NEAR(b.close(), 12, 1e-5);
}

// Applies each kind in both directions to fresh bars. Where prices and volumes both change, the
// volume moves against the price, so a split of one into two halves the price and doubles the
// volume.
TEST(PowerRecordTest, HongKongKinds) {
    struct Case {
        const char* name;
        std::shared_ptr<THongKongPowerClass> power;
        float price;
        float forwardPrice;
        double forwardVolume;
        float backwardPrice;
        double backwardVolume;
    };
    // Kind 4, one for two at 3, takes 6 to (6 * 2 + 3 * 1) / 3 = 5. Kind 5 takes its rate in
    // percent: (5 * 100 + 2 * 50) / 150 = 4. With a `prcety` of 2 the volume goes the other way
    // than with 3: kind 6 at 10 turns 1000 into 10000 forward, not 100. Where a divisor is 0 the
    // value stays as it was, while price and volume are judged separately, so one may change
    // without the other.
    const std::vector<Case> cases = {
        {"1 dividend 0.5", hongKong(1, 3, 0.5f, 0, 0), 10, 10 - 0.5f, 1000, 10 + 0.5f, 1000},
        {"2 one bonus for ten", hongKong(2, 3, 1, 10, 0), 11, 11 * 10.0f / (1 + 10.0f),
         1000 * static_cast<double>((1 + 10.0f) / 10.0f), 11 * (1 + 10.0f) / 10.0f,
         1000 * static_cast<double>(10.0f / (1 + 10.0f))},
        {"3 dividend and one bonus for ten", hongKong(3, 3, 0.5f, 1, 10), 11.5f,
         (11.5f - 0.5f) * 10 / (10 + 1.0f), 1000 * static_cast<double>((10 + 1.0f) / 10),
         11.5f * (10 + 1.0f) / 10 + 0.5f, 1000 * static_cast<double>(10 / (10 + 1.0f))},
        {"4 one rights for two at 3", hongKong(4, 3, 1, 2, 3), 6, (6.0f * 2 + 3 * 1.0f) / (1 + 2.0f), 1500,
         (6.0f * (1 + 2.0f) - 3 * 1.0f) / 2, 1000 * static_cast<double>(2 / (1 + 2.0f))},
        {"5 rights of 50 % at 2", hongKong(5, 3, 50, 2, 0), 5, 4, 1500, (5.0f * 150 - 2 * 50.0f) / 100,
         1000 * static_cast<double>(100 / 150.0f)},
        {"6 ten into one", hongKong(6, 3, 10, 0, 0), 5, 50, 100, 0.5f, 10000},
        {"7 one into two", hongKong(7, 3, 2, 0, 0), 5, 2.5f, 2000, 10, 500},
        {"6 with volumes only", hongKong(6, 2, 10, 0, 0), 5, 5, 10000, 5, 100},
        {"7 with volumes only", hongKong(7, 2, 2, 0, 0), 5, 5, 500, 5, 2000},
        {"7 with prices only", hongKong(7, 1, 2, 0, 0), 5, 2.5f, 1000, 10, 1000},
        {"an unknown kind", hongKong(8, 3, 2, 2, 2), 5, 5, 1000, 5, 1000},
        {"a dividend above the price", hongKong(1, 1, 7, 0, 0), 5, CHistoryFile::kPriceFloor, 1000, 12, 1000},
        {"2 with a zero divisor", hongKong(2, 3, 1, -1, 0), 5, 5, 0, 5, 1000},
        {"5 at a rate of -100 %", hongKong(5, 1, -100, 2, 0), 5, 5, 1000, (5.0f * 0 + 200) / 100, 1000},
        {"7 into zero", hongKong(7, 3, 0, 0, 0), 5, 5, 0, 5, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DayBarDiao forward = flat(c.price);
        CHistoryFile::checkHistoryPowerRecord(forward, *c.power);
        expectPrices(forward, c.forwardPrice);
        EXPECT_DOUBLE_EQ(forward.share(), c.forwardVolume);
        EXPECT_DOUBLE_EQ(forward.turnover(), 5000);
        // A new bar, not the forward one: the backward figures are worked out from the original
        // price.
        DayBarDiao backward = flat(c.price);
        CHistoryFile::checkHistoryPowerRecordBackward(backward, *c.power);
        expectPrices(backward, c.backwardPrice);
        EXPECT_DOUBLE_EQ(backward.share(), c.backwardVolume);
        EXPECT_TRUE(std::isfinite(forward.share()) && std::isfinite(backward.share()));
    }
}

std::vector<float> closesOf(const Bars& bars) {
    std::vector<float> closes;
    for (const DayBarDiao& b : bars) {
        closes.push_back(b.close());
    }
    return closes;
}

// The traded prices step from 20 to 19 on the dividend's ex-date and from 19 to 9.5 on the bonus
// date, when each share becomes two.
TEST(PowerSeriesTest, MainlandDaySeries) {
    const Bars days = {flat(20, 20240104), flat(19, 20240105), flat(9.5f, 20240108), flat(9.5f, 20240109)};
    const CHistoryFile::PowerList twoRecords = {mainland(20240105, 0, 0, 0, 1),
                                                mainland(20240108, 1, 0, 0, 0)};
    struct Case {
        const char* name;
        CHistoryFile::PowerList records;
        int16_t flag;
        size_t barCount;
        std::vector<float> closes;
    };
    // Forward, the first bar becomes (20 - 1) / 2 = 9.5 and the second, already past the dividend,
    // 19 / 2 = 9.5. An ex-date equal to the last bar's date still counts, since the bars before it
    // are at the old price; a later one has no bar at the new price yet.
    const std::vector<Case> cases = {
        {"forward: a bar before both dates gets both", twoRecords, 1, 4, {9.5f, 9.5f, 9.5f, 9.5f}},
        // Forward the records apply in list order, the dividend first; backward each undoes its event from
        // the newest back, the bonus first, so the series runs on at the price before both events.
        {"backward", twoRecords, 2, 4, {20, 20, 9.5f * 2 + 1, 9.5f * 2 + 1}},
        {"no adjustment", twoRecords, 0, 4, {20, 19, 9.5f, 9.5f}},
        {"a date after the last bar is ignored forward",
         {mainland(20240110, 0, 0, 0, 1)},
         1,
         4,
         {20, 19, 9.5f, 9.5f}},
        {"a series ending on the ex-date", {mainland(20240105, 0, 0, 0, 1)}, 1, 2, {19, 19}},
        {"no records", {}, 1, 4, {20, 19, 9.5f, 9.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bars bars(days.begin(), days.begin() + static_cast<std::ptrdiff_t>(c.barCount));
        CHistoryFile::CheckKTHHistoryPowerWithMinutesData(bars, c.flag, c.records);
        // Floats are compared exactly, which holds because the prices and results here are
        // multiples of 0.5 and come out without rounding.
        EXPECT_EQ(closesOf(bars), c.closes);
    }
    Bars none;
    CHistoryFile::CheckKTHHistoryPowerWithMinutesData(none, 1, twoRecords);
    EXPECT_TRUE(none.empty());
}

TEST(PowerSeriesTest, HongKongDaySeries) {
    // The dividend's period ends on the 5th, so that bar still trades at 10 and the 8th is the
    // first at 9.5.
    const Bars days = {flat(10, 20240103), flat(10, 20240105), flat(9.5f, 20240108)};
    const auto dividend = hongKong(1, 1, 0.5f, 0, 0, 20240101, 20240105);
    struct Case {
        const char* name;
        CHistoryFile::HKPowerList records;
        int16_t flag;
        std::vector<float> closes;
    };
    // Unlike a mainland ex-date, a to-date on the last bar is ignored forward: that bar is itself
    // at the old price, and none follows at the new one. The last row shows the open start of the
    // period, where the bar of the 3rd keeps its 10.
    const std::vector<Case> cases = {
        {"forward: bars in the record's period", {dividend}, 1, {9.5f, 9.5f, 9.5f}},
        {"backward: bars after its to-date", {dividend}, 2, {10, 10, 10}},
        {"a to-date on the last bar is ignored forward",
         {hongKong(1, 1, 0.5f, 0, 0, 20240101, 20240108)},
         1,
         {10, 10, 9.5f}},
        {"a bar on the from-date is outside the period",
         {hongKong(1, 1, 0.5f, 0, 0, 20240103, 20240105)},
         1,
         {10, 9.5f, 9.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bars bars = days;
        CHistoryFile::CheckHistoryPowerWithMinutesData(bars, c.flag, c.records);
        EXPECT_EQ(closesOf(bars), c.closes);
    }
}

// A Hong Kong dividend, a dividend with bonus shares and a split, as the local market serves them for 00001:
// the bars as they traded step at each event, and both adjusted series run through every event without one.
TEST(PowerSeriesTest, HongKongEventsOfEveryKindAdjustWithoutAStep) {
    // The from-dates lie before all bars, so the to-dates alone decide what changes. `prcety` is
    // 1, which leaves volumes out of the matter.
    const CHistoryFile::HKPowerList events = {hongKong(1, 1, 0.88f, 0, 0, 20000101, 20240105),
                                              hongKong(3, 1, 1.25f, 1, 10, 20000101, 20240110),
                                              hongKong(7, 1, 2, 0, 0, 20000101, 20240115)};
    // The prices as they traded around a level of 5.30 today: each event after a bar undone, the newest
    // first, by the inverse of the forward rule.
    const auto traded = [](int32_t date) {
        // The order of the conditions matters, as each step starts from the price the newer events
        // left. A bar of the 4th goes 5.30, 10.60, 12.91, 13.79; forward adjustment walks the same
        // way back.
        float p = 5.30f;
        if (date <= 20240115) p *= 2;
        if (date <= 20240110) p = p * 11 / 10 + 1.25f;
        if (date <= 20240105) p += 0.88f;
        return p;
    };
    Bars days;
    // Every event has a bar on its to-date and one on the next date listed, so an error of one day
    // at either side would leave a step.
    for (const int32_t date :
         {20240104, 20240105, 20240108, 20240110, 20240111, 20240115, 20240116, 20240117})
        days.push_back(flat(traded(date), date));
    // Comparing with the first bar suits both directions: forward the series levels out near 5.30,
    // backward near 13.79.
    for (const int16_t flag : {int16_t{1}, int16_t{2}}) {
        Bars bars = days;
        CHistoryFile::CheckHistoryPowerWithMinutesData(bars, flag, events);
        for (size_t i = 1; i < bars.size(); ++i)
            EXPECT_NEAR(bars[i].close(), bars[0].close(), 1e-4)
                << "flag " << flag << " bar " << bars[i].date();
        // The minute routine finds its bars by index instead of by date, and must give the same
        // level series from the same events. The tolerance covers rounding over three float steps.
        Bars minutes = days;
        CHistoryFile::checkMinutesPowerWithMinutesData(minutes, flag, events);
        for (size_t i = 1; i < minutes.size(); ++i)
            EXPECT_NEAR(minutes[i].close(), minutes[0].close(), 1e-4)
                << "minutes, flag " << flag << " bar " << minutes[i].date();
    }
}

// Minute series turn each event into the index of the first bar at the new price. Forward changes
// the bars before that index, backward those from it on.
TEST(PowerSeriesTest, MinuteSeriesByFirstBarAfterTheEvent) {
    const Bars minutes = {flat(10, 20240104), flat(10, 20240104), flat(9, 20240105), flat(9, 20240105)};
    struct Case {
        const char* name;
        CHistoryFile::PowerList records;
        std::vector<size_t> indices;
        std::vector<float> forward;
        std::vector<float> backward;
    };
    // Index 0 stands both for an event before or at the first bar and for one after the last. In
    // either case the series has no step to remove, and both directions leave it unchanged.
    const std::vector<Case> cases = {
        {"an event inside the series", {mainland(20240105, 0, 0, 0, 1)}, {2}, {9, 9, 9, 9}, {10, 10, 10, 10}},
        {"all bars after the event", {mainland(20240104, 0, 0, 0, 1)}, {0}, {10, 10, 9, 9}, {10, 10, 9, 9}},
        {"no bar after the event", {mainland(20240108, 0, 0, 0, 1)}, {0}, {10, 10, 9, 9}, {10, 10, 9, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CHistoryFile::getKTHMinutesPowerIndexWithMinutesData(minutes, c.records), c.indices);
        Bars forward = minutes;
        CHistoryFile::checkKTHMinutesPowerWithMinutesData(forward, 1, c.records);
        EXPECT_EQ(closesOf(forward), c.forward);
        Bars backward = minutes;
        CHistoryFile::checkKTHMinutesPowerWithMinutesData(backward, 2, c.records);
        EXPECT_EQ(closesOf(backward), c.backward);
    }
    // Without bars there is no index list, which differs from a list holding 0.
    EXPECT_FALSE(CHistoryFile::getKTHMinutesPowerIndexWithMinutesData({}, {mainland(20240105, 0, 0, 0, 1)}));

    // The to-date is the 4th, the last day at 10, so the first bar after it is index 2, the same
    // bar a mainland ex-date of the 5th gives.
    const CHistoryFile::HKPowerList hk = {hongKong(1, 1, 1, 0, 0, 20240101, 20240104)};
    EXPECT_EQ(CHistoryFile::getMinutesPowerIndexWithMinutesData(minutes, hk), std::vector<size_t>{2});
    Bars forward = minutes;
    CHistoryFile::checkMinutesPowerWithMinutesData(forward, 1, hk);
    EXPECT_EQ(closesOf(forward), (std::vector<float>{9, 9, 9, 9}));
    // Starts again from the traded bars; adjusting the forward result would add the dividend to
    // bars that no longer have a step.
    Bars backward = minutes;
    CHistoryFile::checkMinutesPowerWithMinutesData(backward, 2, hk);
    EXPECT_EQ(closesOf(backward), (std::vector<float>{10, 10, 10, 10}));
}

}  // namespace
}  // namespace kq
