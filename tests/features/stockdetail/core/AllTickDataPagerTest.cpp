/*
 * Feeds the tick pager made-up trade lists and checks which ticks its page shows after deliveries,
 * key steps and wheel steps. The helpers give tick i a share count of 100 + i, so the volumes on a
 * page can be turned back into tick indices and compared with an expected run. whichOFLine is the
 * index of the newest tick shown, and isScrolling tells whether the reader has paged away, in
 * which case deliveries replace the list but leave the page alone. The last test checks the cell
 * texts made from single ticks.
 */
#include "features/stockdetail/core/AllTickDataPager.h"

#include "marketdata/model/records/ItemTradeTick.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kq::test {
namespace {

constexpr int kPage = AllTickDataPager::kPageSize;

// Tick i at 09:00 + i seconds… its id i tells the places apart.
AllTickDataPager::TickList ticks(int count, const std::string& code = "E00700") {
    AllTickDataPager::TickList list;
    for (int i = 0; i < count; ++i) {
        auto tick = std::make_shared<ItemTradeTick>();
        tick->setItemCode(code);
        // A step of 100 is one minute, as 93005 reads 09:30 in the cell test. Tick 60 is back at
        // 09:00, so times repeat and cannot identify a tick.
        tick->setTime(90000 + 100 * (i % 60));
        tick->setPrice(10.0f + 0.01f * static_cast<float>(i));
        // The smallest count is 100, so a volume of "0" can only mean a blank place.
        tick->setShares(100 + i);
        tick->setTurnover(1000.0 * (i + 1));
        tick->setType('U');
        list.push_back(tick);
    }
    return list;
}

// The tick index each place shows, -1 for a blank place.
std::vector<int> indices(const AllTickDataPager& pager) {
    std::vector<int> shown;
    for (const auto& model : pager.dataSource()) {
        shown.push_back(model.volume == "0" ? -1 : std::stoi(model.volume) - 100);
    }
    return shown;
}

// Counts down from the given index and pads with -1: from 4 over a page of 66 gives 4, 3, 2, 1, 0
// and then 61 blanks.
std::vector<int> newestFirst(int from, int count) {
    std::vector<int> expected;
    for (int i = 0; i < count; ++i) {
        expected.push_back(from - i >= 0 ? from - i : -1);
    }
    return expected;
}

TEST(AllTickDataPagerTest, AShortDayFillsThePageNewestFirstAndNeverMoves) {
    AllTickDataPager pager;
    pager.onItemChangeWithStockCode("E00700");
    ASSERT_TRUE(pager.showitemTradeTick(ticks(5), false, false));
    EXPECT_EQ(indices(pager), newestFirst(4, kPage));
    EXPECT_EQ(pager.whichOFLine(), 4);
    // Five ticks do not fill the page, so neither direction has anywhere to go and the pager must
    // not count as scrolling.
    for (const double delta : {1.0, -1.0}) {
        pager.onScrollWheel(delta);
    }
    pager.moveDown();
    pager.moveUp();
    EXPECT_EQ(indices(pager), newestFirst(4, kPage));
    EXPECT_FALSE(pager.isScrolling());
    // Place k stands in group k div 22, row k mod 22.
    EXPECT_EQ(pager.modelAt(0, 0)->volume, "104");
    EXPECT_EQ(pager.modelAt(4, 0)->volume, "100");
    // Group 1, row 0 is place 22, past the five ticks, so it holds a blank model; row 22 is
    // outside a group and gives a null pointer.
    EXPECT_EQ(pager.modelAt(0, 1)->volume, "0");
    EXPECT_EQ(pager.modelAt(22, 0), nullptr);
}

TEST(AllTickDataPagerTest, KeyAndWheelStepsOverADayOfManyPages) {
    struct Step {
        const char* what;
        int top;  // W after the step
        bool scrolling;
    };
    // 200 ticks: the page starts at 199.
    AllTickDataPager pager;
    pager.onItemChangeWithStockCode("E00700");
    pager.showitemTradeTick(ticks(200), false, false);
    // A key moves 66 ticks and stops at the ends: 199, 133, 67, then 65 instead of 1, because
    // index 65 is the lowest top that still fills the page. Going up, 198 stops at 199. Scrolling
    // stays on when a step arrives at 199 and ends only with a further step up from there.
    const std::vector<Step> steps = {
        {"down", 133, true},    {"down", 67, true},   {"down", 65, true},    {"down", 65, true},
        {"wheel-", 65, true},   {"wheel+", 66, true}, {"up", 132, true},     {"up", 198, true},
        {"up", 199, true},      {"up", 199, false},   {"wheel-", 198, true}, {"wheel+", 199, true},
        {"wheel+", 199, false},
    };
    for (const Step& step : steps) {
        const std::string what = step.what;
        if (what == "down") {
            pager.moveDown();
        } else if (what == "up") {
            pager.moveUp();
        } else {
            // Only the sign of the wheel counts: 3.5 and -0.1 both move by one tick, and 0 is
            // refused.
            pager.onScrollWheel(what == "wheel+" ? 3.5 : -0.1);
        }
        EXPECT_EQ(pager.whichOFLine(), step.top) << what;
        EXPECT_EQ(pager.isScrolling(), step.scrolling) << what;
        EXPECT_EQ(indices(pager), newestFirst(step.top, kPage)) << what;
    }
    EXPECT_FALSE(pager.onScrollWheel(0));
}

// One tick more than a page holds leaves exactly one step: the top goes from 66 to 65, stays there
// and comes back.
TEST(AllTickDataPagerTest, SixtySevenTicksOneWheelStepEachWay) {
    AllTickDataPager pager;
    pager.showitemTradeTick(ticks(67), false, false);
    pager.onScrollWheel(-1);
    EXPECT_EQ(indices(pager), newestFirst(65, kPage));
    pager.onScrollWheel(-1);
    EXPECT_EQ(indices(pager), newestFirst(65, kPage));
    pager.onScrollWheel(1);
    EXPECT_EQ(indices(pager), newestFirst(66, kPage));
}

TEST(AllTickDataPagerTest, WhilePagedDeliveriesOnlyReplaceTheList) {
    AllTickDataPager pager;
    pager.showitemTradeTick(ticks(100), false, false);
    pager.onScrollWheel(-1);
    pager.onScrollWheel(-1);  // W = 97
    // false says that the page was not rebuilt; the 110 ticks are kept all the same, as the move
    // up shows by stopping at 109 and not at 99.
    EXPECT_FALSE(pager.showitemTradeTick(ticks(110), false, false));
    EXPECT_EQ(pager.whichOFLine(), 97);
    EXPECT_EQ(indices(pager), newestFirst(97, kPage));
    // Paging toward newer ticks runs on into those that arrived meanwhile: 66 steps stop at 109.
    pager.moveUp();
    EXPECT_EQ(pager.whichOFLine(), 109);
    EXPECT_TRUE(pager.isScrolling());
    // The top is already at 109, so this step only ends the scrolling, and the next delivery moves
    // the page to its newest tick, 110.
    pager.moveUp();
    EXPECT_FALSE(pager.isScrolling());
    EXPECT_TRUE(pager.showitemTradeTick(ticks(111), false, false));
    EXPECT_EQ(indices(pager), newestFirst(110, kPage));
}

// The cut to four needs an E code, delayed data and no anpan flag together; changing any one of
// them keeps all 30 ticks.
TEST(AllTickDataPagerTest, DelayedHongKongKeepsTheFourNewestOutsideGreyMarket) {
    struct Case {
        const char* code;
        bool delayed;
        bool anpan;
        size_t held;
    };
    for (const Case& c : {Case{"E00700", true, false, 4}, Case{"E00700", true, true, 30},
                          Case{"E00700", false, false, 30}, Case{"B600000", true, false, 30}}) {
        AllTickDataPager pager;
        pager.onItemChangeWithStockCode(c.code);
        pager.showitemTradeTick(ticks(30, c.code), c.anpan, c.delayed);
        EXPECT_EQ(pager.save_Source().size(), c.held) << c.code << c.delayed << c.anpan;
        // 129 is tick 29, the last delivered, so the cut drops ticks from the old end.
        EXPECT_EQ(pager.save_Source().back()->shares(), 129) << c.code;
    }
}

TEST(AllTickDataPagerTest, AnEmptyDeliveryKeepsThePageAndTheClearKeepsTheList) {
    AllTickDataPager pager;
    pager.showitemTradeTick(ticks(10), false, false);
    // An empty list does not count as a delivery: it returns false and the ten ticks stay on the
    // page.
    EXPECT_FALSE(pager.showitemTradeTick({}, false, false));
    EXPECT_EQ(pager.dataSource().size(), static_cast<size_t>(kPage));
    EXPECT_EQ(pager.whichOFLine(), 9);
    pager.showitemTradeTick(ticks(10), false, false);
    // Empties the page and sets the top to 0 but leaves the stored ticks, so page and list can
    // differ after this call.
    pager.removeDataSource();
    EXPECT_TRUE(pager.dataSource().empty());
    EXPECT_EQ(pager.whichOFLine(), 0);
    EXPECT_EQ(pager.save_Source().size(), 10u);
    EXPECT_EQ(pager.modelAt(0, 0), nullptr);
}

// The type letter follows the time, whose seconds are dropped: 93005 with U reads 09:30U. For
// B600000 the volume is in hundreds, 12300 giving 123, while B688001 shows its 1230 shares as they
// are.
TEST(AllTickDataPagerTest, CellTexts) {
    auto mainland = std::make_shared<ItemTradeTick>();
    mainland->setItemCode("B600000");
    mainland->setTime(93005);
    mainland->setType('U');
    mainland->setPrice(25);
    mainland->setShares(12300);
    mainland->setTurnover(307500);
    mainland->setInOutFlag(ItemTradeTick::kOuter);
    const auto model = All_TickDataModel::withTick(*mainland, 24);
    EXPECT_EQ(model.timeText(), "09:30U");
    EXPECT_EQ(model.volumeText(), "123");
    EXPECT_EQ(model.markText(), "\u2B06\uFE0E");
    EXPECT_DOUBLE_EQ(model.Efloat, 307500.0);

    auto star = *mainland;
    star.setItemCode("B688001");
    star.setShares(1230);
    EXPECT_EQ(All_TickDataModel::withTick(star, 0).volumeText(), "1230");

    // The copy keeps the type letter and the outer flag, so the empty time and mark show that zero
    // figures hide these too.
    auto blank = *mainland;
    blank.setTime(0);
    blank.setPrice(0);
    blank.setShares(0);
    blank.setTurnover(0);
    const auto empty = All_TickDataModel::withTick(blank, 0);
    EXPECT_EQ(empty.timeText(), "");
    EXPECT_EQ(empty.priceText(), "");
    EXPECT_EQ(empty.volumeText(), "");
    EXPECT_EQ(empty.markText(), "");
    EXPECT_EQ(empty.turnoverText(), "");
    EXPECT_EQ(All_TickDataModel{}.timeText(), "");
}

}  // namespace
}  // namespace kq::test
