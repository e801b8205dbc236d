/*
 * Checks the money-flow calculations and the tick throttle on hand-made values, then drives the
 * flow and distribution cards through life-cycle events against a recording manager. The helpers
 * at the top build reply frames and parse them with the response classes; the card tests pass the
 * results to the manager's deliver. What a card sends is read back as strings such as "12029
 * EHSI", and what it shows arrives in its show handler. Card time moves only when a test advances
 * the manual clock, so hides and polls fall at exact moments.
 */
#include "features/stockdetail/core/DetailTickThrottle.h"
#include "features/stockdetail/core/FoudDistributionCard.h"
#include "features/stockdetail/core/FoudFlowCard.h"
#include "features/stockdetail/core/FoudFlowSeries.h"
#include "features/stockdetail/core/FundDistribution.h"

#include "ManualCardScheduler.h"
#include "RecordingPort.h"
#include "StockDetailTestSupport.h"
#include "marketdata/messages/history/RDSMONEYFLOW_ITEM_HISTORYResponse.h"
#include "marketdata/messages/history/VEZItemTodayTradeTicksExtResponse.h"
#include "marketdata/messages/history/VEZ_MF_QueryMarketOL_Ext_Response.h"
#include "marketdata/messages/history/VEZ_QueryMarketMF_SUMResponse.h"
#include "peers/FrameBuilder.h"

#include <cmath>
#include <limits>
#include <map>

