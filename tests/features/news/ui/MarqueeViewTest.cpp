/*
 * Drives a MarqueeView through its public calls and synthetic Qt events, then checks where its row
 * of headlines stands and what it paints. Time comes from a ManualClock installed in OwnerTimers,
 * so the row moves when a test advances the clock: one point to the left per 50 ms tick. A pass
 * starts 10 points beyond the right edge, which is why a 400-wide view begins at x = 410. Painting
 * still goes through the real event loop, so tests about pixels wait for a paint after advancing
 * the clock.
 */
#include "features/news/ui/MarqueeView.h"

#include "NewsTestRecords.h"
#include "ScreenTest.h"
#include "foundation/AppUser.h"
#include "platform/ManualClock.h"
#include "ui/OwnerTimers.h"
#include "ui/ThemeColors.h"

#include <QEnterEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTest>

#include <chrono>

using namespace std::chrono_literals;

namespace kq {
namespace {

class MarqueeViewTest : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        AppUser::resetForTesting();
        // startTimer makes no timer while the user has no UAPID, so the tests that move the row
        // depend on this value being set first.
        AppUser::defaultUser().setUAPID("7");
        // The manual clock goes in before the view is shown, so no timer of the view runs on real
        // time.
        OwnerTimers::setClock(m_clock);
        m_view.resize(400, 20);
        m_view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_view));
    }
    void TearDown() override {
        // m_view is a member and outlives TearDown, so its timer is ended by hand while the manual
        // clock is still installed.
        m_view.destroyTimer();
        OwnerTimers::setClock(nullptr);
        AppUser::resetForTesting();
        ScreenTest::TearDown();
    }
    static MarqueeView::Records records(std::initializer_list<int32_t> ids) {
        MarqueeView::Records out;
        for (const int32_t id : ids)
            out.push_back(test::headline(id, "headline " + std::to_string(id)));
        return out;
    }
    void enter() {
        // The event is sent straight to the widget and handled before sendEvent returns, so the
        // result doesn't depend on where the real pointer is.
        QEnterEvent event(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(&m_view, &event);
    }
    void leave() {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(&m_view, &event);
    }

    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    MarqueeView m_view;
};

// Counts its paints.
class PaintCounter : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

// Records the area of each paint as well as the number, which lets a test tell a one-column
// repaint from a whole one. It counts first and then lets the real view draw.
class CountedMarquee : public MarqueeView {
public:
    using MarqueeView::MarqueeView;
    int paints = 0;
    QRect lastPainted;

protected:
    void paintEvent(QPaintEvent* event) override {
        ++paints;
        lastPainted = event->rect();
        MarqueeView::paintEvent(event);
    }
};

// The row as drawn headline by headline at its position: what the screen must show.
QImage drawnDirectly(const MarqueeView& view, QImage::Format format) {
    QImage image(view.size(), format);
    QPainter painter(&image);
    painter.setFont(view.font());
    painter.fillRect(image.rect(), view.palette().window());
    // x() here is the position of the headline row inside the view, not the widget's place in its
    // parent. It is negative once the row's start has left on the left, and the headlines are then
    // laid end to end from there.
    double position = view.x();
    for (const MarqueeModel& item : view.showDatas()) {
        const QRectF drawn(position, (view.height() - item.rect.height()) / 2, item.rect.width(),
                           item.rect.height());
        painter.setPen(item.color);
        painter.drawText(drawn, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextExpandTabs, item.string);
        position += item.rect.width();
    }
    return image;
}

