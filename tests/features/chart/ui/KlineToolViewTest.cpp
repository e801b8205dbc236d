/*
 * Drives the chart's period tool bar by itself, through real mouse presses as well as direct
 * setter calls, and checks what it shows and reports. Each test starts with a fresh 900-wide bar,
 * and some build another to start over or to take up a new language. Two callbacks tied to a
 * separate owner object record button tags: one list for presses on a button's body, the other for
 * presses on its arrow. Most checks compare those lists and the set of selected tags; the rest
 * read stacking order, geometry, titles and, at the end, the painted pixels.
 */
#include "features/chart/ui/KlineToolView.h"
#include "ScreenTest.h"

#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "ui/controls/NSSelectedButton.h"
#include "ui/controls/ViewTags.h"

#include <QLabel>
#include <QTest>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace kq {
namespace {

using Tags = std::set<int>;

// The period tool bar on its own, owned by a recorder that keeps every click that reaches it.
class KlineToolViewTest : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        build();
    }
    // The bar was built on settings() and the securities table, so it goes first, while the base
    // fixture is still up.
    void TearDown() override {
        m_bar.reset();
        ScreenTest::TearDown();
    }

    // Also called in the middle of tests: it replaces both bar and owner, so selection, titles and
    // hidden states start over. The two recorded lists are not cleared here; a test that rebuilds
    // and then checks them has to clear them itself.
    void build() {
        m_bar = std::make_unique<KlineToolView>(m_securities, settings());
        m_bar->resize(900, 26);
        m_bar->show();  // the bar lays itself out at every resize, which a hidden widget puts off
        // The owner stands for the lifetime of the callbacks: once it is destroyed the bar must
        // stop calling them, although the lambdas capture the fixture and not the owner.
        m_owner = std::make_unique<QObject>();
        m_bar->addTarget(m_owner.get(), [this](NSSelectedButton* b) { m_clicks.push_back(tagOf(b)); });
        m_bar->addIconTarget(m_owner.get(), [this](NSSelectedButton* b) { m_arrows.push_back(tagOf(b)); });
    }

    static int tagOf(const QWidget* view) { return static_cast<int>(ViewTags::tag(view)); }
    NSSelectedButton* button(int tag) const { return m_bar->buttonWithTag(tag); }
    // Walks the whole tag range, 1000 to 1012, and dereferences each button, so every tag between
    // the two ends must have one. Panes, tabs, the adjustment button and full screen all land in
    // the same set.
    Tags selected() const {
        Tags tags;
        for (int tag = KlineToolView::kTagHiddenLeft; tag <= KlineToolView::kTagHiddenRight; ++tag) {
            if (button(tag)->isSelected()) {
                tags.insert(tag);
            }
        }
        return tags;
    }
    // Goes through the plain setter, which leaves the other buttons as they are. That allows
    // starting states a click could not leave, such as tabs 1001 and 1005 selected together.
    void select(const Tags& tags) {
        for (int tag : tags) {
            m_bar->setButtonSelected(true, tag);
        }
    }
    // A button without a title gives an empty string, so a missing title fails the comparison
    // instead of crashing the test.
    static std::string titleOf(const NSSelectedButton* b) {
        const auto& title = b->normalAttributedTitle();
        return title ? title->string().toStdString() : std::string();
    }

    // Declared before the bar that is built on it, so that it is also destroyed after the bar.
    StockBaseInfroManager m_securities;
    std::unique_ptr<KlineToolView> m_bar;
    std::unique_ptr<QObject> m_owner;
    std::vector<int> m_clicks;
    std::vector<int> m_arrows;
};

