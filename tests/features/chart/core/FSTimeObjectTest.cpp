/*
 * Checks a trading-day axis built from pairs of open and close times written as HHMMSS numbers.
 * Two sample axes, one with a lunch break and one with a night session, are put through the
 * conversions between clock time, session index, minute offset and text. Times past midnight go
 * through axisTimeOfTime before the other lookups, so that they are read on the night's clock.
 */
#include "features/chart/core/FSTimeObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kq {
namespace {

FSTimeObject hongKong() {
    return FSTimeObject::objectWithOL_TSs({{93000, 120000}, {130000, 160000}});
}

// A night session past midnight, its later hours carried as 24 and more, then the day sessions.
FSTimeObject nightAndDay() {
    return FSTimeObject::objectWithOL_TSs({{210000, 263000}, {90000, 101500}, {103000, 113000}});
}

TEST(FSTimeObjectTest, LengthsAndOpens) {
    const FSTimeObject axis = hongKong();
    EXPECT_EQ(axis.totalMinuts(), 330);
    EXPECT_EQ(axis.totalMinutsOfIndex(0), 150);
    EXPECT_EQ(axis.totalMinutsOfIndex(1), 180);
    EXPECT_EQ(axis.totalMinutsOfIndex(2), 0);
    EXPECT_EQ(axis.totalMinutsOfIndex(-1), 0);
    // Opens are minutes from midnight: 9 * 60 + 30 = 570 and 13 * 60 = 780.
    EXPECT_EQ(axis.totalOpenMinutsOfIndex(0), 570);
    EXPECT_EQ(axis.totalOpenMinutsOfIndex(1), 780);
    EXPECT_EQ(FSTimeObject().totalMinuts(), 0);
}

TEST(FSTimeObjectTest, SessionOfATime) {
    const FSTimeObject axis = hongKong();
    // Offsets are whole minutes from the open of the chosen session, with seconds dropped. The
    // lunch break and the time after the close stay at the session's full length, 150 or 180. A
    // time before the first open goes to the last session and comes out negative: 09:00 gives 540
    // - 780 = -240.
    const struct {
        int32_t time;
        int32_t index;
        int32_t offset;
    } cases[] = {
        {93000, 0, 0},    {93059, 0, 0},    {115900, 0, 149}, {115959, 0, 149},
        {120000, 0, 150}, {123000, 0, 150}, {130000, 1, 0},   {155900, 1, 179},
        {160000, 1, 180}, {170000, 1, 180}, {90000, 1, -240},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(axis.indexOfTime(c.time), c.index) << c.time;
        EXPECT_EQ(axis.getTotalMinutsToBegainTime(c.time), c.offset) << c.time;
    }
    EXPECT_EQ(FSTimeObject().indexOfTime(93000), -1);
    EXPECT_EQ(FSTimeObject().getTotalMinutsToBegainTime(93000), 0);
}

TEST(FSTimeObjectTest, TimeOfASessionMinute) {
    const FSTimeObject axis = hongKong();
    // Minute 150 is already 13:00, since the first session covers minutes 0 to 149; outside 0 to
    // 329 the answer is 0.
    const std::pair<int32_t, int32_t> cases[] = {{0, 93000},    {149, 115900}, {150, 130000},
                                                 {329, 155900}, {330, 0},      {-1, 0}};
    for (const auto& [minute, time] : cases) {
        EXPECT_EQ(axis.convertTotalMinutsToTime(minute), time) << minute;
    }
}

TEST(FSTimeObjectTest, Texts) {
    const FSTimeObject axis = hongKong();
    EXPECT_EQ(axis.getMiddleTimeOfIndex(0), 104500);
    EXPECT_EQ(axis.getMiddleTimeOfIndex(1), 143000);
    EXPECT_EQ(axis.getMiddleTimeOfIndex(2), 0);
    EXPECT_EQ(axis.getStringMiddleTimeOfIndex(0), "10:45");
    EXPECT_EQ(axis.getStringMiddleTimeOfIndex(1), "14:30");
    // True asks for the open, false for the close.
    EXPECT_EQ(axis.getStrTimeWithIndex(0, true), "09:30");
    EXPECT_EQ(axis.getStrTimeWithIndex(1, false), "16:00");
    EXPECT_EQ(axis.getStrTimeWithIndex(2, true), "--");
    // Half-hour marks lie strictly inside the session, so 09:30 and 12:00 are left out. A session
    // of just 30 minutes gives an empty list, while a missing session gives no list.
    EXPECT_EQ(*axis.getString30MinutesTimeOfIndex(0),
              (std::vector<std::string>{"10:00", "10:30", "11:00", "11:30"}));
    EXPECT_FALSE(axis.getString30MinutesTimeOfIndex(2));
    EXPECT_TRUE(FSTimeObject::objectWithOL_TSs({{93000, 100000}}).getString30MinutesTimeOfIndex(0)->empty());
    // Hours wrap at 24, while a minute of 61 or a negative time has no text.
    EXPECT_EQ(FSTimeObject::textOfTime(250000), "01:00");
    EXPECT_EQ(FSTimeObject::textOfTime(96100), "--");
    EXPECT_EQ(FSTimeObject::textOfTime(-1), "--");
}

TEST(FSTimeObjectTest, NightSessionAcrossMidnight) {
    const FSTimeObject axis = nightAndDay();
    EXPECT_EQ(axis.totalMinuts(), 330 + 75 + 60);
    EXPECT_EQ(axis.getString30MinutesTimeOfIndex(0)->back(), "02:00");
    EXPECT_EQ(axis.getStrTimeWithIndex(0, false), "02:30");
    // 200 minutes after 21:00 is 24:20, with the hour kept at 24 rather than wrapped to 0.
    EXPECT_EQ(axis.convertTotalMinutsToTime(200), 242000);
    const struct {
        int32_t time;
        int32_t axisTime;
        int32_t index;
        int32_t offset;
    } cases[] = {
        {213000, 213000, 0, 30},                           // the evening
        {13000, 253000, 0, 270},                           // after midnight, read on the night's clock
        {22959, 262959, 0, 329}, {23000, 263000, 0, 330},  // the night's close
        {80000, 80000, 0, 330},  // the break until the day's open counts to the night
        {91500, 91500, 1, 15},   {102000, 102000, 1, 75},  // the break counts to the session before it
        {110000, 110000, 2, 30},
    };
    for (const auto& c : cases) {
        // 01:30 becomes 25:30, which is 1530 - 1260 = 270 minutes after 21:00. 08:00 lies past the
        // night's close and keeps its own number.
        const int32_t t = axis.axisTimeOfTime(c.time);
        EXPECT_EQ(t, c.axisTime) << c.time;
        EXPECT_EQ(axis.indexOfTime(t), c.index) << c.time;
        EXPECT_EQ(axis.getTotalMinutsToBegainTime(t), c.offset) << c.time;
    }
    EXPECT_EQ(hongKong().axisTimeOfTime(13000), 13000) << "no night session: times stay";
}

}  // namespace
}  // namespace kq
