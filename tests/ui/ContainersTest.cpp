/*
 * Exercises the views that hold other views: scroll views and their bars, the frame strip with its
 * title, popovers, suggestion windows and table cells. Widgets are driven by wheel, mouse and key
 * events and judged by their geometry, the focus and pixels of a grab. Where the kind of scroll
 * bar is at stake the skin is set first and the view made after it. Tests about focus show and
 * activate a window before they open anything over it.
 */
#include "ScreenTest.h"

#include "ui/ChildWindow.h"
#include "ui/FixedScrollView.h"
#include "ui/KQMyScrollView.h"
#include "ui/KQMyScroller.h"
#include "ui/KQWindowFrameView.h"
#include "ui/Popover.h"
#include "ui/QtOwnership.h"
#include "ui/SynchroScrollView.h"
#include "ui/VQTableCellView.h"
#include "ui/controls/KQSuggestionWindow.h"
#include "ui/quotes/KQBaseTableViewController.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <memory>

namespace kq {
namespace {

using ContainersTest = test::ScreenTest;

TEST_F(ContainersTest, ScrollerKnobIsThinnedAndCentred) {
    // The knob keeps its length and its place along the track and is thinned across it. A width of
    // 15 becomes 8, and the margin of 3.5 is taken as 3; a height of 11 becomes 6, and the margin
    // of 2.5 is taken as 2.
    const QRectF vertical = KQMyScroller::thinKnobRect(QRectF(0, 10, 15, 80), Qt::Vertical);
    EXPECT_EQ(vertical, QRectF(3, 10, 8, 80));
    const QRectF horizontal = KQMyScroller::thinKnobRect(QRectF(10, 0, 80, 11), Qt::Horizontal);
    EXPECT_EQ(horizontal, QRectF(10, 2, 80, 6));
}

TEST_F(ContainersTest, ScrollViewPaintsItsThemeColourAndTakesThinBarsInDarkSkins) {
    KQMyScrollView white;
    white.resize(100, 80);
    EXPECT_TRUE(
        sameRgb(white.grab().toImage().pixelColor(40, 40), skinColor(KQMyScrollView::kBackgroundKey, 0)));
    // The accessor answers a plain QScrollBar, so only the cast tells which kind was installed.
    EXPECT_EQ(dynamic_cast<KQMyScroller*>(white.verticalScrollBar()), nullptr);
    settings().setSkinType(AppSetting::kSkinDarkMode);
    // A second view is made after the switch; nothing is claimed here about the bars of one that
    // already exists.
    KQMyScrollView dark;
    EXPECT_NE(dynamic_cast<KQMyScroller*>(dark.verticalScrollBar()), nullptr);
}

// A tall content for the scroll views below.
std::unique_ptr<QWidget> tallContent() {
    // Larger than the 200 by 100 views in both directions, so both of their bars have a range to
    // move in. The scroll area owns the widget given to setWidget, which is why callers release
    // the pointer.
    auto content = std::make_unique<QWidget>();
    content->resize(400, 2000);
    return content;
}

TEST_F(ContainersTest, FixedScrollViewNeverScrollsFromTheWheel) {
    FixedScrollView view;
    view.resize(200, 100);
    view.setWidget(tallContent().release());
    view.show();
    EXPECT_EQ(view.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // One notch downwards (-120), sent to the viewport as Qt does for a scroll area. The content
    // is 2000 high, so an ordinary view would move; the bar keeps its range although it is hidden,
    // as the setValue below shows.
    QWheelEvent wheel(QPointF(50, 50), view.mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &wheel);
    EXPECT_EQ(view.verticalScrollBar()->value(), 0);
    view.verticalScrollBar()->setValue(30);  // by code it moves
    EXPECT_EQ(view.verticalScrollBar()->value(), 30);
}

TEST_F(ContainersTest, SynchroScrollViewFollowsTheVerticalPositionOnly) {
    QScrollArea followed;
    followed.resize(200, 100);
    followed.setWidget(tallContent().release());
    SynchroScrollView follower;
    follower.resize(200, 100);
    follower.setWidget(tallContent().release());
    followed.show();
    follower.show();
    // A horizontal offset of its own, set before following starts, has to survive the vertical
    // moves of the other view.
    follower.horizontalScrollBar()->setValue(40);
    follower.setSynchronizedScrollView(&followed);
    followed.verticalScrollBar()->setValue(120);
    EXPECT_EQ(follower.verticalScrollBar()->value(), 120);
    EXPECT_EQ(follower.horizontalScrollBar()->value(), 40);

    follower.verticalScrollBar()->setValue(300);  // the follower's own scrolling does not move the other
    EXPECT_EQ(followed.verticalScrollBar()->value(), 120);

    follower.setScrollEnable(false);
    followed.verticalScrollBar()->setValue(10);
    EXPECT_EQ(follower.verticalScrollBar()->value(), 10);  // still follows
    // After this the follower stays at the last position it took, 10, while the other goes on to
    // 50.
    follower.stopSynchronizing();
    followed.verticalScrollBar()->setValue(50);
    EXPECT_EQ(follower.verticalScrollBar()->value(), 10);
}

TEST_F(ContainersTest, FrameViewPaintsPanelColourAndShortensTheTitleInTheMiddle) {
    KQWindowFrameView frame;
    frame.resize(120, 40);
    frame.setTitle(QStringLiteral("Beginning of a very long window title that cannot fit at all End"));
    // The label holds the text as cut to fit: both ends of the title remain, joined by an
    // ellipsis, U+2026.
    const QString shown = frame.titleLabel()->text();
    EXPECT_TRUE(shown.startsWith("Beg")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("End")) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QChar(0x2026)));
    EXPECT_TRUE(
        sameRgb(frame.grab().toImage().pixelColor(2, 2), skinColor(KQWindowFrameView::kBackgroundKey, 0)));
}

// Openers write a panel's title straight into the strip's label, before the panel is laid out: the title
// stays when the strip takes its size (the warrant search dialogs' strips were blank).
TEST_F(ContainersTest, FrameViewKeepsATitleWrittenIntoItsLabel) {
    KQWindowFrameView frame;
    frame.titleLabel()->setText(QStringLiteral("Warrant Search"));
    frame.resize(400, 22);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    EXPECT_EQ(frame.titleLabel()->text(), QStringLiteral("Warrant Search"));
    // title() has to answer what was written into the label, although setTitle was not called; a
    // strip that laid out an empty title of its own would blank the label on resize.
    EXPECT_EQ(frame.title(), QStringLiteral("Warrant Search"));
    EXPECT_GT(frame.titleLabel()->width(), 0);
    frame.setTitle(QStringLiteral("条款数据"));
    // A title given by setTitle replaces the one written directly and outlasts a new size as well.
    frame.resize(300, 22);
    EXPECT_EQ(frame.titleLabel()->text(), QStringLiteral("条款数据"));
}

// Typing while a child window or popover shows still reaches the field under it.
TEST_F(ContainersTest, ChildWindowsNeverTakeTheKeyboard) {
    QWidget window;
    auto* field = adoptByParent(std::make_unique<QLineEdit>(), &window);
    window.resize(300, 200);
    window.show();
    // A widget gets the application's focus only in the active window, so the window is activated
    // first; the ASSERT makes sure the later focus checks start from the field.
    QApplication::setActiveWindow(&window);
    field->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), field);

    auto suggestions = KQSuggestionWindow::windowWithSize(QSize(120, 80));
    suggestions->showForParentTextFiled(field);
    Popover popover;
    popover.resize(100, 50);
    popover.showRelativeToRect(field->rect(), field, Popover::Edge::MaxY);
    QApplication::processEvents();
    EXPECT_TRUE(suggestions->isShown());
    EXPECT_TRUE(popover.isShown());
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_TRUE(suggestions->windowFlags().testFlag(Qt::ToolTip));
    // The keys go to whichever widget has the focus at this moment, so they would be missing from
    // the field had either window taken it.
    QTest::keyClicks(QApplication::focusWidget(), "700");
    EXPECT_EQ(field->text(), "700");
    // With MaxY the popover's top left corner lies on the bottom left corner of the field.
    EXPECT_EQ(popover.pos(), field->mapToGlobal(QPoint(0, field->height())));
}

