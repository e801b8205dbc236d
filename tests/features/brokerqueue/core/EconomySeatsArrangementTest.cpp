/*
 * Checks how arrangeSide lays out the flat queue of one side, bid or ask, as ten rows of four
 * slots. It takes 40 values, looks up names, writes codes and texts into the caller's rows and has
 * the filters mark them; a list of another length is refused and the rows stay as they were. The
 * rows outlive a call and are rewritten in place, so some tests run it twice on the same rows to
 * look for leftovers.
 */
#include "features/brokerqueue/core/EconomySeatsArrangement.h"

#include "features/brokerqueue/core/EconomySeatFilters.h"
#include "features/brokerqueue/core/EconomySeatsTexts.h"
#include "foundation/KQBrokerSeatSettingModel.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace kq {
namespace {

using Arrangement = EconomySeatsArrangement;

// The flag picks one table and there is no fallback to the other: seat 18 has a name in the first
// but yields nullopt when anpan is set.
std::optional<std::string> arrangedNameOf(int32_t seat, bool anpan) {
    static const std::map<int32_t, std::string> names = {{4321, "高盛"}, {18, "摩根"}, {5678, "瑞银"}};
    static const std::map<int32_t, std::string> greyNames = {{4321, "辉立"}};
    const auto& table = anpan ? greyNames : names;
    const auto found = table.find(seat);
    return found == table.end() ? std::nullopt : std::optional<std::string>(found->second);
}

// A list of 40 that starts with `head` and is empty behind it.
std::vector<int16_t> list(std::vector<int16_t> head) {
    // Padding is required because arrangeSide refuses a list that is not exactly 40 long; 0 stands
    // for an empty slot.
    head.resize(Arrangement::kValues, 0);
    return head;
}

// Slot text of position p (row p mod 10, slot p div 10 + 1).
std::string textAt(const Arrangement::Rows& rows, size_t p) {
    // The fallback text keeps an absent code apart from an empty one. The rows must already be
    // filled, as the index is not checked; position 25, for example, reads row 5, slot 3.
    return rows[p % 10]->CompanyCode(static_cast<int>(p / 10) + 1).value_or("(none)");
}

TEST(EconomySeatsArrangement, ValuesBecomeSeatsMarkersOrEmptySlots) {
    struct Case {
        const char* what;
        std::vector<int16_t> values;
        bool bid;
        std::vector<std::string> texts;  // positions 0, 1, 2, …
    };
    // A marker directly behind another is dropped, so -2 vanishes in {-1, -2, 1234}, but it shows
    // in the first case, where seat 5678 stands between. A seat's text is its code padded to four
    // digits, two spaces and the name, so the nameless 1234 ends in the two spaces.
    const std::vector<Case> cases = {
        {"seats, markers and empties",
         {4321, 18, -1, 5678, -2, 0, 0},
         true,
         {"4321  高盛", "0018  摩根", "-1s", "5678  瑞银", "-2s", "", ""}},
        {"a marker after a marker is empty", {-1, -2, 1234}, true, {"-1s", "", "1234  "}},
        {"ask markers carry a plus", {-1, 4321, -2}, false, {"+1s", "4321  高盛", "+2s"}},
        {"a repeated marker is empty", {-1, 4321, -1, 18}, true, {"-1s", "4321  高盛", "", "0018  摩根"}},
        {"zero after a marker is empty", {-1, 0, 18}, true, {"-1s", "", "0018  摩根"}},
        {"the undisclosed seat", {32767, 18}, true, {"***  ", "0018  摩根"}},
    };
    EconomySeatFilters filters;
    for (const auto& c : cases) {
        Arrangement::Rows rows;
        // ASSERT rather than EXPECT, because the checks below dereference rows that a refused list
        // would not have filled.
        ASSERT_TRUE(Arrangement::arrangeSide(rows, list(c.values), c.bid, arrangedNameOf, false, filters))
            << c.what;
        ASSERT_EQ(rows.size(), 10u);
        for (size_t p = 0; p < c.texts.size(); ++p)
            EXPECT_EQ(textAt(rows, p), c.texts[p]) << c.what << " @" << p;
        EXPECT_EQ(rows[0]->bidAsk(), c.bid);
        EXPECT_EQ(rows[0]->buyOrSell(), c.bid);
    }
}

TEST(EconomySeatsArrangement, PositionsFillDownEachSlotColumnFirst) {
    // Distinct values make each position traceable: 1033 sits at position 33, so it belongs in row
    // 33 mod 10 = 3 and slot 33 div 10 + 1 = 4.
    std::vector<int16_t> values(40);
    for (size_t p = 0; p < values.size(); ++p)
        values[p] = static_cast<int16_t>(1000 + p);
    Arrangement::Rows rows;
    // The name lookup may be null; the seats are then still placed, just without names.
    ASSERT_TRUE(Arrangement::arrangeSide(rows, values, true, nullptr, false, EconomySeatFilters()));
    EXPECT_EQ(rows[0]->MarketCode(1), 1000);
    EXPECT_EQ(rows[9]->MarketCode(1), 1009);
    EXPECT_EQ(rows[0]->MarketCode(2), 1010);
    EXPECT_EQ(rows[3]->MarketCode(4), 1033);
    EXPECT_EQ(rows[3]->CompanyName(4), "");
}

TEST(EconomySeatsArrangement, ListsOfAnyOtherLengthChangeNothing) {
    Arrangement::Rows rows;
    ASSERT_TRUE(
        Arrangement::arrangeSide(rows, list({4321}), true, arrangedNameOf, false, EconomySeatFilters()));
    // Keeps the address of the row object, still owned by rows, to prove later that it was reused
    // and not replaced.
    const KQEconomySeatBean* first = rows[0].get();
    // One value too few, one too many, none, and an absent list. If the length were checked only
    // after writing began, seat 18 would replace 4321 in the first row.
    for (const auto& bad : {Arrangement::SideList(std::vector<int16_t>(39, 18)),
                            Arrangement::SideList(std::vector<int16_t>(41, 18)),
                            Arrangement::SideList(std::vector<int16_t>{}), Arrangement::SideList()}) {
        EXPECT_FALSE(Arrangement::arrangeSide(rows, bad, true, arrangedNameOf, false, EconomySeatFilters()));
        EXPECT_EQ(rows[0]->MarketCode(1), 4321);
    }
    // The next list rewrites the same rows, and a shorter queue leaves nothing of the longer one behind.
    ASSERT_TRUE(
        Arrangement::arrangeSide(rows, list({18}), true, arrangedNameOf, false, EconomySeatFilters()));
    EXPECT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[0].get(), first);
    EXPECT_EQ(rows[0]->MarketCode(1), 18);
    EXPECT_EQ(rows[1]->MarketCode(1), 0);
}

