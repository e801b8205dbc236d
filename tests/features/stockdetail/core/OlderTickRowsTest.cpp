/*
 * Checks how a list of trade ticks becomes ten rows of two slots, where slot 2 holds the newest
 * ten ticks and slot 1 the ten before them. olderTicks numbers its ticks from 1 in list order, so
 * slots can turn what a row holds back into a tick index. Rows already built are passed into the
 * next rowsOfTicks call, which uses them to decide which ticks are new. hisData is checked on its
 * own for how much of the list a user gets.
 */
#include "features/stockdetail/core/OlderTickRows.h"

#include "marketdata/model/records/ItemTradeTick.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kq::test {
namespace {

// Ticks 0 to count-1 of `code`, tick id 1 + index, time 09:30 plus index minutes.
CStock::TickList olderTicks(int count, const std::string& code = "E00700", double shares = 12300) {
    CStock::TickList list;
    for (int i = 0; i < count; ++i) {
        auto tick = std::make_shared<ItemTradeTick>();
        tick->setItemCode(code);
        tick->setTickId(1 + i);
        // The time is written as HHMMSS, so adding 100 moves it one minute. This stays a valid
        // clock time up to index 29 (95900), which the longest list here, 30 ticks, just reaches.
        tick->setTime(93000 + 100 * i);
        tick->setPrice(10.0f + 0.01f * static_cast<float>(i));
        tick->setShares(shares);
        tick->setType('D');
        list.push_back(tick);
    }
    return list;
}

// The tick index each slot holds, -1 for an empty slot: first slots, then second slots, top row first.
std::vector<int> slots(const std::vector<TickBean>& rows, int k) {
    std::vector<int> out;
    for (const auto& row : rows) {
        // nTime carries the tick id, whatever its name suggests; ids start at 1, so subtracting 1
        // gives the index. An empty slot is recognised by its missing time.
        out.push_back(row.time(k) ? row.nTime(k) - 1 : -1);
    }
    return out;
}

TEST(OlderTickRowsTest, TheNewestTwentyTicksFillTheTwoColumns) {
    struct Case {
        int count;
        std::vector<int> first;
        std::vector<int> second;
    };
    // The second column fills from the bottom and the first from the top. With 15 ticks, 5 to 14
    // fill the second column and 0 to 4 the top of the first; with 3, only the last three second
    // slots are used.
    const Case cases[] = {
        {25, {5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, {15, 16, 17, 18, 19, 20, 21, 22, 23, 24}},
        {15, {0, 1, 2, 3, 4, -1, -1, -1, -1, -1}, {5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
        {3, {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1, -1, -1, 0, 1, 2}},
    };
    for (const Case& c : cases) {
        const auto rows = OlderTickRows::rowsOfTicks(olderTicks(c.count), 10, {});
        ASSERT_EQ(rows.size(), 10u) << c.count;
        EXPECT_EQ(slots(rows, 1), c.first) << c.count;
        EXPECT_EQ(slots(rows, 2), c.second) << c.count;
    }
    EXPECT_TRUE(OlderTickRows::rowsOfTicks({}, 10, {}).empty());
    const auto rows = OlderTickRows::rowsOfTicks(olderTicks(3), 9.5f, {});
    // The newest tick sits in the last row's second slot: index 2 has time 93200, shown as 09:32.
    EXPECT_EQ(rows[9].time(2), "09:32");
    EXPECT_EQ(rows[9].type(2), 'D');
    EXPECT_FLOAT_EQ(rows[0].preClosePrice(), 9.5f);
}

TEST(OlderTickRowsTest, DelayedHongKongUsersKeepTheLastFourOutsideTheGreyMarket) {
    const auto ticks = olderTicks(30);
    // Input keeps a pointer to the list, so ticks must be a named variable that outlives it.
    OlderTickRows::Input input{&ticks, "E00700", 10, false, true};
    EXPECT_EQ(OlderTickRows::hisData(input).size(), 4u);
    // Ids run from 1 to 30, so the last four are 27 to 30, still oldest first.
    EXPECT_EQ(OlderTickRows::hisData(input).front()->tickId(), 27);
    input.anpan = true;
    EXPECT_EQ(OlderTickRows::hisData(input).size(), 30u);
    input = {&ticks, "B600000", 10, false, true};
    EXPECT_EQ(OlderTickRows::hisData(input).size(), 30u);
    input = {nullptr, "E00700", 10, false, true};
    EXPECT_TRUE(OlderTickRows::hisData(input).empty());
}

TEST(OlderTickRowsTest, OnlyTicksAfterTheNewestShownAreNew) {
    auto first = OlderTickRows::rowsOfTicks(olderTicks(5), 10, {});
    // With no earlier rows to compare with, nothing counts as new.
    for (const auto& row : first) {
        EXPECT_FALSE(row.isNewTick(2));
    }
    // This list is built from fresh tick objects, so old and new are told apart by id: 6 is past
    // the newest shown, 5 is not.
    const auto next = OlderTickRows::rowsOfTicks(olderTicks(6), 10, first);
    EXPECT_TRUE(next[9].isNewTick(2));
    EXPECT_FALSE(next[8].isNewTick(2));
    // Another security's list: nothing is new unless its id passes the threshold.
    auto other = olderTicks(6, "E00005");
    other.back()->setTickId(1000001);
    const auto switched = OlderTickRows::rowsOfTicks(other, 10, first);
    EXPECT_TRUE(switched[9].isNewTick(2));
    EXPECT_FALSE(switched[8].isNewTick(2));
}

TEST(OlderTickRowsTest, MainlandVolumesAreHandsAndShortListsNoBigTradeVolume) {
    // The same 12300 shares show as 123 hands of 100 for B600000, but as shares for B688001 and
    // E00700, where 万 is 10,000.
    EXPECT_EQ(OlderTickRows::rowsOfTicks(olderTicks(1, "B600000"), 10, {})[9].volume(2), "123");
    EXPECT_EQ(OlderTickRows::rowsOfTicks(olderTicks(1, "B688001"), 10, {})[9].volume(2), "1.23万");
    EXPECT_EQ(OlderTickRows::rowsOfTicks(olderTicks(1, "E00700"), 10, {})[9].volume(2), "1.23万");
    // The big trade volume needs at least 20 ticks: 19 give 0, 20 give the tick's own 12300.
    EXPECT_EQ(OlderTickRows::rowsOfTicks(olderTicks(19), 10, {})[9].fVolume(2), 0);
    EXPECT_EQ(OlderTickRows::rowsOfTicks(olderTicks(20), 10, {})[9].fVolume(2), 12300);
}

}  // namespace
}  // namespace kq::test
