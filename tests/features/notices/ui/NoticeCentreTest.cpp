/*
 * Opens the notice centre on items raised as the notice bar would raise them, and checks how they
 * are sorted into tabs, drawn, cut and acted on. Items travel from a KQPollingModel through
 * noticShowViewModelWithPollingModel into KQNoticProject, whose shared instance also remembers the
 * chosen tab. Since that instance outlives a single test, the fixture empties it on both sides.
 * The centre reaches the outside through hooks, which here write into the fixture's members, so a
 * test reads the effect of a row from those.
 */
#include "features/notices/ui/KQNoticeCenterViewController.h"

#include "EnglishScreens.h"
#include "ScreenTest.h"
#include "WholeTexts.h"
#include "features/notices/core/KQNoticProject.h"
#include "features/notices/ui/KQAppNoticeViewController.h"
#include "features/notices/ui/KQNoticeItems.h"
#include "features/notices/ui/KQPollingModel.h"
#include "foundation/DateUtils.h"
#include "ui/ThemeColors.h"
#include "ui/controls/ControlDrawing.h"
#include "ui/controls/KQTabView.h"
#include "ui/controls/NSSelectedButton.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

#include <optional>

namespace kq {
namespace {

class NoticeCentreTest : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        KQNoticProject::defaultPreference().removeAll();
        KQNoticProject::defaultPreference().setSelectedTabIndex(0);
    }
    void TearDown() override {
        KQNoticProject::defaultPreference().removeAll();
        KQNoticProject::defaultPreference().setSelectedTabIndex(0);
        ScreenTest::TearDown();
    }
    // The hooks capture the fixture, so a centre must not outlive the test that opened it. Each
    // call builds a new centre over the same shared items.
    std::unique_ptr<KQNoticeCenterViewController> open() {
        KQNoticeCenterViewController::Hooks hooks;
        hooks.showStock = [this](const std::string& code) { m_shown.push_back(code); };
        hooks.stockTitle = [](const std::string& code) { return "腾讯控股(" + code + ")"; };
        hooks.showNoticeText = [this](const std::string& title, const std::string& text) {
            m_texts.push_back(title + "|" + text);
        };
        hooks.close = [this] { ++m_closed; };
        auto centre = std::make_unique<KQNoticeCenterViewController>(std::move(hooks));
        centre->view()->resize(360, 260);
        return centre;
    }
    // Without content the item has no full text, and choosing its row falls back to the action,
    // which records the argument it was given.
    void raise(int16_t type, const std::string& id, const std::string& title, const std::string& text,
               std::optional<std::string> content = std::nullopt) {
        auto model = KQPollingModel::objectWithIdentifier(id, type);
        model->title = title;
        model->stringValue = text;
        model->contentString = std::move(content);
        model->actionHandle = [this](const std::string& argument) { m_actions.push_back(argument); };
        KQNoticProject::defaultPreference().addSingleKQNoticShowViewModel(
            noticShowViewModelWithPollingModel(*model));
    }

    std::vector<std::string> m_shown;
    // Each entry is the title and the text joined by "|", so one comparison covers both.
    std::vector<std::string> m_texts;
    std::vector<std::string> m_actions;
    int m_closed = 0;
};

TEST_F(NoticeCentreTest, ItemsFromTheBarKeepCodesActionsAndHeadlineIdentities) {
    auto grey = KQPollingModel::objectWithIdentifier("E00700", KQPollingModel::kTypeGreyMarket);
    grey->actionHandle = [](const std::string&) {};
    const auto greyItem = noticShowViewModelWithPollingModel(*grey);
    EXPECT_EQ(greyItem->sctock, "E00700");
    // The action is dropped on conversion although the model had one; a grey market row works
    // through its security code instead.
    EXPECT_FALSE(greyItem->actionHandle);

    raise(KQPollingModel::kTypeHeadline, "880005", "KTH", "one");
    raise(KQPollingModel::kTypeHeadline, "880005", "KTH", "two");
    raise(KQPollingModel::kTypeHeadline, "880005", "KTH", "two");
    // Three were raised but two are kept. A headline is told apart by its identifier together with
    // its text, so "one" and "two" under 880005 are separate and the repeated "two" adds nothing.
    EXPECT_EQ(KQNoticProject::defaultPreference().getNoticeProject().size(), 2u);
}

