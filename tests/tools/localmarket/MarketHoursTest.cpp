/*
 * Checks the local market's clock and what that clock lets trade. The first cases ask MarketHours
 * directly, under the real and the session clock. The middle ones hand a clock to a QuoteDesk,
 * note the trade counts, run desk.tick and compare, so a trade outside the permitted hours shows
 * up as a changed count. The last case uses no clock: it steps a MarketSimulation by hand and
 * measures how steady a sorted list stays. Clocks are lambdas over a local `wall`; where it is
 * captured by reference, adding to `wall` moves market time.
 */
#include "localmarket/MarketHours.h"

#include "localmarket/FuturesDesk.h"
#include "localmarket/LocalMarketSettings.h"
#include "localmarket/MarketSimulation.h"
#include "localmarket/QuoteDesk.h"
#include "localmarket/SecurityUniverse.h"
#include "marketdata/messages/quote/RDSREQUEST_ITEM_CHANNELRequest.h"
#include "platform/DateFormatter.h"
#include "support/ProcessZones.h"
#include "support/SingleThreadCases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace kq {
namespace {

using localmarket::LocalMarketSettings;
using localmarket::MarketHours;
using localmarket::MarketSimulation;
using localmarket::QuoteDesk;
using localmarket::SecurityUniverse;
using Exchange = SecurityUniverse::Exchange;
using Mode = MarketHours::Mode;
using Phase = MarketHours::Phase;
using namespace std::chrono_literals;

// The parse result is dereferenced unchecked, so `text` has to match the pattern exactly, seconds
// included.
MarketHours::WallTime utc(std::string_view text) {
    return *DateFormatter("yyyy-MM-dd HH:mm:ss", "UTC").parse(text);
}

// Seconds since midnight, the unit of secondsOfDay: hms(9, 30) is 34200.
int32_t hms(int h, int m, int s = 0) {
    return h * 3600 + m * 60 + s;
}

// Outside trading days and hours the real clock does not report the wall time but the close of the
// last session. 08:30 UTC is 16:30 in Hong Kong and reads as 16:00, Closed; at 08:59:59 local time
// the date is still the day before; Saturday and early Monday both read as Friday's close. The
// rows at 09:30, 13:00 and 16:00 pin the edges: a session includes its opening second and excludes
// its closing one.
TEST(MarketHoursTest, RealClockFollowsEachExchangesZoneSessionsAndWeekends) {
    struct Case {
        const char* utc;
        Exchange exchange;
        int32_t date;
        int32_t time;
        Phase phase;
    };
    // 17 December 2026 is a Thursday; New York keeps winter time then, summer time on 1 July.
    const std::vector<Case> cases = {
        {"2026-12-17 00:59:59", Exchange::HongKong, 20261216, hms(16, 0), Phase::Closed},
        {"2026-12-17 01:26:00", Exchange::HongKong, 20261217, hms(9, 26), Phase::PreOpen},
        {"2026-12-17 01:30:00", Exchange::HongKong, 20261217, hms(9, 30), Phase::Open},
        {"2026-12-17 04:30:00", Exchange::HongKong, 20261217, hms(12, 30), Phase::LunchBreak},
        {"2026-12-17 05:00:00", Exchange::HongKong, 20261217, hms(13, 0), Phase::Open},
        {"2026-12-17 08:30:00", Exchange::HongKong, 20261217, hms(16, 0), Phase::Closed},
        {"2026-12-17 03:40:00", Exchange::Shanghai, 20261217, hms(11, 40), Phase::LunchBreak},
        {"2026-12-17 07:00:00", Exchange::Shenzhen, 20261217, hms(15, 0), Phase::Closed},
        {"2026-12-19 03:00:00", Exchange::HongKong, 20261218, hms(16, 0), Phase::Closed},  // Saturday
        {"2026-12-21 00:30:00", Exchange::HongKong, 20261218, hms(16, 0), Phase::Closed},  // Monday, 08:30
        {"2026-12-17 01:26:00", Exchange::US, 20261216, hms(16, 0), Phase::Closed},
        {"2026-12-17 14:29:59", Exchange::US, 20261217, hms(9, 29, 59), Phase::PreOpen},
        {"2026-12-17 14:30:00", Exchange::US, 20261217, hms(9, 30), Phase::Open},
        {"2026-07-01 13:30:00", Exchange::US, 20260701, hms(9, 30), Phase::Open},
        {"2026-07-01 20:00:00", Exchange::US, 20260701, hms(16, 0), Phase::Closed},
    };
    // The expected values name exchange time, so they have to hold whatever zone the process runs
    // in. MarketHours is built inside the lambda, afresh for each zone.
    test::inEachZone({"UTC", "America/Los_Angeles", "Asia/Shanghai"}, [&] {
        const MarketHours hours(Mode::Real);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.utc) + " " + std::string(MarketHours::nameOf(c.exchange)));
            const auto time = hours.at(c.exchange, utc(c.utc));
            EXPECT_EQ(time.date, c.date);
            EXPECT_EQ(time.secondsOfDay, c.time);
            // Comparing names rather than enum values makes a failure print readable phases.
            EXPECT_EQ(MarketHours::nameOf(time.phase), MarketHours::nameOf(c.phase));
        }
    });
}

