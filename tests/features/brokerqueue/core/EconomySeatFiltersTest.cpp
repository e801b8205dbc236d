/*
 * Checks how seat filters become marks on a row of four broker slots. A filter list goes into
 * EconomySeatFilters, and filterBean then compares the row's market codes with it and writes
 * hidden flags and a highlight colour into the row. The row record is first tested on its own: its
 * weights, its hidden flag and what reset leaves alone. Slots count from 1, while the tables of
 * expected values count from 0.
 */
#include "features/brokerqueue/core/EconomySeatFilters.h"

#include "features/brokerqueue/core/KQEconomySeatBean.h"
#include "foundation/KQBrokerSeatSettingModel.h"
#include "marketdata/model/records/TickBean.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kq {
namespace {

using Filters = EconomySeatFilters::Filters;

// Type 0 highlights a seat, 1 keeps it and hides the other slots, and 2 hides it; the cases below
// expect 7, -1 and 3 to mark nothing.
std::shared_ptr<KQBrokerSeatSettingModel> seatFilter(int32_t seat, int16_t type) {
    return std::make_shared<KQBrokerSeatSettingModel>(seat, std::nullopt, type);
}

// A bid row holding seat 18, seat 19, the marker -1 and an empty slot.
KQEconomySeatBean seatRow(bool bid = true) {
    KQEconomySeatBean r;
    r.setBidAsk(bid);
    r.setMarketCode(1, 18);
    r.setMarketCode(2, 19);
    // The marker and the empty slot are needed because a positive filter hides them as well, which
    // a row of seats alone would not show.
    r.setMarketCode(3, -1);
    r.setMarketCode(4, 0);
    return r;
}

TEST(KQEconomySeatBean, HiddenFollowsTheWeightsAndKeepsItsLastAnswer) {
    struct Case {
        int16_t negative, positive;
        bool hidden;
    };
    // A negative weight wins over a positive one: -3 with 2 is hidden, though 2 alone is visible.
    const std::vector<Case> cases = {
        {-3, 0, true}, {-1, 0, true}, {0, 2, false}, {-3, 2, true}, {0, 0, false}};
    for (const auto& c : cases) {
        KQEconomySeatBean r;
        r.setNegative(1, c.negative);
        r.setPositive(1, c.positive);
        EXPECT_EQ(r.hidden(1), c.hidden) << c.negative << "," << c.positive;
    }
    KQEconomySeatBean r;
    // Slot 3 never gets a weight, so its flag can come only from hiddenAll.
    r.hiddenAll(true);
    EXPECT_TRUE(r.hidden(3));
    r.setNegative(2, -3);
    EXPECT_TRUE(r.hidden(2));
    r.setNegative(2, 0);
    EXPECT_TRUE(r.hidden(2)) << "weights back at 0 keep the computed flag";
    r.setMarketCode(2, 18);
    r.setCompanyCode(2, "0018  x");
    // Clears the hidden flag but keeps the codes, so a row can be marked afresh without refilling
    // its slots.
    r.reset();
    EXPECT_FALSE(r.hidden(2));
    EXPECT_EQ(r.MarketCode(2), 18);
    EXPECT_EQ(r.CompanyCode(2), "0018  x");
}

TEST(KQEconomySeatBean, NewRecordsHoldNothing) {
    // Being const, the records also prove at compile time that the getters used here, hidden
    // included, need no mutable object.
    const KQEconomySeatBean seats;
    const TickBean ticks;
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(seats.MarketCode(k), 0);
        EXPECT_FALSE(seats.CompanyCode(k) || seats.CompanyName(k) || seats.color(k) || seats.hidden(k));
    }
    EXPECT_FALSE(seats.bidAsk() || seats.buyOrSell() || seats.itemCode());
    for (int k = 1; k <= 2; ++k) {
        EXPECT_EQ(ticks.nTime(k), 0);
        EXPECT_EQ(ticks.price(k), 0);
        EXPECT_FALSE(ticks.time(k) || ticks.volume(k) || ticks.isNewTick(k));
    }
}

