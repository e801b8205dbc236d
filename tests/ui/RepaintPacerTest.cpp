#include "ui/MotionBeat.h"
#include "ui/RepaintPacer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

using namespace std::chrono_literals;
using kq::MotionBeat;
using kq::RepaintPacer;

namespace {

// Notes when each of its paints happens.
class PaintClock : public QWidget {
public:
    std::vector<std::chrono::steady_clock::time_point> paints;
    std::vector<uint64_t> ticks;  // the motion beat's tick of each paint

protected:
    void paintEvent(QPaintEvent*) override {
        paints.push_back(std::chrono::steady_clock::now());
        ticks.push_back(MotionBeat::ticks());
    }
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

// While the screens' motion beat runs, a window has one pass a tick: repaints after the tick's pass wait for
// the next tick, where a pass of their own would wake the main thread once more; none is lost.
TEST_F(RepaintPacerTest, WhileTheMotionBeatRunsAWindowIsDrawnOnceATick) {
    ASSERT_TRUE(waitUntilIdle());
    QObject mover;
    int beats = 0;
    const auto member = MotionBeat::join(&mover, 1, [&] { ++beats; });
    ASSERT_TRUE(MotionBeat::beatsOnTheMainLoop());
    ASSERT_TRUE(QTest::qWaitFor([&] { return beats >= 1; }));
    const size_t first = m_widget.paints.size();
    for (int round = 0; round < 5; ++round) {
        const size_t before = m_widget.paints.size();
        for (int update = 0; update < 3; ++update) {
            m_widget.update();
            QCoreApplication::processEvents();
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_widget.paints.size() > before; }, 30000));
        // Two ticks on, whatever was held has been drawn.
        const int now = beats;
        ASSERT_TRUE(QTest::qWaitFor([&] { return beats >= now + 2; }, 30000));
    }
    for (size_t paint = first + 1; paint < m_widget.ticks.size(); ++paint) {
        EXPECT_LT(m_widget.ticks[paint - 1], m_widget.ticks[paint]) << "two passes in one tick";
    }
    MotionBeat::leave(member);
    ASSERT_TRUE(QTest::qWaitFor([] { return !MotionBeat::isRunning(); }));
    ASSERT_TRUE(waitUntilIdle());
    const size_t before = m_widget.paints.size();
    m_widget.update();
    QCoreApplication::processEvents();
    m_widget.update();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_widget.paints.size(), before + 2) << "no beat to wait for: both drawn at once";
}

// A beat whose one member moves on every other beat (the price marker's halo) ticks on those beats only; a
// repaint held after a frame's pass waits for the next frame's tick, not for a tick the beat would have to
// make between two frames for that pass alone.
TEST_F(RepaintPacerTest, AHeldRepaintWaitsForTheNextFrameOfABeatThatSkipsBeats) {
    ASSERT_TRUE(waitUntilIdle());
    QObject halo;
    std::vector<uint64_t> frames;  // the beat's tick of each of the halo's frames
    const auto member = MotionBeat::join(&halo, 2, [&] {
        frames.push_back(MotionBeat::ticks());
        m_widget.update();
    });
    ASSERT_TRUE(MotionBeat::beatsOnTheMainLoop());
    ASSERT_EQ(MotionBeat::runningStep(), 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !frames.empty() && m_widget.ticks.back() == frames.back(); }));
    const size_t first = m_widget.paints.size() - 1;
    for (int round = 0; round < 4; ++round) {
        const size_t framesBefore = frames.size();
        m_widget.update();
        QCoreApplication::processEvents();
        EXPECT_EQ(MotionBeat::runningStep(), 2) << "round " << round;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return frames.size() >= framesBefore + 2 && m_widget.ticks.back() == frames.back(); },
            30000));
    }
    for (size_t paint = first; paint < m_widget.ticks.size(); ++paint) {
        EXPECT_NE(std::find(frames.begin(), frames.end(), m_widget.ticks[paint]), frames.end())
            << "a pass on tick " << m_widget.ticks[paint] << ", no frame's";
    }
    MotionBeat::leave(member);
    ASSERT_TRUE(QTest::qWaitFor([] { return !MotionBeat::isRunning(); }));
}

}  // namespace