// A child window is never the active one, yet what it shows answers its tooltips as the window under it does.
TEST_F(ContainersTest, PopoverShowsTheTooltipsOfItsContent) {
    // Counts the tooltip events that reach the widget itself and still lets QWidget handle them.
    struct TipCounter : QWidget {
        int tips = 0;
        bool event(QEvent* event) override {
            if (event->type() == QEvent::ToolTip) ++tips;
            return QWidget::event(event);
        }
    };
    QWidget window;
    auto* under = adoptByParent(std::make_unique<TipCounter>(), &window);
    under->setGeometry(10, 10, 100, 24);
    window.resize(300, 200);
    window.show();
    QApplication::setActiveWindow(&window);
    Popover popover;
    auto content = std::make_unique<TipCounter>();
    content->resize(120, 60);
    TipCounter* shown = content.get();
    popover.setContentView(content.release());  // the popover keeps its content
    popover.showRelativeToRect(under->rect(), under, Popover::Edge::MaxY);
    // The cursor goes back where it was: left over a later test's widget, it would draw that one hovered.
    const QPoint cursorBefore = QCursor::pos();
    // The ordinary window is tried first: if hovering brings no tooltips here at all, the test
    // stops at the ASSERT and does not blame the popover.
    QTest::mouseMove(under, QPoint(5, 5));
    ASSERT_TRUE(test::pumpEventsUntil([&] { return under->tips > 0; }, std::chrono::seconds(10)));
    // Through its own window: a move of the cursor lands on the window the platform finds there, the one
    // under it.
    QTest::mouseMove(popover.windowHandle(), QPoint(10, 10));
    QTest::mouseMove(popover.windowHandle(), QPoint(20, 20));
    EXPECT_TRUE(test::pumpEventsUntil([&] { return shown->tips > 0; }, std::chrono::seconds(10)));
    QCursor::setPos(cursorBefore);
}

