/*
 * Checks how daily price bars become day, week, month and year charts. The first tests call static
 * functions that compare dates and roll up a list handed to them. The engine tests put stored bars
 * into a fixture service and a quote on a fixture stock, ask for a chart, then examine the chart,
 * the cache of the current stock and the number of requests. They also change flags on the one
 * default user, so the fixture saves and restores these. The last test works on the shared engine
 * instead of a private one.
 */
#include <gtest/gtest.h>

#include "HistoryTestSupport.h"
#include "foundation/AppUser.h"
#include "marketdata/messages/history/VEZItemHisDataDayResponse.h"
#include "marketdata/model/CHistoryFile.h"
#include "marketdata/model/CMarketGroup.h"
#include "marketdata/model/records/VQPowerDataClass.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kq {
namespace {

using test::bar;
using test::StockFixture;
using Bars = CHistoryFile::Bars;

// A template because the tests pass both plain Bars and the series the engine returns. Order and
// duplicates are kept, so comparing the result with a list also checks the sequence of the bars.
template <typename Series>
std::vector<int32_t> datesOf(const Series& bars) {
    std::vector<int32_t> dates;
    for (const DayBarDiao& b : bars) {
        dates.push_back(b.date());
    }
    return dates;
}

// Zero means the same week, and weeks run from Sunday to Saturday: 20240107 and 20240113 match,
// while 20240114 begins the next one. The year plays no part, so 20201231 and 20210101 stay
// together. A value that is no usable date, 0 or 1899 here, compares as the same week on either
// side and so signals no change of period.
TEST(HistoryPeriodTest, WeekTest) {
    struct Case {
        int32_t first;
        int32_t next;
        bool samePeriod;
        const char* why;
    };
    const std::vector<Case> cases = {
        {20240105, 20240108, false, "Friday, then the next Monday"},
        {20240108, 20240112, true, "Monday to Friday"},
        {20240107, 20240113, true, "Sunday and the following Saturday"},
        {20240113, 20240114, false, "Saturday, then Sunday"},
        {20240228, 20240301, true, "across a leap day"},
        {20201231, 20210101, true, "Thursday 31 December and Friday 1 January"},
        {20211231, 20220103, false, "Friday 31 December, then Monday 3 January"},
        {20240208, 20240219, false, "a holiday week between"},
        {0, 20240108, true, "no date"},
        {20240105, 1899, true, "no date"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(CHistoryFile::compareWeek(c.first, c.next) == 0, c.samePeriod);
    }
    // Beyond zero the result counts weeks: from Monday 1 January to Monday 15 January is 14 / 7 =
    // 2.
    EXPECT_EQ(CHistoryFile::compareWeek(20240101, 20240115), 2);  // 14 days apart
    EXPECT_EQ(CHistoryFile::compareWeek(20240101, 20240108), 1);
}

// Both comparisons run on the same pairs to show where they part: 20190531 to 20190603 changes the
// month but not the year, and 20191231 to 20200102 changes both.
TEST(HistoryPeriodTest, MonthAndYearTests) {
    struct Case {
        int32_t first;
        int32_t next;
        bool sameMonth;
        bool sameYear;
    };
    const std::vector<Case> cases = {
        {20190501, 20190531, true, true},
        {20190531, 20190603, false, true},
        // The same month number a year later is another month.
        {20190531, 20200504, false, false},
        {20191231, 20200102, false, false},
        {20190102, 20191231, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + " " + std::to_string(c.next));
        EXPECT_EQ(CHistoryFile::compareMonth(c.first, c.next) == 0, c.sameMonth);
        EXPECT_EQ(CHistoryFile::compareYear(c.first, c.next) == 0, c.sameYear);
    }
}

// Day bars around a holiday week and a year end.
Bars holidayAndYearEndDays() {
    // The step from 20211231 to 20220104 crosses a week, a month and a year at once; the one from
    // 20220128 to 20220207 skips a whole week. Shares and turnover grow bar by bar, so a sum
    // reveals which bars went into it. The expected figures of the two tests below are worked out
    // from these rows and must change with them.
    return {
        bar(20211229, 10, 11, 9.5f, 10.5f, 100, 1000),  // Wednesday
        bar(20211230, 10.5f, 12, 10, 11, 200, 2000),
        bar(20211231, 11, 11.5f, 8, 9, 300, 3000),      // Friday, year end
        bar(20220104, 9, 9.5f, 8.5f, 9.2f, 400, 4000),  // Tuesday after the holiday
        bar(20220105, 9.2f, 13, 9, 12, 500, 5000),
        bar(20220128, 12, 12.5f, 11, 12.2f, 600, 6000),        // Friday before a holiday week
        bar(20220207, 12.2f, 12.4f, 11.8f, 12.1f, 700, 7000),  // Monday after it
    };
}

// A period bar carries the date of its last trading day, not the calendar end: January 2022 is
// dated 20220128. Periods without trading leave no bar, so the week chart goes straight from
// 20220128 to 20220207. The day type returns the seven bars as they are.
TEST(HistoryPeriodTest, RollUpsAcrossHolidaysAndTheYearEnd) {
    auto stock = CStock::create();
    struct Case {
        int64_t type;
        std::vector<int32_t> dates;
    };
    const std::vector<Case> cases = {
        {CHistoryFile::kTypeDay, {20211229, 20211230, 20211231, 20220104, 20220105, 20220128, 20220207}},
        {CHistoryFile::kTypeWeek, {20211231, 20220105, 20220128, 20220207}},
        {CHistoryFile::kTypeMonth, {20211231, 20220128, 20220207}},
        {CHistoryFile::kTypeYear, {20211231, 20220207}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const auto bars = CHistoryFile::makeHistoryDataWithType(c.type, 0, holidayAndYearEndDays(), *stock);
        ASSERT_TRUE(bars);
        EXPECT_EQ(datesOf(*bars), c.dates);
    }
}

// The first week joins 29 to 31 December: open 10 from the first bar, high max(11, 12, 11.5) = 12,
// low min(9.5, 10, 8) = 8, close 9 from the last, and 100 + 200 + 300 = 600 shares.
TEST(HistoryPeriodTest, APeriodBarTakesFirstOpenLastCloseExtremesAndSums) {
    auto stock = CStock::create();
    const auto weeks =
        CHistoryFile::makeHistoryDataWithType(CHistoryFile::kTypeWeek, 0, holidayAndYearEndDays(), *stock);
    ASSERT_TRUE(weeks);
    const DayBarDiao& week = weeks->front();
    EXPECT_EQ(week.date(), 20211231);
    EXPECT_FLOAT_EQ(week.open(), 10);
    EXPECT_FLOAT_EQ(week.high(), 12);
    EXPECT_FLOAT_EQ(week.low(), 8);
    EXPECT_FLOAT_EQ(week.close(), 9);
    EXPECT_DOUBLE_EQ(week.share(), 600);
    EXPECT_DOUBLE_EQ(week.turnover(), 6000);
    const auto years =
        CHistoryFile::makeHistoryDataWithType(CHistoryFile::kTypeYear, 0, holidayAndYearEndDays(), *stock);
    ASSERT_TRUE(years);
    // The last year bar covers the four days of 2022. Its shares are 400 + 500 + 600 + 700 = 2200,
    // its open is that of 20220104 and its close that of 20220207.
    const DayBarDiao& year = years->back();
    EXPECT_FLOAT_EQ(year.open(), 9);
    EXPECT_FLOAT_EQ(year.high(), 13);
    EXPECT_FLOAT_EQ(year.low(), 8.5f);
    EXPECT_FLOAT_EQ(year.close(), 12.1f);
    EXPECT_DOUBLE_EQ(year.share(), 2200);
}

// Zero is not read as a missing price. Both days lie in one week, so the low is min(9, 0) = 0;
// leaving zeros out would give 9.
TEST(HistoryPeriodTest, AZeroLowIsTakenLikeAnyOther) {
    auto stock = CStock::create();
    const auto weeks = CHistoryFile::makeHistoryDataWithType(
        CHistoryFile::kTypeWeek, 0, {bar(20240108, 10, 11, 9, 10), bar(20240109, 10, 11, 0, 10)}, *stock);
    ASSERT_TRUE(weeks);
    ASSERT_EQ(weeks->size(), 1u);
    EXPECT_EQ(weeks->front().low(), 0);
}

// An empty list gives no result for the rolled-up types, but a present and empty list for the day
// type, so a caller has to handle both forms. The single bar is asked for with flag 1 on a stock
// without power data, and it keeps its own date.
TEST(HistoryPeriodTest, EmptyAndOneBarInputs) {
    auto stock = CStock::create();
    for (int64_t type : {CHistoryFile::kTypeWeek, CHistoryFile::kTypeMonth, CHistoryFile::kTypeYear}) {
        EXPECT_FALSE(CHistoryFile::makeHistoryDataWithType(type, 0, {}, *stock));
        const auto one =
            CHistoryFile::makeHistoryDataWithType(type, 1, {bar(20240108, 1, 2, 0.5f, 1.5f)}, *stock);
        ASSERT_TRUE(one);
        EXPECT_EQ(datesOf(*one), std::vector<int32_t>{20240108});
    }
    const auto days = CHistoryFile::makeHistoryDataWithType(CHistoryFile::kTypeDay, 0, {}, *stock);
    ASSERT_TRUE(days);
    EXPECT_TRUE(days->empty());
}

// --- The engine with its caches

class HistoryEngineTest : public ::testing::Test {
protected:
    // The old flags must be read before the new ones are set, or TearDown would restore the test
    // values. Tests that need other flags set them after this.
    void SetUp() override {
        AppUser& user = AppUser::defaultUser();
        m_usbmp = user.isUSBMP();
        m_compliance = user.isUSCompliance();
        m_overSea = user.overSea();
        user.setUSBMP(false);
        user.setUSCompliance(true);
        user.setOverSea(false);
    }
    // GoogleTest also runs this after a failed ASSERT in the test body, so flags changed there do
    // not leak into the next test.
    void TearDown() override {
        AppUser& user = AppUser::defaultUser();
        user.setUSBMP(m_usbmp);
        user.setUSCompliance(m_compliance);
        user.setOverSea(m_overSea);
    }

    // Each bar is copied into an object of its own, because the response holds shared pointers;
    // the caller's list is not tied to it. An empty list gives a reply that has an item code but
    // no days.
    static std::shared_ptr<VEZItemHisDataDayResponse> reply(std::string code, const Bars& bars) {
        auto response = std::make_shared<VEZItemHisDataDayResponse>();
        response->setItemCode(std::move(code));
        VEZItemHisDataDayResponse::Days days;
        for (const DayBarDiao& b : bars) {
            days.push_back(std::make_shared<DayBarDiao>(b));
        }
        response->setDays(std::move(days));
        return response;
    }

    // Must stay declared above m_engine: members are initialised in declaration order, and the
    // engine's constructor takes this pointer. The fixture keeps a reference of its own, so a test
    // can add stored bars or read dayRequests while the engine is in use.
    std::shared_ptr<test::FixtureServices> m_services = std::make_shared<test::FixtureServices>();
    CHistoryFile m_engine{m_services};
    StockFixture m_stock{'B', "B600000", "A", {}, 20240110, 100000};
    bool m_usbmp = false;
    bool m_compliance = false;
    bool m_overSea = false;
};

TEST_F(HistoryEngineTest, TheSameStockKeepsTheCachesAnotherEmptiesAllThree) {
    StockFixture other('B', "B600001");
    // The stock is selected before the caches are filled, because selecting a different one
    // empties them.
    m_engine.setCurrentStock(m_stock.stock);
    m_engine.setDays({bar(20240108, 1, 1, 1, 1)});
    m_engine.setMinutes({bar(20240108, 1, 1, 1, 1, 0, 0, 931)});
    m_engine.setMinutes15({bar(20240108, 1, 1, 1, 1, 0, 0, 94500)});
    // Selecting the same stock again is no change, so the bar set above is still there.
    m_engine.setCurrentStock(m_stock.stock);
    EXPECT_EQ(m_engine.days()->size(), 1u);
    EXPECT_EQ(m_engine.minutes()->front().time(), 93100);  // HHmm is cached as HHmmss
    m_engine.setCurrentStock(other.stock);
    EXPECT_TRUE(m_engine.days()->empty());
    EXPECT_TRUE(m_engine.minutes()->empty());
    EXPECT_TRUE(m_engine.minutes15()->empty());
    EXPECT_EQ(m_engine.currentStock(), other.stock);
}

// The engine does not own its current stock: after the only owner lets go, currentStock() gives
// null. The bars of the vanished stock must not pass to the next one, so selecting m_stock still
// empties the cache although no old stock is left to compare with.
TEST_F(HistoryEngineTest, TheCurrentStockIsNotKeptAlive) {
    auto stock = CStock::create();
    m_engine.setCurrentStock(stock);
    m_engine.setDays({bar(20240108, 1, 1, 1, 1)});
    stock.reset();
    EXPECT_EQ(m_engine.currentStock(), nullptr);
    m_engine.setCurrentStock(m_stock.stock);
    EXPECT_TRUE(m_engine.days()->empty());
}

// Three replies in turn: one for another code and one without bars both leave 20240105 in place,
// then a matching one with bars takes over. It replaces the cache instead of merging into it,
// which is why 20240105 is gone at the end.
TEST_F(HistoryEngineTest, RepliesReplaceDayCacheOnlyForCurrentStockWithBars) {
    m_engine.setCurrentStock(m_stock.stock);
    m_engine.setDays({bar(20240105, 1, 1, 1, 1)});
    m_engine.onReceiveVEZItemHisDataDayResponse(*reply("B600001", {bar(20240108, 2, 2, 2, 2)}));
    EXPECT_EQ(datesOf(*m_engine.days()), std::vector<int32_t>{20240105});
    m_engine.onReceiveVEZItemHisDataDayResponse(*reply("B600000", {}));
    EXPECT_EQ(datesOf(*m_engine.days()), std::vector<int32_t>{20240105});
    m_engine.onReceiveVEZItemHisDataDayResponse(
        *reply("B600000", {bar(20240108, 2, 2, 2, 2), bar(20240109, 3, 3, 3, 3)}));
    EXPECT_EQ(datesOf(*m_engine.days()), (std::vector<int32_t>{20240108, 20240109}));
}

TEST_F(HistoryEngineTest, TheStoredBarsLoadOnceAndTodaysBarFollowsThem) {
    m_services->storedDays["B600000"] = {bar(20240108, 10, 11, 9, 10.5f),
                                         bar(20240109, 10.5f, 11, 10, 10.8f)};
    // The quote takes open, high, low, last and previous close, then shares and turnover. Today's
    // bar therefore closes at 11 with 5000 shares.
    m_stock.setQuote(10.8f, 11.2f, 10.7f, 11, 10.8f, 5000, 55000);
    const auto first = m_engine.getDaysDataWithType(m_stock.stock, CHistoryFile::kTypeDay, 0, this);
    ASSERT_TRUE(first);
    EXPECT_EQ(datesOf(*first), (std::vector<int32_t>{20240108, 20240109, 20240110}));
    EXPECT_FLOAT_EQ(first->back().close(), 11);
    EXPECT_DOUBLE_EQ(first->back().share(), 5000);
    const auto second = m_engine.getDaysDataWithType(m_stock.stock, CHistoryFile::kTypeDay, 0, this);
    // Still one after two asks: the second chart was served from the cache.
    EXPECT_EQ(m_services->dayRequests, 1);
    // The day chart shares the cached bars; only today's bar is its own.
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->sharesHistory(m_engine.days()));
    EXPECT_EQ(datesOf(second->toBars()), datesOf(*first));
    // The cache holds what was stored, never today's bar.
    EXPECT_EQ(m_engine.days()->size(), 2u);
}

// Today's bar is added unless the history already ends today, there is neither a price nor a
// previous close, or the user may not see the market. In the table, usbmp set to true is the state
// named "without the US package"; it holds back the US share but not the US index.
TEST_F(HistoryEngineTest, WhenTodaysBarIsAppended) {
    struct Case {
        const char* name;
        char marketType;
        std::string code;
        std::string securityType;
        bool usbmp;
        bool overSea;
        Bars stored;
        float price;      // 0: no trade yet
        float prevclose;  // 0: none either
        bool appended;
    };
    const Bars history = {bar(20240109, 10, 10, 10, 10)};
    const std::vector<Case> cases = {
        {"a mainland share", 'B', "B600000", "A", false, false, history, 11, 10, true},
        {"no history", 'B', "B600000", "A", false, false, {}, 11, 10, true},
        {"a history already ending today",
         'B',
         "B600000",
         "A",
         false,
         false,
         {bar(20240110, 1, 1, 1, 1)},
         11,
         10,
         false},
        {"no prices but a previous close", 'B', "B600000", "A", false, false, history, 0, 10, true},
        {"neither prices nor a previous close", 'B', "B600000", "A", false, false, history, 0, 0, false},
        {"a US share without the US package", 'N', "NAAPL", "A", true, false, history, 11, 10, false},
        {"a US index without the US package", 'N', "NDJI", "I", true, false, history, 11, 10, true},
        {"a US share with the package", 'N', "NAAPL", "A", false, false, history, 11, 10, true},
        {"a mainland share for an overseas user", 'B', "B600000", "A", false, true, history, 11, 10, false},
        {"a Hong Kong share for an overseas user", 'E', "E00700", "A", false, true, history, 11, 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppUser::defaultUser().setUSBMP(c.usbmp);
        AppUser::defaultUser().setOverSea(c.overSea);
        // A new stock object for each case, even where the code repeats, so the bars cached for
        // the case before are not used again.
        StockFixture fixture(c.marketType, c.code, c.securityType, {}, 20240110);
        fixture.setQuote(c.price, c.price, c.price, c.price, c.prevclose);
        // The stored bars have to be in the service before the chart is asked for, since that call
        // loads them.
        m_services->storedDays[c.code] = c.stored;
        const auto days = m_engine.getDaysDataWithType(fixture.stock, CHistoryFile::kTypeDay, 0, this);
        ASSERT_TRUE(days);
        // Only the count is checked: with one stored bar an appended case gives 2, and with no
        // history it gives 1.
        EXPECT_EQ(days->size(), c.stored.size() + (c.appended ? 1 : 0));
    }
}

// The dark pool is set up with today's date and this code. The bar stored for 20240109 would show
// up if the engine asked for history; instead the chart holds today's bar alone and the request
// counter stays at zero.
TEST_F(HistoryEngineTest, AGreyMarketDayLoadsNoHistory) {
    m_services->darkPool =
        std::make_shared<test::FixedDarkPool>(20240110, std::vector<std::string>{"E09999"}, 1615, 1830);
    m_services->storedDays["E09999"] = {bar(20240109, 1, 1, 1, 1)};
    StockFixture grey('E', "E09999", "A", {}, 20240110);
    grey.setQuote(5, 5, 5, 5, 0);
    const auto days = m_engine.getDaysDataWithType(grey.stock, CHistoryFile::kTypeDay, 0, this);
    ASSERT_TRUE(days);
    EXPECT_EQ(datesOf(*days), std::vector<int32_t>{20240110});
    EXPECT_EQ(m_services->dayRequests, 0);
}

// With no stored bars and a quote of zeros there is nothing to chart. The day type still returns
// an empty series while the week type returns none, as in the static functions.
TEST_F(HistoryEngineTest, NoBarsGiveAnEmptyDayChartAndNoWeekChart) {
    m_stock.setQuote(0, 0, 0, 0, 0);
    const auto days = m_engine.getDaysDataWithType(m_stock.stock, CHistoryFile::kTypeDay, 0, this);
    ASSERT_TRUE(days);
    EXPECT_TRUE(days->empty());
    EXPECT_FALSE(m_engine.getDaysDataWithType(m_stock.stock, CHistoryFile::kTypeWeek, 0, this));
}

// A profit of 1 dated 20240109 moves prices on one side of that day. Forward (flag 1) lowers the
// earlier bar, 10 - 1 = 9, and leaves 20240109 at 9. Backward (flag 2) leaves the earlier bar at
// 10 and raises the later ones.
TEST_F(HistoryEngineTest, AdjustedChartsAreCopiesTheCacheStaysAsReceived) {
    auto power = std::make_shared<VQPowerDataClass>();
    power->m_time = 20240109;
    power->m_fProfit = 1;
    m_stock.stock->setPowerData({power});
    m_services->storedDays["B600000"] = {bar(20240108, 10, 10, 10, 10), bar(20240109, 9, 9, 9, 9)};
    m_stock.setQuote(9, 9, 9, 9, 9);
    const auto forward = m_engine.getDaysDataWithType(m_stock.stock, CHistoryFile::kTypeDay, 1, this);
    ASSERT_TRUE(forward);
    EXPECT_FLOAT_EQ((*forward)[0].close(), 9);
    EXPECT_FLOAT_EQ((*forward)[1].close(), 9);
    const auto backward = m_engine.getDaysDataWithType(m_stock.stock, CHistoryFile::kTypeWeek, 2, this);
    ASSERT_TRUE(backward);
    // 8, 9 and 10 January fall in one week, so the single bar opens with the first day's 10 and
    // closes with today's adjusted price.
    ASSERT_EQ(backward->size(), 1u);
    EXPECT_FLOAT_EQ(backward->front().open(), 10);
    EXPECT_FLOAT_EQ(backward->front().close(), 10);  // today's 9 + 1
    EXPECT_FLOAT_EQ(m_engine.days()->front().close(), 10);
    EXPECT_FLOAT_EQ(m_engine.days()->back().close(), 9);
}

// A chart asked again after a tick gets what a whole recomputation gives, while the history's share of it is
// the one kept from the first ask: a tick does not roll up or adjust the years before today again.
TEST_F(HistoryEngineTest, ATickRedoesOnlyTodaysBarOfAdjustedAndRolledUpCharts) {
    Bars history;
    float close = 10;
    uint32_t seed = 7;
    for (int32_t day = 0; day < 330; ++day) {
        // Twelve months of up to 28 days keep each date valid without calendar code. Day 329 gives
        // 20230101 + 11 * 100 + 21 = 20231222, so the whole history lies in 2023, before today's
        // 20240110.
        const int32_t date = 20230101 + day / 28 * 100 + day % 28;
        // A fixed seed and wrapping unsigned arithmetic give the same prices on every run.
        seed = seed * 1103515245u + 12345u;
        // The value is made signed before 10 is subtracted, so the step can be negative: % 21
        // gives 0 to 20, which becomes -0.10 to 0.10.
        const float step = static_cast<float>(static_cast<int32_t>(seed >> 16) % 21 - 10) / 100;
        const float open = close;
        close = std::max(1.0f, close + step);
        history.push_back(bar(date, open, std::max(open, close) + 0.1f, std::min(open, close) - 0.1f, close,
                              1000 + day, 10000 + day));
    }
    auto bonus = std::make_shared<VQPowerDataClass>();
    bonus->m_time = 20230610;
    bonus->m_fGive = 0.5f;
    auto dividend = std::make_shared<VQPowerDataClass>();
    dividend->m_time = 20240110;  // today: forward adjustment takes it only once today's bar is there
    dividend->m_fProfit = 0.2f;
    const CHistoryFile::PowerList power = {bonus, dividend};
    m_stock.stock->setPowerData(power);
    m_services->storedDays["B600000"] = history;

    // The yardstick for the engine: it copies the raw history, adds today's bar if there is one,
    // and adjusts and rolls up the lot in one static call that uses no engine cache.
    const auto wholeRecomputation = [&](int64_t type, int16_t flag, const DayBarDiao* today) {
        Bars list = history;
        if (today) {
            list.push_back(*today);
        }
        return CHistoryFile::makeHistoryDataWithType(type, flag, list, false, power, {});
    };
    struct Tick {
        float open, high, low, last;
    };
    // The all-zero tick comes with a previous close of 0 and so gives no bar for today. The next
    // two change today's prices while the history stays the same.
    const std::vector<Tick> ticks = {{0, 0, 0, 0}, {12, 12.5f, 11.8f, 12.2f}, {12, 12.9f, 11.5f, 11.6f}};
    for (const int64_t type : {CHistoryFile::kTypeDay, CHistoryFile::kTypeWeek, CHistoryFile::kTypeMonth,
                               CHistoryFile::kTypeYear}) {
        for (const int16_t flag : {CHistoryFile::kFlagNone, CHistoryFile::kFlagForward,
                                   CHistoryFile::kFlagBackward}) {
            // Reset for each type and flag, since every combination has its own kept part. The
            // first tick leaves it null, the second records the address and the third is compared
            // with it. It is used only as an address and never dereferenced.
            const DayBarDiao* firstBar = nullptr;
            for (const Tick& tick : ticks) {
                SCOPED_TRACE(testing::Message() << "type " << type << " flag " << flag << " last " << tick.last);
                m_stock.setQuote(tick.open, tick.high, tick.low, tick.last, tick.last == 0 ? 0 : 11.9f, 5000,
                                 60000);
                const auto series = m_engine.getDaysDataWithType(m_stock.stock, type, flag, this);
                ASSERT_TRUE(series);
                // Held in a local so that the raw pointer passed to the recomputation stays valid
                // during the call.
                const auto today = m_stock.stock->makeTodayHistory();
                const bool withToday = tick.last != 0;
                const auto expected = wholeRecomputation(type, flag, withToday ? today.get() : nullptr);
                ASSERT_TRUE(expected);
                ASSERT_EQ(series->size(), expected->size());
                for (size_t i = 0; i < expected->size(); ++i) {
                    const DayBarDiao& got = (*series)[i];
                    const DayBarDiao& want = (*expected)[i];
                    ASSERT_EQ(got.date(), want.date()) << i;
                    ASSERT_FLOAT_EQ(got.open(), want.open()) << i;
                    ASSERT_FLOAT_EQ(got.high(), want.high()) << i;
                    ASSERT_FLOAT_EQ(got.low(), want.low()) << i;
                    ASSERT_FLOAT_EQ(got.close(), want.close()) << i;
                    ASSERT_DOUBLE_EQ(got.share(), want.share()) << i;
                }
                // The first bar is the kept one from the tick before: no copy of the history was made. (A
                // year chart of this history is one bar besides today's, all of it in the part made anew.)
                if (withToday && series->size() > 2) {
                    if (firstBar) {
                        EXPECT_EQ(&series->front(), firstBar);
                    }
                    firstBar = &series->front();
                }
            }
        }
    }
}

// The services are installed before the first stock is created, and creating a second stock leaves
// the same engine in place.
TEST(HistoryEngineSharedTest, FirstStockMakesTheEngineAndTheMarketGroupCleansIt) {
    CHistoryFile::install(std::make_shared<test::FixtureServices>());
    auto first = CStock::create();
    const auto engine = CHistoryFile::shared();
    ASSERT_TRUE(engine);
    auto second = CStock::create();
    EXPECT_EQ(CHistoryFile::shared(), engine);
    engine->setCurrentStock(first);
    engine->setDays({bar(20240108, 1, 1, 1, 1)});
    // Called on a temporary group that was never given the engine, so the emptied days show that
    // the clearing reaches the shared one.
    CMarketGroup().removeAllData();
    EXPECT_TRUE(engine->days()->empty());
}

}  // namespace
}  // namespace kq
