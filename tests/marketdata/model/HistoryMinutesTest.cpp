/*
 * Checks how single trades become per-minute series: the slots of a trading day, today's and a
 * past day's minute charts, average prices and money flow by trade size. Most tests put ticks and
 * a clock on a fixture stock, let the engine build a series, and look up slots by their HHmmss
 * time. The minute chart and the money flow place a tick differently, the first in the minute it
 * falls in and the second in the minute that ends at or after it, so their expected slots cannot
 * be swapped.
 */
#include <gtest/gtest.h>

#include "HistoryTestSupport.h"
#include "marketdata/model/CHistoryFile.h"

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

// The hm() form goes to the static functions and to the service's sessions by date; the HHmmss
// form below describes the same hours for the fixture stock.
const Sessions kMainland = {{hm(9, 30), hm(11, 30)}, {hm(13, 0), hm(15, 0)}};
const Sessions kMainlandHHmmss = {{93000, 113000}, {130000, 150000}};
constexpr int32_t kToday = 20240110;

// Returns null if no slot has that time. The pointer leads into the caller's list and is valid
// only as long as that list.
const DayBarDiao* slotAt(const Bars& bars, int32_t hhmmss) {
    for (const DayBarDiao& b : bars) {
        if (b.time() == hhmmss) {
            return &b;
        }
    }
    return nullptr;
}

// Both ends of a session get a slot. For N = 1 that is 121 + 121 = 242, for N = 5 it is 120 / 5 +
// 1 = 25 per session, 50 in all. A limit cuts off later slots: 13:02 with N = 5 leaves the
// morning's 25 and 13:00, so 26. A limit of -1 sets no bound.
TEST(MinuteSlotsTest, SlotCounts) {
    struct Case {
        const char* name;
        int32_t n;
        Sessions sessions;
        int32_t limit;
        size_t count;  // 0: none
        int32_t lastTime;
    };
    const std::vector<Case> cases = {
        {"N = 1, closes included", 1, kMainland, -1, 242, 150000},
        {"N = 5", 5, kMainland, -1, 50, 150000},
        {"N = 1 up to 10:00:30", 1, kMainland, hm(10, 0, 30), 31, 100000},
        {"N = 5 up to 13:02", 5, kMainland, hm(13, 2), 26, 130000},
        {"a limit before the open", 1, kMainland, hm(9, 0), 0, 0},
        {"N = 0", 0, kMainland, -1, 0, 0},
        {"no sessions", 1, {}, -1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto slots = CHistoryFile::createMinuteXBars(c.n, c.sessions, c.limit, kToday);
        if (c.count == 0) {
            EXPECT_FALSE(slots);
            continue;
        }
        ASSERT_TRUE(slots);
        EXPECT_EQ(slots->size(), c.count);
        EXPECT_EQ(slots->front().time(), 93000);
        EXPECT_EQ(slots->back().time(), c.lastTime);
        EXPECT_EQ(slots->front().date(), kToday);
    }
    const auto slots = CHistoryFile::createMinuteXBars(1, kMainland, -1, kToday);
    // Index 120 is the morning close and 121 the afternoon open, so the lunch break takes up no
    // slots.
    EXPECT_EQ((*slots)[120].time(), 113000);
    EXPECT_EQ((*slots)[121].time(), 130000);
}

// Here a session's close lies outside it: 11:30 and the break after it snap back to 11:29:59. A
// time before the first open moves forward to the open, and without sessions the time is returned
// unchanged.
TEST(MinuteSlotsTest, SnappingToTradingTime) {
    struct Case {
        int32_t time;
        int32_t snapped;
    };
    const std::vector<Case> cases = {
        {hm(10, 0), hm(10, 0)},       {hm(9, 0), hm(9, 30)},  {hm(11, 30), hm(11, 29, 59)},
        {hm(12, 15), hm(11, 29, 59)}, {hm(13, 0), hm(13, 0)}, {hm(15, 0), hm(14, 59, 59)},
        {hm(16, 0), hm(14, 59, 59)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CHistoryFile::fixTime2TradeTime(c.time, kMainland), c.snapped) << c.time;
    }
    EXPECT_EQ(CHistoryFile::fixTime2TradeTime(hm(12, 15), {}), hm(12, 15));
}

class TodayMinutesTest : public ::testing::Test {
protected:
    CHistoryFile m_engine;
    // The clock stands at 15:05, past the close, so today's chart has its full 242 slots.
    StockFixture m_stock{'B', "B600000", "A", kMainlandHHmmss, kToday, 150500};
};

// The 09:30 slot joins 92500 and 93045: open 10.00, close 10.10, 200 shares. The '*' tick at 93102
// would have raised 09:31 to 10.30, but the slot keeps 10.20 and 100 shares. The 15:00 slot takes
// both late ticks, the second giving its close of 10.60.
TEST_F(TodayMinutesTest, TicksLandInTheirMinutes) {
    m_stock.setQuote(10, 10, 10, 10, 9.9f);
    m_stock.addTick(92500, 10.00f, 100, 1000);          // before the open: 09:30
    m_stock.addTick(93045, 10.10f, 100, 1010);          // 09:30
    m_stock.addTick(93100, 10.20f, 100, 1020);          // 09:31
    m_stock.addTick(93102, 10.30f, 100, 1030, 0, '*');  // not charted
    m_stock.addTick(121000, 10.40f, 100, 1040);         // lunch break: 13:00
    m_stock.addTick(150030, 10.50f, 100, 1050);         // after the final close: 15:00
    m_stock.addTick(150500, 10.60f, 100, 1060);         // later still: 15:00 too, today
    const auto bars = m_engine.createTodayMinuteArrayData(*m_stock.stock, false);
    ASSERT_TRUE(bars);
    EXPECT_EQ(bars->size(), 242u);
    struct Expect {
        int32_t slot;
        float open;
        float high;
        float low;
        float close;
        double share;
    };
    const std::vector<Expect> expected = {
        {93000, 10.00f, 10.10f, 10.00f, 10.10f, 200},  {93100, 10.20f, 10.20f, 10.20f, 10.20f, 100},
        {93200, 10.20f, 10.20f, 10.20f, 10.20f, 0},  // no trade: the previous close repeats
        {130000, 10.40f, 10.40f, 10.40f, 10.40f, 100}, {150000, 10.50f, 10.60f, 10.50f, 10.60f, 200},
    };
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.slot);
        const DayBarDiao* slot = slotAt(*bars, e.slot);
        ASSERT_NE(slot, nullptr);
        EXPECT_FLOAT_EQ(slot->open(), e.open);
        EXPECT_FLOAT_EQ(slot->high(), e.high);
        EXPECT_FLOAT_EQ(slot->low(), e.low);
        EXPECT_FLOAT_EQ(slot->close(), e.close);
        EXPECT_DOUBLE_EQ(slot->share(), e.share);
    }
    // A minute without trades has the repeated price as its average, not the running one, which
    // would be 3030 / 300 = 10.10 here.
    EXPECT_FLOAT_EQ(slotAt(*bars, 93200)->avgPrice(), 10.20f);
}