// A tick repaints the row only: the bar behind it, whose colour the row paints itself, stays as it is.
TEST_F(MarqueeViewTest, ATickRepaintsTheRowAloneInTheBarsColour) {
    PaintCounter bar;
    bar.setAutoFillBackground(true);
    QPalette palette = bar.palette();
    palette.setColor(QPalette::Window, QColor(10, 20, 30));
    bar.setPalette(palette);
    bar.resize(400, 20);
    // The bar owns the row as its Qt child and deletes it when the test ends, hence no delete
    // here.
    auto* row = new CountedMarquee(&bar);
    row->resize(400, 20);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    row->setDatas(records({1}), true);
    row->startTimer();
    ASSERT_TRUE(QTest::qWaitFor([&] { return row->paints > 0; }));
    // Both counts are taken after the first paint has arrived; otherwise the exposure of the
    // window could be mistaken for the work of a tick.
    const int barPaints = bar.paints;
    const int rowPaints = row->paints;
    m_clock->advance(50ms);
    ASSERT_TRUE(QTest::qWaitFor([&] { return row->paints > rowPaints; }));
    EXPECT_EQ(bar.paints, barPaints);
    // After one or two ticks the row still starts near x = 409, so the pixel at (1, 1) is bare
    // ground. The grab comes after the paint counts are compared because grabbing paints as well.
    const QImage shown = row->grab().toImage();
    EXPECT_EQ(shown.pixelColor(1, 1), QColor(10, 20, 30)) << "the bar's colour where no headline runs";
    row->destroyTimer();
}

TEST_F(MarqueeViewTest, ItemsReadTimeSourceAndHeadline) {
    auto record = test::headline(1, "Y", 20261220, KQMSG::kMarquee, 930);
    record->setMsgFrom(std::string("X"));
    // The time 930 is read as hours and minutes and padded to 09:30. The two tabs at the end are
    // part of the text and so of its measured width, which keeps neighbouring headlines apart.
    EXPECT_EQ(MarqueeView::itemText(*record), QStringLiteral("09:30 [X] Y\t\t"));
    m_view.setDatas({record, test::headline(2)}, true);
    ASSERT_EQ(m_view.showDatas().size(), 2u);
    // Item rectangles are relative to the start of the row, so the second begins where the first
    // one's width ends, wherever the row stands.
    EXPECT_EQ(m_view.showDatas()[1].rect.x(), m_view.showDatas()[0].rect.width());
    EXPECT_EQ(m_view.totalWidth(), m_view.showDatas()[0].rect.width() + m_view.showDatas()[1].rect.width());
    EXPECT_EQ(m_view.showDatas()[0].color, ThemeColors::colorWithName("g-appColor"));
}

TEST_F(MarqueeViewTest, ANewListWaitsForThePassUnlessToShowAtOnce) {
    m_view.setDatas(records({1, 2}), false);  // nothing shown yet: at once
    EXPECT_EQ(m_view.showDatas().size(), 2u);
    EXPECT_EQ(m_view.x(), 410.0f);
    // With a list already showing and no order to show at once, the three new headlines wait and
    // the two old ones stay.
    m_view.setDatas(records({3, 4, 5}), false);
    EXPECT_EQ(m_view.showDatas().size(), 2u);
    m_view.startTimer();
    m_clock->advance(50ms * 20);
    EXPECT_LT(m_view.x(), 400.0f);
    EXPECT_EQ(m_view.showDatas().size(), 2u);
    // Once the whole row has left on the left, the waiting list comes in from the right edge.
    const int ticks = static_cast<int>(m_view.x() + m_view.totalWidth()) + 1;
    // The extra tick takes the right edge past zero. For example, a row 500 wide at x = 389 needs
    // 889 ticks to bring that edge to 0 and one more to pass it. The change of list and the
    // restart at 410 fall on that last tick, since x is still exactly 410 afterwards.
    m_clock->advance(50ms * ticks);
    EXPECT_EQ(m_view.showDatas().size(), 3u);
    EXPECT_EQ(m_view.x(), 410.0f);
    m_view.setDatas(records({6}), true);
    EXPECT_EQ(m_view.showDatas().size(), 1u);
    // A resize restarts the pass.
    m_clock->advance(50ms * 5);
    m_view.resize(300, 20);
    EXPECT_EQ(m_view.x(), 310.0f);
}