TEST_F(NoticeCentreTest, TabsSplitTheNoticesAndEachRowDoesItsActionAndCloses) {
    raise(KQPollingModel::kTypeGreyMarket, "E00700", "", "暗盘");
    // Type 0 is counted in neither of the two lists checked below: of the five items raised, one
    // is in the first list and three are in the last.
    raise(0, "E00005", "", "stock");
    raise(KQPollingModel::kTypeNotice, "n1", "通知：", "with text", std::string("full text"));
    raise(KQPollingModel::kTypeNotice, "n2", "通知：", "no text");
    raise(KQPollingModel::kTypeHeadline, "880005", "KTH", "headline");
    auto centre = open();
    centre->view()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(centre->view()));
    ASSERT_EQ(centre->todayList()->dataSource().size(), 1u);
    ASSERT_EQ(centre->newsList()->dataSource().size(), 3u);
    test::saveShot(*centre->view(), "notice_centre");

    // A grey market row hands its code to the showStock hook; m_actions stays empty until the
    // headline is chosen.
    centre->tableViewSlectAction(centre->todayList(), 0);
    EXPECT_EQ(m_shown, std::vector<std::string>{"E00700"});
    centre->tableViewSlectAction(centre->newsList(), 0);  // the headline, newest first
    ASSERT_EQ(m_actions.size(), 1u);
    // The action of a headline receives the identity built from identifier and text, not the bare
    // identifier "880005".
    EXPECT_EQ(m_actions[0], KQNoticShowViewModel::headlineIdentity("880005", "headline"));
    centre->tableViewSlectAction(centre->newsList(), 1);  // no text: its action
    EXPECT_EQ(m_actions.size(), 2u);
    centre->tableViewSlectAction(centre->newsList(), 2);  // text: the text window
    // The colon at the end of "通知：" is taken off before the title reaches the text window.
    EXPECT_EQ(m_texts, std::vector<std::string>{"通知|full text"});
    centre->tableViewSlectAction(centre->newsList(), 3);  // beyond the list: nothing
    // Four valid rows were chosen, one in the first list and three in the last, and each closed
    // the centre once. The row past the end must not add a fifth.
    EXPECT_EQ(m_closed, 4);
}

// The tab titles are the terminal's own: English ones on the English screens, each whole on its tab of
// the popover's width.
TEST_F(NoticeCentreTest, TabTitlesAreInTheScreensLanguageAndShowWhole) {
    struct Case {
        bool english;
        std::vector<std::string> titles;
    };
    const Case cases[] = {{false, {"今日暗盘", "次新股", "推送消息"}},
                          {true, {"Grey Market Today", "Recent Listings", "Pushed Messages"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english ? "en" : "zh");
        // Declared before the centre, so the language is set when the tab titles are made and
        // stays set until the centre is gone.
        const test::ScreensInLanguage language(c.english, m_dir / "resources");
        auto centre = open();
        centre->view()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(centre->view()));
        std::vector<std::string> shown;
        for (const NSSelectedButton* button : centre->tabView()->tabButtonView()->buttons()) {
            const auto& title = button->normalAttributedTitle();
            ASSERT_TRUE(title);
            shown.push_back(title->string().toStdString());
            EXPECT_FALSE(c.english && test::hasHan(title->string())) << shown.back();
            // The drawn width of the styled title is compared with the button, so a title that
            // would be cut on its tab fails even though its string is right.
            EXPECT_LE(ControlDrawing::lineSize(*title).width(), button->width()) << shown.back();
        }
        EXPECT_EQ(shown, c.titles);
    }
}

