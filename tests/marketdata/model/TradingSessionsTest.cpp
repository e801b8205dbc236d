/*
 * Checks which trading sessions a security gets for today and for a past date, and whether its
 * market is open at a given time. Today's sessions come from the stock's own table or, when that
 * is empty, from defaults chosen by market, security type and date. For a past date the caller
 * passes in today's sessions, which are rewritten to the hours of that time for Hong Kong and
 * returned unchanged elsewhere. A grey market calendar can replace both results. Most expectations
 * are written with hm(), and separate tests cover the HHmmss forms.
 */
#include <gtest/gtest.h>

#include "HistoryTestSupport.h"
#include "marketdata/model/TradingSessions.h"

#include <memory>
#include <string>
#include <vector>

namespace kq {
namespace {

using test::hm;
using test::StockFixture;
using Sessions = std::vector<VQMinutesTime>;

// Today's sessions of securities without a session table: the defaults of their market.
TEST(TradingSessionsTest, DefaultsByMarketSecurityTypeAndDate) {
    // The market date picks the Hong Kong hours in force, while forPastDay matters here for the
    // Shanghai STAR share, which closes at 15:30 today but at 15:00 for a past day.
    struct Case {
        const char* name;
        char marketType;
        std::string code;
        std::string securityType;
        int32_t marketDate;
        bool forPastDay;
        Sessions expected;
    };
    // The share cases sit on both sides of each change with only a weekend between: 4 and 7 March
    // 2011, then 2 and 5 March 2012.
    const std::vector<Case> cases = {
        {"HK share from 5 March 2012", 'E', "E00700", "A", 20120305, false,
         {{hm(9, 30), hm(12, 0)}, {hm(13, 0), hm(16, 0)}}},
        {"HK share on 2 March 2012", 'E', "E00700", "A", 20120302, false,
         {{hm(9, 30), hm(12, 0)}, {hm(13, 30), hm(16, 0)}}},
        {"HK share on 7 March 2011", 'E', "E00700", "A", 20110307, false,
         {{hm(9, 30), hm(12, 0)}, {hm(13, 30), hm(16, 0)}}},
        {"HK share on 4 March 2011", 'E', "E00700", "A", 20110304, false,
         {{hm(10, 0), hm(12, 30)}, {hm(14, 30), hm(16, 0)}}},
        {"HK futures from 5 March 2012", 'E', "EHSIF", "F", 20240105, false,
         {{hm(9, 15), hm(12, 0)}, {hm(13, 0), hm(16, 15)}}},
        {"HK options in 2011", 'E', "EHSIO", "O", 20110601, false,
         {{hm(9, 15), hm(12, 0)}, {hm(13, 30), hm(16, 15)}}},
        {"HK futures before 2011", 'E', "EHSIF", "F", 20100104, false,
         {{hm(9, 45), hm(12, 30)}, {hm(14, 30), hm(16, 15)}}},
        {"US share", 'N', "NAAPL", "A", 20240105, false, {{hm(9, 30), hm(16, 0)}}},
        {"US share for a past day", 'N', "NAAPL", "A", 20240105, true, {{hm(9, 30), hm(16, 0)}}},
        {"Shanghai STAR share today", 'B', "B688001", "A", 20240105, false,
         {{hm(9, 30), hm(11, 30)}, {hm(13, 0), hm(15, 30)}}},
        {"Shanghai STAR share for a past day", 'B', "B688001", "A", 20240105, true,
         {{hm(9, 30), hm(11, 30)}, {hm(13, 0), hm(15, 0)}}},
        {"Shanghai share", 'B', "B600000", "A", 20240105, false,
         {{hm(9, 30), hm(11, 30)}, {hm(13, 0), hm(15, 0)}}},
        {"BHKDQB", 'B', "BHKDQB", "I", 20240105, false, {{hm(9, 30), hm(12, 0)}, {hm(13, 0), hm(16, 0)}}},
        {"a market letter of no defaults", 'W', "W2330", "A", 20240105, false,
         {{hm(9, 30), hm(11, 30)}, {hm(13, 0), hm(15, 0)}}},
    };
    const TradingSessions sessions;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The empty session list is what sends the lookup to the defaults.
        StockFixture fixture(c.marketType, c.code, c.securityType, {}, c.marketDate);
        EXPECT_EQ(sessions.getOpenTimeTotalMinutes(*fixture.stock, c.forPastDay), c.expected);
    }
}

TEST(TradingSessionsTest, ASessionTableWinsOverTheDefaultsAndConvertsBothWays) {
    // The table has an evening session and a 16:30 close, neither of which a share's defaults
    // contain, so a fallback would show at once.
    StockFixture fixture('E', "E00700", "A", {{91500, 120000}, {130000, 163000}, {171500, 234500}});
    const TradingSessions sessions;
    const Sessions seconds = {{hm(9, 15), hm(12, 0)}, {hm(13, 0), hm(16, 30)}, {hm(17, 15), hm(23, 45)}};
    EXPECT_EQ(sessions.getOpenTimeTotalMinutes(*fixture.stock, false), seconds);
    // The HHmmss form must give back the table's own numbers: 163000 is held as hm(16, 30) and
    // returns as 163000.
    EXPECT_EQ(sessions.getOpenTimeHHmmss(*fixture.stock, false),
              (Sessions{{91500, 120000}, {130000, 163000}, {171500, 234500}}));
}

TEST(TradingSessionsTest, NoStockMarketGetsTheMainlandHours) {
    auto stock = CStock::create();
    // The code begins with the Hong Kong letter, yet the mainland hours are expected: the market
    // is taken from the stock's market object, not from its code.
    stock->baseInfo()->setItemcode(std::string("E00700"));
    EXPECT_EQ(TradingSessions().getOpenTimeTotalMinutes(*stock, false),
              (Sessions{{hm(9, 30), hm(11, 30)}, {hm(13, 0), hm(15, 0)}}));
}

// Sessions of past dates across the four Hong Kong hour changes.
TEST(TradingSessionsTest, HongKongPastDates) {
    const Sessions share = {{hm(9, 30), hm(12, 0)}, {hm(13, 0), hm(16, 0)}};
    const Sessions futures = {{hm(9, 15), hm(12, 0)}, {hm(13, 0), hm(16, 30)}, {hm(17, 15), hm(23, 45)}};
    const Sessions futuresDay = {{hm(9, 15), hm(12, 0)}, {hm(13, 0), hm(16, 15)}};
    // Without its evening session; the day session keeps its close.
    const Sessions futuresBefore2013 = {{hm(9, 15), hm(12, 0)}, {hm(13, 0), hm(16, 30)}};
    // Here today is an input, the list to be rewritten for the date, and expected is the result.
    struct Case {
        const char* name;
        Sessions today;
        int64_t date;
        Sessions expected;
    };
    // For shares in early 2011, 9:30 becomes 10:00, 12:00 becomes 12:30 and 13:00 becomes 14:30,
    // while the close stays. Sundays such as 6 March 2011 and 4 March 2012 still get the old
    // hours, so the change falls exactly on the Monday. From 8 April 2013 the evening session
    // begins at 17:00 and the day closes at 16:15; by 22 July 2016 today's hours apply unchanged.
    const std::vector<Case> cases = {
        {"share, 1 March 2011", share, 20110301, {{hm(10, 0), hm(12, 30)}, {hm(14, 30), hm(16, 0)}}},
        {"share, 6 March 2011", share, 20110306, {{hm(10, 0), hm(12, 30)}, {hm(14, 30), hm(16, 0)}}},
        {"share, 7 March 2011", share, 20110307, {{hm(9, 30), hm(12, 0)}, {hm(13, 30), hm(16, 0)}}},
        {"share, 1 December 2011", share, 20111201, {{hm(9, 30), hm(12, 0)}, {hm(13, 30), hm(16, 0)}}},
        {"share, 4 March 2012", share, 20120304, {{hm(9, 30), hm(12, 0)}, {hm(13, 30), hm(16, 0)}}},
        {"share, 5 March 2012", share, 20120305, share},
        {"futures day session, 2010", futuresDay, 20100104,
         {{hm(9, 45), hm(12, 30)}, {hm(14, 30), hm(16, 15)}}},
        {"futures with evening, 1 March 2013", futures, 20130301, futuresBefore2013},
        {"futures with evening, 7 April 2013", futures, 20130407, futuresBefore2013},
        {"futures with evening, 8 April 2013", futures, 20130408,
         {{hm(9, 15), hm(12, 0)}, {hm(13, 0), hm(16, 15)}, {hm(17, 0), hm(23, 45)}}},
        {"futures with evening, 1 June 2015", futures, 20150601,
         {{hm(9, 15), hm(12, 0)}, {hm(13, 0), hm(16, 15)}, {hm(17, 0), hm(23, 45)}}},
        {"futures with evening, 22 July 2016", futures, 20160722, futures},
        {"futures with evening, 1 June 2017", futures, 20170601, futures},
        {"one session is left alone", {{hm(9, 30), hm(16, 0)}}, 20100104, {{hm(9, 30), hm(16, 0)}}},
        {"a date not before the market's", share, 20240105, share},
        {"a date after the market's", share, 20240108, share},
    };
    // One share serves the futures cases too, so the kind of hours must be recognised from the
    // sessions passed in, not from the security type.
    StockFixture fixture('E', "E00700", "A", {}, 20240105);
    const TradingSessions sessions;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sessions.GetStockHisOpenTimeTotalMinutes(*fixture.stock, c.date, c.today, false),
                  c.expected);
    }
}

