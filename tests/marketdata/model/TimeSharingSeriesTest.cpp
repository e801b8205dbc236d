#include <gtest/gtest.h>

#include "HistoryTestSupport.h"
#include "marketdata/model/CHistoryFile.h"
#include "marketdata/model/TimeSharingSeries.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kq {
namespace {

using test::StockFixture;

constexpr int32_t kDate = 20240110;

struct TickStep {
    int32_t time;   // HHmmss
    int32_t clock;  // market clock after the tick, HHmmss
    float price;
    char type;
};

void expectSameSeries(const std::vector<DayBarDiao>& live, const std::vector<DayBarDiao>& built) {
    ASSERT_EQ(live.size(), built.size());
    for (size_t i = 0; i < live.size(); ++i) {
        SCOPED_TRACE(live[i].time());
        EXPECT_EQ(live[i].date(), built[i].date());
        EXPECT_EQ(live[i].time(), built[i].time());
        EXPECT_EQ(live[i].open(), built[i].open());
        EXPECT_EQ(live[i].high(), built[i].high());
        EXPECT_EQ(live[i].low(), built[i].low());
        EXPECT_EQ(live[i].close(), built[i].close());
        EXPECT_EQ(live[i].avgPrice(), built[i].avgPrice());
        EXPECT_EQ(live[i].share(), built[i].share());
        EXPECT_EQ(live[i].turnover(), built[i].turnover());
        EXPECT_EQ(live[i].price(), built[i].price());
        EXPECT_EQ(live[i].avg(), built[i].avg());
        EXPECT_EQ(live[i].volume(), built[i].volume());
        EXPECT_EQ(live[i].amount(), built[i].amount());
    }
}

// A series fed one tick and clock move at a time equals, after every step, the series built at once from the
// same pool and clock: through the lunch break, at a session's last second and after the close.
TEST(TimeSharingSeriesTest, FedTickByTickItEqualsTheSeriesBuiltAtOnce) {
    struct Case {
        const char* name;
        std::string code;
        std::string securityType;
        float prevclose;
    };
    const std::vector<Case> cases = {
        {"a share", "B600000", "A", 10},
        {"an index", "B000001", "I", 10},
        {"no previous close: the first price", "B600000", "A", 0},
        {"an index without empty minutes after its last trade", "NDJI", "I", 10},
    };
    const std::vector<TickStep> steps = {
        {92000, 92000, 10.3f, '*'},  // not charted: only the first price
        {92500, 92600, 10.1f, ' '},  // before the open
        {93015, 93020, 10.2f, ' '},
        {93500, 94000, 10.4f, ' '},  // the clock runs ahead of the ticks
        {94030, 94030, 10.0f, ' '},
        {113000, 113000, 10.5f, ' '},  // the close minute
        {113059, 113100, 10.6f, ' '},  // the last second of that minute: the afternoon's later
        {121000, 121500, 10.7f, ' '},  // lunch break: no minute yet
        {125959, 125959, 10.8f, 'U'},
        {130000, 130000, 10.9f, ' '},  // the afternoon begins: the break's ticks find their minute
        {130500, 140000, 11.0f, ' '},
        {150000, 150000, 11.1f, ' '},
        {150030, 150100, 11.2f, ' '},  // after the final close: the last minute
        {151000, 153000, 11.3f, ' '},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StockFixture fixture(c.code[0], c.code, c.securityType, {{93000, 113000}, {130000, 150000}}, kDate,
                             steps.front().clock);
        fixture.setQuote(0, 0, 0, 0, c.prevclose);
        const CHistoryFile engine;
        std::optional<TimeSharingSeries> live;
        for (const TickStep& step : steps) {
            SCOPED_TRACE(step.time);
            fixture.addTick(step.time, step.price, 100, step.price * 100, 0, step.type);
            fixture.setClock(kDate, step.clock);
            if (!live) {
                // Before the open there is no minute yet, either way.
                live = engine.createTimeSharingSeries(*fixture.stock);
                if (!live) {
                    EXPECT_FALSE(engine.createFSData(*fixture.stock));
                    continue;
                }
            } else {
                ItemTradeTick tick;
                tick.setTime(step.time);
                tick.setPrice(step.price);
                tick.setShares(100);
                tick.setTurnover(step.price * 100);
                tick.setType(step.type);
                live->addTick(tick);
                live->setClock(Tools::HHmmss2TotalSections(step.clock));
            }
            const auto built = engine.createFSData(*fixture.stock);
            ASSERT_TRUE(built);
            expectSameSeries(live->bars(), *built);
        }
    }
}

TEST(TimeSharingSeriesTest, NothingBeforeTheFirstTradeOrWithoutMinutes) {
    StockFixture fixture('B', "B600000", "A", {{93000, 113000}, {130000, 150000}}, kDate, 100000);
    const CHistoryFile engine;
    EXPECT_FALSE(engine.createTimeSharingSeries(*fixture.stock));
    fixture.setClock(kDate, 80000);
    fixture.addTick(80000, 10, 100, 1000);
    EXPECT_FALSE(engine.createTimeSharingSeries(*fixture.stock));
}

}  // namespace
}  // namespace kq
