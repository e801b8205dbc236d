#include "features/brokerqueue/ui/KQDalishiGuideView.h"

#include "ScreenTest.h"

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace kq::test {
namespace {

class KQDalishiGuideViewTest : public ScreenTest {};

// The veil repaints over what changes beneath it in rectangles and bands of its own: every pixel of a tall
// and a ragged region is veiled once, exactly as a whole repaint veils it.
TEST_F(KQDalishiGuideViewTest, ARepaintedRegionIsVeiledOnceAsAWholeRepaintVeilsIt) {
    QWidget window;
    window.resize(300, 420);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(40, 120, 200));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    auto* guide = new KQDalishiGuideView(&window);
    guide->setGeometry(window.rect());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const auto shown = [&window] {
        return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    window.repaint();
    const QImage whole = shown();
    ASSERT_NE(whole.pixelColor(5, 5), QColor(40, 120, 200)) << "the veil dims the window";
    // A column taller than a band, and two rectangles that make the region ragged.
    QRegion region(QRect(10, 7, 40, 300));
    region += QRect(120, 50, 150, 17);
    region += QRect(150, 60, 30, 200);
    window.repaint(region);
    EXPECT_EQ(shown(), whole);
}

}  // namespace
}  // namespace kq::test
