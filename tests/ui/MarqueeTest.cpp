/*
 * Drives the two scrolling text views, KQLoopView and KQRunloopView, and checks run length, the
 * joined notice line, click hits and the pause on hover. The fixture puts a ManualClock behind
 * OwnerTimers, so the delayed restart after a resize comes only when a test advances that clock.
 * The scroll itself is a Qt animation on Qt's own time, so tests place it with setCurrentTime and
 * read the position back from the content label. The expected positions rest on one rule: the
 * label travels from the view's width to minus its own width.
 */
#include "ScreenTest.h"

#include "platform/ManualClock.h"
#include "ui/OwnerTimers.h"
#include "ui/controls/KQLoopView.h"
#include "ui/controls/KQRunloopView.h"

#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QVariantAnimation>

#include <chrono>
#include <memory>
#include <vector>

using namespace std::chrono_literals;

namespace kq {
namespace {

class MarqueeTest : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        OwnerTimers::setClock(m_clock);
    }
    void TearDown() override {
        // Taken out before the base teardown, so that the next test does not inherit this test's
        // clock.
        OwnerTimers::setClock(nullptr);
        ScreenTest::TearDown();
    }

    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
};

class MarqueeDelegate : public KQRunloopViewDelegate {
public:
    // any_cast throws when the model is not an int, so notices given to a marquee with this
    // delegate must carry an int as their last value.
    void selectedWithModel(const std::any& object) override { chosen.push_back(std::any_cast<int>(object)); }
    std::vector<int> chosen;
};

TEST_F(MarqueeTest, RunLastsHalfASecondPerCharacter) {
    KQLoopView loop;
    loop.resize(300, 20);
    loop.show();
    loop.setText(QStringLiteral("x"));
    // One character makes 500 ms; the 200 characters set below make 200 * 500 = 100000 ms.
    EXPECT_EQ(loop.animation()->duration(), 500);
    EXPECT_EQ(loop.animation()->startValue().toDouble(), 300.0);
    EXPECT_EQ(loop.animation()->endValue().toDouble(), -loop.contentLabel()->width());
    loop.setText(QString(200, u'y'));
    EXPECT_EQ(loop.animation()->duration(), 100000);
    // Nothing or "" keeps the running text.
    loop.setText(QString());
    loop.setText(std::nullopt);
    EXPECT_EQ(loop.contentLabel()->text(), QString(200, u'y'));
    EXPECT_EQ(loop.animation()->state(), QAbstractAnimation::Running);

    // A burst of size changes restarts the run once, 0.1 s after the last.
    loop.animation()->setCurrentTime(40000);
    // Each resize moves the deadline. The last one comes at 50 ms, so the restart is due at 150
    // ms: 50 + 90 = 140 ms leaves the run where it was, and 10 ms more bring it back to the
    // beginning.
    loop.resize(310, 20);
    loop.resize(320, 20);
    m_clock->advance(50ms);
    loop.resize(330, 20);
    m_clock->advance(90ms);
    EXPECT_GE(loop.animation()->currentTime(), 40000);
    m_clock->advance(10ms);
    // The bound is loose because the animation follows real time, and a little may have passed
    // since the restart.
    EXPECT_LT(loop.animation()->currentTime(), 1000);
    EXPECT_EQ(loop.animation()->startValue().toDouble(), 330.0);
}

TEST_F(MarqueeTest, NoticesJoinIntoOneLine) {
    KQRunloopView marquee;
    marquee.resize(400, 20);
    // With false the notices are only stored, and the shown entries appear once
    // collectionShowDatas is called. With true, as in the tests below, that call is not needed.
    marquee.setDatas({{930, QStringLiteral("src"), QStringLiteral("one"), 1},
                      {1005, QStringLiteral("wire"), QStringLiteral("two"), 2}},
                     false);
    EXPECT_TRUE(marquee.showDatas().isEmpty());
    EXPECT_FALSE(marquee.isAnimating());
    marquee.collectionShowDatas();
    ASSERT_EQ(marquee.showDatas().size(), 2);
    // The number 930 is padded to four digits and split into 09:30; the two tabs at the end keep
    // neighbouring notices apart.
    EXPECT_EQ(marquee.showDatas()[0].string, QStringLiteral("09:30 [src] one\t\t"));
    EXPECT_EQ(marquee.showDatas()[1].string, QStringLiteral("10:05 [wire] two\t\t"));
    // Entries lie edge to edge in the label's coordinates: the first starts at 0, so the second
    // starts at the first one's width.
    EXPECT_EQ(marquee.showDatas()[1].rect.x(), marquee.showDatas()[0].rect.width());
    // The two strings have 17 and 18 characters with their tabs, so the run takes 35 / 2.0 * 1000
    // = 17500 ms. An integer division would give 17000.
    EXPECT_EQ(marquee.animation()->duration(), qRound((17 + 18) / 2.0 * 1000));

    // An empty list keeps the line but no entry is left to click.
    marquee.setDatas({}, true);
    EXPECT_TRUE(marquee.showDatas().isEmpty());
    EXPECT_EQ(marquee.contentLabel()->text(), QStringLiteral("09:30 [src] one\t\t10:05 [wire] two\t\t"));
}

