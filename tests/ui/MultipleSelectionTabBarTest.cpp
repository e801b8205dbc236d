/*
 * Checks a tab bar that hides the tabs it has no room for behind a "more" button and lists them in
 * an overflow menu. Width, preferred tab width and tab count decide what is shown; the selection
 * mode decides whether a click moves the choice or toggles one tab. A click on a tab goes through
 * the bar to the delegate, while setButtonState changes the choice without telling it. The
 * recording delegate therefore shows both what was reported and what was not.
 */
#include "ScreenTest.h"

#include "ui/controls/KQMultipleSelectionTabBarView.h"
#include "ui/controls/XQButton.h"

#include <QAction>
#include <QMenu>

#include <utility>
#include <vector>

namespace kq {
namespace {

class MultipleSelectionTabBarTest : public test::ScreenTest {};

class TabBarDelegate : public KQMultipleSelectionTabBarViewDelegate {
public:
    void tabBarViewButtonActionAtIndex(KQMultipleSelectionTabBarView*, XQButton* button, int64_t index) override {
        calls.emplace_back(button, index);
    }
    std::vector<std::pair<XQButton*, int64_t>> calls;
};

// The number in a title is the tab's index, so T6 is the seventh tab.
QStringList titles(int count) {
    QStringList list;
    for (int i = 0; i < count; ++i) {
        list.append(QStringLiteral("T%1").arg(i));
    }
    return list;
}

TEST_F(MultipleSelectionTabBarTest, OverflowRule) {
    struct Case {
        int width;
        double prefer;
        int count;
        // No value means that the "more" button must stay hidden; otherwise this is its exact
        // place.
        std::optional<QRect> more;
    };
    // Neighbouring tabs overlap by one pixel, so at width 45 they stand 44 apart. Six end at 5 *
    // 44 + 45 = 265 and fit into 300; seven would end at 309, so "more" takes the last 80 pixels
    // from 220 on. In a bar only 40 wide the button shrinks to 40.
    const std::vector<Case> cases = {
        {300, 45, 6, std::nullopt},
        {300, 45, 7, QRect(220, -1, 80, 32)},
        {40, 55, 1, QRect(0, -1, 40, 32)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        KQMultipleSelectionTabBarView bar;
        bar.setPreferWidth(c.prefer);
        bar.addItems(titles(c.count));
        bar.resize(c.width, 30);
        bar.show();
        EXPECT_EQ(bar.moreButton()->isVisibleTo(&bar), c.more.has_value());
        if (c.more) {
            EXPECT_EQ(bar.moreButton()->geometry(), *c.more);
        }
        // With a single tab there is no index 1, so both sides fall back to the same rectangle and
        // the check passes.
        EXPECT_EQ(bar.tabAtIndex(1) ? bar.tabAtIndex(1)->geometry() : QRect(0, 1, 0, 28),
                  c.count > 1 ? QRect(qRound(c.prefer - 1), 1, qRound(c.prefer), 28) : QRect(0, 1, 0, 28));
    }
}

// A tab under "more" would stand cut at the bar's edge or behind the button: only the tabs left of it show,
// whole, and the rest come back when the bar grows.
TEST_F(MultipleSelectionTabBarTest, TabsUnderMoreAreHiddenAndTheShownOnesWhole) {
    struct Case {
        int width;
        int count;
        int shown;
    };
    // At widths 47 and 8 no whole tab fits beside "more", so none is shown.
    const std::vector<Case> cases = {{300, 6, 6}, {300, 7, 5}, {47, 9, 0}, {8, 9, 0}, {140, 9, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        KQMultipleSelectionTabBarView bar;
        bar.addItems(titles(c.count));
        bar.resize(c.width, 21);
        bar.show();
        for (int i = 0; i < c.count; ++i) {
            XQButton* tab = bar.tabAtIndex(i);
            EXPECT_EQ(tab->isVisibleTo(&bar), i < c.shown) << i;
            if (tab->isVisibleTo(&bar)) {
                // Grown by a pixel above and below, the tab must still lie inside the bar, which
                // leaves room for a line at both edges. In a bar 21 high, a tab over rows 1 to 19
                // grows to 0 to 20 and just fits.
                EXPECT_TRUE(bar.rect().contains(tab->geometry().adjusted(0, -1, 0, 1))) << i;
                if (bar.moreButton()->isVisibleTo(&bar)) {
                    EXPECT_LE(tab->geometry().left(), bar.moreButton()->geometry().left()) << i;
                }
            }
        }
    }
    KQMultipleSelectionTabBarView bar;
    bar.addItems(titles(9));
    // The bar is first too narrow for a single tab, so the later widening has to bring hidden tabs
    // back.
    bar.resize(47, 21);
    bar.show();
    bar.resize(500, 21);
    EXPECT_FALSE(bar.moreButton()->isVisibleTo(&bar));
    EXPECT_TRUE(bar.tabAtIndex(8)->isVisibleTo(&bar));
}

TEST_F(MultipleSelectionTabBarTest, SingleAndMultipleSelection) {
    KQMultipleSelectionTabBarView single;
    TabBarDelegate delegate;
    single.setDelegate(&delegate);
    single.addItems(titles(3));
    single.tabAtIndex(1)->click();
    single.tabAtIndex(1)->click();  // stays chosen, told again
    EXPECT_TRUE(single.selectedStateAtIndex(1));
    // Set by hand so that the next click on a tab can be seen to clear it.
    single.moreButton()->setSelected(true);
    single.tabAtIndex(2)->click();
    EXPECT_FALSE(single.selectedStateAtIndex(1));
    EXPECT_FALSE(single.moreButton()->isSelected());
    ASSERT_EQ(delegate.calls.size(), 3u);
    EXPECT_EQ(delegate.calls[2], std::make_pair(single.tabAtIndex(2), int64_t{2}));

    // Selecting from code still moves the single choice, but the delegate's count stays at 3.
    single.setButtonState(true, 0);
    EXPECT_TRUE(single.selectedStateAtIndex(0));
    EXPECT_FALSE(single.selectedStateAtIndex(2));
    EXPECT_EQ(delegate.calls.size(), 3u);
    // A negative index and kNotFound are ignored, unlike the 7 below, which lies past the last tab
    // and clears the choice.
    single.buttonActionAtIndex(-1);
    single.buttonActionAtIndex(KQMultipleSelectionTabBarView::kNotFound);
    EXPECT_EQ(delegate.calls.size(), 3u);
    EXPECT_FALSE(single.selectedStateAtIndex(7));
    single.buttonActionAtIndex(7);  // no tab: all cleared, told with no button
    EXPECT_FALSE(single.selectedStateAtIndex(0));
    // The delegate hears -100 rather than the 7 asked for. The cast gives the pair the button
    // pointer type, since a bare nullptr would make a pair of another type.
    EXPECT_EQ(delegate.calls.back(), std::make_pair(static_cast<XQButton*>(nullptr), int64_t{-100}));

    KQMultipleSelectionTabBarView multiple;
    multiple.setAllowMutipleSelection(true);
    multiple.addItems(titles(7));
    multiple.resize(300, 30);
    multiple.show();
    multiple.tabAtIndex(0)->click();
    // Tab 6 is hidden under "more" at this width, yet its click counts; the checked menu entry
    // below depends on it.
    multiple.tabAtIndex(6)->click();
    EXPECT_TRUE(multiple.selectedStateAtIndex(0));
    multiple.tabAtIndex(0)->click();
    EXPECT_FALSE(multiple.selectedStateAtIndex(0));

    // The overflow menu lists the hidden tabs with their check marks; a checked choice switches its tab off.
    multiple.moreButtonAction();
    QMenu* menu = multiple.overflowMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isWindow() && menu->isVisible()) << "a pop-up of its own, shown";
    // Five of the seven tabs fit at width 300, so the menu holds T5 and T6 at positions 0 and 1.
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[1]->text(), QStringLiteral("T6"));
    EXPECT_TRUE(menu->actions()[1]->isChecked());
    EXPECT_FALSE(menu->actions()[0]->isChecked());
    menu->actions()[1]->trigger();
    EXPECT_FALSE(multiple.selectedStateAtIndex(6));
    menu->hide();
    // The menu is opened again and fetched anew, so the check mark is read from what this opening
    // shows.
    multiple.moreButtonAction();
    EXPECT_FALSE(multiple.overflowMenu()->actions()[1]->isChecked());
    multiple.overflowMenu()->hide();
}

}  // namespace
}  // namespace kq
