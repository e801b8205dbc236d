/*
 * Exercises the tab container, a strip of buttons over a stack of pages that share one index and
 * one selection. The tests build it from items whose controllers belong to the fixture, then
 * select, click, add, insert, hide or remove tabs and compare the strip, the pages and the
 * selected index. A counter registered with addTarget() tells a change that is reported from a
 * call that does nothing. Other tests cover the strip's width, its tooltips and the controller
 * that wraps the container and makes itself known to its screens.
 */
#include "ScreenTest.h"

#include "foundation/AppSetting.h"
#include "ui/KQBaseViewController.h"
#include "ui/ViewController.h"
#include "ui/controls/ControlDrawing.h"
#include "ui/controls/KQLineView.h"
#include "ui/controls/KQTabView.h"
#include "ui/controls/KQTabViewController.h"
#include "ui/controls/NSSelectedButton.h"
#include "ui/controls/PortfolioTabButtonView.h"

#include <QStackedWidget>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace kq {
namespace {

class TabViewTest : public test::ScreenTest {
protected:
    // Owns the controllers to which the items hold bare pointers. The containers are locals of the
    // test bodies and go first, so the pages outlive them. The order here is that of creation,
    // which differs from the order of the tabs once one has been inserted in front.
    std::vector<std::unique_ptr<ViewController>> pages;

