/*
 * Drives the broker notice panel through its page addresses, the "not today" box, the framed title
 * strip and the rule against stacking one notice twice. Panels are built from an Options value and
 * share one read store, a database under m_dir, so what one panel records is visible to the next.
 * Most tests build a panel directly and call view() before touching its controls. The stacking
 * test goes through showNoticeViewOfOrg instead, and works from timers because that call runs its
 * own event loop.
 */
#include "features/notices/ui/BrokeNotifiIdView.h"

#include "EnglishScreens.h"
#include "ScreenTest.h"
#include "foundation/DateUtils.h"
#include "foundation/KQAppHaveRead.h"
#include "platform/Bundle.h"

#include "ui/KQWindowFrameView.h"
#include "ui/ModalLoop.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <vector>

namespace kq {
namespace {

class BrokerNoticePanelTest : public test::ScreenTest {
protected:
    // This initialiser runs before SetUp, so m_dir has to be ready as soon as the base class is
    // constructed.
    KQAppHaveRead m_haveRead{(m_dir / "AppDatabase.db").string()};
};

TEST_F(BrokerNoticePanelTest, PageAddressesAreBuiltExactly) {
    EXPECT_EQ(BrokeNotifiIdView::noticePageURL("https://notice.example", "WUE", "12"),
              "https://notice.example/TraderNotice.aspx?device=PC&org=WUE&id=12&lang=");
    EXPECT_EQ(BrokeNotifiIdView::noticePageURL("https://notice.example", "KTH", ""),
              "https://notice.example/TraderNotice.aspx?device=PC&org=KTH&id=&lang=");
    // Outside text cannot add parameters.
    EXPECT_EQ(BrokeNotifiIdView::noticePageURL("https://n.example", "A&id=9", "1#x"),
              "https://n.example/TraderNotice.aspx?device=PC&org=A%26id%3D9&id=1%23x&lang=");
    // An address that cannot be built gives an empty result, not a partial one: here for an empty
    // base and for one with a file scheme.
    EXPECT_FALSE(BrokeNotifiIdView::noticePageURL("", "WUE", "12"));
    EXPECT_FALSE(BrokeNotifiIdView::noticePageURL("file:///etc", "WUE", "12"));
}

TEST_F(BrokerNoticePanelTest, NotTodayBoxOnlyAtBrokerLogInAndClosingKeepsIt) {
    struct Case {
        bool fromBrokerLogin;
        const char* id;
        bool boxShown;
    };
    // The box needs both a broker log-in and an empty id. A log-in that names notice "12" hides
    // it, and so does an empty id without the log-in.
    for (const Case c : {Case{true, "", true}, Case{true, "12", false}, Case{false, "", false}}) {
        BrokeNotifiIdView panel({"https://n.example", "WUE", c.id, c.fromBrokerLogin, "text"}, m_haveRead);
        panel.view()->show();
        EXPECT_EQ(!panel.argeeCheckButton()->isHidden(), c.boxShown) << c.id;
    }
    // Accepting has to be tried before closing. Both panels write to m_haveRead, so a record left
    // by the closed panel would make the declinedToday check here fail.
    BrokeNotifiIdView accepted({"https://n.example", "WUE", "", true, "text"}, m_haveRead);
    accepted.view();
    accepted.argeeCheckButton()->setChecked(true);
    accepted.argeeButtonClick();
    EXPECT_FALSE(BrokeNotifiIdView::declinedToday(m_haveRead));

    BrokeNotifiIdView closed({"https://n.example", "WUE", "", true, "text"}, m_haveRead);
    closed.view();
    closed.argeeCheckButton()->setChecked(true);
    closed.cancelButtonClick();
    EXPECT_TRUE(BrokeNotifiIdView::declinedToday(m_haveRead));
    // The record is kept under the day itself, for example "2024-05-01" with the value "YES", so a
    // tick made on one day does not answer for the next.
    EXPECT_EQ(m_haveRead.objectForKey(DateUtils::dateFromFormatter("yyyy-MM-dd"), std::nullopt), "YES");
}

TEST_F(BrokerNoticePanelTest, BrowserPagesShowTheTextWithAnOpenButton) {
    BrokeNotifiIdView panel({"https://n.example", "WUE", "12", false, "圣诞节假期安排"}, m_haveRead);
    panel.view()->resize(560, 420);
    panel.view()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.view()));
    // Where the page is shown inside the panel there is nothing to check about the open button; it
    // matters only when the text stands in for the page.
    if (!panel.showsPageInPlace()) {
        ASSERT_TRUE(panel.openButton());
        EXPECT_FALSE(panel.openButton()->isHidden());
    }
    EXPECT_EQ(panel.ensureButton()->text(), QString::fromStdString(LocalizedString("取消")));
    test::saveShot(*panel.view(), "broker_notice_panel");
}

