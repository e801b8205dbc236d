/*
 * Runs the chart's channel lease, free-text feed and today's-ticks wait against a recording port
 * in place of a live one. A test puts reports, ticks or minutes into the port's maps, sends a push
 * by type and code, and checks what the callback received. Leases come back from takeLeases as
 * "+code" when taken and "-code" when given back, and reading them empties the list, so an
 * expectation covers just the steps since the last read.
 */
#include "features/chart/core/ChartChannel.h"
#include "features/chart/core/ChartFreeTextFeed.h"
#include "features/chart/core/TodayTicksWait.h"
#include "marketdata/model/records/QuoteReport.h"
#include "marketdata/port/QuoteChannel.h"
#include "marketdata/quotes/QuoteKinds.h"
#include "support/LeaseRecordingPort.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kq::test {
namespace {

using Leases = std::vector<std::string>;
// Suffix of a lease on the level-10 channel; leases taken by the two feeds below carry none.
const std::string kLevel10 = "/" + std::to_string(QuoteChannel::kLevel10);

std::shared_ptr<const QuoteReport> reportWithFreeText(const std::string& text) {
    QuoteReport::Fields fields;
    fields.freeText = text;
    return std::make_shared<const QuoteReport>(std::move(fields));
}

// One lease a code at a time: a new code gives back the old one first, the same code again takes nothing,
// and nothing is held without a port or a code.
TEST(ChartFeedsTest, TheChannelFollowsOneCodeAndGivesBackOnlyItsOwn) {
    const auto port = std::make_shared<LeaseRecordingPort>();
    struct Step {
        std::string code;
        Leases leases;
        std::string held;
    };
    ChartChannel channel(QuoteChannel::kLevel10);
    // The closing empty code takes and gives back nothing, so E00005 stays held: an empty code
    // does not mean release.
    for (const Step& step :
         {Step{"", {}, ""}, Step{"E00700", {"+E00700" + kLevel10}, "E00700"}, Step{"E00700", {}, "E00700"},
          Step{"E00005", {"-E00700" + kLevel10, "+E00005" + kLevel10}, "E00005"}, Step{"", {}, "E00005"}}) {
        channel.hold(port, step.code);
        EXPECT_EQ(port->takeLeases(), step.leases) << step.code;
        EXPECT_EQ(channel.code(), step.held) << step.code;
    }
    channel.hold(nullptr, "E00001");
    EXPECT_EQ(channel.code(), "E00005");
    channel.release();
    EXPECT_EQ(port->takeLeases(), (Leases{"-E00005" + kLevel10}));
    EXPECT_TRUE(channel.code().empty());
    // A second release finds nothing held, so no second "-" may be recorded.
    channel.release();
    EXPECT_TRUE(port->takeLeases().empty());
    {
        // The inner scope ends before the leases are read, so the "-E00011" must come from the
        // destructor.
        ChartChannel gone(QuoteChannel::kLevel10);
        gone.hold(port, "E00011");
    }
    EXPECT_EQ(port->takeLeases(), (Leases{"+E00011" + kLevel10, "-E00011" + kLevel10}));
}

// Each teletext push of the followed code hands on the report's free text as it stands after the push; pushes
// of other kinds are not heard, and nothing after stop().
TEST(ChartFeedsTest, TheFreeTextIsReadAgainOnEachPushOfItsCode) {
    const auto port = std::make_shared<LeaseRecordingPort>();
    EXPECT_EQ(ChartFreeTextFeed::textOf(*port, "E00700"), "");
    port->reports["E00700"] = reportWithFreeText("停牌");
    EXPECT_EQ(ChartFreeTextFeed::textOf(*port, "E00700"), "停牌");
    EXPECT_EQ(ChartFreeTextFeed::textOf(*port, ""), "");

    ChartFreeTextFeed feed;
    std::vector<std::string> texts;
    feed.follow(port, "E00700", [&](const std::string& text) { texts.push_back(text); });
    EXPECT_EQ(port->takeLeases(), (Leases{"+E00700"}));
    port->push(kTeletextPushType, "E00700");
    // The report is swapped between two pushes; a feed that kept the text it first read would
    // report 停牌 twice.
    port->reports["E00700"] = reportWithFreeText("复牌");
    port->push(kTeletextPushType, "E00700");
    port->push(kTodayTicksReplyType, "E00700");
    port->push(kTeletextPushType, "E00005");
    EXPECT_EQ(texts, (std::vector<std::string>{"停牌", "复牌"}));

    // Following another code on the same feed gives back the old lease first, then takes the new
    // one.
    feed.follow(port, "E00005", [&](const std::string& text) { texts.push_back("E00005 " + text); });
    EXPECT_EQ(port->takeLeases(), (Leases{"-E00700", "+E00005"}));
    port->push(kTeletextPushType, "E00005");
    // The port has no report for E00005, so the callback still runs, with an empty text after its
    // prefix.
    EXPECT_EQ(texts.back(), "E00005 ");
    feed.stop();
    EXPECT_EQ(port->takeLeases(), (Leases{"-E00005"}));
    EXPECT_FALSE(feed.isFollowing());
    feed.follow(nullptr, "E00005", nullptr);
    EXPECT_FALSE(feed.isFollowing());
}

// While the cache holds no ticks each push says so; the push after they land carries the day, minutes too.
TEST(ChartFeedsTest, TodaysTicksAreHandedOnOnceTheCacheHoldsThem) {
    const auto port = std::make_shared<LeaseRecordingPort>();
    EXPECT_FALSE(TodayTicksWait::held(*port, "E00700"));

    TodayTicksWait wait;
    // An empty optional stands for a push that found no ticks in the cache.
    std::vector<std::optional<TodayTicksWait::Day>> heard;
    wait.wait(port, "E00700", [&](const auto& day) { heard.push_back(day); });
    EXPECT_EQ(port->takeLeases(), (Leases{"+E00700"}));
    // front() on an empty list is undefined, hence the fatal check first.
    ASSERT_FALSE(kRowPushTypes.empty());
    const int16_t row = kRowPushTypes.front();
    port->push(row, "E00700");
    port->ticks["E00700"] = CStock::TickList(3);
    // A push of another code must add no entry; otherwise the count below would be 4.
    port->push(row, "E00005");
    port->push(row, "E00700");
    // Minutes may land after the ticks: the second entry has 3 ticks and no minutes, the third has
    // both.
    port->minutes["E00700"] = std::vector<DayBarDiao>(2);
    port->push(row, "E00700");
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_FALSE(heard[0]);
    ASSERT_TRUE(heard[1]);
    EXPECT_EQ(heard[1]->ticks.size(), 3u);
    EXPECT_TRUE(heard[1]->minutes.empty());
    ASSERT_TRUE(heard[2]);
    EXPECT_EQ(heard[2]->minutes.size(), 2u);
    ASSERT_TRUE(TodayTicksWait::held(*port, "E00700"));

    wait.stop();
    EXPECT_EQ(port->takeLeases(), (Leases{"-E00700"}));
    EXPECT_FALSE(wait.isWaiting());
    port->push(row, "E00700");
    EXPECT_EQ(heard.size(), 3u);
}

}  // namespace
}  // namespace kq::test