TEST_F(MarqueeViewTest, ThePointerPausesAndLeavingResumesOnce) {
    m_view.setDatas(records({1}), true);
    m_view.startTimer();
    m_clock->advance(50ms * 3);
    const float moving = m_view.x();
    enter();
    m_clock->advance(50ms * 10);
    EXPECT_EQ(m_view.x(), moving);
    leave();
    leave();  // a second leave resumes nothing more
    // The position is read after leaving, so a tick made by the resume itself isn't counted. Two
    // timers running after the second leave would move the row 8 points in the next 200 ms instead
    // of 4.
    const float resumed = m_view.x();
    m_clock->advance(50ms * 4);
    EXPECT_EQ(m_view.x(), resumed - 4.0f);
}

// A row costs nothing while it has nothing to move or is not on screen; it moves on where it stopped.
TEST_F(MarqueeViewTest, TicksRunOnlyWithHeadlinesOnScreen) {
    m_view.startTimer();
    // Running means that startTimer was asked for and still holds; ticking means that a timer is
    // really pending. The two part whenever the list is empty or the view is hidden.
    EXPECT_TRUE(m_view.isRunning());
    EXPECT_FALSE(m_view.isTicking()) << "no headlines yet";
    EXPECT_EQ(m_clock->pendingCount(), 0u);
    m_view.setDatas(records({1}), true);
    EXPECT_TRUE(m_view.isTicking());
    m_clock->advance(50ms * 3);
    const float moved = m_view.x();
    EXPECT_LT(moved, 410.0f);
    m_view.hide();
    EXPECT_FALSE(m_view.isTicking());
    EXPECT_EQ(m_clock->pendingCount(), 0u);
    m_clock->advance(50ms * 10);
    EXPECT_EQ(m_view.x(), moved);
    m_view.show();
    EXPECT_TRUE(m_view.isTicking());
    m_clock->advance(50ms * 2);
    EXPECT_EQ(m_view.x(), moved - 3.0f) << "one tick at once, then one every 50 ms";
    m_view.setDatas({}, true);
    EXPECT_FALSE(m_view.isTicking());
    EXPECT_TRUE(m_view.isRunning()) << "the next headlines move at once";
    m_view.setDatas(records({2}), true);
    EXPECT_TRUE(m_view.isTicking());
}

TEST_F(MarqueeViewTest, NoTimerWithoutAUserUntilThePointerLeaves) {
    AppUser::defaultUser().setUAPID(std::nullopt);
    MarqueeView view;
    view.resize(200, 20);
    view.setDatas(records({1}), true);
    view.startTimer();
    // The start is refused for want of a UAPID. A later leave event makes up for it, as leaving
    // starts the row just as it does after a pause.
    EXPECT_FALSE(view.hasTimer());
    AppUser::defaultUser().setUAPID("7");
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(&view, &event);
    EXPECT_TRUE(view.isRunning());
    view.destroyTimer();
}

TEST_F(MarqueeViewTest, TheHeadlinePressedIsTheOneOpened) {
    m_view.setDatas(records({1, 2}), true);
    std::vector<int32_t> opened;
    m_view.setSelectedHandler(
        [&](const std::shared_ptr<KQMSG>& record) { opened.push_back(record->getMsg().m_ID); });
    // Row at x = 410: move it so that both items are in view.
    m_view.startTimer();
    // 405 ticks bring the row from 410 to about 5, and stopping it there keeps the positions
    // computed below true for the clicks.
    m_clock->advance(50ms * 405);
    m_view.stopTimer();
    const double first = m_view.x() + m_view.showDatas()[0].rect.width() / 2;
    const double second = m_view.x() + m_view.showDatas()[0].rect.width() + 3;
    QTest::mousePress(&m_view, Qt::LeftButton, {}, QPoint(static_cast<int>(first), 5));
    // The release lands 3 points inside the second headline, yet record 1 opens: the press
    // decides.
    QTest::mouseRelease(&m_view, Qt::LeftButton, {}, QPoint(static_cast<int>(second), 5));
    EXPECT_EQ(opened, std::vector<int32_t>{1});
    // The zero point opens nothing.
    enter();
    // QTest takes the null point for the centre: the events are sent as they are.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(0, 0), QPointF(0, 0), Qt::LeftButton, Qt::LeftButton,
                      {});
    QApplication::sendEvent(&m_view, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(0, 0), QPointF(0, 0), Qt::LeftButton, {}, {});
    QApplication::sendEvent(&m_view, &release);
    EXPECT_EQ(opened.size(), 1u);
}

