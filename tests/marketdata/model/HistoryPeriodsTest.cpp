/*
 * Checks how CHistoryFile groups minute bars into longer periods, from the rule that decides when
 * a bar opens a new group up to whole series built from stored history, cached bars and today's
 * ticks. The helpers at the top produce one bar or tick per trading minute and the opening times
 * to expect; the tests then compare times, share sums and closes. Session times are seconds of the
 * day in the helpers and in isNewPeriodBar, while the stock fixture takes its sessions, and bars
 * carry their times, as HHmmss numbers. The fixture class ties one engine to its services and
 * makes one stock current before a test body runs.
 */
#include <gtest/gtest.h>

#include "HistoryTestSupport.h"
#include "foundation/AppUser.h"
#include "foundation/Tools.h"
#include "marketdata/messages/history/VEZItemHisDataMinuteResponse.h"
#include "marketdata/model/CHistoryFile.h"
#include "marketdata/model/records/VQPowerDataClass.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kq {
namespace {

using test::hm;
using test::StockFixture;
using Bars = CHistoryFile::Bars;
using Sessions = std::vector<VQMinutesTime>;

constexpr int32_t kPeriodToday = 20240110;
// Seconds of the day, fit for loops that step by 60. The constant below holds the same hours as
// HHmmss numbers for StockFixture; stepping through that one by 60 would give times such as 93060.
const Sessions kPeriodMainland = {{hm(9, 30), hm(11, 30)}, {hm(13, 0), hm(15, 0)}};
const Sessions kPeriodMainlandHHmmss = {{93000, 113000}, {130000, 150000}};

// One bar per trading minute of `sessions` on `date`, each closing at `price` with one share.
Bars minuteBars(int32_t date, const Sessions& sessions, float price = 10) {
    // The close counts as a minute too, so 9:30 to 11:30 gives 121 bars and a mainland day 242,
    // the figure the size checks below rest on. One share per bar with the price as turnover makes
    // the average of a day equal its price.
    Bars bars;
    for (const VQMinutesTime& session : sessions) {
        for (int32_t t = session.open(); t <= session.close(); t += 60) {
            bars.push_back(
                test::bar(date, price, price, price, price, 1, price, Tools::totalSeconds2HHmmss(t)));
        }
    }
    return bars;
}

std::vector<int32_t> timesOf(const Bars& bars) {
    std::vector<int32_t> times;
    for (const DayBarDiao& b : bars) {
        times.push_back(b.time());
    }
    return times;
}

// The opening times every `n` minutes from `from` up to `to` (HH:MM), inclusive, as HHmmss.
std::vector<int32_t> every(int32_t n, int32_t from, int32_t to) {
    // The bounds are seconds as hm returns them, the results HHmmss: every(5, hm(9, 30), hm(11,
    // 25)) runs from 93000 to 112500 and has 24 entries.
    std::vector<int32_t> times;
    for (int32_t t = from; t <= to; t += n * 60) {
        times.push_back(Tools::totalSeconds2HHmmss(t));
    }
    return times;
}

std::vector<int32_t> joined(std::vector<int32_t> a, const std::vector<int32_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Each row asks whether a bar at `time` opens a new group when the current one began at `start`. A
// group begun before the open is measured from the open: with a start of 9:00 and a step of 5,
// 9:34 stays in and 9:35 breaks.
TEST(PeriodBreakTest, NewBarTable) {
    const Sessions hk = {{hm(9, 30), hm(12, 0)}, {hm(13, 0), hm(16, 0)}};
    struct Case {
        const char* name;
        int32_t start;
        int32_t time;
        Sessions sessions;
        int32_t n;
        bool breaks;
    };
    // The close is the special case. 11:30 joins the 5-minute group of 11:25, and 12:00 the half
    // hour of 11:30, although a full step has passed, so no bar of a single minute trails the
    // session. A 120-minute group that began at 9:30 does break at 11:30.
    const std::vector<Case> cases = {
        {"no sessions", hm(9, 30), hm(14, 0), {}, 5, false},
        {"before the open", hm(9, 0), hm(9, 20), kPeriodMainland, 5, false},
        {"opened before, inside the first step", hm(9, 0), hm(9, 34), kPeriodMainland, 5, false},
        {"opened before, a step after the open", hm(9, 0), hm(9, 35), kPeriodMainland, 5, true},
        {"opened before, after the first close", hm(9, 30), hm(13, 0), kPeriodMainland, 240, true},
        {"inside a step", hm(9, 35), hm(9, 39), kPeriodMainland, 5, false},
        {"a step on", hm(9, 35), hm(9, 40), kPeriodMainland, 5, true},
        {"the close joins", hm(11, 25), hm(11, 30), kPeriodMainland, 5, false},
        {"the close breaks a full group", hm(9, 30), hm(11, 30), kPeriodMainland, 120, true},
        {"the close joins the last half hour", hm(11, 30), hm(12, 0), hk, 30, false},
        {"across the break", hm(11, 25), hm(13, 0), kPeriodMainland, 5, true},
        {"second session inside a step", hm(13, 0), hm(13, 4), kPeriodMainland, 5, false},
        {"second session a step on", hm(13, 0), hm(13, 5), kPeriodMainland, 5, true},
        {"the last close joins", hm(14, 55), hm(15, 0), kPeriodMainland, 5, false},
        {"after the only session", hm(16, 10), hm(16, 30), {{hm(9, 30), hm(16, 0)}}, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The table gives `n` in minutes; the rule takes its step in seconds like the times.
        EXPECT_EQ(CHistoryFile::isNewPeriodBar(c.start, c.time, c.sessions, c.n * 60), c.breaks);
    }
}

class MinutePeriodsTest : public ::testing::Test {
protected:
    // Replies are matched against the current stock, so the engine needs one before the reply test
    // can fill a cache.
    void SetUp() override {
        m_services->storedMinutes.clear();
        m_engine.setCurrentStock(m_stock.stock);
    }

    // A tick of one share at every minute of today's sessions.
    void tradeAllDay(StockFixture& fixture, const Sessions& sessions, float price = 11) {
        // Ticks go in by time order, close included, so a session of 120 minutes adds 121 shares.
        // The share sums expected below count these ticks.
        for (const VQMinutesTime& session : sessions) {
            for (int32_t t = session.open(); t <= session.close(); t += 60) {
                fixture.addTick(Tools::totalSeconds2HHmmss(t), price, 1, price);
            }
        }
    }

    // Must stay declared before the engine, whose initializer copies this pointer; members are
    // built in declaration order.
    std::shared_ptr<test::FixtureServices> m_services = std::make_shared<test::FixtureServices>();
    CHistoryFile m_engine{m_services};
    StockFixture m_stock{'B', "B600000", "A", kPeriodMainlandHHmmss, kPeriodToday, 150500};
};

TEST_F(MinutePeriodsTest, TodaysFiveMinuteBarsKeepToTheSessions) {
    // The 9:30 bar takes the ticks of 9:30 to 9:34, five shares. The last bar of each session also
    // takes the closing tick and has six. Index 23 is 11:25, the last of the 24 morning bars.
    tradeAllDay(m_stock, kPeriodMainland);
    const auto bars = m_engine.createTodayMinuteArrayDataWithPeriod(5, *m_stock.stock);
    ASSERT_TRUE(bars);
    EXPECT_EQ(timesOf(*bars), joined(every(5, hm(9, 30), hm(11, 25)), every(5, hm(13, 0), hm(14, 55))));
    EXPECT_DOUBLE_EQ((*bars)[23].share(), 6);   // 11:25 to 11:30
    EXPECT_DOUBLE_EQ(bars->back().share(), 6);  // 14:55 to 15:00
    EXPECT_DOUBLE_EQ((*bars)[0].share(), 5);
}

TEST_F(MinutePeriodsTest, HalfHourBarsOverAHongKongMorning) {
    const Sessions hk = {{hm(9, 30), hm(12, 0)}, {hm(13, 0), hm(16, 0)}};
    // The fixture's sessions and the `hk` list used for the ticks must describe the same hours,
    // once as HHmmss and once in seconds.
    StockFixture share('E', "E00700", "A", {{93000, 120000}, {130000, 160000}}, kPeriodToday, 160500);
    tradeAllDay(share, hk);
    const auto bars = m_engine.createTodayMinuteArrayDataWithPeriod(30, *share.stock);
    ASSERT_TRUE(bars);
    EXPECT_EQ(timesOf(*bars), joined(every(30, hm(9, 30), hm(11, 30)), every(30, hm(13, 0), hm(15, 30))));
    EXPECT_DOUBLE_EQ((*bars)[4].share(), 31);  // 11:30 to 12:00
}

TEST_F(MinutePeriodsTest, TwoHourBarsBreakAtTheMorningClose) {
    tradeAllDay(m_stock, kPeriodMainland);
    // The 9:30 bar is full with the 120 ticks up to 11:29, so 11:30 stands alone, as in the rule
    // table.
    const auto bars = m_engine.createTodayMinuteArrayDataWithPeriod(120, *m_stock.stock);
    ASSERT_TRUE(bars);
    // The afternoon's two hours take its close too.
    EXPECT_EQ(timesOf(*bars), (std::vector<int32_t>{93000, 113000, 130000}));
    EXPECT_DOUBLE_EQ(bars->back().share(), 121);
}

TEST_F(MinutePeriodsTest, PeriodsComeFromTheCacheTheyNeed) {
    // The two caches hold different prices, 10 and 20, so the close of a result tells which one it
    // was built from: 10 minutes comes from the minute bars, 60 from the quarter-hour bars.
    m_engine.setMinutes(minuteBars(20240109, kPeriodMainland, 10));
    Bars quarters;
    for (int32_t t : every(15, hm(9, 45), hm(11, 30))) {
        quarters.push_back(test::bar(20240109, 20, 20, 20, 20, 15, 300, t));
    }
    m_engine.setMinutes15(quarters);
    const auto tens = m_engine.createHistoryMinuteArrayDataWithPeriod(10, *m_stock.stock);
    ASSERT_TRUE(tens);
    EXPECT_FLOAT_EQ(tens->front().close(), 10);
    EXPECT_DOUBLE_EQ(tens->front().share(), 10);
    const auto hours = m_engine.createHistoryMinuteArrayDataWithPeriod(60, *m_stock.stock);
    ASSERT_TRUE(hours);
    EXPECT_FLOAT_EQ(hours->front().close(), 20);
    // Eight quarters from 9:45 to 11:30 fall into two groups of four. They start at 9:45 because
    // groups open at their first bar, not at the session's open.
    EXPECT_EQ(timesOf(*hours), (std::vector<int32_t>{94500, 104500}));
    EXPECT_EQ(m_engine.createHistoryMinuteArrayDataWithPeriod(1, *m_stock.stock)->size(), 242u);
    EXPECT_EQ(m_engine.createHistoryMinuteArrayDataWithPeriod(15, *m_stock.stock)->size(), quarters.size());

    // With the minute cache empty but quarters still held, the result is an empty series; once
    // both caches are empty there is no result at all. Callers have to tell the two apart.
    m_engine.setMinutes({});
    const auto fives = m_engine.createHistoryMinuteArrayDataWithPeriod(5, *m_stock.stock);
    ASSERT_TRUE(fives);
    EXPECT_TRUE(fives->empty());
    m_engine.setMinutes15({});
    EXPECT_FALSE(m_engine.createHistoryMinuteArrayDataWithPeriod(5, *m_stock.stock));
}

TEST_F(MinutePeriodsTest, ADayChangeStartsANewBarAndSameTimesOfTwoDaysBothStay) {
    // 14:59 and 14:58 of the next day are close on the clock, so the date has to split them. The
    // third bar has its time as HHmm, and the grouped bar must show it as 145800.
    const Bars bars = {
        test::bar(20240108, 10, 10, 10, 10, 1, 10, 145800),
        test::bar(20240108, 10, 10, 10, 10, 1, 10, 145900),
        test::bar(20240109, 11, 11, 11, 11, 1, 11, 1458),  // HHmm
        test::bar(20240109, 11, 11, 11, 11, 1, 11, 145900),
    };
    const Bars grouped = m_engine.makePeriodDataWithMinutesData(bars, 5, *m_stock.stock);
    ASSERT_EQ(grouped.size(), 2u);
    EXPECT_EQ(grouped[0].date(), 20240108);
    EXPECT_EQ(grouped[1].date(), 20240109);
    EXPECT_EQ(grouped[1].time(), 145800);
    EXPECT_DOUBLE_EQ(grouped[1].share(), 2);
    EXPECT_TRUE(m_engine.makePeriodDataWithMinutesData({}, 5, *m_stock.stock).empty());
}

TEST_F(MinutePeriodsTest, HistoryFollowedByTodayAdjustedBeforeTheExDate) {
    AppUser::defaultUser().setOverSea(false);
    // A dividend of 1 with ex-date 20240109: the day before goes from 10 to 9, and the ex-date
    // itself already trades without the dividend.
    m_stock.stock->setPowerData({[] {
        auto power = std::make_shared<VQPowerDataClass>();
        power->m_time = 20240109;
        power->m_fProfit = 1;
        return power;
    }()});
    Bars history = minuteBars(20240108, kPeriodMainland, 10);
    const Bars exDay = minuteBars(20240109, kPeriodMainland, 9);
    history.insert(history.end(), exDay.begin(), exDay.end());
    // Stored under period 1, the key under which the request for one-minute bars looks it up.
    m_services->storedMinutes[{"B600000", 1}] = history;
    m_stock.setQuote(9, 9, 9, 9, 9);
    tradeAllDay(m_stock, kPeriodMainland, 9.5f);

    const auto bars = m_engine.getMinutesDataWithPeriod(m_stock.stock, 1, CHistoryFile::kFlagForward, this);
    ASSERT_TRUE(bars);
    ASSERT_EQ(bars->size(), 3 * 242u);
    EXPECT_FLOAT_EQ(bars->front().close(), 9);    // before the ex-date: adjusted
    EXPECT_FLOAT_EQ((*bars)[242].close(), 9);     // on it: as traded
    EXPECT_FLOAT_EQ(bars->back().close(), 9.5f);  // today: never adjusted
    EXPECT_EQ(bars->back().date(), kPeriodToday);
    // Adjustment must work on a copy. If it changed the cache, a later request would take the
    // dividend off a second time.
    EXPECT_FLOAT_EQ(m_engine.minutes()->front().close(), 10);  // the cache as stored
    EXPECT_EQ(m_services->minuteRequests, 1);
}

TEST_F(MinutePeriodsTest, RepliesReplaceTheCacheOfTheirPeriodOnly) {
    // Builds a server reply with its own copies of the bars, so `day` can be reused for several
    // replies.
    const auto reply = [](std::string code, int32_t period, const Bars& bars) {
        VEZItemHisDataMinuteResponse response;
        response.setItemCode(std::move(code));
        response.setPeriodArg(period);
        VEZItemHisDataMinuteResponse::Days days;
        for (const DayBarDiao& b : bars) {
            days.push_back(std::make_shared<DayBarDiao>(b));
        }
        response.setDays(std::move(days));
        return response;
    };
    const Bars day = minuteBars(20240109, kPeriodMainland);
    // None of these three replies puts bars in a cache: a period of 5, a stock that is not
    // current, and an empty list of days.
    m_engine.onReceiveVEZItemHisDataMinuteResponse(reply("B600000", 5, day));
    m_engine.onReceiveVEZItemHisDataMinuteResponse(reply("B600001", 1, day));
    m_engine.onReceiveVEZItemHisDataMinuteResponse(reply("B600000", 1, {}));
    EXPECT_TRUE(m_engine.minutes()->empty());
    EXPECT_TRUE(m_engine.minutes15()->empty());
    m_engine.onReceiveVEZItemHisDataMinuteResponse(reply("B600000", 1, day));
    EXPECT_EQ(m_engine.minutes()->size(), day.size());
    m_engine.onReceiveVEZItemHisDataMinuteResponse(
        reply("B600000", 15, {test::bar(20240109, 1, 1, 1, 1, 0, 0, 945)}));
    // A time of 945 arrives as HHmm and is cached as HHmmss.
    EXPECT_EQ(m_engine.minutes15()->front().time(), 94500);
}

TEST_F(MinutePeriodsTest, APeriodBelowOneMinuteHasNoBars) {
    // Minute bars are present, so the missing result is due to the period and not to a lack of
    // data.
    m_engine.setMinutes(minuteBars(20240109, kPeriodMainland));
    EXPECT_FALSE(m_engine.getMinutesDataWithPeriod(m_stock.stock, 0, 0, this));
    EXPECT_FALSE(m_engine.getMinutesDataWithPeriod(m_stock.stock, -5, 0, this));
}

TEST(MultiDayTimeSharingTest, TheLastDaysOldestFirst) {
    // Each day trades at its day of the month, 4 for 20240104, so prices identify the day.
    Bars five;
    for (int32_t date : {20240104, 20240105, 20240108, 20240109, 20240110}) {
        const Bars day = minuteBars(date, kPeriodMainland, static_cast<float>(date % 100));
        five.insert(five.end(), day.begin(), day.end());
    }
    struct Case {
        size_t firstBar;
        int32_t days;
        std::vector<int32_t> dates;
    };
    // `firstBar` drops whole days of 242 bars. Skipping three leaves two, and asking for three
    // then gives those two; asking for ten of five gives five.
    const std::vector<Case> cases = {
        {0, 3, {20240108, 20240109, 20240110}},
        {3 * 242, 3, {20240109, 20240110}},
        {0, 10, {20240104, 20240105, 20240108, 20240109, 20240110}},
        {0, 1, {20240110}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        const auto result =
            CHistoryFile::combineMultipleFSData(std::span(five).subspan(c.firstBar), c.days, "A");
        ASSERT_TRUE(result);
        std::vector<int32_t> dates;
        for (const Bars& day : *result) {
            ASSERT_EQ(day.size(), 242u);
            dates.push_back(day.front().date());
            // The average starts afresh every day. Carried over from the 4th, the first average of
            // the 5th would lie near 4 instead of at 5.
            EXPECT_FLOAT_EQ(day.front().avg(), static_cast<float>(day.front().date() % 100));
        }
        EXPECT_EQ(dates, c.dates);
    }
    EXPECT_FALSE(CHistoryFile::combineMultipleFSData(five, 0, "A"));
    EXPECT_FALSE(CHistoryFile::combineMultipleFSData({}, 3, "A"));
}

}  // namespace
}  // namespace kq