// A pushed headline longer than its row ends in an ellipsis inside the room left of the time, in either
// language, whole in its tooltip; a short one shows whole.
TEST_F(NoticeCentreTest, LongPushedHeadlinesEndInAnEllipsisBeforeTheTime) {
    struct Case {
        bool english;
        std::string headline;
    };
    const Case cases[] = {
        {false, "恒生指数收市升逾三百点，科技股领涨，大市成交额增至一千二百亿元，北水净买入创三个月新高"},
        {true, "Hang Seng Index closes up over 300 points as technology shares lead and turnover rises"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english ? "en" : "zh");
        const test::ScreensInLanguage language(c.english, m_dir / "resources");
        // The headlines of the previous language would otherwise still be in the shared store, and
        // the list would hold four rows instead of two.
        KQNoticProject::defaultPreference().removeAll();
        raise(KQPollingModel::kTypeHeadline, "880005", "KTH", c.headline);
        raise(KQPollingModel::kTypeHeadline, "880006", "KTH", c.english ? "Short one" : "短讯");
        auto centre = open();
        // Tab 2 holds the pushed messages. It is chosen before the window shows, so the rows
        // measured below belong to the list on screen.
        centre->tabView()->selectViewControllerAtIndex(2);
        centre->view()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(centre->view()));
        KQNoticShowView& list = *centre->newsList();
        ASSERT_EQ(list.dataSource().size(), 2u);
        QFont font = list.font();
        // The measuring font takes the list's own pixel size, since widths from any other size
        // would not tell whether a row is cut.
        font.setPixelSize(static_cast<int>(KQNoticShowView::kFontSize));
        const QFontMetrics metrics(font);
        int cut = 0;
        for (int row = 0; row < 2; ++row) {
            const QString whole =
                QString::fromStdString(list.dataSource()[static_cast<size_t>(row)]->content);
            const QString shown = list.shownText(row);
            SCOPED_TRACE(whole.toStdString());
            EXPECT_TRUE(test::showsWhole(metrics, shown, list.textRect(row).width())) << shown.toStdString();
            const QPoint inText = list.textRect(row).center();
            // The branch is chosen by measuring, not by row number, so the order of the list does
            // not matter. The count after the loop makes sure that exactly one row took the
            // cutting branch.
            if (test::showsWhole(metrics, whole, list.textRect(row).width())) {
                EXPECT_EQ(shown, whole);
                EXPECT_TRUE(list.toolTipAt(inText).isEmpty());
            } else {
                ++cut;
                EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
                // Without its ellipsis the shown text has to be an unchanged beginning of the
                // headline.
                EXPECT_TRUE(whole.startsWith(shown.chopped(1))) << shown.toStdString();
                // The pointer resting on it reads it whole.
                EXPECT_EQ(list.toolTipAt(inText), whole);
                // Sending the help event tests the list's own handling of it, not just toolTipAt.
                QHelpEvent help(QEvent::ToolTip, inText, list.mapToGlobal(inText));
                QCoreApplication::sendEvent(&list, &help);
                EXPECT_EQ(QToolTip::text(), whole);
                // The tooltip is shared by the whole application, so it is cleared before it can
                // satisfy a later check.
                QToolTip::hideText();
            }
        }
        EXPECT_EQ(cut, 1) << "only the long one";
        test::saveShot(*centre->view(), c.english ? "notice-centre-pushed-en" : "notice-centre-pushed-zh");
    }
}

TEST_F(NoticeCentreTest, TheChosenTabIsKeptForTheRun) {
    auto first = open();
    first->view();
    first->tabView()->selectViewControllerAtIndex(1);
    EXPECT_EQ(KQNoticProject::defaultPreference().selectedTabIndex(), 1);
    // The first centre is destroyed before the second opens, so the choice can only have come
    // through the shared project.
    first.reset();
    auto second = open();
    second->view();
    EXPECT_EQ(second->tabView()->selectedIndex(), 1);
    // Empty lists show the tip.
    EXPECT_TRUE(second->todayList()->showsEmptyTip());
}

TEST_F(NoticeCentreTest, RowsOfEarlierDaysAreDrawnInTheSecondColour) {
    auto item = KQNoticShowViewModel::objectWithType(KQNoticShowViewModel::kTypeGreyMarket, "E00700");
    item->sctock = "E00700";
    // Two full days back is an earlier date whatever the time of day the test runs.
    item->timeDate = std::chrono::system_clock::now() - std::chrono::hours(48);
    const auto row = KQNoticShowView::rowOf(
        *item, [](const std::string&) { return std::string("n(c)"); }, DateUtils::today());
    EXPECT_EQ(row.colorKey, "g-appSecondColor");
    EXPECT_EQ(row.text, QStringLiteral("n(c)"));
    item->timeDate = std::chrono::system_clock::now();
    // The title function may be null: only the colour is read here, and an item of today gets the
    // other key.
    EXPECT_EQ(KQNoticShowView::rowOf(*item, nullptr, DateUtils::today()).colorKey, "g-blue");
    // With an empty code there is no security to name, so the row falls back to the item's
    // content.
    item->sctock = std::string();
    item->content = "text";
    EXPECT_EQ(KQNoticShowView::rowOf(*item, nullptr, DateUtils::today()).text, QStringLiteral("text"));
}

}  // namespace
}  // namespace kq
