/*
 * Sends synthetic wheel, mouse, key and pinch events to a KlineView and checks the outcome, either
 * as words recorded by a delegate or as changes in the chart item's window and cross-hair. A test
 * first puts an item into the view with showCandles() or showTicks(), because the cursors it reads
 * afterwards belong to that item's klineWindow(). The fixture owns one view and one delegate per
 * test. Recorded words pile up until a test clears them, so a test with several stages has to
 * clear between them.
 */
#include "features/chart/core/KQKlineItemTick.h"
#include "features/chart/core/KlineItemPeriod.h"
#include "features/chart/ui/KlineView.h"
#include "features/chart/ui/KlineViewDelegate.h"
#include "ScreenTest.h"

#include <QApplication>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QTest>
#include <QWheelEvent>

#include <memory>
#include <string>
#include <vector>

namespace kq {
namespace {

// What reached the screen, one word per call.
class RecordingDelegate : public KlineViewDelegate {
public:
    void onMagicScrollWheelNext(bool next) override { calls.push_back(next ? "swipe-next" : "swipe-prev"); }
    void onScrollWheelNext(bool next) override { calls.push_back(next ? "notch-next" : "notch-prev"); }
    void onReturnKeyDown() override { calls.push_back("return"); }
    void onReturnKeyDown(const std::shared_ptr<const ChartSeries>&, int64_t index) override {
        calls.push_back("return@" + std::to_string(index));
    }
    std::vector<std::string> calls;
};

// Dates are plain integer sums, so bar 31 gets 20240132. They are distinct and rising, but not all
// are calendar dates.
std::vector<DayBarDiao> bars(int count) {
    std::vector<DayBarDiao> result;
    for (int i = 0; i < count; ++i) {
        DayBarDiao bar;
        bar.setDate(20240101 + i);
        // Runs through 10 to 14. Bar 7 opens at 12, spans 11 to 13 and closes at 12.5, so each bar
        // rises and has a wick at both ends.
        const auto base = static_cast<float>(10 + i % 5);
        bar.setOpen(base);
        bar.setHigh(base + 1);
        bar.setLow(base - 1);
        bar.setClose(base + 0.5f);
        bar.setShare(100);
        result.push_back(bar);
    }
    return result;
}

class KlineViewInputTest : public test::ScreenTest {
protected:
    void SetUp() override {
        test::ScreenTest::SetUp();
        m_view = std::make_unique<KlineView>(KlineItem::kModeFull);
        // Keeps the (400, 200) used by the event helpers inside the widget and matches the host
        // bounds set in showCandles().
        m_view->resize(800, 500);
        m_view->setDelegate(&m_delegate);
    }

    std::shared_ptr<KlineItemRK> showCandles(int count = 300) {
        auto item = std::make_shared<KlineItemRK>("B600000", KlineItem::kModeFull);
        m_view->setKlineItem(item);
        item->setKlineDataWithData(bars(count), false);
        item->setHostBounds(ChartSize{800, 500});
        // EXPECT rather than ASSERT, since gtest's ASSERT macros need a function that returns
        // void. A failed calculation is reported and the test carries on.
        EXPECT_TRUE(item->calculateData());
        return item;
    }

    std::shared_ptr<KQKlineItemTick> showTicks(int count = 3000) {
        auto ticks = std::make_shared<KQKlineItemTick::Ticks>();
        for (int i = 0; i < count; ++i) {
            auto tick = std::make_shared<ItemTradeTick>();
            // The time repeats every 60 ticks: tick 59 has 93059 and tick 60 has 93000 again, so
            // ticks are told apart by position, not by time.
            tick->setTime(93000 + i % 60);
            tick->setPrice(10.0f + static_cast<float>(i % 7) * 0.01f);
            ticks->push_back(std::move(tick));
        }
        auto item = std::make_shared<KQKlineItemTick>("B600000", KlineItem::kModeFull);
        m_view->setKlineItem(item);
        item->setTickDataWithData(ticks, false);
        EXPECT_TRUE(item->calculateData());
        return item;
    }

    // The angle is in Qt's eighths of a degree, where 120 is one notch of a common mouse wheel.
    // Trackpad steps also carry pixels and a scroll phase.
    void wheel(QPoint pixels, QPoint angle, Qt::ScrollPhase phase = Qt::NoScrollPhase) {
        const QPointF at(400, 200);
        QWheelEvent event(at, m_view->mapToGlobal(at), pixels, angle, Qt::NoButton, Qt::NoModifier, phase, false);
        // sendEvent() delivers before it returns and does not take ownership, so the event can
        // live on the stack and callers can check results at once.
        QApplication::sendEvent(m_view.get(), &event);
    }

