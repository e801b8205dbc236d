/*
 * Checks how clicks on indicator buttons become stored settings. A KlineIndicatorChoice is built
 * on a KlineSetting and one chart group, and its results are read back from that same setting
 * object. Sub charts are kept as a bit mask and may be several at once, while an overlay is a
 * single number or kNoOverlay.
 */
#include "features/chart/core/KlineIndicatorChoice.h"

#include "foundation/KlineSetting.h"

#include <gtest/gtest.h>

#include <vector>

namespace kq {
namespace {

using Choice = KlineIndicatorChoice;
using Answer = KlineIndicatorChoice::SubChartAnswer;

TEST(KlineIndicatorChoiceTest, SubChartClicks) {
    // Bit n of before and after stands for sub chart n. In multi mode nowSelected tells adding
    // from removing: index 2 on 0b1 gives 0b101, and index 0 taken from 0b101 gives 0b100. A
    // refused click (KeptLast, TooMany) leaves the mask as it was.
    struct Case {
        const char* name;
        bool multi;
        int64_t before;
        int index;
        bool nowSelected;
        Answer answer;
        int64_t after;
    };
    const std::vector<Case> cases = {
        {"single mode leaves only the clicked", false, 0b101, 1, true, Answer::Changed, 0b10},
        {"single mode, click on the chosen one", false, 0b1, 0, false, Answer::Changed, 0b1},
        {"multi mode adds", true, 0b1, 2, true, Answer::Changed, 0b101},
        {"multi mode removes", true, 0b101, 0, false, Answer::Changed, 0b100},
        {"the last one stays", true, 0b100, 2, false, Answer::KeptLast, 0b100},
        {"a fourth is taken", true, 0b111, 3, true, Answer::Changed, 0b1111},
        {"no fifth", true, 0b1111, 5, true, Answer::TooMany, 0b1111},
        {"removing from four", true, 0b1111, 1, false, Answer::Changed, 0b1101},
    };
    for (const Case& c : cases) {
        KlineSetting setting;
        setting.setMutipJSZB(c.multi);
        setting.setKlineJSZBType(c.before);
        Choice choice(setting, Choice::Group::Bars);
        EXPECT_EQ(choice.clickSubChart(c.index, c.nowSelected), c.answer) << c.name;
        EXPECT_EQ(setting.klineJSZBType(), c.after) << c.name;
    }
}

TEST(KlineIndicatorChoiceTest, OverlayClickChoosesOrTurnsOff) {
    KlineSetting setting;
    Choice bars(setting, Choice::Group::Bars);
    EXPECT_EQ(bars.clickOverlay(1), 1);
    EXPECT_EQ(setting.klineZBType(), 1);
    EXPECT_EQ(bars.clickOverlay(1), KlineSetting::kNoOverlay) << "the chosen one again turns it off";
    Choice ticks(setting, Choice::Group::Ticks);
    EXPECT_EQ(ticks.clickOverlay(0), 0);
    EXPECT_EQ(setting.tickZBType(), 0);
    EXPECT_EQ(setting.klineZBType(), KlineSetting::kNoOverlay) << "groups keep their own choice";
}

// The return value tells whether anything changed, so a second call gives false. The overlay
// default depends on the group: 0 for bars, none for time sharing.
TEST(KlineIndicatorChoiceTest, RestoreDefaultsPerGroup) {
    KlineSetting setting;
    setting.setKlineZBType(1);
    setting.setKlineJSZBType(0b110);
    Choice bars(setting, Choice::Group::Bars);
    EXPECT_TRUE(bars.restoreDefaults());
    EXPECT_EQ(setting.klineZBType(), 0) << "SMA";
    EXPECT_EQ(setting.klineJSZBType(), 1) << "VOL";
    EXPECT_FALSE(bars.restoreDefaults()) << "already the defaults";

    setting.setFsZBType(1);
    setting.setFsJSZBType(0b10);
    Choice minutes(setting, Choice::Group::TimeSharing);
    EXPECT_TRUE(minutes.restoreDefaults());
    EXPECT_EQ(setting.fsZBType(), KlineSetting::kNoOverlay);
    EXPECT_EQ(setting.fsJSZBType(), 1);
}

TEST(KlineIndicatorChoiceTest, GroupsOfTabs) {
    EXPECT_EQ(Choice::groupOfTab(Choice::kTabTimeSharing), Choice::Group::TimeSharing);
    EXPECT_EQ(Choice::groupOfTab(Choice::kTabTicks), Choice::Group::Ticks);
    // The loop relies on the bar tabs being consecutive numbers from kTabDay to kTabMinuteMenu.
    for (int tab = Choice::kTabDay; tab <= Choice::kTabMinuteMenu; ++tab) {
        EXPECT_EQ(Choice::groupOfTab(tab), Choice::Group::Bars) << tab;
        EXPECT_TRUE(Choice::isBarTab(tab));
    }
    EXPECT_FALSE(Choice::isBarTab(Choice::kTabTicks));
}

}  // namespace
}  // namespace kq
