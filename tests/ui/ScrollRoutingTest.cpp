/*
 * Wheel turns are sent straight to a widget's viewport to check whether the widget scrolls or
 * passes the turn on. The list is asked twice: through its predicate scrollsItself, then through a
 * real event whose accepted flag must agree with it. The table must not move at all, with or
 * without a delegate; its turns show up in the recording delegate instead.
 */
#include "ScreenTest.h"

#include "ui/controls/KQCanntScrollView.h"
#include "ui/controls/scrollweelTableView.h"

#include <QScrollBar>
#include <QStandardItemModel>
#include <QWheelEvent>

#include <memory>
#include <vector>

namespace kq {
namespace {

class ScrollRoutingTest : public test::ScreenTest {};

// True means the event was both handled and left accepted, so false reads as "left for the
// parent". The pixel delta is null, so the turn is carried by the angle alone: y of 120 is one
// notch up, -120 one notch down.
bool sendWheel(QWidget* target, QPoint angle) {
    QWheelEvent event(QPointF(10, 10), target->mapToGlobal(QPointF(10, 10)), QPoint(), angle, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    return QApplication::sendEvent(target, &event) && event.isAccepted();
}

TEST_F(ScrollRoutingTest, ListHandsTheWheelOnAtItsEnds) {
    QWidget page;
    page.resize(200, 200);
    auto scroll = std::make_unique<KQCanntScrollView>();
    KQCanntScrollView* list = scroll.get();
    list->setParent(&page);
    scroll.release();  // the page owns it
    auto content = std::make_unique<QWidget>();
    content->resize(100, 400);
    list->setWidget(content.release());  // the scroll view owns its content
    list->setGeometry(0, 0, 120, 100);
    page.show();
    QScrollBar* bar = list->verticalScrollBar();
    // The table below needs a real range: with a maximum of 0, top and bottom would be the same
    // place.
    ASSERT_GT(bar->maximum(), 0);

    // Switched off: every turn goes to the page.
    EXPECT_FALSE(list->scrollsItself(-120, 0));
    EXPECT_FALSE(list->scrollsItself(0, 120));

    list->setEnableScroll(true);
    struct Case {
        int value;
        int dy;
        int dx;
        bool itself;
    };
    // A value of -1 stands for the bar's maximum. At the top, dy 120 alone is passed on, but with
    // dx 30 added the list keeps it; the bottom mirrors this with -120 and dx 5.
    const std::vector<Case> cases = {
        {0, -120, 0, true},     {0, 120, 0, false},   {0, 120, 30, true},   {0, 0, 120, true},
        {-1, -120, 0, false},   {-1, 120, 0, true},   {-1, -120, 5, true},  {50, 120, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " " << c.dy << " " << c.dx);
        bar->setValue(c.value < 0 ? bar->maximum() : c.value);
        EXPECT_EQ(list->scrollsItself(c.dy, c.dx), c.itself);
    }

    // Through the event itself: at the top a turn upwards is left for the page (the desktop's wheel events
    // travel on to the parent when ignored), one downwards scrolls the list.
    bar->setValue(0);
    EXPECT_FALSE(sendWheel(list->viewport(), QPoint(0, 120)));
    EXPECT_EQ(bar->value(), 0);
    EXPECT_TRUE(sendWheel(list->viewport(), QPoint(0, -120)));
    EXPECT_GT(bar->value(), 0);
}

class RecordingWheelDelegate : public scrollweelTableViewDelegate {
public:
    // Copies the number, as the event lives on sendWheel's stack and is gone once that returns.
    void onScrollWheel(QWheelEvent* event) override { deltas.push_back(event->angleDelta().y()); }
    std::vector<int> deltas;
};

TEST_F(ScrollRoutingTest, TableHandsEveryWheelToItsDelegate) {
    QStandardItemModel model(100, 2);
    scrollweelTableView table;
    table.setModel(&model);
    table.resize(200, 100);
    table.show();
    sendWheel(table.viewport(), QPoint(0, -120));
    EXPECT_EQ(table.verticalScrollBar()->value(), 0);  // no delegate: nothing moves

    RecordingWheelDelegate delegate;
    table.setScrollWheeldelegate(&delegate);
    sendWheel(table.viewport(), QPoint(0, -120));
    // Two turns were sent, yet one is recorded: the turn before the delegate was set is not
    // replayed.
    EXPECT_EQ(delegate.deltas, std::vector<int>{-120});
    EXPECT_EQ(table.verticalScrollBar()->value(), 0);
    // The delegate, declared after the table, is destroyed before it, so the table must let go of
    // it first.
    table.setScrollWheeldelegate(nullptr);
}

}  // namespace
}  // namespace kq