TEST(EconomySeatsArrangement, GreyMarketNamesComeFromTheirOwnList) {
    Arrangement::Rows rows;
    // Seat 4321 is in both tables and must take the grey name, while seat 18 is only in the
    // ordinary one and must stay nameless.
    ASSERT_TRUE(
        Arrangement::arrangeSide(rows, list({4321, 18}), true, arrangedNameOf, true, EconomySeatFilters()));
    EXPECT_EQ(rows[0]->CompanyName(1), "辉立");
    EXPECT_EQ(rows[1]->CompanyCode(1), "0018  ");
}

TEST(EconomySeatsArrangement, EachRowIsMarkedOnceItsFourSlotsAreNew) {
    EconomySeatFilters filters;
    filters.setFilterArray(
        EconomySeatFilters::Filters{std::make_shared<KQBrokerSeatSettingModel>(18, "", 0)});
    Arrangement::Rows rows;
    auto values = list({});
    values[35] = 18;  // row 5, slot 4
    // Position 35 lies in the last slot column. If row 5 were marked before that slot was written,
    // the filters would still see an empty slot and set no colour.
    ASSERT_TRUE(Arrangement::arrangeSide(rows, values, false, arrangedNameOf, false, filters));
    EXPECT_EQ(rows[5]->color(4), kAskHighlightColor);
    // No filter names seat 19, so the second run has to take the colour off again; otherwise it
    // would stick to the wrong seat.
    values[35] = 19;
    ASSERT_TRUE(Arrangement::arrangeSide(rows, values, false, arrangedNameOf, false, filters));
    EXPECT_FALSE(rows[5]->color(4));
}

TEST(EconomySeatsArrangement, SampleQueueShowsMarkersAndTheUndisclosedSeat) {
    Arrangement::Rows bid, ask;
    ASSERT_TRUE(Arrangement::arrangeSide(bid, Arrangement::sampleBid(), true, arrangedNameOf, false,
                                         EconomySeatFilters()));
    ASSERT_TRUE(Arrangement::arrangeSide(ask, Arrangement::sampleAsk(), false, arrangedNameOf, false,
                                         EconomySeatFilters()));
    // Position 8 is row 8, slot 1, and position 25 is row 5, slot 3. The two sides carry their
    // markers at different positions, and the sign follows the side.
    EXPECT_EQ(textAt(bid, 8), "-1s");
    EXPECT_EQ(textAt(bid, 25), "-2s");
    EXPECT_EQ(textAt(ask, 6), "+1s");
    EXPECT_EQ(textAt(ask, 23), "+2s");
    // Row 9, slot 4 is position 39, the last of the 40.
    EXPECT_EQ(bid[9]->CompanyCode(4), "***  ");
    EXPECT_EQ(ask[9]->CompanyCode(4), "***  ");
}

}  // namespace
}  // namespace kq