TEST(TradingSessionsTest, APastDateOutsideHongKongIsUnchanged) {
    StockFixture fixture('B', "B600000");
    // These are Hong Kong hours given to a Shanghai stock on purpose: for a Hong Kong share the
    // same date would move them to 10:00 and 14:30.
    const Sessions today = {{hm(9, 30), hm(12, 0)}, {hm(13, 0), hm(16, 0)}};
    EXPECT_EQ(TradingSessions().GetStockHisOpenTimeTotalMinutes(*fixture.stock, 20100104, today, true),
              today);
}

TEST(TradingSessionsTest, TheHHmmssFormsConvertAroundTheSecondsForm) {
    StockFixture fixture('E', "E00700");
    const TradingSessions sessions;
    // The numbers go in and come out as HHmmss: 93000 is read as 9:30, moved to 10:00 and returned
    // as 100000.
    EXPECT_EQ(sessions.GetStockHisOpenTimeHHmmss(*fixture.stock, 20110301,
                                                 {{93000, 120000}, {130000, 160000}}, false),
              (Sessions{{100000, 123000}, {143000, 160000}}));
    // This form takes the hm() values and converts only the result.
    EXPECT_EQ(sessions.GetStockHisOpenTimeHHmmssFromTotalMinutes(
                  *fixture.stock, 20110301, {{hm(9, 30), hm(12, 0)}, {hm(13, 0), hm(16, 0)}}, false),
              (Sessions{{100000, 123000}, {143000, 160000}}));
}