TEST_F(KlineToolViewTest, StartsWithNoTabSelectedAndTheRightHandGroupHidden) {
    EXPECT_TRUE(selected().empty());
    const std::vector<std::string> titles = {"分时", "日K", "周K", "月K", "年K", "15分", "30分", "60分", "Tick"};
    for (int tag = KlineToolView::kTagFS; tag <= KlineToolView::kTagTick; ++tag) {
        // Tags are consecutive from the time-sharing tab on, so the distance from kTagFS is the
        // index: tag 1008 is 7 places on and must read "60分".
        EXPECT_EQ(titleOf(button(tag)), titles[static_cast<size_t>(tag - KlineToolView::kTagFS)]);
        EXPECT_FALSE(button(tag)->isHidden()) << tag;
        EXPECT_EQ(tagOf(button(tag)), tag);
    }
    EXPECT_EQ(titleOf(button(KlineToolView::kTagFuquan)), "不复权");
    for (int tag : {KlineToolView::kTagHiddenLeft, KlineToolView::kTagFuquan, KlineToolView::kTagZoom,
                    KlineToolView::kTagHiddenRight}) {
        EXPECT_TRUE(button(tag)->isHidden()) << tag;
    }
    // At the start the first mask is up although the adjustment button is hidden. The masks change
    // places when setButtonHidden is called for that button, as the hiding test shows.
    EXPECT_FALSE(m_bar->backgroundView()->isHidden());
    EXPECT_TRUE(m_bar->backgroundView2()->isHidden());
    // 999 and 1013 lie just outside the range on either side; an unknown tag gives null.
    EXPECT_EQ(m_bar->buttonWithTag(999), nullptr);
    EXPECT_EQ(m_bar->buttonWithTag(1013), nullptr);

    // Stacking: the masks over the tabs, under the right-hand group; the separator over everything.
    const QObjectList children = m_bar->children();
    // Qt paints sibling widgets in the order of children(), so a larger index means nearer the
    // top.
    const auto at = [&](const QObject* child) { return children.indexOf(child); };
    EXPECT_LT(at(button(KlineToolView::kTagHiddenLeft)), at(m_bar->stockCodeTextfield()));
    EXPECT_LT(at(m_bar->stockCodeTextfield()), at(button(KlineToolView::kTagFS)));
    EXPECT_LT(at(button(KlineToolView::kTagTick)), at(m_bar->backgroundView()));
    EXPECT_LT(at(m_bar->backgroundView()), at(m_bar->backgroundView2()));
    EXPECT_LT(at(m_bar->backgroundView2()), at(button(KlineToolView::kTagFuquan)));
    EXPECT_LT(at(button(KlineToolView::kTagFuquan)), at(button(KlineToolView::kTagZoom)));
    EXPECT_LT(at(button(KlineToolView::kTagZoom)), at(button(KlineToolView::kTagHiddenRight)));
    EXPECT_LT(at(button(KlineToolView::kTagHiddenRight)), at(m_bar->horizontalLine()));
}

TEST_F(KlineToolViewTest, ClicksChangeTheSelectionFirstThenReachTheOwner) {
    struct Case {
        const char* what;
        Tags before;
        int tag;
        bool arrow;
        Tags after;
        std::vector<int> clicks;
        std::vector<int> arrows;
    };
    // Three kinds of button are covered. Period tabs exclude each other: with 1001 and 1005
    // selected, pressing 1002 leaves {1002}. The panes and full screen (1000, 1012, 1011) toggle
    // on their own: pressing 1000 with {1000, 1002} leaves {1002}. The adjustment button (1010)
    // reports its click and leaves the selection alone.
    const std::vector<Case> cases = {
        {"a tab becomes the only one", {1001, 1005}, 1002, false, {1002}, {1002}, {}},
        {"the selected tab again stays", {1002}, 1002, false, {1002}, {1002}, {}},
        {"adjustment body: no selection change", {1003}, 1010, false, {1003}, {1010}, {}},
        {"adjustment arrow: the same as its body", {1003}, 1010, true, {1003}, {1010}, {}},
        {"left pane toggles", {1000, 1002}, 1000, false, {1002}, {1000}, {}},
        {"full screen toggles", {1002}, 1011, false, {1002, 1011}, {1011}, {}},
        {"right pane toggles", {}, 1012, false, {1012}, {1012}, {}},
        {"time-sharing arrow", {1002}, 1001, true, {1002}, {}, {1001}},
        {"minute arrow", {1002}, 1008, true, {1002}, {}, {1008}},
    };
    for (const Case& c : cases) {
        // A fresh bar for each case, because select() adds to whatever the case before left
        // selected.
        build();
        m_clicks.clear();
        m_arrows.clear();
        select(c.before);
        NSSelectedButton* b = button(c.tag);
        if (c.arrow && c.tag == KlineToolView::kTagFuquan) {
            // The adjustment button starts hidden and has to be shown before the grab, or its
            // arrow would have no place to press.
            m_bar->setButtonHidden(false, c.tag);
            m_bar->grab();  // the drawing places the arrow
            QTest::mousePress(b, Qt::LeftButton, {}, b->iconFrame().center().toPoint());
        } else if (c.arrow) {
            // Calls the arrow's handler directly; the real press on a drawn arrow has its own test
            // below.
            m_bar->iconAction(b);
        } else {
            // A point in the corner, away from the arrow, so the press counts as one on the body.
            QTest::mousePress(b, Qt::LeftButton, {}, QPoint(2, 2));
        }
        EXPECT_EQ(selected(), c.after) << c.what;
        EXPECT_EQ(m_clicks, c.clicks) << c.what;
        EXPECT_EQ(m_arrows, c.arrows) << c.what;
    }
}

