#include "features/brokertrack/core/BrokerTrackFeed.h"
#include "features/brokertrack/core/BrokerTrackModes.h"
#include "marketdata/messages/history/VEZItemTodayTradeTicksExtResponse.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_FLOAT_Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_LASTSNAPSHOT.h"
#include "marketdata/model/records/QuoteReport.h"
#include "marketdata/port/QuoteChannel.h"
#include "support/LeaseRecordingPort.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kq::test {
namespace {

using Leases = std::vector<std::string>;
using Kind = BrokerTrackStep::Kind;
const std::string kLevel10 = "/" + std::to_string(QuoteChannel::kLevel10);
constexpr int16_t kTickReply = VEZItemTodayTradeTicksExtResponse::kReplyType;
constexpr int16_t kTickPush = VEZItemTodayTradeTicksExtResponse::kSerialPushType;

// The channel steps of a run, taken as the tracking container takes them.
void run(BrokerTrackChannels& channels, const std::vector<BrokerTrackStep>& steps) {
    channels.beginRun(steps);
    for (const BrokerTrackStep& step : steps) {
        if (step.kind == Kind::CloseChannel) channels.close(step.code);
        if (step.kind == Kind::OpenChannel) channels.open(step.code);
    }
}

// The server hears a ten-level channel open once for a stock whose brokers are all tracked, and closed once
// when the search moves on or the screen goes; a replay of the same search sends neither.
TEST(BrokerTrackFeedsTest, TheTenLevelChannelsFollowTheSearchesRuns) {
    const auto port = std::make_shared<LeaseRecordingPort>();
    const BrokerTrackFeed feed(port);
    BrokerTrackContainerState state;
    struct Case {
        const char* what;
        std::vector<BrokerTrackStep> steps;
        Leases leases;
    };
    BrokerTrackChannels channels(feed);
    for (const Case& c : std::vector<Case>{
             {"a stock, all brokers",
              state.onItemChanged("E00700", "所有券商", true),
              {"+E00700" + kLevel10}},
             {"the same search again", state.replay(), {}},
             {"another stock",
              state.onItemChanged("E00005", "所有券商", true),
              {"-E00700" + kLevel10, "+E00005" + kLevel10}},
             {"off screen", state.stop(), {"-E00005" + kLevel10}},
             {"back on screen", state.replay(), {"+E00005" + kLevel10}},
             {"a broker in the stock", state.onItemChanged("E00005", "中海", false), {"-E00005" + kLevel10}},
         }) {
        run(channels, c.steps);
        EXPECT_EQ(port->takeLeases(), c.leases) << c.what;
    }
    EXPECT_FALSE(channels.isHeld("E00005"));
    {
        BrokerTrackChannels gone(feed);
        gone.open("E00011");
        gone.open("E00011");
        EXPECT_TRUE(gone.isHeld("E00011"));
    }
    EXPECT_EQ(port->takeLeases(), (Leases{"+E00011" + kLevel10, "-E00011" + kLevel10}));
}

// The container hears its stock's report pushes as the figures cached after them, and its ticks; the kinds
// it does not take and the pushes of another stock are not heard, nor anything once the token ends.
TEST(BrokerTrackFeedsTest, TheStocksPushesReachTheContainerApplied) {
    const auto port = std::make_shared<LeaseRecordingPort>();
    const BrokerTrackFeed feed(port);
    BrokerTrackContainerState state;
    state.onItemChanged("E00700", "所有券商", true);
    std::vector<std::optional<BrokerTrackFeed::ReportFigures>> reports;
    int ticks = 0;
    auto token = feed.followStock(
        state, [&](const auto& figures) { reports.push_back(figures); }, [&] { ++ticks; });
    EXPECT_EQ(port->takeLeases(), (Leases{"+E00700"}));

    port->push(VEZ_TTFRAME_DATA_FLOAT_Response::kType, "E00700");
    QuoteReport::Fields fields;
    fields.turnover = 1.5e9;
    fields.prevclose = 380.2f;
    port->reports["E00700"] = std::make_shared<const QuoteReport>(fields);
    port->push(VEZ_TTFRAME_DATA_LASTSNAPSHOT::kType, "E00700");
    port->push(kTickReply, "E00700");
    port->push(kTickPush, "E00700");
    port->push(kTickPush, "E00005");
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_FALSE(reports[0]);
    ASSERT_TRUE(reports[1]);
    EXPECT_DOUBLE_EQ(reports[1]->turnover, 1.5e9);
    EXPECT_FLOAT_EQ(static_cast<float>(reports[1]->previousClose), 380.2f);
    EXPECT_EQ(ticks, 2);

    token.reset();
    EXPECT_EQ(port->takeLeases(), (Leases{"-E00700"}));
    port->push(kTickPush, "E00700");
    EXPECT_EQ(ticks, 2);
}

TEST(BrokerTrackFeedsTest, TheTopTenHearsEachTickOfItsStock) {
    const auto port = std::make_shared<LeaseRecordingPort>();
    const BrokerTrackFeed feed(port);
    int ticks = 0;
    auto token = feed.followTicks("E00700", [&] { ++ticks; });
    EXPECT_EQ(port->takeLeases(), (Leases{"+E00700"}));
    for (const int16_t kind : {kTickReply, kTickPush, VEZ_TTFRAME_DATA_FLOAT_Response::kType}) {
        port->push(kind, "E00700");
    }
    port->push(kTickPush, "E00005");
    EXPECT_EQ(ticks, 2);
    token.reset();
    EXPECT_EQ(port->takeLeases(), (Leases{"-E00700"}));
}

}  // namespace
}  // namespace kq::test