// The session clock is anchored when MarketHours is built: that moment becomes 09:30 in each
// market, on the date the market's own zone has then. Hence the two dates below, the 17th in Hong
// Kong and the 16th in New York, from one instant. The lambda holds `wall` by reference, so the
// additions further down are elapsed market time.
TEST(MarketHoursTest, SessionClockStartsEachMarketAtItsOpenAndRunsThroughTheDay) {
    auto wall = utc("2026-12-17 01:26:00");  // 09:26 in Hong Kong, 20:26 of the day before in New York
    const MarketHours hours(Mode::Session, [&wall] { return wall; });
    EXPECT_EQ(hours.now(Exchange::HongKong).date, 20261217);
    EXPECT_EQ(hours.now(Exchange::HongKong).secondsOfDay, hms(9, 30));
    EXPECT_TRUE(hours.trading(Exchange::HongKong));
    EXPECT_EQ(hours.now(Exchange::US).date, 20261216);
    EXPECT_EQ(hours.now(Exchange::US).secondsOfDay, hms(9, 30));
    EXPECT_TRUE(hours.trading(Exchange::US));
    // 09:30 plus 2h30 is 12:00, the first second of Hong Kong's break. Shanghai is at its break as
    // well, while New York has none and trades on.
    wall += 2h + 30min;
    EXPECT_EQ(hours.now(Exchange::HongKong).phase, Phase::LunchBreak);
    EXPECT_EQ(hours.now(Exchange::Shanghai).phase, Phase::LunchBreak);
    EXPECT_TRUE(hours.trading(Exchange::US));
    // Now 13:00, where both afternoon sessions begin.
    wall += 1h;
    EXPECT_TRUE(hours.trading(Exchange::HongKong));
    EXPECT_EQ(hours.now(Exchange::Shanghai).secondsOfDay, hms(13, 0));
    // Now 16:00, the closing second, which already counts as Closed.
    wall += 3h;
    EXPECT_EQ(hours.now(Exchange::HongKong).phase, Phase::Closed);
    EXPECT_EQ(hours.now(Exchange::US).phase, Phase::Closed);
    wall += 24h;  // the day stays, its clock stops at the last second
    EXPECT_EQ(hours.now(Exchange::HongKong).date, 20261217);
    EXPECT_EQ(hours.now(Exchange::HongKong).secondsOfDay, hms(23, 59, 59));
}

