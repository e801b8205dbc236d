/*
 * Exercises the view, window and panel helpers on real widgets and reads the results back through
 * Qt: pixels, geometry, event counts, window flags and visibility. The tests share no state; each
 * builds its own widgets. Where a helper takes over a child, the test keeps a raw pointer before
 * releasing the owner, so that it can compare identity afterwards. The panel tests drive the two
 * ways out, close() and the Escape key, through one guard and count how often it was asked.
 */
#include "ui/ViewHelpers.h"

#include "ui/Panel.h"
#include "ui/WindowHelpers.h"
#include "ScreenTest.h"

#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace kq {
namespace {

// Counts enter and leave events, so that a test can tell a pointer report that was delivered once
// from one that was missed or repeated.
class HoverProbe : public QWidget {
public:
    int enters = 0;
    int leaves = 0;

protected:
    void enterEvent(QEnterEvent*) override { ++enters; }
    void leaveEvent(QEvent*) override { ++leaves; }
};

class ViewHelpersTest : public test::ScreenTest {};

TEST_F(ViewHelpersTest, BackgroundAndScreenshot) {
    QWidget view;
    view.resize(40, 30);
    ViewHelpers::setBackgroundColor(&view, QColor(0x12, 0x34, 0x56));
    const QImage shot = ViewHelpers::screenshot(&view);
    ASSERT_EQ(shot.size(), QSize(40, 30));
    EXPECT_EQ(shot.pixelColor(0, 0).rgb(), QColor(0x12, 0x34, 0x56).rgb());
    // The far corner of a 40 by 30 image is pixel (39, 29); together with (0, 0) it shows that the
    // fill reaches both ends.
    EXPECT_EQ(shot.pixelColor(39, 29).rgb(), QColor(0x12, 0x34, 0x56).rgb());
}

TEST_F(ViewHelpersTest, FullSubviewFollowsItsParent) {
    QWidget view;
    view.resize(100, 80);
    auto child = std::make_unique<QWidget>();
    QWidget* subview = child.get();
    // From here the parent owns the child; the raw pointer stays good for as long as the view
    // lives.
    ViewHelpers::addFullSubview(&view, child.release());
    EXPECT_EQ(subview->parentWidget(), &view);
    EXPECT_EQ(subview->geometry(), QRect(0, 0, 100, 80));
    // A hidden view gets its resize event when shown.
    view.resize(250, 40);
    view.show();
    EXPECT_EQ(subview->geometry(), QRect(0, 0, 250, 40));
    // On a shown widget Qt delivers the resize event within the call, so the child's geometry can
    // be checked without running the event loop.
    view.resize(120, 60);
    EXPECT_EQ(subview->geometry(), QRect(0, 0, 120, 60));
}

TEST_F(ViewHelpersTest, DisplayedOnceItsWindowHasBeenShown) {
    QWidget window;
    auto child = std::make_unique<QWidget>(&window);
    // Having a parent is not enough: the window around the child has not been shown yet.
    EXPECT_FALSE(ViewHelpers::isDisplayInScreen(child.get()));
    window.show();
    EXPECT_TRUE(ViewHelpers::isDisplayInScreen(child.get()));
    QWidget loose;
    EXPECT_FALSE(ViewHelpers::isDisplayInScreen(&loose));
}

TEST_F(ViewHelpersTest, TrackingAreaReportsThePointerAtOnce) {
    HoverProbe probe;
    probe.setGeometry(100, 100, 50, 50);
    probe.show();
    QCursor::setPos(probe.mapToGlobal(QPoint(10, 10)));
    // Some platforms ignore a request to move the pointer. The position is read back, and the test
    // is skipped rather than failed for a reason outside the helper.
    if (!probe.rect().contains(probe.mapFromGlobal(QCursor::pos()))) {
        GTEST_SKIP() << "this platform cannot place the pointer";
    }
    EXPECT_TRUE(ViewHelpers::createTrackingArea(&probe));
    // The pointer was already inside at (10, 10), and the enter is counted without any turn of the
    // event loop.
    EXPECT_EQ(probe.enters, 1);
    EXPECT_TRUE(probe.hasMouseTracking());
    QCursor::setPos(probe.mapToGlobal(QPoint(80, 80)));
    // (80, 80) lies outside the 50 by 50 probe, so the second call returns false and the probe has
    // seen one leave.
    EXPECT_FALSE(ViewHelpers::createTrackingArea(&probe));
    EXPECT_EQ(probe.leaves, 1);
}

TEST_F(ViewHelpersTest, TitleLabelIsFoundOutsideTheBodyOnly) {
    QMainWindow window;
    auto body = std::make_unique<QWidget>();
    auto bodyLayout = std::make_unique<QVBoxLayout>(body.get());
    bodyLayout->addWidget(std::make_unique<QLabel>("in the body").release());
    // The layout was built on the body and belongs to it, so the unique_ptr gives up its claim.
    bodyLayout.release();
    window.setCentralWidget(body.release());
    EXPECT_EQ(WindowHelpers::titleTextField(&window), nullptr);

    auto bar = std::make_unique<QWidget>(&window);
    auto title = std::make_unique<QLabel>("Title", bar.get());
    QLabel* expected = title.release();
    bar.release();
    EXPECT_EQ(WindowHelpers::titleTextField(&window), expected);
}

TEST_F(ViewHelpersTest, PanelsHideTheirTitleAndKeepOnlyTheCloseButton) {
    const auto custom = Panel::customPanelWithStyle(Panel::kStyleTitled | Panel::kStyleClosable |
                                                    Panel::kStyleMiniaturizable);
    EXPECT_TRUE(custom->isTitleHidden());
    EXPECT_TRUE(custom->isMovableByWindowBackground());
    EXPECT_TRUE(custom->windowFlags() & Qt::WindowMinimizeButtonHint);
    custom->setWindowTitle("Settings");
    // The title is withheld while hidden, not lost: hidTitled(false) below brings "Settings" back
    // without setting it again.
    EXPECT_EQ(custom->windowTitle(), "");
    custom->hidTitled(false);
    EXPECT_EQ(custom->windowTitle(), "Settings");
    EXPECT_FALSE(custom->isMovableByWindowBackground());
    custom->closedButtonOnly(true);
    EXPECT_FALSE(custom->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(custom->windowFlags() & Qt::WindowCloseButtonHint);
    custom->closedButtonOnly(false);
    EXPECT_TRUE(custom->windowFlags() & Qt::WindowMinimizeButtonHint);

    // No frame: the content's size; a frame: applied and shown.
    auto content = std::make_unique<QWidget>();
    content->resize(320, 210);
    // Taken before the move, which leaves `content` empty.
    QWidget* body = content.get();
    const auto sized = Panel::panelWithViewController(std::move(content), QRect());
    EXPECT_EQ(sized->styleMask(), 32771u);
    EXPECT_EQ(sized->contentView(), body);
    EXPECT_EQ(sized->size(), QSize(320, 210));
    EXPECT_FALSE(sized->isVisible());
    EXPECT_FALSE(sized->windowFlags() & Qt::WindowMinimizeButtonHint);

    const auto framed = Panel::panelWithViewController(std::make_unique<QWidget>(), QRect(40, 50, 300, 200));
    EXPECT_TRUE(framed->isVisible());
    EXPECT_EQ(framed->size(), QSize(300, 200));
    EXPECT_EQ(framed->contentView()->geometry(), QRect(0, 0, 300, 200));
}

TEST_F(ViewHelpersTest, APanelsCloseGuardKeepsItOpenAgainstCloseBoxAndEscape) {
    const auto panel = Panel::panelWithViewController(std::make_unique<QWidget>(), QRect(40, 50, 300, 200));
    bool busy = true;
    int asked = 0;
    panel->setWindowShouldClose([&] {
        ++asked;
        return !busy;
    });
    EXPECT_FALSE(panel->close());
    QTest::keyClick(panel.get(), Qt::Key_Escape);
    EXPECT_TRUE(panel->isVisible()) << "a refused Escape leaves the panel up";
    // One question came from close() and one from Escape: both ways out pass the same guard.
    EXPECT_EQ(asked, 2);

    busy = false;
    QTest::keyClick(panel.get(), Qt::Key_Escape);
    EXPECT_FALSE(panel->isVisible()) << "once let go, Escape closes as a dialog's does";
    panel->show();
    EXPECT_TRUE(panel->close());
    // The accepted Escape was the third question and this close() the fourth; showing the panel
    // again asked nothing and kept the guard.
    EXPECT_EQ(asked, 4);
}

}  // namespace
}  // namespace kq