TEST_F(KlineToolViewTest, ThePressOnTheArrowOpensTheMenuNotTheTab) {
    m_bar->setButtonSelected(true, KlineToolView::kTagDay);
    // Rendering the bar sets iconFrame(), which the press below depends on.
    m_bar->grab();
    NSSelectedButton* minute = button(KlineToolView::kTagSixty);
    ASSERT_FALSE(minute->iconFrame().isEmpty()) << "the arrow is drawn, so it can be clicked";
    // The one press must land in the arrow list alone: 1008 is recorded there, no click is
    // reported and the day tab stays selected.
    QTest::mousePress(minute, Qt::LeftButton, {}, minute->iconFrame().center().toPoint());
    EXPECT_EQ(m_arrows, std::vector<int>{KlineToolView::kTagSixty});
    EXPECT_TRUE(m_clicks.empty());
    EXPECT_EQ(selected(), Tags{KlineToolView::kTagDay});
}

TEST_F(KlineToolViewTest, WhenTheOwnerHasGoneClicksStillSelectAndReachNobody) {
    // Ends the callbacks but not the bar. Selection is the bar's own work, so the week tab still
    // becomes selected, while the arrow action changes nothing.
    m_owner.reset();
    QTest::mousePress(button(KlineToolView::kTagWeek), Qt::LeftButton, {}, QPoint(2, 2));
    m_bar->iconAction(button(KlineToolView::kTagFS));
    EXPECT_EQ(selected(), Tags{KlineToolView::kTagWeek});
    EXPECT_TRUE(m_clicks.empty());
    EXPECT_TRUE(m_arrows.empty());
}

TEST_F(KlineToolViewTest, ReverseSelection) {
    struct Case {
        Tags before;
        bool flag;
        int tag;
        Tags after;
    };
    // With true, the tag becomes the single choice among the tabs and the adjustment button:
    // {1002, 1010} with 1008 gives {1008}. The left pane is outside that group, so {1000, 1002}
    // with 1003 keeps 1000. With false, just the named tag is cleared, and one that was not
    // selected changes nothing.
    for (const Case& c : {Case{{1002}, true, 1008, {1008}}, Case{{1002, 1010}, true, 1008, {1008}},
                          Case{{1002, 1004}, false, 1004, {1002}}, Case{{1002}, false, 1008, {1002}},
                          Case{{1000, 1002}, true, 1003, {1000, 1003}}}) {
        build();
        select(c.before);
        m_bar->setButtonReverseSelected(c.flag, c.tag);
        EXPECT_EQ(selected(), c.after) << c.tag << " " << c.flag;
    }
}

TEST_F(KlineToolViewTest, TitlesOnlyForPeriodTabsHidingOnlyForTheBarsButtons) {
    // Tags that are not period tabs, known or unknown, are ignored; the adjustment button's title
    // changes through setDefaultFuqanTitle instead.
    for (int tag : {1000, 1010, 1011, 1012, 999}) {
        m_bar->setButtonTitle("X", tag);
    }
    EXPECT_EQ(titleOf(button(KlineToolView::kTagFuquan)), "不复权");
    // Selected first, because a new title must replace both the normal and the selected text
    // without dropping the selection.
    m_bar->setButtonSelected(true, KlineToolView::kTagSixty);
    m_bar->setButtonTitle("4H", KlineToolView::kTagSixty);
    EXPECT_EQ(titleOf(button(KlineToolView::kTagSixty)), "4H");
    ASSERT_TRUE(button(KlineToolView::kTagSixty)->selectedAttributedTitle());
    EXPECT_EQ(button(KlineToolView::kTagSixty)->selectedAttributedTitle()->string(), "4H");
    EXPECT_TRUE(button(KlineToolView::kTagSixty)->isSelected()) << "the state is kept";
    m_bar->setDefaultFuqanTitle("前复权");
    EXPECT_EQ(titleOf(button(KlineToolView::kTagFuquan)), "前复权");

    // Unknown tags must neither crash nor swap the masks.
    m_bar->setButtonHidden(true, 999);
    m_bar->setButtonHidden(true, 1013);
    EXPECT_FALSE(m_bar->backgroundView()->isHidden());

    // The masks follow the adjustment button: each starts 2 left of the leftmost right-hand button shown.
    m_bar->setButtonHidden(false, KlineToolView::kTagFuquan);
    EXPECT_FALSE(button(KlineToolView::kTagFuquan)->isHidden());
    EXPECT_FALSE(m_bar->backgroundView()->isHidden());
    EXPECT_TRUE(m_bar->backgroundView2()->isHidden());
    // On this 900-wide bar the adjustment button starts at 900 - 112 = 788, so the first mask
    // starts at 786. With the button hidden, the second mask takes over at 852 - 2 = 850, beside
    // the zoom button.
    EXPECT_EQ(m_bar->backgroundView()->x(), button(KlineToolView::kTagFuquan)->x() - 2);
    m_bar->setButtonHidden(true, KlineToolView::kTagFuquan);
    EXPECT_TRUE(m_bar->backgroundView()->isHidden());
    EXPECT_FALSE(m_bar->backgroundView2()->isHidden());
    EXPECT_EQ(m_bar->backgroundView2()->x(), button(KlineToolView::kTagZoom)->x() - 2);
    m_bar->setButtonHidden(false, KlineToolView::kTagHiddenLeft);
    EXPECT_FALSE(button(KlineToolView::kTagHiddenLeft)->isHidden());
}