namespace kq::test {
namespace {

using peers::FrameBuilder;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Sets the time and the eight amounts and leaves the rest of the row at its defaults. Passing {}
// for a side gives four zeros.
VQMoneyFlowOL flowMinute(int32_t time, std::array<float, 4> in, std::array<float, 4> out) {
    VQMoneyFlowOL row;
    row.time = time;
    for (size_t k = 0; k < 4; ++k) {
        row.inflow[k].value = in[k];
        row.outflow[k].value = out[k];
    }
    return row;
}

// A 34-byte money-flow row: time, inflow1..4, outflow1..4.
FrameBuilder& flowRow(FrameBuilder& frame, uint16_t time, std::array<float, 8> values) {
    frame.u16(time);
    for (const float v : values) {
        frame.f32(v);
    }
    return frame;
}

// The row count goes into the frame ahead of the rows, so an empty list still makes a reply, one
// with a count of 0. Rows are stamped 930, 931 and so on.
std::shared_ptr<VEZBaseResponse> flowMarketRows(const std::string& code,
                                                std::vector<std::array<float, 8>> rows) {
    FrameBuilder frame(12030);
    frame.fixedText(code, 11).i16(static_cast<int16_t>(rows.size()));
    uint16_t time = 930;
    for (const auto& values : rows) {
        flowRow(frame, time++, values);
    }
    return VEZ_MF_QueryMarketOL_Ext_Response::objectWithData(frame.build());
}

// A summary is a single row straight after the code, with no count in front. The first four values
// are the inflows, the last four the outflows.
std::shared_ptr<VEZBaseResponse> flowSummary(const std::string& code, std::array<float, 8> values) {
    FrameBuilder frame(12032);
    frame.fixedText(code, 11);
    return VEZ_QueryMarketMF_SUMResponse::objectWithData(flowRow(frame, 1030, values).build());
}

// The three rows stand for 3, 5 and 20 days in that order and carry 1, 2 and 3 times the scale,
// with outflows at half the inflows. A scale of 100 thus gives inflows of 100, 200 and 300, which
// tells a test which period it is looking at.
std::shared_ptr<RDSMONEYFLOW_ITEM_HISTORYResponse> flowHistory(const std::string& code, float scale) {
    FrameBuilder frame(12130);
    frame.fixedText(code, 11);
    for (int i = 1; i <= 3; ++i) {
        const float v = scale * static_cast<float>(i);
        flowRow(frame, 0, {v, v, v, v, v / 2, v / 2, v / 2, v / 2});
    }
    return RDSMONEYFLOW_ITEM_HISTORYResponse::objectWithData(frame.build());
}

// A pushed tick (11040) of `code`.
std::shared_ptr<VEZBaseResponse> flowTickPush(const std::string& code) {
    return VEZItemTodayTradeTicksExtResponse::objectWithData(FrameBuilder(11040)
                                                                 .i32(20240315)
                                                                 .u16(16740)
                                                                 .fixedText(code, 11)
                                                                 .u8(' ')
                                                                 .f32(12.0f)
                                                                 .i32(500)
                                                                 .f32(6000.0f)
                                                                 .u16(1)
                                                                 .u8(0x01)
                                                                 .u16(0)
                                                                 .build());
}

TEST(FoudFlowSeriesTest, NetLineExtremesCaptionAndSessions) {
    struct Case {
        const char* name;
        std::vector<VQMoneyFlowOL> rows;
        std::vector<float> vols;
        bool drawsLine;
    };
    // Each vol is a running total of inflow minus outflow over the four classes. In the first case
    // minute one gives 5 - 2 = 3 and minute two adds 3 - 4 = -1, hence 3 and 2. Signs on the
    // amounts are dropped first: -5 in and -2 out also give 3. A line needs at least two points, a
    // spread between them and finite numbers.
    const std::vector<Case> cases = {
        {"two records, one class each",
         {flowMinute(1, {5, 0, 0, 0}, {2, 0, 0, 0}), flowMinute(2, {0, 3, 0, 0}, {0, 4, 0, 0})},
         {3, 2},
         true},
        {"negative amounts count by size",
         {flowMinute(1, {-5, 0, 0, 0}, {0, 0, 0, -2}), flowMinute(2, {0, 0, 1, 0}, {})},
         {3, 4},
         true},
        {"empty", {}, {}, false},
        {"one point", {flowMinute(1, {1, 0, 0, 0}, {})}, {1}, false},
        {"flat",
         {flowMinute(1, {1, 0, 0, 0}, {1, 0, 0, 0}), flowMinute(2, {2, 0, 0, 0}, {2, 0, 0, 0})},
         {0, 0},
         false},
        {"a NaN amount",
         {flowMinute(1, {1, 0, 0, 0}, {}), flowMinute(2, {kNaN, 0, 0, 0}, {})},
         {1, kNaN},
         false},
    };
    for (const auto& c : cases) {
        const FoudFlowSeries series(c.rows, {VQMinutesTime(93000, 120000), VQMinutesTime(130000, 160000)});
        ASSERT_EQ(series.arrayData().size(), c.vols.size()) << c.name;
        for (size_t i = 0; i < c.vols.size(); ++i) {
            // NaN never equals itself, so EXPECT_FLOAT_EQ would fail even on the expected result.
            if (std::isnan(c.vols[i])) {
                EXPECT_TRUE(std::isnan(series.arrayData()[i].vol)) << c.name;
            } else {
                EXPECT_FLOAT_EQ(series.arrayData()[i].vol, c.vols[i]) << c.name << " " << i;
            }
        }
        // There is a range as soon as there is one point, even if the points are flat or hold a
        // NaN; only an empty series has none. The test for a range must stay first in the
        // condition below, as it guards the dereference.
        const auto range = series.calculateAbsMax();
        EXPECT_EQ(range.has_value(), !c.vols.empty()) << c.name;
        const bool draws = range && FoudFlowSeries::canDrawLine(series.arrayData().size(), *range) &&
                           std::isfinite(series.stockNumber());
        EXPECT_EQ(draws, c.drawsLine) << c.name;
        // The trading minutes come from the sessions, not the rows: 150 for 9:30 to 12:00 plus 180
        // for 13:00 to 16:00 makes 330, for the empty series too.
        EXPECT_EQ(series.calculateTradeMinute(), 330) << c.name;
    }
    const FoudFlowSeries two(
        {flowMinute(1, {5, 0, 0, 0}, {2, 0, 0, 0}), flowMinute(2, {0, 3, 0, 0}, {0, 4, 0, 0})}, {});
    // The caption number is the last running total, 2, while the range spans the totals 2 and 3.
    EXPECT_FLOAT_EQ(two.stockNumber(), 2);
    EXPECT_FLOAT_EQ(two.calculateAbsMax()->absMin, 2);
    EXPECT_FLOAT_EQ(two.calculateAbsMax()->absMax, 3);

    struct Minutes {
        int32_t start, end, minutes;
    };
    // Times are read as HHMMSS and the seconds are dropped, so 93059 to 93100 counts as 9:30 to
    // 9:31, one minute. Odd values are computed rather than rejected: 96000 is 9 h 60 min, the
    // same minute as 100000, and hours past 24 still subtract to 60.
    for (const Minutes& m :
         {Minutes{93000, 160000, 390}, Minutes{93000, 120000, 150}, Minutes{93059, 93100, 1},
          Minutes{250000, 260000, 60}, Minutes{96000, 100000, 0}, Minutes{93000, 93000, 0}}) {
        EXPECT_EQ(FoudFlowSeries::calculateMinute({m.start, m.end}), m.minutes) << m.start << "-" << m.end;
    }
    EXPECT_FLOAT_EQ(FoudFlowSeries::calculateTradeMinuteWith(390), 250.0f / 390);
    // Zero minutes must give 0 rather than a division by zero.
    EXPECT_EQ(FoudFlowSeries::calculateTradeMinuteWith(0), 0);
}

TEST(FundDistributionTest, ClassMappingSharesNetsAndColumns) {
    // The per-minute rows index the classes small first; the record super-large first.
    const auto today = FundDistribution::changedFromData(
        {flowMinute(1, {1, 2, 3, 4}, {10, 20, 30, 40}), flowMinute(2, {1, 1, 1, 1}, {0, 0, 0, 5})});
    // Minutes are summed per class and the order is then reversed: inflows 1+1, 2+1, 3+1, 4+1 make
    // 2, 3, 4, 5 and are stored as 5, 4, 3, 2.
    EXPECT_EQ(today.inflow, (FundDistribution::Amounts{5, 4, 3, 2}));
    EXPECT_EQ(today.outflow, (FundDistribution::Amounts{45, 30, 20, 10}));

    struct Case {
        const char* name;
        FundDistribution record;
        std::vector<double> slices;
        float net, mainNet;
    };
    const auto record = [](FundDistribution::Amounts in, FundDistribution::Amounts out) {
        FundDistribution r;
        r.inflow = in;
        r.outflow = out;
        return r;
    };
    // The first two classes count as main force, the last two as retail. Slices are parts of 1000
    // of all money moved, starting with main out, retail out and main in. With 30000 main in and
    // 10000 retail out the total is 40000, so the slices are 250 and 750, the net is 20000 and the
    // main net 30000. An empty or NaN record gives four zero slices.
    const std::vector<Case> cases = {
        {"one class in and out", record({0, 6, 0, 0}, {0, 2, 0, 0}), {250, 0, 750, 0}, 4, 4},
        {"only an inflow", record({100, 0, 0, 0}, {}), {0, 0, 1000, 0}, 100, 100},
        {"main in, retail out", record({30000, 0, 0, 0}, {0, 0, 10000, 0}), {0, 250, 750, 0}, 20000, 30000},
        {"negative counts by size", record({-100, 0, 0, 0}, {}), {0, 0, 1000, 0}, 100, 100},
        {"balanced", record({10, 0, 0, 0}, {0, 0, 0, 10}), {0, 500, 500, 0}, 0, 10},
        {"empty", record({}, {}), {0, 0, 0, 0}, 0, 0},
        {"not a number", record({kNaN, 1, 0, 0}, {1, 0, 0, 0}), {0, 0, 0, 0}, kNaN, kNaN},
    };
    for (const auto& c : cases) {
        const auto slices = c.record.pieSlices();
        ASSERT_EQ(slices.size(), c.slices.size()) << c.name;
        for (size_t i = 0; i < slices.size(); ++i) {
            EXPECT_NEAR(slices[i], c.slices[i], 1e-3) << c.name << " " << i;
        }
        if (std::isnan(c.net)) {
            EXPECT_TRUE(std::isnan(c.record.netFlow())) << c.name;
        } else {
            EXPECT_FLOAT_EQ(c.record.netFlow(), c.net) << c.name;
            EXPECT_FLOAT_EQ(c.record.mainForceNetFlow(), c.mainNet) << c.name;
        }
    }
    // A column is inflow minus outflow within one class, unscaled, so the second class shows 0 -
    // 1e8.
    EXPECT_EQ(FundDistribution::columnValues(record({2e8f, 0, 0, 5e7f}, {0, 1e8f, 0, 0})),
              (FundDistribution::Amounts{2e8f, -1e8f, 0, 5e7f}));
    // The size of the outflow is what gets subtracted: -3 out still lowers the column to -3
    // instead of raising it to 3.
    EXPECT_EQ(FundDistribution::columnValues(record({0, 0, 0, 0}, {0, -3, 0, 0})),
              (FundDistribution::Amounts{0, -3, 0, 0}));
    EXPECT_EQ(FundDistribution::columnValues(std::nullopt), (FundDistribution::Amounts{}));
}

TEST(DetailTickThrottleTest, TimelineAtTheDefaultAndAChangedInterval) {
    struct Step {
        double at;
        bool recomputes;
    };
    // The interval is shared by all throttles, while the time of the last recompute belongs to the
    // one made here, so each run starts fresh.
    const auto run = [](float interval, std::vector<Step> steps) {
        DetailTickThrottle::setSharedInterval(interval);
        DetailTickThrottle throttle;
        for (const Step& step : steps) {
            EXPECT_EQ(throttle.shouldRecompute(step.at), step.recomputes) << interval << " at " << step.at;
        }
    };
    // The first always recomputes; then more than 1.0 s since the last recompute, dropped ones not counting.
    run(0.8f, {{100.0, true},
               {100.3, false},
               {100.6, false},
               {100.9, false},
               {101.0, false},
               {101.05, true},
               {101.5, false},
               {102.1, true}});
    // Both runs fit a wait of the interval plus 0.2 s that must be exceeded, not just reached:
    // with 0.3 a tick exactly 0.5 s later is dropped and one at 0.51 s passes.
    run(0.3f, {{5.0, true}, {5.5, false}, {5.51, true}});
    // The shared interval outlives this test, and the card tests count recomputes by the default
    // one.
    DetailTickThrottle::setSharedInterval(DetailTickThrottle::kDefaultInterval);
}

// The cards on a recording manager with a manual clock: what each life-cycle event sends.
class MoneyFlowCardsTest : public StockDetailFixture {
protected:
    void SetUp() override {
        StockDetailFixture::SetUp();
        stock("E00700", 'A');
        stock("E13579", 'W');
        stock("EHSI", 'I');
        stock("EBOND", 'B');
    }
    // The lookups capture the fixture and read its fields at each call, so changing m_rule or
    // m_heldHistory takes effect on a card that already exists. They ignore the code they are
    // given, so a test that switches stocks must reset the held values itself.
    DetailCardFrame::Environment environment() {
        DetailCardFrame::Environment env;
        env.user = &AppUser::defaultUser();
        env.port = std::make_shared<RecordingPort>(m_manager, *m_tables->securities);
        env.scheduler = m_clock;
        env.dataRule = [this](const std::string&) { return m_rule; };
        env.channelPermission = [this](const std::string&, const std::string&) { return m_permitted; };
        DetailCardFrame::CacheLookups cache;
        cache.heldTicks = [this](const std::string&) { return m_heldTicks; };
        cache.moneyFlows = [this](const std::string&) { return m_flows; };
        cache.openTimes = [](const std::string&) {
            return std::vector<VQMinutesTime>{VQMinutesTime(93000, 120000), VQMinutesTime(130000, 160000)};
        };
        cache.heldHistory = [this](const std::string&) { return m_heldHistory; };
        env.cache = cache;
        return env;
    }
    std::shared_ptr<FoudFlowCard> flowCard() {
        auto card = FoudFlowCard::create(environment());
        card->setShowHandler([this](const FoudFlowSeries& series) { m_shown.push_back(series); });
        card->setCleanHandler([this] { ++m_cleans; });
        return card;
    }
    // Reading the log also empties it, so each call returns just the frames sent since the one
    // before.
    std::vector<std::string> sent() { return std::exchange(m_manager->sent, {}); }

