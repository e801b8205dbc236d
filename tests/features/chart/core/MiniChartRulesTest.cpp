#include "features/chart/core/KQAppearanceDebounce.h"
#include "features/chart/core/KQHisOLDayPager.h"
#include "features/chart/core/KlinePrompt.h"
#include "features/chart/core/MiniKlineCycle.h"

#include <gtest/gtest.h>

#include <vector>

namespace kq {
namespace {

using Step = MiniKlineCycle::Step;

TEST(MiniKlineCycleTest, TabsLoadWithTheirChannelOrder) {
    struct Case {
        int64_t tab;
        int64_t fsDays;
        bool rights;
        bool removed;
        std::vector<Step> steps;
        int32_t days;
        int64_t chartingType;
    };
    const std::vector<Case> cases = {
        {0, 0, true, false, {Step::Clear, Step::LoadFS, Step::OpenChannel}, 1, 0},
        {0, 4, true, false, {Step::Clear, Step::LoadFS, Step::OpenChannel}, 5, 0},
        {1, 2, true, false, {Step::Clear, Step::LoadBars, Step::OpenChannel}, 0, 1},
        // week, month, year: the channel is closed before the load and stays closed
        {2, 0, true, false, {Step::Clear, Step::CloseChannel, Step::LoadBars}, 0, 2},
        {3, 0, true, false, {Step::Clear, Step::CloseChannel, Step::LoadBars}, 0, 3},
        {4, 0, true, false, {Step::Clear, Step::CloseChannel, Step::LoadBars}, 0, 4},
        // no rights: cleared with the marker images, nothing asked, the channel untouched
        {0, 0, false, false, {Step::ClearWithoutRights}, 0, 0},
        {3, 0, false, true, {Step::ClearWithoutRights}, 0, 0},
        // a removed A-share: cleared, nothing else at all
        {0, 0, true, true, {Step::Clear}, 0, 0},
        {2, 0, true, true, {Step::Clear}, 0, 0},
        // an unknown tab only clears
        {7, 0, true, false, {Step::Clear}, 0, 0},
    };
    for (const Case& c : cases) {
        const auto plan = MiniKlineCycle::changeTabItem(c.tab, c.fsDays, c.rights, c.removed);
        EXPECT_EQ(plan.steps, c.steps) << c.tab << " rights " << c.rights << " removed " << c.removed;
        EXPECT_EQ(plan.fsDayCount, c.days) << c.tab;
        EXPECT_EQ(plan.chartingType, c.chartingType) << c.tab;
    }
}

TEST(MiniKlineCycleTest, ZoomChangesDaysOnTimeSharingAndWidthOnBars) {
    struct Case {
        int64_t tab;
        int64_t fsDays;
        bool zoomIn;
        int64_t days;
        bool reload;
        bool barZoom;
    };
    const std::vector<Case> cases = {
        {0, 0, false, 1, true, false},                                 // out from today: two days
        {0, 3, false, 4, true, false},                                 // up to five days
        {0, 4, false, 4, false, false},                                // five days is the most
        {0, 0, true, 0, false, false},                                 // today only is the least
        {0, 2, true, 1, true, false},   {1, 2, true, 2, false, true},  // bars keep the day count
        {4, 0, false, 0, false, true},
    };
    for (const Case& c : cases) {
        const auto zoom = MiniKlineCycle::zoom(c.tab, c.fsDays, c.zoomIn);
        EXPECT_EQ(zoom.fsDays, c.days) << c.tab << " " << c.fsDays << " in " << c.zoomIn;
        EXPECT_EQ(zoom.reload, c.reload) << c.tab << " " << c.fsDays << " in " << c.zoomIn;
        EXPECT_EQ(zoom.barZoom, c.barZoom) << c.tab << " " << c.fsDays << " in " << c.zoomIn;
    }
}

TEST(MiniKlineCycleTest, OnlyListedAShareOutsideConnectIsRemoved) {
    EXPECT_TRUE(MiniKlineCycle::isRemovedAShare(2, false, true));
    EXPECT_FALSE(MiniKlineCycle::isRemovedAShare(2, true, true));    // in a connect list
    EXPECT_FALSE(MiniKlineCycle::isRemovedAShare(2, false, false));  // the broker keeps A-shares
    EXPECT_FALSE(MiniKlineCycle::isRemovedAShare(1, false, true));   // an index of those markets
}

// A manual clock: leaving and coming back inside 0.2 s keeps the chart live; past it the stop is due.
TEST(KQAppearanceDebounceTest, HiddenBrieflyKeepsTheChartLive) {
    KQAppearanceDebounce debounce;
    EXPECT_FALSE(debounce.viewWillDisappear(1.0));  // never shown: nothing to stop
    ASSERT_TRUE(debounce.viewWillAppear());
    debounce.appeared();
    EXPECT_FALSE(debounce.viewWillAppear());  // already live: no second start
    ASSERT_TRUE(debounce.viewWillDisappear(10.0));
    EXPECT_FALSE(debounce.isDue(10.19));
    EXPECT_FALSE(debounce.viewWillAppear());  // back at 10.1: no restart, no stop
    EXPECT_FALSE(debounce.isDue(10.5));
    EXPECT_TRUE(debounce.isDisplayed());

    ASSERT_TRUE(debounce.viewWillDisappear(20.0));
    EXPECT_FALSE(debounce.isDue(20.1));
    EXPECT_TRUE(debounce.isDue(20.2));
    debounce.disappeared();
    EXPECT_FALSE(debounce.isDue(21));
    EXPECT_TRUE(debounce.viewWillAppear());  // after the stop the next appearance starts again
}

std::vector<KQHisOLDayPager::Bar> fourBars() {
    return {
        {20200102, 10.0f, 9.5f}, {20200103, 10.4f, 9.9f}, {20200106, 10.2f, 10.0f}, {20200107, 10.8f, 10.1f}};
}

TEST(KQHisOLDayPagerTest, OpensOnlyOnABarOfTheList) {
    EXPECT_FALSE(KQHisOLDayPager::open({}, 0));
    EXPECT_FALSE(KQHisOLDayPager::open(fourBars(), -1));
    EXPECT_FALSE(KQHisOLDayPager::open(fourBars(), 4));
    EXPECT_TRUE(KQHisOLDayPager::open(fourBars(), 3));
}

TEST(KQHisOLDayPagerTest, PreviousCloseIsTheEarlierCloseOrTheFirstLow) {
    const std::vector<std::pair<int64_t, float>> cases = {{0, 9.5f}, {1, 10.0f}, {3, 10.2f}};
    for (const auto& [index, prevClose] : cases) {
        const auto pager = KQHisOLDayPager::open(fourBars(), index);
        ASSERT_TRUE(pager);
        EXPECT_FLOAT_EQ(pager->prevClose(), prevClose) << index;
        EXPECT_EQ(pager->date(), fourBars()[static_cast<size_t>(index)].date);
    }
}

TEST(KQHisOLDayPagerTest, PagingStopsAtTheEndsAndWaitsForTheLoad) {
    auto pager = *KQHisOLDayPager::open(fourBars(), 0);
    EXPECT_FALSE(pager.pageUp());  // the first bar: nothing earlier
    EXPECT_EQ(pager.index(), 0);
    pager.startLoading(100.0);
    EXPECT_FALSE(pager.pageDown());  // ignored while loading
    EXPECT_EQ(pager.index(), 0);
    EXPECT_FALSE(pager.hasTimedOut(107.9));
    EXPECT_TRUE(pager.hasTimedOut(108.0));  // a reply that never comes ends the load
    pager.stopLoading();
    EXPECT_FALSE(pager.hasTimedOut(200.0));
    for (int64_t expected = 1; expected <= 3; ++expected) {
        EXPECT_TRUE(pager.pageDown());
        EXPECT_EQ(pager.index(), expected);
    }
    EXPECT_FALSE(pager.pageDown());  // the last bar stays
    EXPECT_EQ(pager.index(), 3);
    EXPECT_TRUE(pager.pageUp());
    EXPECT_EQ(pager.index(), 2);
}

TEST(KQHisOLDayPagerTest, GreyMarketToastAndRefusals) {
    EXPECT_TRUE(KQHisOLDayPager::isGreyMarketDay(20200102, 20200103));
    EXPECT_FALSE(KQHisOLDayPager::isGreyMarketDay(20200103, 20200103));  // the listing day itself
    EXPECT_FALSE(KQHisOLDayPager::isGreyMarketDay(20200102, 0));         // no listing date known
    EXPECT_EQ(KQHisOLDayPager::refusalKey(true, true), KQHisOLDayPager::kDelayedQuotesKey);
    EXPECT_EQ(KQHisOLDayPager::refusalKey(true, false), KQHisOLDayPager::kDelayedQuotesKey);
    EXPECT_EQ(KQHisOLDayPager::refusalKey(false, false), KQHisOLDayPager::kDayBarsOnlyKey);
    EXPECT_FALSE(KQHisOLDayPager::refusalKey(false, true));
}

TEST(KlinePromptTest, USTextsAndTheLiveEndOfThePurchaseText) {
    using K = KlinePrompt::Kind;
    EXPECT_EQ(KlinePrompt::buyViewKind(false, false), K::USCompliance);
    EXPECT_EQ(KlinePrompt::buyViewKind(true, false), K::Buy);
    EXPECT_EQ(KlinePrompt::buyViewKind(false, true), K::Buy);
    EXPECT_TRUE(KlinePrompt::purchaseHidden(true, false));
    EXPECT_FALSE(KlinePrompt::purchaseHidden(true, true));
    EXPECT_FALSE(KlinePrompt::purchaseHidden(false, false));
    struct Case {
        K shown;
        bool hidden;
        double x;
        bool live;
    };
    const std::vector<Case> cases = {
        {K::Buy, false, 299, true}, {K::Buy, false, 244, true},           {K::Buy, false, 243, false},
        {K::Buy, true, 299, false}, {K::USCompliance, false, 299, false}, {K::Nothing, false, 299, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KlinePrompt::isLiveClick(c.shown, c.hidden, c.x, 300, 56), c.live) << c.x;
    }
}

}  // namespace
}  // namespace kq