    // No button is held, which makes this a hover and not a drag.
    void hover(QPoint at) {
        QMouseEvent event(QEvent::MouseMove, at, m_view->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(m_view.get(), &event);
    }

    // A positive value spreads the fingers and a negative one closes them.
    void pinch(double value) {
        const QPointF at(400, 200);
        QNativeGestureEvent event(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2, at, at,
                                  m_view->mapToGlobal(at), value, {});
        QApplication::sendEvent(m_view.get(), &event);
    }

    // Declared before m_view and therefore destroyed after it, so the pointer given to
    // setDelegate() outlives the view.
    RecordingDelegate m_delegate;
    std::unique_ptr<KlineView> m_view;
};

TEST_F(KlineViewInputTest, WheelNotchesAndSwipesSwitchTheStock) {
    struct Case {
        const char* name;
        bool responsePrevAndNext;
        std::vector<std::pair<QPoint, Qt::ScrollPhase>> pixelSteps;  // trackpad steps
        QPoint notch;                                                 // or one mouse wheel turn
        std::vector<std::string> expected;
    };
    // Positive y means the previous stock, negative y the next. A swipe of 8 pixels is too weak to
    // switch, while 5 and then 15, or 20 at once, give exactly one call. Five notches in a single
    // event give none, not five.
    const std::vector<Case> cases = {
        {"notch up", true, {}, {0, 120}, {"notch-prev"}},
        {"notch down", true, {}, {0, -120}, {"notch-next"}},
        {"fast turn of five notches", true, {}, {0, -600}, {}},
        {"notch without stock switching", false, {}, {0, -120}, {}},
        {"weak swipe", true, {{{0, 8}, Qt::ScrollUpdate}, {{0, 0}, Qt::ScrollEnd}}, {}, {}},
        {"swipe down",
         true,
         {{{0, -5}, Qt::ScrollUpdate}, {{0, -15}, Qt::ScrollUpdate}, {{0, 0}, Qt::ScrollEnd}},
         {},
         {"swipe-next"}},
        {"swipe up", true, {{{0, 20}, Qt::ScrollUpdate}, {{0, 0}, Qt::ScrollEnd}}, {}, {"swipe-prev"}},
    };
    showCandles();
    // All cases share one view, so each pixel sequence finishes with a ScrollEnd step and does not
    // leave a swipe open for the next case.
    for (const Case& c : cases) {
        m_delegate.calls.clear();
        m_view->setResponsePrevAndNext(c.responsePrevAndNext);
        for (const auto& [pixels, phase] : c.pixelSteps) {
            // A step of 20 pixels carries an angle of 240, twice a mouse notch, yet it has to be
            // reported as a swipe and not as a notch.
            wheel(pixels, pixels * 12, phase);
        }
        if (!c.notch.isNull()) {
            wheel({}, c.notch);
        }
        // Comparing whole vectors also catches a repeated or extra call.
        EXPECT_EQ(m_delegate.calls, c.expected) << c.name;
    }
}

TEST_F(KlineViewInputTest, HorizontalWheelScrollsOnlyScrollingCharts) {
    auto candles = showCandles();
    const int64_t left = candles->klineWindow()->leftCursor();
    wheel({}, {120 * 10, 0});  // a delta of 1.0 to the right: earlier bars
    EXPECT_LT(candles->klineWindow()->leftCursor(), left);

    // The tick item takes the candles' place in the same view, so the second wheel event must move
    // the tick window.
    auto ticks = showTicks();
    const int64_t tickLeft = ticks->klineWindow()->leftCursor();
    wheel({}, {120 * 10, 0});
    EXPECT_LT(ticks->klineWindow()->leftCursor(), tickLeft);
}

TEST_F(KlineViewInputTest, DragScrollsAndDoubleClickStartsNoDrag) {
    auto candles = showCandles();
    const int64_t left = candles->klineWindow()->leftCursor();
    // Width of one bar slot. Measuring the drag in slots makes it span about four bars at whatever
    // zoom the chart starts with.
    const double w = candles->klineWindow()->currentW();
    QTest::mousePress(m_view.get(), Qt::LeftButton, {}, QPoint(400, 200));
    QTest::mouseMove(m_view.get(), QPoint(400 + static_cast<int>(w * 4), 200));
    EXPECT_LT(candles->klineWindow()->leftCursor(), left) << "dragging right brings earlier bars";
    QTest::mouseRelease(m_view.get(), Qt::LeftButton, {}, QPoint(400 + static_cast<int>(w * 4), 200));

    QTest::mouseDClick(m_view.get(), Qt::LeftButton, {}, QPoint(400, 200));
    EXPECT_TRUE(m_view->isDoubleClicked());
    // Read again here, because the drag above has already moved the window.
    const int64_t crossLeft = candles->klineWindow()->leftCursor();
    QTest::mouseMove(m_view.get(), QPoint(400 + static_cast<int>(w * 6), 200));
    EXPECT_EQ(candles->klineWindow()->leftCursor(), crossLeft) << "no drag in cross-hair mode";
}

TEST_F(KlineViewInputTest, DragOnATickChart) {
    auto ticks = showTicks();
    const int64_t left = ticks->klineWindow()->leftCursor();
    const double w = ticks->klineWindow()->currentW();
    QTest::mousePress(m_view.get(), Qt::LeftButton, {}, QPoint(400, 200));
    // The cast drops the fraction, and the extra pixel makes up for it: with w = 2.35, 23.5
    // becomes 23 and then 24, so the drag covers at least ten slots.
    QTest::mouseMove(m_view.get(), QPoint(400 + static_cast<int>(w * 10) + 1, 200));
    EXPECT_LT(ticks->klineWindow()->leftCursor(), left);
    QTest::mouseRelease(m_view.get(), Qt::LeftButton, {}, QPoint(400, 200));
}

TEST_F(KlineViewInputTest, LeftArrowPutsCrossHairOnNewestBarReturnReportsIt) {
    auto candles = showCandles();
    QTest::keyClick(m_view.get(), Qt::Key_Left);
    ASSERT_TRUE(m_view->isDoubleClicked());
    // The cross-hair index counts from the left edge of the window, so the newest visible bar is
    // the visible count minus one.
    const auto newest = static_cast<int64_t>(candles->currentCount()) - 1;
    EXPECT_EQ(candles->currentIndex(), newest);
    QTest::keyClick(m_view.get(), Qt::Key_Left);
    EXPECT_EQ(candles->currentIndex(), newest - 1) << "the second press moves the cross-hair";

    // The delegate gets an index into the whole series: left cursor 120 plus cross-hair index 4
    // makes 124.
    candles->klineWindow()->setLeftCursor(120);
    candles->setCurrentIndex(4);
    QTest::keyClick(m_view.get(), Qt::Key_Return);
    // The view is still in cross-hair mode here, so this second Return must add nothing to the
    // recorded calls.
    candles->setCurrentIndex(KlineItemKline::kNoIndex);
    QTest::keyClick(m_view.get(), Qt::Key_Return);
    EXPECT_EQ(m_delegate.calls, (std::vector<std::string>{"return@124"})) << "no bar under the cross-hair: nothing";

    // After a reset, Return has to use the overload without a bar.
    m_view->reset();
    m_delegate.calls.clear();
    QTest::keyClick(m_view.get(), Qt::Key_Return);
    EXPECT_EQ(m_delegate.calls, (std::vector<std::string>{"return"}));
}

TEST_F(KlineViewInputTest, PinchZoomsAndLeavesCrossHairMode) {
    auto candles = showCandles();
    QTest::keyClick(m_view.get(), Qt::Key_Left);
    ASSERT_TRUE(m_view->isDoubleClicked());
    const int64_t amount = candles->klineWindow()->amount();
    pinch(0.5);
    EXPECT_FALSE(m_view->isDoubleClicked());
    EXPECT_LT(candles->klineWindow()->amount(), amount) << "spreading the fingers shows fewer, wider bars";
    pinch(-0.5);
    // The two pinches must cancel exactly. Plain factors of 1.5 and 0.5 would leave the bars at
    // 0.75 of their first width.
    EXPECT_EQ(candles->klineWindow()->amount(), amount);
}

TEST_F(KlineViewInputTest, PointerOverCandlesOutsideCrossHairChangesNothing) {
    auto candles = showCandles();
    // Cleared first, so that a true value afterwards could only come from the hover.
    candles->setMouseInside(false);
    hover(QPoint(300, 200));
    EXPECT_FALSE(candles->mouseInside());

    auto ticks = showTicks();
    hover(QPoint(310, 200));
    EXPECT_TRUE(ticks->mouseInside());
    // A tick chart notes that the pointer is inside, but outside cross-hair mode it still selects
    // no tick.
    EXPECT_EQ(ticks->currentIndex(), KQKlineItemTick::kNoIndex);
}

}  // namespace
}  // namespace kq
