/*
 * Checks where windows end up when they are shown: inside the available screen area, clear of the
 * owner's menu bar, and shrunk no further than their minimum size. The table test calls the static
 * fitting rule directly with fixed rectangles. The others show real windows while the fixture's
 * placement object exists, never calling it, and read the geometry back after the event loop has
 * turned. Expected places are worked out from the primary screen's available area, so they hold
 * for whatever size the platform reports. The last tests cover what must be left alone: a docked
 * ticker, a window the user moves, and popups.
 */
#include "ui/WindowPlacement.h"

#include "ui/ChildWindow.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace kq {
namespace {

QRect availableArea() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// The widget's own area in screen coordinates, without the window frame; for a top-level window it
// is therefore smaller than frameGeometry() on a platform that draws frames.
QRect globalRect(const QWidget& widget) {
    return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size());
}

// Writes a rectangle as "x,y widthxheight", for instance "0,30 1280x770", for the failure
// messages.
std::string text(const QRect& rect) {
    return std::to_string(rect.x()) + "," + std::to_string(rect.y()) + " " + std::to_string(rect.width()) +
           "x" + std::to_string(rect.height());
}

// The offscreen platform frames its windows from the start, as a window manager does once it mapped them.
class WindowPlacementTest : public ::testing::Test {
protected:
    // Returns void because ASSERT_TRUE needs that. A failure in here ends this helper, not the
    // test that called it.
    static void showAndExpose(QWidget& window) {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // The check made once the window is framed runs on the loop's next turn.
        QApplication::processEvents();
    }

    // A main window at the area's top-left corner with its menu bar and status bar, as the terminal's is.
    static std::unique_ptr<QMainWindow> mainWindowAtTheTop(QSize size) {
        auto main = std::make_unique<QMainWindow>();
        main->menuBar()->addMenu(QStringLiteral("File"));
        main->setCentralWidget(new QWidget);
        main->statusBar()->showMessage(QStringLiteral("status"));
        // setGeometry places the area inside the frame. With its corner on the area's corner, the
        // frame's own edges start outside, which gives the placement something to correct.
        main->setGeometry(QRect(availableArea().topLeft(), size));
        return main;
    }

    // Built with the application object before the test body runs, so it is in place by the time
    // the first window is shown.
    const WindowPlacement m_placement{qApp};
};

// One row of the fitting table. A default QSize() stands for no minimum and a default QRect() for
// nothing to keep clear of; `what` is printed when the row fails.
struct FitCase {
    const char* what;
    QRect frame;
    QSize minimum;
    QRect keepClear;
    QRect fitted;
};

TEST(WindowFitTest, MovedTheLeastAndShrunkNoFurtherThanItsMinimum) {
    // The area spans x 0 to 1280 and y 30 to 800. A 400 by 300 frame at (1100, 700) thus moves to
    // 1280 - 400 = 880 and 800 - 300 = 500.
    const QRect area(0, 30, 1280, 770);
    // The bar ends at y 54, which leaves 800 - 54 = 746 below it. A frame whose minimum height is
    // 760 cannot fit there, so it goes to 800 - 760 = 40 and covers 14 pixels of the bar: staying
    // in the area comes before clearing the bar.
    const QRect menuBar(0, 30, 1280, 24);
    const FitCase cases[] = {
        {"inside: kept", QRect(100, 100, 400, 300), QSize(), QRect(), QRect(100, 100, 400, 300)},
        {"off the right and the bottom: moved in", QRect(1100, 700, 400, 300), QSize(), QRect(),
         QRect(880, 500, 400, 300)},
        {"off the left and over the top panel: moved in", QRect(-50, 0, 400, 300), QSize(), QRect(),
         QRect(0, 30, 400, 300)},
        {"as large as the screen with its frame: shrunk to the area", QRect(-1, -20, 1282, 826),
         QSize(1010, 500), QRect(), area},
        {"its minimum larger than the area: the minimum, from the area's corner", QRect(300, 300, 900, 600),
         QSize(1400, 900), QRect(), QRect(0, 30, 1400, 900)},
        {"over the menu bar: below it", QRect(200, 40, 400, 300), QSize(), menuBar, QRect(200, 54, 400, 300)},
        {"over the menu bar with no room below: below it, shrunk", QRect(0, 30, 900, 770), QSize(300, 200),
         menuBar, QRect(0, 54, 900, 746)},
        {"over the menu bar, its minimum taller than the room below: inside the area still",
         QRect(0, 30, 900, 770), QSize(300, 760), menuBar, QRect(0, 40, 900, 760)},
        {"clear of the menu bar: kept", QRect(200, 60, 400, 300), QSize(), menuBar, QRect(200, 60, 400, 300)},
    };
    for (const FitCase& c : cases) {
        const QRect fitted = WindowPlacement::fittedFrame(c.frame, c.minimum, area, c.keepClear);
        EXPECT_EQ(fitted, c.fitted) << c.what << ": " << text(fitted);
    }
}