TEST_F(ContainersTest, PopoverTakesItsContentsSize) {
    Popover popover;
    auto content = std::make_unique<QWidget>();
    content->resize(250, 300);
    QWidget* shown = content.get();
    popover.setContentView(content.release());  // the popover keeps its content
    EXPECT_EQ(popover.size(), QSize(250, 300));
    EXPECT_EQ(shown->size(), QSize(250, 300));
}

// A field near the window's right edge opens its popover leftwards, inside the window; one wider than the
// window keeps its place under the field.
TEST_F(ContainersTest, PopoverStaysInsideItsWindowAlongItsEdge) {
    QWidget window;
    auto* field = adoptByParent(std::make_unique<QLineEdit>(), &window);
    field->setGeometry(500, 10, 120, 24);
    window.resize(640, 400);
    window.show();
    const QRect frame = window.geometry();
    Popover popover;
    popover.resize(300, 200);
    popover.showRelativeToRect(field->rect(), field, Popover::Edge::MaxY);
    // Left at the field's x of 500 the popover would end at 800 in a window 640 wide, so it moves
    // to 340, where both right edges meet. QRect::right() is the last column inside, hence the +
    // 1.
    EXPECT_EQ(popover.pos(),
              QPoint(frame.right() + 1 - 300, field->mapToGlobal(QPoint(0, field->height())).y()));
    popover.hide();
    popover.resize(700, 200);
    popover.showRelativeToRect(field->rect(), field, Popover::Edge::MaxY);
    EXPECT_EQ(popover.pos(), field->mapToGlobal(QPoint(0, field->height())));
}

TEST_F(ContainersTest, PopoverClosesOnAClickOutsideAndTheClickGoesOn) {
    QWidget window;
    auto* field = adoptByParent(std::make_unique<QLineEdit>(), &window);
    field->setGeometry(10, 10, 100, 24);
    auto* other = adoptByParent(std::make_unique<QLineEdit>(), &window);
    other->setGeometry(10, 100, 100, 24);
    window.resize(300, 200);
    window.show();
    QApplication::setActiveWindow(&window);
    Popover popover;
    popover.resize(60, 30);
    // Small and opened to the right of the first field, the popover does not cover the second one,
    // so the click below is truly outside it.
    popover.showRelativeToRect(field->rect(), field, Popover::Edge::MaxX);
    QTest::mouseClick(other, Qt::LeftButton);
    EXPECT_FALSE(popover.isShown());
    // The focus has moved to the clicked field, which shows that closing the popover did not use
    // the click up.
    EXPECT_EQ(QApplication::focusWidget(), other);
}

}  // namespace
}  // namespace kq

namespace kq {
namespace {

TEST_F(ContainersTest, TitleCellSitsFivePointsInAndShortensAtTheEnd) {
    VQTableCellView cell(QStringLiteral("name"));
    EXPECT_EQ(cell.identifier(), "name");
    EXPECT_EQ(cell.size(), QSize(0, 0));
    cell.resize(80, 24);
    cell.setTitle(QStringLiteral("A title far too long for the cell"));
    EXPECT_EQ(cell.titleTextFile()->x(), VQTableCellView::kLeftInset);
    // The label reaches the last column of a cell 80 wide, which is 79. The centre of rows 0 to 23
    // is 23 / 2, cut to 11.
    EXPECT_EQ(cell.titleTextFile()->geometry().right(), 79);
    EXPECT_EQ(cell.titleTextFile()->geometry().center().y(), 11);
    EXPECT_TRUE(cell.titleTextFile()->text().endsWith(QChar(0x2026)));
}

TEST_F(ContainersTest, DarkSkinTablesTakeTheThinBars) {
    settings().setSkinType(AppSetting::kSkinBlack);
    KQBaseTableViewController screen;
    EXPECT_NE(dynamic_cast<KQMyScroller*>(screen.tableView()->verticalScrollBar()), nullptr);
}

TEST_F(ContainersTest, PopoverStaysForAClickInTheListOfItsPopUp) {
    QWidget window;
    auto* field = adoptByParent(std::make_unique<QLineEdit>(), &window);
    field->setGeometry(10, 10, 100, 24);
    window.resize(300, 200);
    window.show();
    QApplication::setActiveWindow(&window);
    Popover popover;
    auto content = std::make_unique<QComboBox>();
    content->addItems({"a", "b"});
    QComboBox* popUp = content.get();
    popover.setContentView(content.release());  // the popover keeps its content
    popover.showRelativeToRect(field->rect(), field, Popover::Edge::MaxY);
    // The list of a combo box opens in a window of its own. A press there lies outside the
    // popover's window yet belongs to its content, so it must not count as a click outside.
    popUp->showPopup();
    ASSERT_TRUE(popUp->view()->isVisible());
    QTest::mousePress(popUp->view()->viewport(), Qt::LeftButton);
    EXPECT_TRUE(popover.isShown());
    popUp->hidePopup();
}

}  // namespace

}  // namespace kq