// The tick at 150030 still counts for 15:00, but the one at 150500 is dropped, unlike on today's
// chart, so the last slot stays at 10.5 with 100 shares. Sessions are looked up by date, and a day
// without any gives no chart.
TEST_F(TodayMinutesTest, APastDayDropsTicksAfterItsLastMinute) {
    auto services = std::make_shared<test::FixtureServices>();
    services->sessionsByDate[20240109] = kMainland;
    services->securityTypes["B600000"] = "A";
    const CHistoryFile engine(services);
    CHistoryFile::TickList ticks;
    for (const auto& [time, price] :
         std::vector<std::pair<int32_t, float>>{{150030, 10.5f}, {150500, 10.6f}}) {
        auto tick = std::make_shared<ItemTradeTick>();
        tick->setTime(time);
        tick->setPrice(price);
        tick->setShares(100);
        tick->setTurnover(price * 100);
        tick->setType(' ');
        ticks.push_back(tick);
    }
    const auto bars = engine.createFSDataWithHisOLTick(ticks, "B600000", 20240109, 10);
    ASSERT_TRUE(bars);
    ASSERT_EQ(bars->size(), 242u);
    EXPECT_FLOAT_EQ(bars->back().close(), 10.5f);
    EXPECT_DOUBLE_EQ(bars->back().share(), 100);
    // Minutes before the first trade carry the previous close.
    EXPECT_FLOAT_EQ(bars->front().close(), 10);
    EXPECT_FLOAT_EQ(bars->front().avg(), 10);
    EXPECT_EQ(bars->front().date(), 20240109);
    EXPECT_FALSE(engine.createFSDataWithHisOLTick(ticks, "B600000", 20240108, 10));  // no sessions that day
}