// The real clock at 16:30 in Hong Kong: the day's session is over. Its trades are there to draw, the frames
// carry the close, and nothing trades however long the desk runs.
TEST(MarketHoursTest, ClosedMarketsShowTheirLastSessionAndTradeNothing) {
    // Captured by value below, so this clock stands still for the whole test.
    const auto wall = utc("2026-12-17 08:30:00");
    const SecurityUniverse universe = SecurityUniverse::generate(5);
    QuoteDesk desk(universe, 5, 1e-9,
                   std::make_shared<const MarketHours>(Mode::Real, [wall] { return wall; }));
    const auto* tencent = universe.find("E00700");
    ASSERT_TRUE(tencent);
    // Position in the securities vector; the day ticks and the simulation are addressed by the
    // same index.
    const auto index = static_cast<size_t>(tencent - universe.securities().data());
    // Trading seconds of the full day without the lunch break, 10800 + 9000 = 19800, divided by
    // the spacing of the backfilled trades. A backfill that ran through lunch or past the close
    // would give a larger count.
    const size_t session = static_cast<size_t>((hms(16, 0) - hms(13, 0) + hms(12, 0) - hms(9, 30)) /
                                               QuoteDesk::kBackfillSpacing);
    EXPECT_EQ(desk.dayTicks().count(index), session);
    const auto before = desk.simulation().quote(index);
    // A flat day would leave high equal to low, so this shows that the backfill moved the price.
    EXPECT_NE(before.high, before.low);

    const auto frames =
        desk.answer(1, QuoteDesk::kTypeItemChannel, RDSREQUEST_ITEM_CHANNELRequest("E00700", 1, 1).toData());
    ASSERT_FALSE(frames.empty());
    int32_t date = 0;
    int32_t time = 0;
    // The date sits at byte 6 and the time at byte 10 of the frame, as 32-bit integers; memcpy is
    // used because neither offset is a multiple of four. The time is written HHmmss, so the close
    // reads 160000 although the wall clock says 16:30.
    std::memcpy(&date, frames.front().data() + 6, 4);
    std::memcpy(&time, frames.front().data() + 10, 4);
    EXPECT_EQ(date, 20261217);
    EXPECT_EQ(time, 160000);

    // After ten thousand ticks the count must still be the backfill's alone.
    desk.tick(10000);
    EXPECT_EQ(desk.dayTicks().count(index), session);
    // The quote's trade counter and the recorded ticks have to agree for each security outside the
    // US, so a trade that reached only one of the two is caught as well.
    for (size_t i = 0; i < universe.securities().size(); ++i) {
        if (universe.securities()[i].exchange == Exchange::US) continue;  // 03:30 in New York: closed too
        EXPECT_EQ(desk.simulation().quote(i).trades, static_cast<int32_t>(desk.dayTicks().count(i)));
    }
}

// The grey-market clock: Hong Kong after its whole day, at the grey-market open; only the day's grey-market
// securities and their venue copies trade there, until the period ends. The other markets run as in session.
TEST(MarketHoursTest, GreyMarketClockTradesTheGreyMarketSecuritiesOnly) {
    // The mode's name has to convert both ways.
    EXPECT_EQ(MarketHours::modeNamed("greymarket"), Mode::GreyMarket);
    EXPECT_EQ(MarketHours::nameOf(Mode::GreyMarket), "greymarket");
    auto wall = utc("2026-12-17 01:26:00");
    const auto hours = std::make_shared<const MarketHours>(Mode::GreyMarket, [&wall] { return wall; });
    EXPECT_EQ(hours->now(Exchange::HongKong).date, 20261217);
    // The wall clock says 09:26, yet the day starts at 16:15: like the session clock, this one is
    // anchored when it is built, only at a later time of day. The phase stays Closed, because
    // grey-market trading is reported by greyMarketTrading() and not as a phase.
    EXPECT_EQ(hours->now(Exchange::HongKong).secondsOfDay, hms(16, 15));
    EXPECT_EQ(MarketHours::nameOf(hours->now(Exchange::HongKong).phase), MarketHours::nameOf(Phase::Closed));
    EXPECT_TRUE(hours->greyMarketTrading());
    EXPECT_TRUE(hours->trading(Exchange::Shanghai));

    SecurityUniverse universe = SecurityUniverse::generate(5);
    // Added before the desk is built on the universe, so that the desk's indices cover these
    // securities too.
    localmarket::FuturesDesk::addTo(universe, 20261217);
    QuoteDesk desk(universe, 5, 1e-9, hours);
    // An unknown code fails the test here and yields index 0, which avoids pointer arithmetic on
    // null and lets the remaining checks run.
    const auto indexOf = [&](std::string_view code) {
        const auto* security = universe.find(std::string(code));
        EXPECT_TRUE(security) << code;
        return security ? static_cast<size_t>(security - universe.securities().data()) : 0;
    };
    // The security itself and its two venue copies, which carry 99 and 88 before the same digits.
    const std::vector<std::string> grey = {"E08017", "E9908017", "E8808017"};
    std::vector<int32_t> before;
    for (size_t i = 0; i < universe.securities().size(); ++i)
        before.push_back(desk.simulation().quote(i).trades);
    // The day session is there to draw, but for the securities that list tomorrow: they traded in the grey
    // market alone, which has only just opened.
    EXPECT_GT(before[indexOf("E00700")], 0);
    EXPECT_GT(before[indexOf("E00388")], 0);
    for (const char* unlisted : {"E08017", "E9908017", "E8808017"}) {
        EXPECT_LE(before[indexOf(unlisted)], 1) << unlisted;
    }
    // Enough ticks that each of the three grey-market securities must have traded at least once
    // more, while the other Hong Kong securities must not have moved at all.
    desk.tick(20000);
    for (size_t i = 0; i < universe.securities().size(); ++i) {
        const auto& security = universe.securities()[i];
        // The other markets are in session under this clock and may trade, so they are left out.
        if (security.exchange != Exchange::HongKong) continue;
        const bool isGrey = std::find(grey.begin(), grey.end(), security.code) != grey.end();
        if (isGrey) {
            EXPECT_GT(desk.simulation().quote(i).trades, before[i]) << security.code;
        } else {
            EXPECT_EQ(desk.simulation().quote(i).trades, before[i]) << security.code;
        }
    }

    // 16:15 plus 2h15 is 18:30, the first second at which the period is over.
    wall += 2h + 15min;
    EXPECT_EQ(hours->now(Exchange::HongKong).secondsOfDay, hms(18, 30));
    EXPECT_FALSE(hours->greyMarketTrading());
    // Read after the clock has moved, so the comparison covers the ticks past the end and nothing
    // earlier.
    const auto after = desk.simulation().quote(indexOf("E08017")).trades;
    desk.tick(20000);
    EXPECT_EQ(desk.simulation().quote(indexOf("E08017")).trades, after);
}