TEST_F(MarqueeTest, ClickHitsTheEntryDrawnAtThePressPoint) {
    KQRunloopView marquee;
    MarqueeDelegate delegate;
    marquee.setDelegate(&delegate);
    marquee.resize(400, 24);
    marquee.setDatas({{930, QStringLiteral("src"), QStringLiteral("first notice"), 1},
                      {1005, QStringLiteral("wire"), QStringLiteral("second notice"), 2}},
                     true);
    marquee.show();
    const QRectF second = marquee.showDatas()[1].rect;
    const QPoint press(200, 5);

    // Run the line to the moment the second entry's middle passes the press point.
    const double total = marquee.animation()->duration();
    const double start = 400;
    const double end = -marquee.contentLabel()->width();
    // Entry rectangles count from the label's left edge, so label x plus the entry's centre must
    // equal the press x. With a centre at 250 the label would have to stand at 200 - 250 = -50.
    const double labelX = press.x() - second.center().x();
    // Paused, so that the line stays put between placing it and clicking.
    marquee.animation()->pause();
    // Turns a position back into a time, which holds for an even speed. With an end of -600, a
    // label at -50 is (-50 - 400) / (-600 - 400) = 0.45 of the run.
    marquee.animation()->setCurrentTime(qRound((labelX - start) / (end - start) * total));
    ASSERT_NEAR(marquee.contentLabel()->x(), labelX, 1.5);
    QTest::mouseClick(&marquee, Qt::LeftButton, {}, press);
    EXPECT_EQ(delegate.chosen, std::vector<int>{2});

    // Pressed over the first entry, released after the second came under the pointer: the second counts.
    const double firstX = press.x() - marquee.showDatas()[0].rect.center().x();
    marquee.animation()->setCurrentTime(qRound((firstX - start) / (end - start) * total));
    QTest::mousePress(&marquee, Qt::LeftButton, {}, press);
    marquee.animation()->setCurrentTime(qRound((labelX - start) / (end - start) * total));
    QTest::mouseRelease(&marquee, Qt::LeftButton, {}, press);
    EXPECT_EQ(delegate.chosen, (std::vector<int>{2, 2}));

    // A press at the origin is no press; a click beside every entry reports nothing.
    // (QTest reads a null point as the middle of the widget.)
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // The buttons argument is the state after the event, so a release names the left button as
        // its cause but none as still held.
        QMouseEvent event(type, QPointF(0, 0), marquee.mapToGlobal(QPointF(0, 0)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&marquee, &event);
    }
    // At time 0 the label starts at x 400, just past the right edge, so a click at 100 is left of
    // both entries.
    marquee.animation()->setCurrentTime(0);
    QTest::mouseClick(&marquee, Qt::LeftButton, {}, QPoint(100, 5));
    EXPECT_EQ(delegate.chosen.size(), 2u);
}

TEST_F(MarqueeTest, HoverPausesOnlyInTheActiveWindow) {
    KQRunloopView marquee;
    marquee.resize(300, 20);
    marquee.setDatas({{930, QStringLiteral("s"), QStringLiteral("h"), 1}}, true);
    marquee.show();
    marquee.activateWindow();
    // Hover counts only in the active window, so the Enter event must wait until the window system
    // has made this one active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&marquee));
    marquee.animation()->setCurrentTime(1000);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), marquee.mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(&marquee, &enter);
    EXPECT_EQ(marquee.animation()->state(), QAbstractAnimation::Paused);
    EXPECT_EQ(marquee.animation()->currentTime(), 1000);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&marquee, &leave);
    EXPECT_EQ(marquee.animation()->state(), QAbstractAnimation::Running);
    EXPECT_LT(marquee.animation()->currentTime(), 1500);  // on from where it stopped, no jump

    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // The same event object can be sent twice because sendEvent does not take ownership. Now
    // another window is active, and the line runs on.
    QApplication::sendEvent(&marquee, &enter);
    EXPECT_EQ(marquee.animation()->state(), QAbstractAnimation::Running);
}

}  // namespace
}  // namespace kq