// With an empty pool, up to three held-back ticks give no chart and a fourth does. One tick in the
// pool is enough, whatever is held back.
TEST_F(TodayMinutesTest, HeldBackTicksAloneAreWaitedFor) {
    struct Case {
        int poolTicks;
        int heldTicks;
        bool built;
    };
    const std::vector<Case> cases = {{0, 0, false}, {0, 2, false}, {0, 3, false}, {0, 4, true}, {1, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.poolTicks) + " + " + std::to_string(c.heldTicks));
        StockFixture fixture('B', "B600000", "A", kMainlandHHmmss, kToday, 100000);
        for (int i = 0; i < c.poolTicks; ++i) {
            fixture.addTick(93000 + i, 10, 100, 1000);
        }
        for (int i = 0; i < c.heldTicks; ++i) {
            fixture.addTick(94000 + i, 10, 100, 1000, 0, ' ', true);
        }
        EXPECT_EQ(m_engine.createTodayMinuteArrayData(*fixture.stock, false).has_value(), c.built);
    }
}

// Without ticks the line has just two points, the open and the clock time, both at the previous
// close of 12.5. The end is capped at the 15:00 close, and before the open there is no line.
TEST_F(TodayMinutesTest, TimeSharingWithoutTicksIsAFlatLineFromTheOpenToNow) {
    m_stock.setQuote(0, 0, 0, 0, 12.5f);
    m_stock.setClock(kToday, 101500);
    const auto bars = m_engine.createFSData(*m_stock.stock);
    ASSERT_TRUE(bars);
    ASSERT_EQ(bars->size(), 2u);
    EXPECT_EQ((*bars)[0].time(), 93000);
    EXPECT_EQ((*bars)[1].time(), 101500);
    EXPECT_FLOAT_EQ((*bars)[1].price(), 12.5f);
    m_stock.setClock(kToday, 170000);
    EXPECT_EQ(m_engine.createFSData(*m_stock.stock)->back().time(), 150000);
    m_stock.setClock(kToday, 92000);
    EXPECT_FALSE(m_engine.createFSData(*m_stock.stock));
}

// Both clocks stand at 11:00 with the last trade at 10:00. The index stops at that trade, while
// the share's line runs on to the clock.
TEST_F(TodayMinutesTest, TheDowIndexEndsAtItsLastTrade) {
    StockFixture dow('N', "NDJI", "I", {{93000, 160000}}, kToday, 110000);
    dow.addTick(93000, 100, 1, 100);
    dow.addTick(100000, 101, 1, 101);
    const auto bars = m_engine.createFSData(*dow.stock);
    ASSERT_TRUE(bars);
    EXPECT_EQ(bars->back().time(), 100000);
    StockFixture apple('N', "NAAPL", "A", {{93000, 160000}}, kToday, 110000);
    apple.addTick(100000, 101, 1, 101);
    EXPECT_EQ(m_engine.createFSData(*apple.stock)->back().time(), 110000);
}

// For a share the average is running turnover over running volume: (1000 + 3300) / (100 + 300) =
// 10.75. For type "I" it is the mean of the closes so far, (10 + 13) / 2 = 11.5. Volume and amount
// remain those of the single minute.
TEST(AveragePriceTest, StockIndexAndMinutesWithoutVolume) {
    const Bars stock =
        CHistoryFile::calculateAvgPriceWithDatas({test::bar(kToday, 10, 10, 10, 10, 100, 1000, 93000),
                                                  test::bar(kToday, 11, 11, 11, 11, 300, 3300, 93100)},
                                                 "A", -1);
    EXPECT_FLOAT_EQ(stock[0].avg(), 10);
    EXPECT_FLOAT_EQ(stock[1].avg(), 10.75f);
    EXPECT_FLOAT_EQ(stock[1].price(), 11);
    EXPECT_FLOAT_EQ(stock[1].volume(), 300);
    EXPECT_FLOAT_EQ(stock[1].amount(), 3300);
    const Bars index =
        CHistoryFile::calculateAvgPriceWithDatas({test::bar(kToday, 10, 10, 10, 10, 100, 1000, 930),
                                                  test::bar(kToday, 13, 13, 13, 13, 300, 3300, 931)},
                                                 "I", -1);
    EXPECT_FLOAT_EQ(index[1].avg(), 11.5f);
    EXPECT_EQ(index[1].time(), 93100);  // HHmm made HHmmss
    const Bars quiet = CHistoryFile::calculateAvgPriceWithDatas(
        {test::bar(kToday, 0, 0, 0, 0, 0, 0, 93000), test::bar(kToday, 9, 9, 9, 9, 0, 0, 93100)}, "A", 8);
    EXPECT_FLOAT_EQ(quiet[0].close(), 8);  // filled from the previous close
    EXPECT_FLOAT_EQ(quiet[0].avg(), 8);
    // With no volume so far the average is the minute's own price, 9, not a mean with the 8 before
    // it.
    EXPECT_FLOAT_EQ(quiet[1].avg(), 9);
    const Bars unfilled = CHistoryFile::calculateAvgPriceWithDatas({test::bar(kToday, 0, 0, 0, 0)}, "A", 0);
    EXPECT_EQ(unfilled[0].close(), 0);
}