TEST_F(WindowPlacementTest, LargerThanTheScreenShrinksToItsFrameInside) {
    const QRect area = availableArea();
    QWidget window;
    // Half the area leaves the placement room to shrink the window; a minimum above the area is
    // tried further down.
    window.setMinimumSize(area.width() / 2, area.height() / 2);
    window.resize(area.width() + 200, area.height() + 100);
    showAndExpose(window);
    EXPECT_TRUE(area.contains(window.frameGeometry()))
        << text(window.frameGeometry()) << " in " << text(area);
    EXPECT_GT(window.frameGeometry().width(), window.width()) << "the platform frames its windows";
    // The frame, not the content, ends up as large as the area, so the content is smaller than the
    // area by the frame's edges.
    EXPECT_EQ(window.frameGeometry().size(), area.size());

    QWidget large;
    // This minimum can never fit across the screen. The window shrinks from 300 pixels over to 100
    // over, then starts at the area's left edge and runs past the right one.
    large.setMinimumSize(area.width() + 100, 100);
    large.resize(area.width() + 300, 200);
    large.move(area.center());
    showAndExpose(large);
    EXPECT_EQ(large.width(), area.width() + 100) << "never below its minimum";
    EXPECT_EQ(large.frameGeometry().left(), area.left());
}

TEST_F(WindowPlacementTest, AWindowPlacedPartlyOffTheScreenOpensInside) {
    const QRect area = availableArea();
    // The first place hangs over the right and bottom edges, the second over the left and top, so
    // between them all four sides are tried.
    for (const QPoint at : {QPoint(area.right() - 50, area.bottom() - 40), QPoint(area.left() - 120, -60)}) {
        QWidget window;
        window.resize(300, 200);
        window.move(at);
        showAndExpose(window);
        EXPECT_TRUE(area.contains(window.frameGeometry())) << text(window.frameGeometry());
        EXPECT_EQ(window.size(), QSize(300, 200)) << "it fits: only moved";
    }
}

TEST_F(WindowPlacementTest, TheMainWindowFitsWholeItsStatusBarIncluded) {
    const QRect area = availableArea();
    // The content alone is as large as the area, so with its frame the window has to shrink. The
    // status bar, lying along the lower edge, would be the part to fall off the screen.
    auto main = mainWindowAtTheTop(area.size());
    main->setMinimumSize(area.width() / 2, area.height() / 2);
    showAndExpose(*main);
    EXPECT_TRUE(area.contains(main->frameGeometry())) << text(main->frameGeometry());
    EXPECT_TRUE(area.contains(globalRect(*main->statusBar()))) << text(globalRect(*main->statusBar()));
}

TEST_F(WindowPlacementTest, UnplacedOpensOverItsParentClearOfTheMenuBar) {
    const QRect area = availableArea();
    // Smaller than the area by 40 pixels each way, so the owner's centre differs from the
    // screen's, and centring on the one can be told from centring on the other.
    auto main = mainWindowAtTheTop(area.size() - QSize(40, 40));
    showAndExpose(*main);
    // Read after the window is shown, because placing the main window may have moved its menu bar.
    const QRect menuBar = globalRect(*main->menuBar());

    // As the bank-transfer window is made: a window of its own with its owner as parent, sized, never moved.
    QWidget small(main.get(), Qt::Window);
    small.resize(300, 200);
    showAndExpose(small);
    EXPECT_EQ(small.frameGeometry().center(), main->frameGeometry().center());

    QWidget tall(main.get(), Qt::Window);
    tall.setMinimumSize(200, 200);
    // Asks for the full height of the area with a minimum of 200, so it has to give up the menu
    // bar's height and is allowed to.
    tall.resize(400, area.height());
    showAndExpose(tall);
    EXPECT_TRUE(area.contains(tall.frameGeometry())) << text(tall.frameGeometry());
    EXPECT_FALSE(tall.frameGeometry().intersects(menuBar))
        << text(tall.frameGeometry()) << " over the menu bar at " << text(menuBar);
    EXPECT_EQ(tall.frameGeometry().bottom(), area.bottom()) << "as tall as the room below the menu bar";

    // One placed over the menu bar by its screen is moved below it too.
    QWidget placed(main.get(), Qt::Window);
    placed.resize(300, 200);
    placed.move(menuBar.topLeft() + QPoint(40, 0));
    showAndExpose(placed);
    EXPECT_FALSE(placed.frameGeometry().intersects(menuBar)) << text(placed.frameGeometry());
    EXPECT_TRUE(area.contains(placed.frameGeometry())) << text(placed.frameGeometry());
}