// On the day session of the session clock, the security that lists tomorrow does not trade, nor do its venue
// copies; the listed securities around it do.
TEST(MarketHoursTest, TheSecurityThatListsTomorrowHasNoDaySession) {
    auto wall = utc("2026-12-17 01:26:00");
    const auto hours = std::make_shared<const MarketHours>(Mode::Session, [&wall] { return wall; });
    SecurityUniverse universe = SecurityUniverse::generate(5);
    localmarket::FuturesDesk::addTo(universe, 20261217);
    // Has to come after `hours` is built and before the desk is. The clock's start is already
    // fixed at 09:30, so the desk finds 10:30 and an hour to fill; moving `wall` first would only
    // shift the start and leave nothing to fill.
    wall += 1h;  // an hour of the day session to backfill
    QuoteDesk desk(universe, 5, 1e-9, hours);
    const auto tradesOf = [&](std::string_view code) {
        const auto* security = universe.find(std::string(code));
        EXPECT_TRUE(security) << code;
        // The -1 for an unknown code satisfies neither the "more than 0" nor the "equal to 0"
        // check below.
        return security ? desk.simulation()
                              .quote(static_cast<size_t>(security - universe.securities().data()))
                              .trades
                        : -1;
    };
    ASSERT_TRUE(hours->trading(Exchange::HongKong));
    desk.tick(20000);
    for (const char* listed : {"E00700", "E00388"}) {
        EXPECT_GT(tradesOf(listed), 0) << listed;
    }
    for (const char* unlisted : {"E08017", "E9908017", "E8808017"}) {
        EXPECT_EQ(tradesOf(unlisted), 0) << unlisted;
    }
}