// Sets up one code listed on 15 January 2020 with a grey market session the day before. SetUp
// fills the services after m_sessions has been built, which works because both hold the same
// shared object.
class GreyMarketSessionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_services->listingDates["E09999"] = 20200115;
        // The calendar's hours are given as HHmm, so 1615 and 1830 come back as hm(16, 15) and
        // hm(18, 30).
        m_services->darkPool =
            std::make_shared<test::FixedDarkPool>(20200114, std::vector<std::string>{"E09999"}, 1615, 1830);
    }

    std::shared_ptr<test::FixtureServices> m_services = std::make_shared<test::FixtureServices>();
    // Must stay below m_services: members are initialised in the order of declaration, and this
    // one takes that pointer.
    TradingSessions m_sessions{m_services};
    const Sessions m_share = {{hm(9, 30), hm(12, 0)}, {hm(13, 0), hm(16, 0)}};
};

TEST_F(GreyMarketSessionsTest, TodayOnTheCalendarsDayIsTheGreyMarketSession) {
    // The stock has a full table, so the test shows that the grey market session goes before even
    // that.
    StockFixture fixture('E', "E09999", "A", {{93000, 120000}, {130000, 160000}}, 20200114);
    EXPECT_EQ(m_sessions.getOpenTimeTotalMinutes(*fixture.stock, false),
              (Sessions{{hm(16, 15), hm(18, 30)}}));
    // On the listing date the calendar's day has passed and the table applies again.
    fixture.setClock(20200115, 93000);
    EXPECT_EQ(m_sessions.getOpenTimeTotalMinutes(*fixture.stock, false), m_share);
}