// A step moves the pixels on screen a point to the left and draws only the column coming in, from the row
// drawn once; what shows is what drawing every headline at the new position shows, across the row's tiles.
TEST_F(MarqueeViewTest, AStepDrawsOnlyTheColumnComingInAndShowsTheRowAtItsPlace) {
    CountedMarquee row;
    row.resize(400, 20);
    row.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&row));
    const int exposed = row.paints;
    row.setDatas(records({1, 2, 3, 4, 5, 6, 7, 8}), true);
    ASSERT_GT(row.totalWidth(), 1200) << "the row spans several tiles";
    row.startTimer();
    ASSERT_TRUE(QTest::qWaitFor([&] { return row.paints > exposed; })) << "the new list, drawn whole";
    int steps = 0;
    int wholePaints = 0;
    // 900 steps take the row from 410 to about -490. With more than 1200 points of headlines it
    // still covers the view, so no pass ends and no new list forces a whole repaint.
    for (int step = 0; step < 900; ++step) {
        const int paints = row.paints;
        m_clock->advance(50ms);
        // Each step waits for its own paint. Otherwise Qt could merge several updates into one,
        // and lastPainted would no longer describe a single step.
        ASSERT_TRUE(QTest::qWaitFor([&] { return row.paints > paints; }));
        ++steps;
        // In a view 400 wide, x = 399 is the last column, the one a step to the left uncovers.
        if (row.lastPainted != QRect(399, 0, 1, 20)) {
            ++wholePaints;
        }
    }
    row.stopTimer();
    EXPECT_EQ(wholePaints, 0) << "each of " << steps << " steps drew its new column only";
    // grabWindow reads the pixels on screen, built up by 900 shifts, while grab below has the
    // widget paint itself afresh. Both must equal the direct drawing, made in the same image
    // format so that the comparison is of like with like.
    const QImage shown = row.screen()->grabWindow(row.winId()).toImage();
    EXPECT_EQ(shown, drawnDirectly(row, shown.format()));
    const QImage grabbed = row.grab().toImage();
    EXPECT_EQ(grabbed, drawnDirectly(row, grabbed.format()));
}

TEST_F(MarqueeViewTest, PictureShowsTheHeadlinesInTheAppColour) {
    m_view.setDatas(records({1, 2, 3}), true);
    m_view.startTimer();
    // 400 ticks leave the row starting at about x = 10, with a strip of bare ground before it for
    // beforeRow to check.
    m_clock->advance(50ms * 400);
    m_view.stopTimer();
    const QImage shot = m_view.grab().toImage();
    test::saveShot(m_view, "news_headline_line");
    const QColor appColor = ThemeColors::colorWithName("g-appColor");
    // Glyph edges are blended: a pixel counts as the app colour's when it is close to it.
    auto near = [&](const QColor& c) {
        return std::abs(c.red() - appColor.red()) + std::abs(c.green() - appColor.green()) +
                   std::abs(c.blue() - appColor.blue()) <
               60;
    };
    int painted = 0;
    int beforeRow = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const bool text = near(shot.pixelColor(x, y));
            painted += text;
            // The margin of one point leaves room for the blended edge of the first glyph.
            beforeRow += text && x < static_cast<int>(m_view.x()) - 1;
        }
    }
    EXPECT_GT(painted, 20);
    EXPECT_EQ(beforeRow, 0);
}

}  // namespace
}  // namespace kq