// The Hong Kong list sorted by change, ten seconds apart at the default rate of two trades a second: only
// neighbours swap, and no price moves by more than two steps.
TEST(MarketHoursTest, AListSortedByChangeKeepsItsOrderBetweenRefreshes) {
    // The test is heavy: 7200 steps for each Hong Kong security in the first hour, then 200 more
    // over the ten refreshes.
    KQ_SKIP_UNDER_THREAD_SANITIZER();
    const SecurityUniverse universe = SecurityUniverse::generate(LocalMarketSettings::kDefaultSeed);
    MarketSimulation simulation(universe, 7);
    std::vector<size_t> hongKong;
    for (size_t i = 0; i < universe.securities().size(); ++i) {
        if (universe.securities()[i].exchange == Exchange::HongKong) hongKong.push_back(i);
    }
    // Two rounds for each second, and each round steps every Hong Kong security once, so ten
    // seconds are 20 steps for each.
    const auto tradeFor = [&](int seconds) {
        for (int t = 0; t < seconds * 2; ++t) {
            for (const size_t index : hongKong)
                simulation.step(index);
        }
    };
    // A fraction of the previous close, not a percentage: 0.01 is one per cent.
    const auto change = [&](size_t index) {
        const auto quote = simulation.quote(index);
        return (quote.last - quote.previousClose) / quote.previousClose;
    };
    // Starts from the same base order each time and sorts stably, so securities with equal changes
    // keep their relative places and are not counted as having moved.
    const auto sorted = [&] {
        std::vector<size_t> order = hongKong;
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return change(a) > change(b); });
        return order;
    };
    tradeFor(3600);  // an hour into the day
    // The hour's ranges: a few per cent at most, a fraction of one for most.
    std::vector<double> ranges;
    for (const size_t index : hongKong) {
        const auto quote = simulation.quote(index);
        ranges.push_back(double{(quote.high - quote.low) / quote.previousClose});
    }
    std::sort(ranges.begin(), ranges.end());
    std::printf("Hong Kong ranges of the first hour: median %.2f %%, widest %.2f %%\n",
                ranges[ranges.size() / 2] * 100, ranges.back() * 100);
    // The median range must exceed 0.2 % and the widest stay under 8 %: prices that hardly move
    // would make the order check below meaningless, and wild ones would be unlike a market.
    EXPECT_GT(ranges[ranges.size() / 2], 0.002);
    EXPECT_LT(ranges.back(), 0.08);
    // Rows out of order: those that are not in the longest run that kept its order.
    const auto outOfOrder = [](const std::vector<size_t>& first, const std::vector<size_t>& second) {
        // For each row of the second list, its place in the first. Rows that kept their order form
        // an increasing run in this sequence.
        std::vector<long> places;
        for (const size_t index : second)
            places.push_back(std::find(first.begin(), first.end(), index) - first.begin());
        // tails[n] is the smallest place on which an increasing run of n + 1 rows can end, so its
        // size is the length of the longest run. If the top row of five falls to the bottom, the
        // places are 1, 2, 3, 4, 0: the tails grow to four, the 0 then replaces the 1, and 5 - 4 =
        // 1 row is out of order although all five shifted.
        std::vector<long> tails;
        for (const long place : places) {
            // Replacing the first tail that is not smaller keeps `tails` sorted, which the binary
            // search relies on.
            const auto at = std::lower_bound(tails.begin(), tails.end(), place);
            if (at == tails.end()) {
                tails.push_back(place);
            } else {
                *at = place;
            }
        }
        return static_cast<int>(second.size() - tails.size());
    };
    int displaced = 0;
    int worst = 0;
    int outOfOrderRows = 0;
    for (int refresh = 0; refresh < 10; ++refresh) {
        const auto first = sorted();
        // Sized for the whole universe because it is addressed by security index; entries of other
        // exchanges stay unused.
        std::vector<double> before(universe.securities().size());
        for (const size_t index : hongKong)
            before[index] = change(index);
        tradeFor(10);
        const auto second = sorted();
        outOfOrderRows += outOfOrder(first, second);
        for (size_t row = 0; row < second.size(); ++row) {
            const auto was = std::find(first.begin(), first.end(), second[row]) - first.begin();
            // Both places become signed before the subtraction, since a row that moved down would
            // otherwise wrap round.
            const int by = std::abs(static_cast<int>(was) - static_cast<int>(row));
            displaced += by > 0;
            worst = std::max(worst, by);
            const auto& security = universe.securities()[second[row]];
            const auto quote = simulation.quote(second[row]);
            // One price step at the current price, expressed as a fraction of the previous close
            // so that it compares with change(). The 1e-6 below absorbs rounding.
            const double step = SecurityUniverse::stepUp(security.exchange, quote.last) / quote.previousClose;
            EXPECT_LE(std::abs(change(second[row]) - before[second[row]]), 2 * step + 1e-6) << security.code;
        }
    }
    std::printf(
        "Hong Kong list by change, 10 s apart: %.1f of %zu rows out of order (%.1f shifted, at most %d "
        "places) per refresh\n",
        outOfOrderRows / 10.0, hongKong.size(), displaced / 10.0, worst);
    // The limit applies to the average of the ten refreshes; a single one may exceed five rows.
    EXPECT_LE(outOfOrderRows / 10.0, 5.0);
}

}  // namespace
}  // namespace kq