// The title is the framed strip's, across the top, whole; the page starts under it and ends over the strip
// of the box and the button.
TEST_F(BrokerNoticePanelTest, TitleStripSitsOverThePageInBothLanguages) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "en" : "zh");
        // Declared before the panel, so the English texts are still in force when the panel is
        // destroyed at the end of the pass.
        std::optional<test::EnglishScreens> language;
        if (english) language.emplace(m_dir / "resources");
        BrokeNotifiIdView panel({"https://n.example", "WJX", "", true, "圣诞节假期安排"}, m_haveRead);
        QWidget* view = panel.view();
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
        KQWindowFrameView* strip = panel.windowFrameView();
        ASSERT_TRUE(strip);
        const QString title = QString::fromStdString(LocalizedString("公告"));
        EXPECT_EQ(title, english ? QStringLiteral("Notices") : QStringLiteral("公告"));
        EXPECT_EQ(strip->title(), title);
        EXPECT_EQ(strip->titleLabel()->text(), title) << "cut";
        EXPECT_GE(strip->titleLabel()->width(),
                  QFontMetrics(strip->titleLabel()->font()).horizontalAdvance(title));
        EXPECT_EQ(strip->geometry(), QRect(0, 0, view->width(), BrokeNotifiIdView::kFrameHeight));
        // The page, or the text in its place, is the widget under the strip.
        QWidget* page = view->childAt(view->width() / 2, BrokeNotifiIdView::kFrameHeight + 1);
        ASSERT_TRUE(page);
        while (page->parentWidget() != view) {
            page = page->parentWidget();
        }
        EXPECT_EQ(page->geometry().top(), BrokeNotifiIdView::kFrameHeight);
        // QRect::bottom() is the last row inside the rectangle, hence the + 1. In a view 420 high
        // the page has to end at 380, leaving 40 for the box and the button.
        EXPECT_EQ(page->geometry().bottom() + 1, view->height() - 40);
        test::saveShot(*view, english ? "broker_notice_panel_en" : "broker_notice_panel_zh");
    }
}

// The panels on screen, each by its 取消.
std::vector<QPushButton*> cancelsShown() {
    // The pointers are borrowed from live panels and hold only until those close, so callers fetch
    // a new list each time.
    std::vector<QPushButton*> cancels;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible()) continue;
        for (QPushButton* button : window->findChildren<QPushButton*>()) {
            if (button->isVisible() && button->text() == QString::fromStdString(LocalizedString("取消"))) {
                cancels.push_back(button);
            }
        }
    }
    return cancels;
}

// A notice opened again while it shows (a second opener, a second reply) stacks no copy over it: one panel,
// one 取消; another notice still opens.
TEST_F(BrokerNoticePanelTest, ANoticeOnScreenIsNotStackedAgain) {
    struct Case {
        const char* name;
        const char* againId;
        size_t panels;
    };
    for (const Case c : {Case{"the same notice", "", 1}, Case{"another notice", "12", 2}}) {
        SCOPED_TRACE(c.name);
        const BrokeNotifiIdView::Options first{"https://n.example", "WJX", "", true, "text"};
        const BrokeNotifiIdView::Options again{"https://n.example", "WJX", c.againId, true, "text"};
        std::optional<int> againCode;
        size_t seen = 0;
        int ticks = 0;  // a panel never shown ends the wait instead of the test
        // Queued before the first notice opens, so it fires inside that notice's event loop and
        // asks for the second while the first is on screen.
        QTimer::singleShot(0, [&] { againCode = BrokeNotifiIdView::showNoticeViewOfOrg(again, m_haveRead); });
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            const auto cancels = cancelsShown();
            // Waiting ends when two panels show, or when the second call has returned with one
            // still up. For the same notice againCode is set and one 取消 is found, so seen is 1;
            // for "12" the second call is still open and two are found. The limit is 2000 ticks of
            // 10 ms, about 20 s.
            if (cancels.size() < 2 && !(againCode && !cancels.empty()) && ++ticks < 2000) return;
            seen = cancels.size();
            // Stopped before the clicks, so that a later tick cannot overwrite seen with the
            // smaller count left after closing.
            poll.stop();
            for (QPushButton* cancel : cancels) {
                cancel->click();
            }
        });
        poll.start();
        BrokeNotifiIdView::showNoticeViewOfOrg(first, m_haveRead);
        poll.stop();
        EXPECT_EQ(seen, c.panels);
        // The queued lambda refers to locals of this pass, so it must have finished before they go
        // out of scope.
        EXPECT_TRUE(test::pumpEventsUntil([&] { return againCode.has_value(); }));
        EXPECT_TRUE(test::pumpEventsUntil([&] { return cancelsShown().empty(); }));
    }
}

}  // namespace
}  // namespace kq
