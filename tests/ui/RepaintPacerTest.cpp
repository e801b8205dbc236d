#include "ui/RepaintPacer.h"

#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

using namespace std::chrono_literals;
using kq::RepaintPacer;

namespace {

// Notes when each of its paints happens.
class PaintClock : public QWidget {
public:
    std::vector<std::chrono::steady_clock::time_point> paints;

protected:
    void paintEvent(QPaintEvent*) override { paints.push_back(std::chrono::steady_clock::now()); }
};

// Updates that keep coming are drawn a frame apart, and each of them is drawn: none is lost while held.
TEST(RepaintPacerTest, UpdatesInAFrameAreDrawnOnceWhenTheFrameIsOver) {
    RepaintPacer::install();
    PaintClock widget;
    widget.resize(200, 100);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !widget.paints.empty(); }));

    for (int round = 0; round < 3; ++round) {
        const size_t before = widget.paints.size();
        widget.update();
        ASSERT_TRUE(QTest::qWaitFor([&] { return widget.paints.size() > before; }, 30000));
        // At once, and again right after: the second waits for the frame, the third joins it.
        widget.update();
        QCoreApplication::processEvents();
        widget.update();
        QCoreApplication::processEvents();
        ASSERT_TRUE(QTest::qWaitFor([&] { return widget.paints.size() >= before + 2; }, 30000));
        const auto gap = widget.paints[before + 1] - widget.paints[before];
        EXPECT_GE(gap, RepaintPacer::kFrame - 1ms) << "round " << round;
    }
}

}  // namespace