TEST_F(KlineToolViewTest, TheCodeShowsItsDisplayFormAndTheExchange) {
    auto apple = std::make_shared<StockBaseInfor>();
    apple->stockCode = "NAAPL";
    apple->stockName = "Apple";
    apple->sMarketType = 1;  // Nasdaq
    m_securities.insertStockBaseInfo(apple);
    auto tencent = std::make_shared<StockBaseInfor>();
    tencent->stockCode = "E00700";
    tencent->stockName = "Tencent";
    m_securities.insertStockBaseInfo(tencent);

    struct Case {
        const char* code;
        const char* text;
        const char* toolTip;
    };
    // The display form comes from the code, the exchange from the securities table. So E00005,
    // which has no record, still reads "00005.HK" but has an empty tool tip, and the unknown NZZZZ
    // keeps its colon with nothing after it.
    for (const Case& c : {Case{"E00700", "00700.HK", "港交所"}, Case{"NAAPL", "AAPL:Nasdaq", "纳斯达克"},
                          Case{"NZZZZ", "ZZZZ:", ""}, Case{"E00005", "00005.HK", ""}}) {
        m_bar->setStockCode(c.code, "a name never shown");
        EXPECT_EQ(m_bar->stockCodeTextfield()->text().toStdString(), c.text) << c.code;
        EXPECT_EQ(m_bar->stockCodeTextfield()->toolTip().toStdString(), c.toolTip) << c.code;
    }
    // The tabs follow the field: the first starts 4 right of it, and the field starts 28 from the left.
    EXPECT_EQ(m_bar->stockCodeTextfield()->x(), 28);
    EXPECT_EQ(button(KlineToolView::kTagFS)->x(), 28 + m_bar->stockCodeTextfield()->width() + 4);
    // A long code stops at the maximum width, which also bounds how far the tabs are pushed to the
    // right.
    m_bar->setStockCode("NAVERYLONGCODENAMEFORAUSSECURITY", "");
    EXPECT_EQ(m_bar->stockCodeTextfield()->width(), KlineToolView::kCodeMaxWidth);
}

TEST_F(KlineToolViewTest, TabWidthsFollowTheLanguageTheBarWasBuiltIn) {
    const auto widths = [this] {
        std::vector<int> all;
        for (int tag = KlineToolView::kTagFS; tag <= KlineToolView::kTagTick; ++tag) {
            all.push_back(button(tag)->width());
        }
        return all;
    };
    EXPECT_EQ(widths(), (std::vector<int>{46, 42, 42, 42, 42, 42, 42, 48, 42}));
    settings().setLang(AppSetting::kLangEnglish);
    build();
    EXPECT_TRUE(m_bar->builtInEnglish());
    const std::vector<int> english = {52, 46, 46, 52, 46, 46, 46, 52, 46};
    EXPECT_EQ(widths(), english);
    settings().setLang(AppSetting::kLangSimplifiedChinese);
    // The resize lays the bar out again after the language has changed back, yet the widths stay
    // those of the language it was built in.
    m_bar->resize(700, 26);
    EXPECT_EQ(widths(), english) << "until it is rebuilt";

    // The right-hand group from the right edge: 6, 18, 6, 18, 10, 54.
    EXPECT_EQ(button(KlineToolView::kTagHiddenRight)->geometry(), QRect(700 - 24, 4, 18, 18));
    EXPECT_EQ(button(KlineToolView::kTagZoom)->geometry(), QRect(700 - 48, 4, 18, 18));
    EXPECT_EQ(button(KlineToolView::kTagFuquan)->geometry(), QRect(700 - 112, 4, 54, 18));
    EXPECT_EQ(m_bar->horizontalLine()->geometry(), QRect(0, 25, 700, 1));
}