    // Makes a new page and an item that points to it; the title "T1" gives the identifier "id-T1".
    // Only tag 0 marks an item as selected, so the tabs added later, with other tags, do not
    // arrive selected.
    PortfolioTabButtonViewItem item(const std::string& title, int64_t tag) {
        pages.push_back(std::make_unique<ViewController>());
        PortfolioTabButtonViewItem result;
        result.title = title;
        result.identifier = "id-" + title;
        result.tag = tag;
        result.enable = true;
        result.selected = tag == 0;
        result.viewController = pages.back().get();
        return result;
    }
    std::vector<PortfolioTabButtonViewItem> items(int count) {
        std::vector<PortfolioTabButtonViewItem> result;
        for (int i = 0; i < count; ++i)
            result.push_back(item("T" + std::to_string(i), i));
        return result;
    }
    static void click(KQTabView& container, int64_t index) {
        // A press without a release: the tests using it expect the tab to change on the press
        // already.
        QTest::mousePress(container.tabButtonView()->buttonAtIndex(index), Qt::LeftButton, {}, QPoint(3, 3));
    }
};

// A narrow view shares its strip among the tabs: a title its share cuts is drawn elided, and the whole of it
// is the tab's tooltip; a title that fits has none, and an item's own tooltip stays.
TEST_F(TabViewTest, ATitleTheStripCutsIsTheTabsTooltip) {
    auto list = items(3);
    list[0].title = "Today's Orders";
    list[2].toolTips = "the third";
    KQTabView container(list);
    container.resize(150, 300);
    container.show();
    NSSelectedButton* cut = container.tabButtonView()->buttonAtIndex(0);
    // The condition for the tooltip: three tabs share 150 points, and the title must really be
    // wider than its button, or the next check would prove nothing.
    ASSERT_GT(ControlDrawing::lineSize(*cut->normalAttributedTitle()).width(), cut->width());
    EXPECT_EQ(cut->toolTip(), "Today's Orders");
    EXPECT_EQ(container.tabButtonView()->buttonAtIndex(1)->toolTip(), "");
    EXPECT_EQ(container.tabButtonView()->buttonAtIndex(2)->toolTip(), "the third");

    // Resizing works the tooltips out anew. The title now fits and loses its tooltip, while the
    // one set on the item stays.
    container.resize(600, 300);
    EXPECT_EQ(cut->toolTip(), "");
    EXPECT_EQ(container.tabButtonView()->buttonAtIndex(2)->toolTip(), "the third");
}

TEST_F(TabViewTest, CreatedWithTheFirstPageAndNoAction) {
    KQTabView container(items(3));
    container.resize(500, 300);
    container.show();
    QObject owner;
    int actions = 0;
    container.addTarget(&owner, [&] { ++actions; });
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(container.selectedIndex(), 0);
    EXPECT_EQ(container.selectedViewController(), pages[0].get());
    // Each page carries its tab's title, and the strip lies over a one-point line over the pages.
    EXPECT_EQ(pages[1]->view()->windowTitle(), "T1");
    EXPECT_EQ(container.tabButtonView()->geometry().height(), KQTabView::kStripHeight);
    // Top to bottom the parts fill the view without a gap: the strip down to 24, the line on row
    // 24, and the pages from 25 with 300 - 25 = 275 left.
    EXPECT_EQ(container.LineView()->geometry(), QRect(0, 24, 500, 1));
    EXPECT_EQ(container.tabView()->geometry(), QRect(0, 25, 500, 275));
}

TEST_F(TabViewTest, StripWidthFollowsTheLanguage) {
    // The width is a fixed share per tab: 600 / 4 = 150 in English and 400 / 4 = 100 for language
    // 1.
    EXPECT_EQ(KQTabView::stripWidth(4, AppSetting::kLangEnglish), 600);
    EXPECT_EQ(KQTabView::stripWidth(4, 1), 400);
    EXPECT_EQ(KQTabView::stripWidth(0, AppSetting::kLangEnglish), 0);
}

// Five English tabs (750 points) in a 608-point pane: the tabs share the pane, less the owner's room at its
// right end, so the fifth is no longer cut off; a pane wide enough keeps the full strip.
TEST_F(TabViewTest, AStripWiderThanItsViewSharesTheView) {
    // Set before the container is built, because the full width of its strip depends on the
    // language.
    settings().setLang(AppSetting::kLangEnglish);
    KQTabView container(items(5));
    container.setStripEndInset(40);
    container.resize(608, 300);
    container.show();
    // The room is 608 - 40 = 568, less than the full 5 × 150 = 750, so the strip takes all of the
    // room and no more.
    EXPECT_EQ(container.tabButtonView()->geometry(), QRect(0, 0, 568, KQTabView::kStripHeight));
    const QRect last = container.tabButtonView()->buttonAtIndex(4)->geometry();
    EXPECT_LE(container.tabButtonView()->mapTo(&container, last.topRight()).x(), 568);
    // Wider than the strip but not than the strip and the owner's room: the tabs still stop short of it.
    container.resize(770, 300);
    // 750 would fit into 770, but not into 770 - 40 = 730. At 900 there is room for 860, and the
    // strip returns to its full 750.
    EXPECT_EQ(container.tabButtonView()->width(), 730);
    container.resize(900, 300);
    EXPECT_EQ(container.tabButtonView()->width(), KQTabView::stripWidth(5, AppSetting::kLangEnglish));
    settings().setLang(1);
}

TEST_F(TabViewTest, SelectionByIndexActsOnlyOnAChange) {
    KQTabView container(items(3));
    QObject owner;
    int actions = 0;
    container.addTarget(&owner, [&] { ++actions; });
    const ViewController stranger;
    // Index 0 is already selected, -1 and 3 lie just outside the three tabs, and kNotFound is what
    // a failed lookup returns. Handing such a result straight on must neither move the selection
    // nor report an action.
    for (const int64_t index : {int64_t{0}, int64_t{-1}, int64_t{3}, KQTabView::kNotFound}) {
        container.selectViewControllerAtIndex(index);
    }
    container.selectViewController(&stranger);
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(container.selectedIndex(), 0);

    container.selectViewControllerAtIndex(2);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(container.selectedIndex(), 2);
    EXPECT_TRUE(container.tabButtonView()->selectedAtIndex(2));
    EXPECT_FALSE(container.tabButtonView()->selectedAtIndex(0));
    container.selectViewController(pages[1].get());
    EXPECT_EQ(actions, 2);
    EXPECT_EQ(container.selectedViewController(), pages[1].get());
}

TEST_F(TabViewTest, ClicksOnAnotherTabAreReported) {
    KQTabView container(items(3));
    container.resize(400, 200);
    container.show();
    QObject owner;
    int actions = 0;
    container.addTarget(&owner, [&] { ++actions; });
    click(container, 1);
    EXPECT_EQ(container.selectedIndex(), 1);
    EXPECT_EQ(actions, 1);
    // The current tab again: the strip reports nothing.
    click(container, 1);
    EXPECT_EQ(actions, 1);
    click(container, 0);
    EXPECT_EQ(container.selectedIndex(), 0);
    EXPECT_EQ(actions, 2);
}

TEST_F(TabViewTest, LookupsByControllerAndIdentifier) {
    KQTabView container(items(3));
    const ViewController stranger;
    EXPECT_EQ(container.indexOfViewController(pages[2].get()), 2);
    // An unknown controller or identifier is an ordinary answer, told by kNotFound; callers have
    // to compare with it before they use the result as an index.
    EXPECT_EQ(container.indexOfViewController(&stranger), KQTabView::kNotFound);
    EXPECT_EQ(container.indexOfButtonIdentifier("id-T1"), 1);
    EXPECT_EQ(container.indexOfButtonIdentifier("id-none"), KQTabView::kNotFound);
    EXPECT_EQ(container.tabViewItems().size(), 3u);
}

TEST_F(TabViewTest, AddAndInsertKeepButtonsAndPagesOnOneIndex) {
    KQTabView container(items(2));
    // Selects a tab other than the first, so that the insertion in front further down has to move
    // the selected index along with its page.
    container.selectViewControllerAtIndex(1);
    container.addItem(item("T2", 2));
    EXPECT_EQ(container.tabViewItems().size(), 3u);
    EXPECT_EQ(container.selectedIndex(), 1);
    EXPECT_EQ(pages[2]->view()->windowTitle(), "T2");

    // The cases run in order on a growing list. With three tabs, -1 and 4 are refused, 3 equals
    // the count and appends, and 0 then puts a tab in front, which leaves I0, T0, T1, T2, I3.
    const struct {
        int64_t index;
        bool inserted;
    } cases[] = {{-1, false}, {4, false}, {3, true}, {0, true}};
    for (const auto& c : cases) {
        const size_t before = container.tabViewItems().size();
        container.insertItem(item("I" + std::to_string(c.index), 10 + c.index), c.index);
        EXPECT_EQ(container.tabViewItems().size(), before + (c.inserted ? 1 : 0)) << c.index;
    }
    // An absent item is ignored even at a valid index, so the count stays at five.
    container.insertItem(std::nullopt, 0);
    ASSERT_EQ(container.tabViewItems().size(), 5u);
    EXPECT_EQ(container.tabViewItems()[4].title, std::optional<std::string>("I3"));
    EXPECT_EQ(container.tabViewItems()[0].title, std::optional<std::string>("I0"));
    // Stacked pages, buttons and items are three lists read with one index. If an insertion
    // shifted just one of them, a tab would show another tab's page.
    for (size_t i = 0; i < container.tabViewItems().size(); ++i) {
        EXPECT_EQ(container.tabView()->widget(static_cast<int>(i)),
                  container.tabViewItems()[i].viewController->view());
        EXPECT_EQ(container.tabButtonView()->buttonItems()[i].tag, container.tabViewItems()[i].tag);
    }
    // The page shown before the insertions is still the one shown, and its button the selected one.
    EXPECT_EQ(container.selectedViewController(), pages[1].get());
    EXPECT_TRUE(container.tabButtonView()->selectedAtIndex(container.selectedIndex()));
}

TEST_F(TabViewTest, RemovingTheSelectedTabMovesToTheFirst) {
    KQTabView container(items(3));
    QObject owner;
    int actions = 0;
    container.addTarget(&owner, [&] { ++actions; });
    container.selectViewControllerAtIndex(1);
    ASSERT_EQ(actions, 1);
    // The page that moved to index 1 would be shown: the container goes to the first tab and says so.
    container.removeItemAtIndex(1);
    EXPECT_EQ(container.tabViewItems().size(), 2u);
    EXPECT_EQ(container.tabView()->count(), 2);
    EXPECT_EQ(container.selectedIndex(), 0);
    // The first action came from selecting index 1, the second from the move to the first tab.
    EXPECT_EQ(actions, 2);
    EXPECT_TRUE(container.tabButtonView()->selectedAtIndex(0));

    // Out of range: nothing.
    container.removeItemAtIndex(2);
    container.removeItemAtIndex(-1);
    EXPECT_EQ(container.tabViewItems().size(), 2u);

    // The last tab, selected: the page before it is shown and no more happens.
    container.selectViewControllerAtIndex(1);
    // Taken after the selection above, which counts as an action of its own and brings the count
    // to 3, so that only the removal is measured.
    const int before = actions;
    container.removeItem(container.tabViewItems()[1]);
    EXPECT_EQ(container.tabViewItems().size(), 1u);
    EXPECT_EQ(container.selectedIndex(), 0);
    EXPECT_EQ(actions, before);
}

TEST_F(TabViewTest, AHiddenTabKeepsItsIndex) {
    KQTabView container(items(3));
    container.resize(400, 200);
    container.show();
    // Hiding takes away the button but does not renumber the tabs: index 2 still leads to the
    // third page, and the hidden tab itself can still be selected by its index.
    container.hideItem(true, 1);
    EXPECT_FALSE(container.tabButtonView()->buttonAtIndex(1)->isVisible());
    container.selectViewControllerAtIndex(2);
    EXPECT_EQ(container.selectedViewController(), pages[2].get());
    container.selectViewControllerAtIndex(1);
    EXPECT_EQ(container.selectedViewController(), pages[1].get());
    container.hideItem(false, 1);
    EXPECT_TRUE(container.tabButtonView()->buttonAtIndex(1)->isVisible());
}

TEST_F(TabViewTest, ControllerTellsItsBaseScreensWhichControllerHoldsThem) {
    // Declared before the list and the controller, which point to it, so it is destroyed after
    // them.
    KQBaseViewController screen;
    std::vector<PortfolioTabButtonViewItem> list = items(1);
    PortfolioTabButtonViewItem screenItem;
    screenItem.title = "S";
    screenItem.tag = 5;
    screenItem.viewController = &screen;
    list.push_back(screenItem);
    KQTabViewController controller(list);
    // The list mixes a plain ViewController with a KQBaseViewController, so the wrapping
    // controller has to accept both kinds while it makes itself known to the second.
    EXPECT_EQ(screen.tabViewController(), &controller);
    controller.view()->resize(300, 200);
    EXPECT_EQ(controller.tabView()->parentWidget(), controller.view());
    EXPECT_EQ(controller.tabView()->tabViewItems().size(), 2u);
}

}  // namespace
}  // namespace kq
