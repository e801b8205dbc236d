/*
 * Moves a hand-driven clock through a Hong Kong trading day and checks that the date, the day
 * change, the session state and the date comparison follow market time whatever zone the process
 * runs in. runTheRules installs the clock, advances it step by step and turns each moment into a
 * line of text, which the first test compares with a fixed list in each zone. The installed clock
 * is shared by the whole process, so it is replaced by the system clock before the lines are
 * returned. The second test passes its moments in directly and needs no installed clock.
 */
#include <gtest/gtest.h>

#include "HistoryTestSupport.h"
#include "foundation/DateUtils.h"
#include "foundation/DateWithFormat.h"
#include "marketdata/model/TradingSessions.h"
#include "platform/DateFormatter.h"
#include "platform/ManualClock.h"
#include "platform/MarketClock.h"
#include "support/ProcessZones.h"

#include <optional>
#include <string>
#include <vector>

namespace kq {
namespace {

using namespace std::chrono_literals;

// The text has to match the pattern, because the parse result is dereferenced at once.
MarketClock::WallTime utc(std::string_view text) {
    return *DateFormatter("yyyy-MM-dd HH:mm:ss", "UTC").parse(text);
}

// One line per step of a Hong Kong day seen on the market clock: China's date and time, whether the market's
// day changed, whether a stamp of that moment lies in a session and within the day's hours, and how today
// compares with a moment of the day before.
std::vector<std::string> runTheRules() {
    auto clock = std::make_shared<ManualClock>();
    // 23:58 in China on 17 December.
    MarketClock::setClock(clock, utc("2026-12-17 15:58:00"));
    // The fixture starts at the clock's own date and time, so the first step of 0s must report no
    // new day.
    test::StockFixture fixture('E', "E00700", "A", {}, 20261217, 235800);
    const TradingSessions sessions;
    std::vector<std::string> lines;
    // The steps add up: 23:58:00 plus 3 min is 00:01:00, plus 9:28:59 is 09:29:59, one second more
    // is 09:30:00, then 12:00:00, 13:00:00, 16:00:00 and 16:00:01.
    const std::vector<Clock::Duration> steps = {0s, 3min, 9h + 28min + 59s, 1s, 2h + 30min, 1h, 3h, 1s};
    for (const auto step : steps) {
        clock->advance(step);
        const int32_t today = DateUtils::today();
        const int32_t time = MarketClock::timeOfDay();
        // This comes before the session queries because they judge the time held by the market,
        // not the clock itself.
        const bool newDay = fixture.market->setToday(today, time);
        lines.push_back(
            std::to_string(today) + " " + std::to_string(time) + " new=" + std::to_string(newDay) +
            " open=" + std::to_string(sessions.isOpenMarket(*fixture.stock, 0)) +
            " inHours=" + std::to_string(sessions.isInOpenMarket(*fixture.stock)) + " vsYesterday=" +
            std::to_string(DateUtils::compareOneDay("2026-12-17 23:00:00", std::nullopt,
                                                    "yyyy-MM-dd HH:mm:ss", "yyyyMMdd")) +
            " clock=" + DateUtils::dateFromFormatter("HH:mm"));
    }
    MarketClock::useSystemClock();
    return lines;
}

TEST(MarketClockRulesTest, DayChangeAndSessionsAgreeInEveryProcessZone) {
    const std::vector<std::string> expected = {
        "20261217 235800 new=0 open=0 inHours=0 vsYesterday=0 clock=23:58",
        "20261218 100 new=1 open=0 inHours=0 vsYesterday=-1 clock=00:01",
        "20261218 92959 new=0 open=0 inHours=0 vsYesterday=-1 clock=09:29",
        "20261218 93000 new=0 open=1 inHours=1 vsYesterday=-1 clock=09:30",
        "20261218 120000 new=0 open=0 inHours=1 vsYesterday=-1 clock=12:00",
        "20261218 130000 new=0 open=1 inHours=1 vsYesterday=-1 clock=13:00",
        "20261218 160000 new=0 open=0 inHours=1 vsYesterday=-1 clock=16:00",
        "20261218 160001 new=0 open=0 inHours=0 vsYesterday=-1 clock=16:00",
    };
    test::inEachZone({"UTC", "America/Los_Angeles", "Asia/Shanghai"}, [&] {
        // Reset inside each zone, so that no formatter made under the previous zone is used in
        // this one.
        DateWithFormat::resetFormatters();
        EXPECT_EQ(runTheRules(), expected);
    });
}

TEST(MarketClockRulesTest, StatusBarShowsChinaOrUSEasternTime) {
    // Both moments are 09:30 in New York: 13:30 UTC at four hours behind in summer, 14:30 UTC at
    // five hours behind in winter. China stays eight hours ahead all year.
    const auto summer = utc("2026-07-01 13:30:00");
    const auto winter = utc("2026-12-17 14:30:00");
    test::inEachZone({"UTC", "America/Los_Angeles", "Asia/Shanghai"}, [&] {
        EXPECT_EQ(MarketClock::statusBarTime(MarketClock::kStatusZoneChina, summer), "21:30:00");
        EXPECT_EQ(MarketClock::statusBarTime(MarketClock::kStatusZoneUS, summer), "09:30:00");
        EXPECT_EQ(MarketClock::statusBarTime(MarketClock::kStatusZoneUS, winter), "09:30:00");
        EXPECT_EQ(MarketClock::statusBarTime("", winter, "MM-dd HH:mm"), "12-17 22:30");
        const auto newYork = MarketClock::civilTime(winter, MarketClock::kUSEasternZoneId);
        EXPECT_EQ(newYork.date, 20261217);
        EXPECT_EQ(newYork.time, 93000);
        // Weekdays count from Sunday as 1, which makes Thursday 5.
        EXPECT_EQ(newYork.weekday, 5);  // Thursday
        EXPECT_EQ(MarketClock::weekday(winter), 5);
        // The way back: the date and time given are China's, so 22:30 there is 14:30 UTC.
        EXPECT_EQ(MarketClock::at(20261217, 223000), winter);
    });
}

}  // namespace
}  // namespace kq