TEST_F(GreyMarketSessionsTest, PastDatesBeforeTheListingTakeTheCalendarsHours) {
    // The market stands later than all the dates asked for, so each of them counts as past.
    StockFixture fixture('E', "E09999", "A", {}, 20200120);
    struct Case {
        const char* name;
        int64_t date;
        bool anpan;
        Sessions expected;
    };
    // The grey market hours need both a date before the listing and the caller's request. If
    // either is lacking the sessions come back as passed in, since Hong Kong's hours for 2020
    // equal m_share.
    const std::vector<Case> cases = {
        {"before listing, grey market asked", 20200114, true, {{hm(16, 15), hm(18, 30)}}},
        {"before listing, not asked", 20200114, false, m_share},
        {"the listing date", 20200115, true, m_share},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(m_sessions.GetStockHisOpenTimeTotalMinutes(*fixture.stock, c.date, m_share, c.anpan),
                  c.expected);
    }
}

TEST_F(GreyMarketSessionsTest, CodeMissingFromTheGroupFileGetsTheAdjustedSessions) {
    // This code has neither a listing date nor a place in the calendar, so asking for the grey
    // market has no effect and the 2011 hours are used.
    StockFixture fixture('E', "E00001", "A", {}, 20200120);
    EXPECT_EQ(m_sessions.GetStockHisOpenTimeTotalMinutes(*fixture.stock, 20110301, m_share, true),
              (Sessions{{hm(10, 0), hm(12, 30)}, {hm(14, 30), hm(16, 0)}}));
}

TEST(TradingSessionsTest, OpenMarketWithToleranceAndInsideTheTradingDay) {
    StockFixture fixture('E', "E00700", "A", {{93000, 120000}, {130000, 160000}}, 20240105);
    const TradingSessions sessions;
    // open asks whether a session is running; inside asks whether the time lies between the first
    // open and the last close, breaks included.
    struct Case {
        int32_t clock;
        float tolerance;
        bool open;
        bool inside;
    };
    // A session includes its first second but not its last: 93000 is open, 120000 and 160000 are
    // not. The day includes both ends, so 160000 is still inside and 160001 is not. At 115930, 30
    // seconds before the break, a tolerance of 60 already counts as closed.
    const std::vector<Case> cases = {
        {92959, 0, false, false},  {93000, 0, true, true},   {115930, 0, true, true},
        {115930, 60, false, true}, {120000, 0, false, true}, {123000, 0, false, true},
        {130000, 0, true, true},   {160000, 0, false, true}, {160001, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clock);
        // Only the time moves; the date and the session table stay the same for every case.
        fixture.market->setTime(c.clock);
        EXPECT_EQ(sessions.isOpenMarket(*fixture.stock, c.tolerance), c.open);
        EXPECT_EQ(sessions.isInOpenMarket(*fixture.stock), c.inside);
    }
}

TEST(TradingSessionsTest, FuturesWithANightSessionAreOpenAtNight) {
    // The night session is the fourth in the table, so the lookup has to go beyond a morning and
    // an afternoon.
    StockFixture fixture('F', "FCL", "F",
                         {{90000, 101500}, {103000, 113000}, {133000, 150000}, {210000, 235959}});
    const TradingSessions sessions;
    fixture.market->setTime(220000);
    EXPECT_TRUE(sessions.isOpenMarket(*fixture.stock, 0));
    EXPECT_TRUE(sessions.isInOpenMarket(*fixture.stock));
    // 16:00 falls between the 15:00 close and the 21:00 open: no session runs, but the day lasts
    // from 9:00 to 23:59:59.
    fixture.market->setTime(160000);
    EXPECT_FALSE(sessions.isOpenMarket(*fixture.stock, 0));
    EXPECT_TRUE(sessions.isInOpenMarket(*fixture.stock));
}

}  // namespace
}  // namespace kq
