#include "ui/RepaintPacer.h"

#include <QCoreApplication>
#include <QEvent>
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

class RepaintPacerTest : public ::testing::Test {
protected:
    void SetUp() override {
        RepaintPacer::install();
        m_widget.resize(200, 100);
        m_widget.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_widget));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !m_widget.paints.empty(); }));
    }

    // Until the window has had no pass for two frames: the next two repaints find nothing to wait for.
    bool waitUntilIdle() {
        return QTest::qWaitFor([&] {
            return std::chrono::steady_clock::now() - m_widget.paints.back() >= 2 * RepaintPacer::kFrame;
        });
    }

    PaintClock m_widget;
};

// A repaint right after a lone one (a clock's tick next to the headline row's step) is drawn at once: holding
// it would save no pass and cost a timer's wake-up.
TEST_F(RepaintPacerTest, ALoneRepaintRightAfterAnotherIsDrawnAtOnce) {
    const int heldBefore = RepaintPacer::heldPasses(&m_widget);
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(waitUntilIdle());
        const size_t before = m_widget.paints.size();
        m_widget.update();
        QCoreApplication::processEvents();
        m_widget.update();
        QCoreApplication::processEvents();
        EXPECT_EQ(m_widget.paints.size(), before + 2) << "round " << round;
    }
    // Counted for this window alone: other windows' held passes (an earlier test's still repainting) are
    // theirs.
    EXPECT_EQ(RepaintPacer::heldPasses(&m_widget), heldBefore);
}

// Repaints that keep coming are paced: no third pass within two frames of the first unless a frame has passed
// since the second; and each is drawn, none lost while held.
TEST_F(RepaintPacerTest, RepaintsThatKeepComingAreDrawnAtMostTwiceInTwoFrames) {
    const int heldBefore = RepaintPacer::heldPasses(&m_widget);
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(waitUntilIdle());
        const size_t before = m_widget.paints.size();
        for (int update = 0; update < 4; ++update) {
            m_widget.update();
            QCoreApplication::processEvents();
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_widget.paints.size() >= before + 3; }, 30000));
        const auto first = m_widget.paints[before];
        const auto second = m_widget.paints[before + 1];
        const auto third = m_widget.paints[before + 2];
        EXPECT_TRUE(third - second >= RepaintPacer::kFrame - 1ms ||
                    third - first >= 2 * RepaintPacer::kFrame - 1ms)
            << "round " << round;
    }
    // The third of a round comes so soon after the first two that it is held.
    EXPECT_GE(RepaintPacer::heldPasses(&m_widget), heldBefore + 1);
}

}  // namespace