TEST(EconomySeatFilters, MarksFollowTheFilterTypes) {
    struct Case {
        const char* what;
        Filters filters;
        std::vector<bool> hidden;  // slots 1 to 4
        bool highlight18;
    };
    // With a positive filter on 18, slot 1 stays and the codes 19, -1 and 0 are hidden because
    // none equals 18. Seat 0 is matched like any other code, so a positive filter for it leaves
    // just slot 4 visible.
    const std::vector<Case> cases = {
        {"no filters", {}, {false, false, false, false}, false},
        {"a highlight", {seatFilter(18, 0)}, {false, false, false, false}, true},
        {"a negative filter", {seatFilter(19, 2)}, {false, true, false, false}, false},
        {"a positive filter hides every other slot, markers too",
         {seatFilter(18, 1)},
         {false, true, true, true},
         false},
        {"positive and negative on one seat hide it",
         {seatFilter(18, 1), seatFilter(18, 2)},
         {true, true, true, true},
         false},
        {"other types are ignored",
         {seatFilter(18, 7), seatFilter(19, -1)},
         {false, false, false, false},
         false},
        {"a positive filter for seat 0 keeps the empty slot",
         {seatFilter(0, 1)},
         {true, true, true, false},
         false},
    };
    for (const auto& c : cases) {
        EconomySeatFilters filters;
        filters.setFilterArray(c.filters);
        KQEconomySeatBean r = seatRow();
        filters.filterBean(r);
        for (int k = 1; k <= 4; ++k)
            EXPECT_EQ(r.hidden(k), c.hidden[static_cast<size_t>(k - 1)]) << c.what << k;
        EXPECT_EQ(r.color(1).has_value(), c.highlight18) << c.what;
    }
}

TEST(EconomySeatFilters, HighlightColourFollowsTheSideAndStaysOnHiddenSeats) {
    EconomySeatFilters filters;
    // Both rows pass through the same filters, so the side flag is the one thing that can make
    // their colours differ. The negative filter on the same seat shows that hiding a slot does not
    // remove its colour.
    filters.setFilterArray(Filters{seatFilter(18, 0), seatFilter(18, 2)});
    KQEconomySeatBean bid = seatRow(true), ask = seatRow(false);
    filters.filterBean(bid);
    filters.filterBean(ask);
    EXPECT_EQ(bid.color(1), kBidHighlightColor);
    EXPECT_EQ(ask.color(1), kAskHighlightColor);
    EXPECT_TRUE(bid.hidden(1));
}

TEST(EconomySeatFilters, AbsentListIsEmptyAndHugeListsStayCheap) {
    EconomySeatFilters filters;
    filters.setFilterArray(std::nullopt);
    EXPECT_TRUE(filters.filterArray().empty());
    Filters many;
    // 5000 is a multiple of 4, so seat s gets type s mod 4 in both passes. Type 0 therefore falls
    // on 5000 / 4 = 1250 distinct seats, and the second pass adds no new member to the highlight
    // set.
    for (int i = 0; i < 10000; ++i)
        many.push_back(seatFilter(i % 5000, static_cast<int16_t>(i % 4)));
    // A null entry is kept in the list, hence 10001 entries, and filterBean has to cope with it.
    many.push_back(nullptr);
    filters.setFilterArray(many);
    EXPECT_EQ(filters.filterArray().size(), 10001u);
    EXPECT_EQ(filters.highlightSet().size(), 1250u);
    KQEconomySeatBean r = seatRow();
    // 17 mod 4 is 1 (positive), 18 mod 4 is 2 (negative) and 19 mod 4 is 3 (no effect), so seat 19
    // is hidden merely because other seats have positive filters.
    r.setMarketCode(3, 17);
    filters.filterBean(r);
    EXPECT_TRUE(r.hidden(1)) << "seat 18 carries a negative filter";
    EXPECT_TRUE(r.hidden(2)) << "seat 19 carries no positive filter";
    EXPECT_FALSE(r.hidden(3)) << "seat 17 carries a positive filter";
}

}  // namespace
}  // namespace kq