// In a narrow window the period tabs run under the right-hand group's mask: each shows whole left of the mask
// or not at all (none as a sliver of its title beside it), and comes back once the bar widens; a tab its
// owner hid stays hidden.
TEST_F(KlineToolViewTest, ATabTheMaskWouldCoverInPartIsNotShown) {
    settings().setLang(AppSetting::kLangEnglish);
    build();
    m_bar->setButtonHidden(true, KlineToolView::kTagDay);
    // Goes from narrow to wide on one bar, so tabs dropped at 430 have to come back by themselves
    // at the later widths.
    for (const int width : {430, 480, 700, 900}) {
        m_bar->resize(width, 26);
        const int maskLeft = m_bar->backgroundView()->x();
        for (int tag = KlineToolView::kTagFS; tag <= KlineToolView::kTagTick; ++tag) {
            const NSSelectedButton* tab = button(tag);
            // QRect::right() is the last column inside the tab, hence the strict comparison: a tab
            // at 100 that is 46 wide ends at 145, so it fits with the mask at 146 but not at 145.
            const bool fits = tab->geometry().right() < maskLeft;
            EXPECT_EQ(tab->isVisible(), fits && tag != KlineToolView::kTagDay) << width << " tab " << tag;
        }
        // Pins the outcome to fixed widths, so the loop above cannot pass with every tab fitting
        // at every width.
        EXPECT_EQ(button(KlineToolView::kTagTick)->isVisible(), width >= 700) << width;
    }
    m_bar->setButtonHidden(false, KlineToolView::kTagDay);
    EXPECT_TRUE(button(KlineToolView::kTagDay)->isVisible());
    settings().setLang(AppSetting::kLangSimplifiedChinese);
}

// With the test skin every colour key paints a colour of its own: an unselected tab's title is "g-appColor"
// (readable on any skin's bar) and a selected tab fills with "kline-toolbarselected" under a white title.
TEST_F(KlineToolViewTest, PixelsOfTheTabsComeFromTheTheme) {
    m_bar->setButtonSelected(true, KlineToolView::kTagDay);
    const QImage image = m_bar->grab().toImage();
    // With the variable set to a folder, the grabbed image is also saved there; no check depends
    // on it.
    if (const char* keep = std::getenv("KQ_KEEP_SCREENSHOTS")) { image.save(QString(keep) + "/toolbar.png"); }
    // Counts matching pixels in an area, edges included, since bottom() and right() are still
    // inside a QRect. Widget coordinates are used as image coordinates, which needs a device pixel
    // ratio of 1.
    const auto count = [&](const QRect& area, const QColor& color, int tolerance = 0) {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                n += sameRgb(image.pixelColor(x, y), color, tolerance) ? 1 : 0;
            }
        }
        return n;
    };
    const QColor title = skinColor("g-appColor", 0);
    const QColor background = skinColor("g-background1", 0);
    const QColor chosen = skinColor("kline-toolbarselected", 0);
    const QRect week = button(KlineToolView::kTagWeek)->geometry();
    EXPECT_GT(count(week, title), 5) << "the unselected title is drawn in g-appColor";
    // Sampled one pixel in from the left edge at half height, beside the title, so it shows the
    // fill and not a glyph.
    EXPECT_TRUE(sameRgb(image.pixelColor(week.left() + 1, week.center().y()), background));
    const QRect day = button(KlineToolView::kTagDay)->geometry();
    EXPECT_TRUE(sameRgb(image.pixelColor(day.left() + 3, day.center().y()), chosen));
    // Glyph cores come out a shade under full white with the smoothing of the offscreen platform.
    EXPECT_GT(count(day, QColor(Qt::white), 24), 5) << "the selected title is white";
    // No trace of the unselected title colour may remain in the selected tab.
    EXPECT_EQ(count(day, title), 0);
    // Row 25 is the last of the bar's 26 rows, where the separator lies; 450 is the middle of its
    // width.
    EXPECT_TRUE(sameRgb(image.pixelColor(450, 25), skinColor("g-seperator", 0))) << "the separator line";
}

}  // namespace
}  // namespace kq