// --- Money flow

TEST(MoneyFlowTest, SizeLevels) {
    struct Case {
        float price;
        float turnover;
        size_t level;
    };
    const std::vector<Case> cases = {
        {25, 600000, 2}, {25, 1000000, 3}, {10, 150000, 1},    {4.99f, 99999, 0},  {20, 200000, 1},
        {20, 199999, 0}, {5, 750000, 3},   {4.99f, 500000, 3}, {4.99f, 300000, 2}, {19.99f, 400000, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CHistoryFile::moneyFlowLevel(c.price, c.turnover), c.level) << c.price << " " << c.turnover;
    }
}

class MoneyFlowSeriesTest : public ::testing::Test {
protected:
    // Null if the series has no such minute; otherwise a pointer into the series, which must
    // outlive it.
    const VQMoneyFlowOL* minute(const CHistoryFile::MoneyFlowSeries& series, int32_t hhmmss) {
        for (const VQMoneyFlowOL& m : series) {
            if (m.time == hhmmss) {
                return &m;
            }
        }
        return nullptr;
    }

    CHistoryFile m_engine;
    StockFixture m_stock{'E', "E00700", "A", {{93000, 120000}, {130000, 160000}}, kToday, 161000};
};

// Direction -1 counts as inflow, 1 as outflow and 0 not at all. A tick exactly on the minute stays
// there, but 93001 already belongs to 09:31. The two ticks of 1000000 at 30 are both level 3, so
// 09:30 shows an inflow of 2000000.
TEST_F(MoneyFlowSeriesTest, EachTickCountsInTheMinuteUpToItsTime) {
    m_stock.addTick(92500, 30, 100, 1000000, -1);  // 09:30
    m_stock.addTick(93000, 30, 100, 1000000, -1);  // 09:30
    m_stock.addTick(93001, 30, 100, 600000, 1);    // 09:31
    m_stock.addTick(93030, 30, 100, 250000, 0);    // no direction
    m_stock.addTick(120500, 4, 100, 150000, -1);   // break: 13:00
    m_stock.addTick(160030, 10, 100, 160000, 1);   // 16:00
    m_stock.addTick(160500, 10, 100, 900000, 1);   // left out
    m_stock.addTick(160600, 10, 100, 900000, 1, '*');
    const auto series = m_engine.getMoneyFlowOL(*m_stock.stock);
    ASSERT_TRUE(series);
    EXPECT_EQ(series->back().time, 160000);
    EXPECT_FLOAT_EQ(minute(*series, 93000)->inflow[3].value, 2000000);
    EXPECT_FLOAT_EQ(minute(*series, 93100)->outflow[2].value, 600000);
    EXPECT_FLOAT_EQ(minute(*series, 130000)->inflow[1].value, 150000);
    EXPECT_FLOAT_EQ(minute(*series, 160000)->outflow[1].value, 160000);
    // The sum over the levels proves that nothing else was counted: the tick without direction,
    // the one at 160500 and the '*' tick add nothing.
    float total = 0;
    for (const VQMoneyFlowOL& m : *series) {
        for (size_t level = 0; level < VQMoneyFlowOL::kLevelCount; ++level) {
            total += m.inflow[level].value + m.outflow[level].value;
        }
    }
    EXPECT_FLOAT_EQ(total, 2000000 + 600000 + 150000 + 160000);
}

// The fixture stock has sessions but no ticks, the bare one has no market; both give no series
// instead of one filled with zeros.
TEST_F(MoneyFlowSeriesTest, NoMarketOrNoTicksGiveNothing) {
    EXPECT_FALSE(m_engine.getMoneyFlowOL(*m_stock.stock));
    auto orphan = CStock::create();
    EXPECT_FALSE(m_engine.getMoneyFlowOL(*orphan));
}

}  // namespace
}  // namespace kq