TEST_F(WindowPlacementTest, ANeverActiveWindowKeepsItsDockOverTheMenuBar) {
    auto main = mainWindowAtTheTop(availableArea().size());
    showAndExpose(*main);
    const QRect menuBar = globalRect(*main->menuBar());
    // A frameless tool window shown without being activated. It lies right over the menu bar, a
    // place the window in the previous test was moved away from, and has to keep it to the pixel.
    QWidget ticker(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    ticker.setAttribute(Qt::WA_ShowWithoutActivating);
    ticker.setGeometry(QRect(menuBar.topRight() - QPoint(220, 0), QSize(200, 22)));
    const QRect docked = ticker.geometry();
    showAndExpose(ticker);
    EXPECT_EQ(ticker.geometry(), docked);
}

TEST_F(WindowPlacementTest, AWindowTheUserMovesLaterStaysWhereTheUserPutIt) {
    const QRect area = availableArea();
    QWidget window;
    window.resize(300, 200);
    showAndExpose(window);
    // Partly off the screen and over where a menu bar would be: the user's choice while it shows.
    const QPoint moved(area.right() - 100, area.top());
    window.move(moved);
    // At 320 wide and 100 pixels from the right edge, the window reaches well past the screen;
    // neither the move nor the resize may be undone while it is shown.
    window.resize(320, 220);
    QApplication::processEvents();
    // The second turn gives work queued during the first one a chance to run, so a late correction
    // would still be caught.
    QApplication::processEvents();
    EXPECT_EQ(window.pos(), moved);
    EXPECT_EQ(window.size(), QSize(320, 220));
}

TEST_F(WindowPlacementTest, AWindowReShownAtAStalePlaceIsPlacedAgain) {
    const QRect area = availableArea();
    QWidget window;
    window.resize(300, 200);
    showAndExpose(window);
    // Hiding ends the time in which the user's place is kept. The position set while hidden is
    // judged afresh at the next show.
    window.hide();
    // Where a larger screen, or an earlier session, left it.
    window.move(area.right() + 400, area.bottom() + 300);
    showAndExpose(window);
    EXPECT_TRUE(area.contains(window.frameGeometry())) << text(window.frameGeometry());
}

// Each hangs off the screen's corner where it was put: the guard would have brought it inside.
TEST_F(WindowPlacementTest, MenusPopupsToolTipsAndToastsAreNotMoved) {
    const QRect area = availableArea();
    // Just 20 by 10 pixels remain between this point and the corner, fewer than any of the sizes
    // given below.
    const QPoint off(area.right() - 20, area.bottom() - 10);
    QMenu menu;
    menu.addAction(QStringLiteral("item"));
    QWidget popup(nullptr, Qt::Popup);
    popup.resize(100, 100);
    QWidget tip(nullptr, Qt::ToolTip);
    tip.resize(100, 30);
    ChildWindow toast;
    toast.resize(200, 80);
    // The casts give the list one element type, which the loop needs to deduce it.
    for (QWidget* window : {static_cast<QWidget*>(&menu), &popup, &tip, static_cast<QWidget*>(&toast)}) {
        window->move(off);
        window->show();
        QApplication::processEvents();
        EXPECT_GT(window->geometry().right(), area.right()) << window->metaObject()->className();
        EXPECT_GT(window->geometry().bottom(), area.bottom()) << window->metaObject()->className();
        // Hidden before the next one is shown, so that an open menu or popup does not interfere
        // with it.
        window->hide();
    }
}

}  // namespace
}  // namespace kq