    std::shared_ptr<RecordingDataManager> m_manager = std::make_shared<RecordingDataManager>();
    std::shared_ptr<ManualCardScheduler> m_clock = std::make_shared<ManualCardScheduler>();
    int64_t m_rule = 2;
    bool m_permitted = true;
    // No value here means the manager holds no ticks, and the card then has nothing to draw until
    // a reply comes.
    std::optional<CStock::TickList> m_heldTicks;
    std::optional<std::vector<VQMoneyFlowOL>> m_flows;
    std::shared_ptr<RDSMONEYFLOW_ITEM_HISTORYResponse> m_heldHistory;
    std::vector<FoudFlowSeries> m_shown;
    int m_cleans = 0;
};

TEST_F(MoneyFlowCardsTest, LifeCycleSendsExactlyTheseFrames) {
    using Strings = std::vector<std::string>;
    // The data request goes out before the channel is opened. In the channel strings 1 opens and 0
    // closes, and 8 is the channel.
    const Strings openStock{"11035 E00700", "channel E00700 1 8"};
    const Strings closeStock{"channel E00700 0 8"};
    struct Case {
        const char* name;
        std::function<void(DetailCardFrame&)> events;
        Strings frames;
        // Receivers left after the events. A shown card counts as 1 even when its rule, the
        // permission or the kind of security keeps it from sending, so this checks listening apart
        // from asking.
        size_t subscribers;
    };
    const std::vector<Case> cases = {
        {"change before any appear",
         [](DetailCardFrame& c) { c.onItemChangeWithStockCode("E00700"); },
         {},
         0},
        {"appear",
         [](DetailCardFrame& c) {
             c.onItemChangeWithStockCode("E00700");
             c.viewWillAppear();
         },
         openStock, 1},
        {"away and back within 0.2 s",
         [this](DetailCardFrame& c) {
             c.onItemChangeWithStockCode("E00700");
             c.viewWillAppear();
             c.viewWillDisappear();
             // Just short of the 0.2 s delay, so coming back cancels the pending hide. The further
             // second proves that no late close follows.
             m_clock->advance(0.19);
             c.viewWillAppear();
             m_clock->advance(1);
         },
         openStock, 1},
        {"away for 0.2 s",
         [this](DetailCardFrame& c) {
             c.onItemChangeWithStockCode("E00700");
             c.viewWillAppear();
             c.viewWillDisappear();
             // Reaching the 0.2 s exactly is enough for the hide to run.
             m_clock->advance(0.2);
         },
         {"11035 E00700", "channel E00700 1 8", "channel E00700 0 8"},
         0},
        {"page hides at once",
         [](DetailCardFrame& c) {
             c.onItemChangeWithStockCode("E00700");
             // The underscored pair takes effect at once: the close is recorded without the clock
             // moving.
             c._viewWillAppear();
             c._viewWillDisappear();
         },
         {"11035 E00700", "channel E00700 1 8", "channel E00700 0 8"},
         0},
        {"page appear does not cancel a pending hide",
         [this](DetailCardFrame& c) {
             c.onItemChangeWithStockCode("E00700");
             c.viewWillAppear();
             c.viewWillDisappear();
             // The card is still showing here, so this asks for nothing again, and unlike
             // viewWillAppear it leaves the hide timer running.
             c._viewWillAppear();
             m_clock->advance(0.2);
         },
         {"11035 E00700", "channel E00700 1 8", "channel E00700 0 8"},
         0},
        {"change while hidden, then appear",
         [](DetailCardFrame& c) {
             c.onItemChangeWithStockCode("E00700");
             // While hidden a change only replaces the code, so E00700 is never asked for.
             c.onItemChangeWithStockCode("E13579");
             c.viewWillAppear();
         },
         {"11035 E13579", "channel E13579 1 8"},
         1},
        {"change while shown; the same code again does nothing",
         [](DetailCardFrame& c) {
             c.onItemChangeWithStockCode("E00700");
             c.viewWillAppear();
             // The old stock's channel is closed before the new stock's requests go out; otherwise
             // the card would hold two channels.
             c.onItemChangeWithStockCode("E13579");
             c.onItemChangeWithStockCode("E13579");
         },
         {"11035 E00700", "channel E00700 1 8", "channel E00700 0 8", "11035 E13579", "channel E13579 1 8"},
         1},
        {"rule 1 asks once",
         [this](DetailCardFrame& c) {
             // Rule 1 allows the single tick request but no channel, so no pushes are asked for.
             m_rule = 1;
             c.onItemChangeWithStockCode("E00700");
             c.viewWillAppear();
         },
         {"11035 E00700"},
         1},
        {"rule 0",
         [this](DetailCardFrame& c) {
             m_rule = 0;
             c.onItemChangeWithStockCode("E00700");
             c.viewWillAppear();
         },
         {},
         1},
        {"no permission",
         [this](DetailCardFrame& c) {
             // The rule is still 2 here; the refused channel permission alone holds back the tick
             // request as well as the channel.
             m_permitted = false;
             c.onItemChangeWithStockCode("E00700");
             c.viewWillAppear();
         },
         {},
         1},
        {"disconnect, then re-login",
         [](DetailCardFrame& c) {
             c.onItemChangeWithStockCode("E00700");
             c.viewWillAppear();
             // Nothing survives the lost connection: across the two events the channel is closed
             // and then both opening requests are sent again, in the same order as on appear.
             c.serverDidDisConnected();
             c.serverDidReLogin();
         },
         {"11035 E00700", "channel E00700 1 8", "channel E00700 0 8", "11035 E00700", "channel E00700 1 8"},
         1},
        {"re-login while hidden",
         [](DetailCardFrame& c) {
             c.onItemChangeWithStockCode("E00700");
             // Without a shown card neither event may start a load; the next appear does that.
             c.serverDidReLogin();
             c.didResetSystem();
         },
         {},
         0},
        {"an index polls every 15 s from 15 s after the start while shown",
         [this](DetailCardFrame& c) {
             c.onItemChangeWithStockCode("EHSI");
             c.viewWillAppear();
             // One request goes out at the start and one in each 15 s step, three in all. A second
             // timer running beside the first would add polls of its own. The hide falls due 0.2 s
             // into the last 60 s and stops the polling.
             m_clock->advance(14.9);
             c.startTimer();  // a second start leaves one timer
             m_clock->advance(15);
             m_clock->advance(15);
             c.viewWillDisappear();
             m_clock->advance(60);
         },
         {"12029 EHSI", "12029 EHSI", "12029 EHSI"},
         0},
        {"a security of another kind gets nothing",
         [](DetailCardFrame& c) {
             c.onItemChangeWithStockCode("EBOND");
             c.viewWillAppear();
         },
         {},
         1},
    };
    for (const auto& c : cases) {
        // Cases change these fields, so they are put back before the card is made.
        m_rule = 2;
        m_permitted = true;
        m_manager->sent.clear();
        auto card = flowCard();
        c.events(*card);
        EXPECT_EQ(sent(), c.frames) << c.name;
        EXPECT_EQ(m_manager->subscriberCount(), c.subscribers) << c.name;
        // The hide must run before the count of pending calls: it stops the poll timer of a card
        // still showing. It may also send a close, which is why the log is cleared again
        // afterwards.
        card->_viewWillDisappear();
        card.reset();
        m_manager->sent.clear();
        EXPECT_EQ(m_clock->pending(), 0u) << c.name;
    }
}

TEST_F(MoneyFlowCardsTest, FlowCardDrawsHeldTicksThrottlesPushesFiltersReplies) {
    // Holding a tick list is what makes the card draw at once; the amounts come from m_flows, 5 in
    // less 1 out, which gives the caption 4.
    m_heldTicks = CStock::TickList{std::make_shared<ItemTradeTick>()};
    m_flows = std::vector<VQMoneyFlowOL>{flowMinute(93000, {0, 0, 0, 5}, {1, 0, 0, 0})};
    auto card = flowCard();
    card->onItemChangeWithStockCode("E00700");
    card->viewWillAppear();
    ASSERT_EQ(m_shown.size(), 1u);  // the held ticks at once, before the reply
    EXPECT_FLOAT_EQ(m_shown.back().stockNumber(), 4);

    // Pushes: the first recomputes, one 0.5 s later is dropped, one 1.1 s after the first recomputes.
    m_manager->deliver(flowTickPush("E00700"));
    m_clock->advance(0.5);
    m_manager->deliver(flowTickPush("E00700"));
    m_clock->advance(0.6);
    m_manager->deliver(flowTickPush("E00700"));
    m_manager->deliver(flowTickPush("E00005"));
    // One series from the held ticks and two from pushes. The dropped push does not restart the
    // wait, so the third is measured from the first: 1.1 s, past the 1.0 s limit.
    EXPECT_EQ(m_shown.size(), 3u);
    const double last = card->throttle().timeThrottle();

    // A change of stock keeps the throttle's time; an index's rows replace the chart, other codes do not.
    card->onItemChangeWithStockCode("EHSI");
    // The wait belongs to the card, not to the stock, so switching codes does not allow an early
    // recompute.
    EXPECT_EQ(card->throttle().timeThrottle(), last);
    EXPECT_EQ(sent().back(), "12029 EHSI");
    m_manager->deliver(flowMarketRows("E00700", {{1, 0, 0, 0, 0, 0, 0, 0}}));
    EXPECT_EQ(m_shown.size(), 3u);
    // The rows net 3 and -1, so the caption is the running total 2.
    m_manager->deliver(flowMarketRows("EHSI", {{5, 0, 0, 0, 2, 0, 0, 0}, {0, 3, 0, 0, 0, 4, 0, 0}}));
    ASSERT_EQ(m_shown.size(), 4u);
    EXPECT_FLOAT_EQ(m_shown.back().stockNumber(), 2);

    // Hostile replies: no rows, NaN amounts; the series comes, the chart draws no line from it.
    m_manager->deliver(flowMarketRows("EHSI", {}));
    // A reply without rows still reaches the show handler, so the old chart is replaced by an
    // empty one.
    ASSERT_EQ(m_shown.size(), 5u);
    EXPECT_TRUE(m_shown.back().arrayData().empty());
    // The NaN comes in the first row and carries through the running total into the caption,
    // although the second row is finite.
    m_manager->deliver(flowMarketRows("EHSI", {{kNaN, 0, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0, 0}}));
    const auto range = m_shown.back().calculateAbsMax();
    EXPECT_FALSE(range && FoudFlowSeries::canDrawLine(2, *range) &&
                 std::isfinite(m_shown.back().stockNumber()));

    // Rule 0 refuses late replies; so does a hidden card, which has left the receivers.
    m_rule = 0;
    m_manager->deliver(flowMarketRows("EHSI", {{1, 0, 0, 0, 0, 0, 0, 0}}));
    m_rule = 2;
    card->_viewWillDisappear();
    m_manager->deliver(flowMarketRows("EHSI", {{1, 0, 0, 0, 0, 0, 0, 0}}));
    // Five series up to the empty reply and one from the NaN rows; the last two deliveries add
    // none.
    EXPECT_EQ(m_shown.size(), 6u);
}

TEST_F(MoneyFlowCardsTest, DistributionTodayHistoryAndPeriods) {
    auto card = FoudDistributionCard::create(environment());
    std::vector<FoudDistributionCard::Record> shown;
    card->setShowHandler([&](const FoudDistributionCard::Record& record) { shown.push_back(record); });
    card->onItemChangeWithStockCode("EHSI");
    EXPECT_TRUE(shown.back() && *shown.back() == FundDistribution{});  // clean shows zeros
    card->viewWillAppear();
    // For an index this card asks for the summary, 12031, where the flow card asks for rows with
    // 12029.
    EXPECT_EQ(sent(), (std::vector<std::string>{"12031 EHSI"}));

    // Each summary replaces today's record; another code's changes nothing.
    m_manager->deliver(flowSummary("EHSI", {1, 2, 3, 4, 5, 6, 7, 8}));
    m_manager->deliver(flowSummary("EHSI", {10, 0, 0, 0, 0, 0, 0, 1}));
    m_manager->deliver(flowSummary("E00700", {99, 0, 0, 0, 0, 0, 0, 0}));
    ASSERT_TRUE(card->chooseToDayData());
    // The inflow is 10, not 11: summaries are totals, so the newer one takes the place of the
    // older and is not added to it.
    EXPECT_EQ(card->chooseToDayData()->inflow, (FundDistribution::Amounts{10, 0, 0, 0}));
    EXPECT_EQ(card->chooseToDayData()->outflow, (FundDistribution::Amounts{0, 0, 0, 1}));
    m_clock->advance(15);
    EXPECT_EQ(sent(), (std::vector<std::string>{"12031 EHSI"}));

    // "3天" with nothing held asks the server; the reply fills the three periods.
    card->timeButton1Action(FoudDistributionCard::k3Days);
    EXPECT_EQ(sent(), (std::vector<std::string>{"10006 EHSI"}));
    m_manager->deliver(flowHistory("E00700", 7));
    // The history of another code is ignored, so the three-day record stays at zeros.
    EXPECT_EQ(card->choose3DayData(), FundDistribution{});
    m_manager->deliver(flowHistory("EHSI", 100));
    ASSERT_TRUE(shown.back());
    EXPECT_EQ(shown.back()->inflow[0], 100);
    // One reply fills the periods together: the third row, 3 times 100, is already there for 20
    // days though 3 days is selected.
    EXPECT_EQ(card->choose20DayData()->inflow[0], 300);

    // Held by the manager: "20天" shows it at once and asks nothing; summaries still update today.
    m_heldHistory = flowHistory("EHSI", 1000);
    card->timeButton1Action(FoudDistributionCard::k20Days);
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(shown.back()->inflow[0], 3000);
    m_manager->deliver(flowSummary("EHSI", {42, 0, 0, 0, 0, 0, 0, 0}));
    // The summary is stored as today's record without disturbing the period on show. That is why
    // going back to today shows 42 at once, with no new request.
    EXPECT_EQ(shown.back()->inflow[0], 3000);
    card->timeButton1Action(FoudDistributionCard::kToday);
    EXPECT_EQ(shown.back()->inflow[0], 42);

    // An overseas user never asks for a mainland code's history.
    AppUser::defaultUser().setOverSea(true);
    stock("A000001", 'A');
    // A held history would also keep the card from asking, so it is removed to leave the overseas
    // right as the one reason.
    m_heldHistory = nullptr;
    card->onItemChangeWithStockCode("A000001");
    // Drops whatever the change of stock sent, so the check below sees only what the button does.
    sent();
    card->timeButton1Action(FoudDistributionCard::k5Days);
    EXPECT_TRUE(sent().empty());
    // The default user is shared, so the flag is put back for the tests that follow.
    AppUser::defaultUser().setOverSea(false);
    card->_viewWillDisappear();
}

// A card that starts on a period (the choice kept from the last run) asks for its stock's history, and the
// reply shows although no "today" load ever set the card showing.
TEST_F(MoneyFlowCardsTest, ACardStartedOnAPeriodShowsItsHistoryReply) {
    auto card = FoudDistributionCard::create(environment());
    std::vector<FoudDistributionCard::Record> shown;
    card->setShowHandler([&](const FoudDistributionCard::Record& record) { shown.push_back(record); });
    // The period is chosen before there is a stock, so the appear goes straight to the history
    // request and no 12031 is sent.
    card->setSelection(FoudDistributionCard::k5Days);
    card->onItemChangeWithStockCode("EHSI");
    card->viewWillAppear();
    EXPECT_EQ(sent(), (std::vector<std::string>{"10006 EHSI"}));
    m_manager->deliver(flowHistory("EHSI", 9));
    ASSERT_FALSE(shown.empty());
    ASSERT_TRUE(shown.back());
    // Five days is the second row, 2 times 9.
    EXPECT_EQ(shown.back()->inflow[0], 18);
    card->_viewWillDisappear();
}

}  // namespace
}  // namespace kq::test
