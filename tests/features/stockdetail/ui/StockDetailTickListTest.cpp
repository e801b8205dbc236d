/*
 * Drives the tick lists, the tick card and its windows with made-up trades, and checks what they
 * request, draw and repaint. Ticks usually go straight into a feed, table or list, while a
 * recording manager keeps the requests and delivers pushes. The fixture installs a manual clock
 * before a test builds its widgets, so flashes and hide delays move only when a test advances it.
 * Painting is judged by the counters and rows a view reports, and by pixels, where PaintsSeen sets
 * what the screen holds against a fresh drawing.
 */
#include "features/stockdetail/ui/JZVTickViewController.h"

#include "EnglishScreens.h"
#include "RecordingPort.h"
#include "ScreenTest.h"
#include "features/stockdetail/ui/JZVTickView.h"
#include "features/stockdetail/ui/KQHisOLTickDataView.h"
#include "features/stockdetail/ui/KQTabview_TickData.h"
#include "features/stockdetail/ui/StockDetailOfAllTickDataView.h"
#include "features/stockdetail/ui/StockDetailOfAllTickDataViewController.h"
#include "features/stockdetail/ui/StockDetailOfTickDataViewController.h"
#include "features/stockdetail/ui/StockDetailOf_AllPricePointsTickDataViewController.h"
#include "features/stockdetail/ui/StockDetailOf_BrokersTrackingViewController.h"
#include "features/stockdetail/ui/StockDetailOf_PricePointsTickDataViewController.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/Preferences.h"
#include "marketdata/messages/history/VEZItemBrokerTradeRecord.h"
#include "marketdata/messages/history/VEZItemTodayTradeTicksExtResponse.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/model/records/ItemTradeTick.h"
#include "marketdata/reference/CBnFile.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/service/KQRDSRequestProxy.h"
#include "platform/MainQueue.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"
#include "ui/KQBaseView.h"
#include "ui/ModalLoop.h"
#include "ui/OwnerTimers.h"
#include "ui/ThemeColors.h"
#include "ui/controls/KQLineView.h"
#include "ui/controls/NSSelectedButton.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kq::test {
namespace {

using Strings = std::vector<std::string>;

// Returns `count` ticks, oldest first, alike but for their times. The time is a number read as
// HHMMSS: i = 24 gives 93024, shown as 09:30:24. Each call makes new objects, so ticks(21) shares
// none with an earlier ticks(20).
JZVTickModel::TickList ticks(int count, int16_t side = 0) {
    JZVTickModel::TickList list;
    for (int i = 0; i < count; ++i) {
        auto tick = std::make_shared<ItemTradeTick>();
        tick->setTime(93000 + i);
        tick->setPrice(10.0f);
        tick->setShares(100);
        tick->setInOutFlag(side);
        tick->setType(' ');
        list.push_back(tick);
    }
    return list;
}

// The base of the tests below. gtest builds a new fixture object for each test, so requests
// recorded in one cannot be seen in another.
class TickListTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // Flash timing and the delay after a hide both follow this clock, so nothing runs out
        // while a test is merely slow.
        OwnerTimers::setClock(m_clock);
        registerQuoteMessages();
        AppUser::resetForTesting();
        AppUser::defaultUser().setUAPID("7");
        KQRDSRequestProxy::shareProxy()->setDataManager(m_manager);
    }
    void TearDown() override {
        // The proxy and the timers' clock outlive the test; clearing both keeps the next test from
        // reaching this one's manager or clock.
        KQRDSRequestProxy::shareProxy()->setDataManager(nullptr);
        AppUser::resetForTesting();
        OwnerTimers::setClock(nullptr);
        ScreenTest::TearDown();
    }
    // Returns a controller that is already shown and set to `code`. Permission is granted before
    // the code is set, because setting it also asks for the channel; by the time this returns, the
    // requests are in m_manager->sent.
    std::unique_ptr<JZVTickViewController> list(const std::string& code) {
        auto controller = std::make_unique<JZVTickViewController>(m_port, AppUser::defaultUser());
        controller->feed().setChannelPermission([](const std::string&, const std::string&) { return true; });
        controller->view()->resize(360, 220);
        controller->view()->show();
        controller->onItemChangeWithStockCode(code);
        return controller;
    }
    // The push names a security and carries no ticks, so it tests only how a list reacts to the
    // code.
    static std::shared_ptr<VEZBaseResponse> tickPush(const std::string& code) {
        auto push = std::make_shared<VEZItemTodayTradeTicksExtResponse>();
        push->setType(VEZItemTodayTradeTicksExtResponse::kSerialPushType);
        push->setStockCode(code);
        return push;
    }
    // drawnRows() tells of the last paint, so grab() forces one first. The result is a reference
    // into the view: read it before the controller goes.
    static const std::vector<TickListRow>& painted(JZVTickViewController& controller) {
        controller.tickView()->grab();
        return controller.tickView()->drawnRows();
    }

    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    std::shared_ptr<RecordingDataManager> m_manager = std::make_shared<RecordingDataManager>();
    // Built from m_manager, and members are initialised in the order they are declared, so this
    // must stay below it.
    std::shared_ptr<MarketDataPort> m_port = std::make_shared<RecordingPort>(m_manager);
    CBnFile m_brokerNames;
};

TEST_F(TickListTest, ShownItAsksAndTheNewestTwentyTicksAreDrawn) {
    auto controller = list("B600000");
    // The 1 in the channel entry opens the channel; the hide test further down sees a 0 there when
    // it closes.
    EXPECT_EQ(m_manager->sent, (Strings{"10006 B600000", "11035 B600000", "channel B600000 1 8"}));
    EXPECT_EQ(controller->high(), 220);
    EXPECT_TRUE(painted(*controller).empty());  // separator only

    controller->feed().showitemTradeTick(ticks(25));
    const auto& rows = painted(*controller);
    // Of 25 ticks the newest 20 are drawn, newest first: the front row is i = 24, time 93024. Ten
    // rows fill column 0, so rows[10] is the first of column 1.
    ASSERT_EQ(rows.size(), 20u);
    EXPECT_EQ(rows.front().timeText, "09:30:24 ");
    EXPECT_EQ(rows[10].column, 1);
}

// Outside Hong Kong the list shows seconds; the newest row is bold. Its time and price stay apart.
TEST_F(TickListTest, TheTimeWithSecondsNeverRunsIntoThePrice) {
    auto controller = list("B600000");
    // From here on `list` is this vector and hides the fixture's method, so the controller has to
    // be made first.
    auto list = ticks(3);
    for (auto& tick : list) {
        // An eight-character time beside a four-digit price with decimals leaves little room
        // between the two.
        tick->setTime(235858);
        tick->setPrice(6188.25f);
    }
    controller->feed().showitemTradeTick(list);
    const QImage picture = controller->tickView()->grab().toImage();
    ASSERT_FALSE(controller->tickView()->drawnRows().empty());
    const QRgb background = picture.pixel(1, 1);
    // For a picture 360 pixels wide this gives 360 / 2 - 40 = 140 columns to look at.
    const int span = picture.width() / 2 - 40;  // time and price, left of the volume
    // One flag for each pixel column of the first row, true if a pixel in it differs from the
    // background taken at (1, 1). The scan keeps two pixels away from the row's edges.
    std::vector<bool> ink(static_cast<size_t>(span), false);
    for (int x = 2; x < span; ++x) {
        for (int y = 2; y < TickListLayout::kRowHeight - 2; ++y) {
            ink[static_cast<size_t>(x)] = ink[static_cast<size_t>(x)] || picture.pixel(x, y) != background;
        }
    }
    // Finds the widest blank run that has ink on both sides. The blank before the first ink is
    // dropped through `started`, and one after the last ink is not counted because no ink follows
    // to close it. With ink at columns 5, 6 and 12, columns 7 to 11 give a widest gap of 5.
    int widestGap = 0;
    int gap = 0;
    bool started = false;
    for (int x = 2; x < span; ++x) {
        if (ink[static_cast<size_t>(x)]) {
            widestGap = started ? std::max(widestGap, gap) : widestGap;
            started = true;
            gap = 0;
        } else {
            ++gap;
        }
    }
    // Time and price each have small gaps between their characters; a run of four or more is what
    // tells the two texts apart.
    EXPECT_GE(widestGap, 4);
}

// The cut to four rows comes from the user's authority together with a Hong Kong code; the same 25
// ticks gave 20 rows for B600000 above.
TEST_F(TickListTest, ADelayedHongKongUserSeesFourTicks) {
    AppUser::defaultUser().setHkAuthority(AppUser::kHkAuthorityDelayed);
    auto controller = list("E00700");
    controller->feed().showitemTradeTick(ticks(25));
    EXPECT_EQ(painted(*controller).size(), 4u);
}

// A push repaints the whole list, most of its rows with the texts they showed: those are measured and laid
// out once.
TEST_F(TickListTest, ARepaintMeasuresOnlyTextsItHasNotMeasuredBefore) {
    auto controller = list("E00700");
    controller->feed().showitemTradeTick(ticks(20));
    JZVTickView* view = controller->tickView();
    QPixmap first(view->size());
    view->render(&first);
    // Both counters run on from paint to paint, so equal values after the second render mean it
    // measured and laid out nothing.
    const size_t measured = view->textsMeasured();
    const size_t laidOut = view->textsLaidOut();
    // Without these two checks, counters stuck at zero would pass the comparisons below.
    EXPECT_GT(measured, 0u);
    EXPECT_GT(laidOut, 0u);
    QPixmap second(view->size());
    view->render(&second);
    EXPECT_EQ(view->textsMeasured(), measured);
    EXPECT_EQ(view->textsLaidOut(), laidOut) << "the rows' texts are drawn from their kept layouts";
    EXPECT_EQ(second.toImage(), first.toImage());
}

// A flash frame repaints the newest cell some thirty times a second between pushes: it draws the rows laid
// out before, and anything the rows come from lays them out again.
TEST_F(TickListTest, RowsAreLaidOutAgainOnlyWhenWhatTheyShowChanged) {
    // Real-time authority gives the list its full 20 rows; the end of the test switches to the
    // delayed four.
    AppUser::defaultUser().setHkAuthority(AppUser::kHkAuthorityRealTime);
    auto controller = list("E00700");
    controller->feed().showitemTradeTick(ticks(20));
    JZVTickView* view = controller->tickView();
    // Renders into a new pixmap each time. An empty region makes QWidget::render draw the whole
    // widget; otherwise only that part is painted, as a flash frame would.
    const auto render = [view](const QRegion& region = QRegion()) {
        QPixmap picture(view->size());
        view->render(&picture, QPoint(), region);
        return picture.toImage();
    };
    // The picture that the later renders, and the list once restored after each change, have to
    // match.
    const QImage whole = render();
    const int layouts = view->rowLayouts();
    EXPECT_GE(layouts, 1);
    for (int frame = 0; frame < 3; ++frame) {
        render(QRegion(view->flashRect()));
    }
    EXPECT_EQ(render(), whole);
    EXPECT_EQ(view->rowLayouts(), layouts) << "nothing changed: the rows are drawn as laid out";

    struct Change {
        const char* what;
        std::function<void(JZVTickModel&)> apply;
    };
    // The two changes made in place go through the tick pointers the model holds, without calling
    // a setter of the model. The view therefore has to find them itself at its next paint, by what
    // the ticks contain and not by whether the list was replaced.
    const std::vector<Change> changes = {
        {"a new tick", [](JZVTickModel& model) { model.setTicksArray(ticks(21)); }},
        {"the newest tick's price in place",
         [](JZVTickModel& model) { model.ticksArray().back()->setPrice(10.5f); }},
        {"an older tick's volume in place",
         [](JZVTickModel& model) { model.ticksArray()[model.ticksArray().size() - 5]->setShares(300); }},
        {"another security", [](JZVTickModel& model) { model.setStockCode("E00005"); }},
    };
    for (const Change& change : changes) {
        // Read anew for each change, since putting the list back below lays the rows out as well.
        const int before = view->rowLayouts();
        change.apply(controller->feed().model());
        const QImage changed = render();
        EXPECT_EQ(view->rowLayouts(), before + 1) << change.what;
        // The changes in place altered the tick objects themselves, so the list is restored with
        // new ticks and not with the old ones. The code is set back for the sake of the last
        // change.
        controller->feed().model().setTicksArray(ticks(20));
        controller->feed().model().setStockCode("E00700");
        EXPECT_EQ(render(), whole) << change.what;
    }
    // The authority belongs to the user and not to the model, yet the next paint has to notice it
    // too.
    AppUser::defaultUser().setHkAuthority(AppUser::kHkAuthorityDelayed);
    const int before = view->rowLayouts();
    render();
    EXPECT_EQ(view->rowLayouts(), before + 1);
    EXPECT_EQ(view->drawnRows().size(), 4u) << "the user's delay lays the rows out again";
}

// Takes one flash through its life: none without a push, one after a push, and none once its time
// has passed.
TEST_F(TickListTest, APushOfItsCodeFlashesTheNewestCellInItsSideColourOnce) {
    auto controller = list("B600000");
    // These ticks arrive without the push mark, so they are shown but do not flash. Their inner
    // side is what later gives the fall colour.
    controller->feed().showitemTradeTick(ticks(3, ItemTradeTick::kInner));
    EXPECT_FALSE(controller->tickView()->flashLayer().isRunning(KQBaseView::now()));

    m_manager->deliver(tickPush("B600001"));
    EXPECT_FALSE(controller->tickView()->flashLayer().isRunning(KQBaseView::now()));
    // Another security's push is ignored; the list's own flashes, even with the held list unchanged.
    m_manager->deliver(tickPush("B600000"));
    EXPECT_TRUE(controller->feed().model().ticksArray().empty());  // this manager holds no ticks
    // Marking the model and then showing ticks acts as a delivery that brings trades. Showing them
    // uses the mark up, as isPush() tells below, so one push gives one flash.
    controller->feed().model().setPush(true);
    controller->feed().showitemTradeTick(ticks(3, ItemTradeTick::kInner));
    EXPECT_TRUE(controller->tickView()->flashLayer().isRunning(KQBaseView::now()));
    EXPECT_EQ(controller->tickView()->flashLayer().toColor(), KQBaseView::fallColor());
    EXPECT_FALSE(controller->feed().model().isPush());
    // Its frames repaint the flashing cell, not the list.
    EXPECT_EQ(controller->tickView()->flashArea(), QRegion(controller->tickView()->flashRect()));
    // A frame draws the newest tick's row alone; a whole repaint draws every row.
    JZVTickView* view = controller->tickView();
    // rowsPainted() speaks of the last paint alone: 1 for the flashing cell, then 3 for the whole
    // list, not 4.
    QPixmap frame(view->size());
    view->render(&frame, QPoint(), QRegion(view->flashRect()));
    EXPECT_EQ(view->rowsPainted(), 1);
    view->render(&frame);
    EXPECT_EQ(view->drawnRows().size(), 3u);
    EXPECT_EQ(view->rowsPainted(), 3);
    // Moves the clock frame by frame, as a running display would, until it stands past the flash's
    // duration by more than one frame.
    for (auto passed = Clock::Duration::zero();
         passed <= FlashAnimation::kDuration + KQBaseView::kFrameInterval;
         passed += KQBaseView::kFrameInterval) {
        m_clock->advance(KQBaseView::kFrameInterval);
    }
    EXPECT_FALSE(controller->tickView()->flashLayer().isRunning(KQBaseView::now()));
    EXPECT_TRUE(controller->tickView()->flashArea().isEmpty()) << "no frames once it is over";
}

// Counts the paints Qt makes into the window's backing store, and what they covered.
class PaintsSeen : public QObject {
public:
    // The filter sits on `view` alone, so paints sent to its parent or children are not counted.
    explicit PaintsSeen(QWidget* view) { view->installEventFilter(this); }
    int paints = 0;
    QRegion region;

    // Runs `apply` and waits for the paint it asks for; `region` is then what that pass covered.
    bool paintAfter(const std::function<void()>& apply) {
        // Qt delivers the paint later, through the event loop, so this waits until the count has
        // risen. If none comes before qWaitFor gives up, the result is false and the caller can
        // name the step that failed.
        const int before = paints;
        region = QRegion();
        apply();
        const bool painted = QTest::qWaitFor([&] { return paints > before; });
        // Handles what is still posted, so that a late paint counts towards this pass and does not
        // spill into the region of the next.
        QCoreApplication::sendPostedEvents();
        return painted;
    }
    // What the window's backing store holds of `area`, and what drawing `widget` afresh there shows.
    static QImage onScreen(QWidget& window, const QRect& area) {
        // The grab takes the whole window, hence the copy of `area` in window coordinates. Both
        // pictures are brought to RGB32 because QImages of different formats do not compare equal.
        return window.screen()
            ->grabWindow(window.winId())
            .toImage()
            .copy(area)
            .convertToFormat(QImage::Format_RGB32);
    }
    QImage drawnAfresh(QWidget& widget, const QRect& area) {
        // grab() sends the widget a paint event too; the flag keeps it out of the count and the
        // region.
        grabbing = true;
        const QImage drawn = widget.grab(area).toImage().convertToFormat(QImage::Format_RGB32);
        grabbing = false;
        return drawn;
    }

protected:
    // Returning false lets the event go on to the widget, which still paints itself.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !grabbing) {
            ++paints;
            // Summed over the paints of a pass, in the watched widget's own coordinates.
            region += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }

private:
    bool grabbing = false;
};

// Ticks that all read apart: times, prices, volumes and sides differ from one to the next.
JZVTickModel::TickList day(int count) {
    JZVTickModel::TickList list;
    for (int i = 0; i < count; ++i) {
        auto tick = std::make_shared<ItemTradeTick>();
        tick->setTime(93000 + i);
        // Price, volume and side repeat after 7, 5 and 3 ticks, so neighbours differ in each. Tick
        // 8 has price 10.01, 400 shares and side 1.
        tick->setPrice(10.0f + 0.01f * static_cast<float>(i % 7));
        tick->setShares(100.0 * (1 + i % 5));
        tick->setInOutFlag(static_cast<int16_t>(i % 3 - 1));
        tick->setType(' ');
        list.push_back(tick);
    }
    return list;
}

// A push moves the rows shown on screen down their columns and repaints only the places whose look changed;
// whatever came (one tick, several between two passes, a correction, a shorter list, another security, a
// resize, a flash moved off the newest cell), the screen shows what drawing the whole list shows.
TEST_F(TickListTest, RowsMovedOnScreenShowWhatDrawingTheWholeListShows) {
    AppUser::defaultUser().setHkAuthority(AppUser::kHkAuthorityRealTime);
    auto controller = list("B600000");
    JZVTickView* view = controller->tickView();
    // Until the window is exposed there is nothing of it on screen to compare with.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    // The prices of day() run from 10.00 to 10.06, so this previous close has some of them below
    // it and some above.
    controller->feed().model().setPrevClose(10.02f);
    PaintsSeen seen(view);
    // Sets the push mark on every delivery, so a step that does not flash cannot inherit it from
    // the step before.
    const auto deliver = [&](JZVTickModel::TickList ticks, bool push = false) {
        controller->feed().model().setPush(push);
        controller->feed().showitemTradeTick(std::move(ticks));
    };
    auto ticks = day(40);
    const auto first = [&](int count) {
        // The shorter lists share their tick objects, so going from first(20) to first(21) adds
        // one tick and leaves the others as they were.
        return JZVTickModel::TickList(ticks.begin(), ticks.begin() + count);
    };
    struct Step {
        const char* what;
        std::function<void()> apply;
        // Left empty where only the picture is checked. Place 0 is the newest tick; places 0 to 9
        // run down the first column and 10 to 19 down the second.
        std::optional<std::vector<int>> repaints;  // the places, when known to the place
    };
    // Moving both columns down by one lays bare places 0 and 10, and place 1 now holds the former
    // newest tick, which is no longer bold: hence 0, 1, 10, even with six ticks, when place 10
    // stays empty. Three new ticks lay bare 0 to 2 and 10 to 12 and change place 3. The steps
    // build on one another, so their order matters.
    const std::vector<Step> steps = {
        {"the first ticks", [&] { deliver(first(5)); }, {}},
        {"one more, flashing", [&] { deliver(first(6), true); }, std::vector{0, 1, 10}},
        {"the list full", [&] { deliver(first(20)); }, {}},
        {"one more, flashing", [&] { deliver(first(21), true); }, std::vector{0, 1, 10}},
        {"the flash over",
         [&] {
             // Only the newest cell was flashing, so the end of the flash touches place 0 alone.
             for (auto passed = Clock::Duration::zero(); passed <= FlashAnimation::kDuration;
                  passed += KQBaseView::kFrameInterval) {
                 m_clock->advance(KQBaseView::kFrameInterval);
             }
         },
         std::vector{0}},
        {"three at once", [&] { deliver(first(24), true); }, std::vector{0, 1, 2, 3, 10, 11, 12}},
        {"two pushes before a pass",
         [&] {
             // Both deliveries happen before the event loop runs again, so a single pass has to
             // cover a move by two.
             deliver(first(25), true);
             deliver(first(26), true);
         },
         std::vector{0, 1, 2, 10, 11}},
        {"the newest tick corrected",
         [&] {
             // The tick is replaced by a copy and not edited, so the object from the earlier
             // delivery keeps its old volume. Index 25 is the last of 26 ticks, which is place 0.
             ticks[25] = std::make_shared<ItemTradeTick>(*ticks[25]);
             ticks[25]->setShares(98765);
             deliver(first(26));
         },
         std::vector{0}},
        {"an older tick corrected",
         [&] {
             // With 26 ticks the newest is index 25, so index 20 stands at place 25 - 20 = 5.
             ticks[20] = std::make_shared<ItemTradeTick>(*ticks[20]);
             ticks[20]->setPrice(9.5f);
             deliver(first(26));
         },
         std::vector{5}},
        {"a tick taken back", [&] { deliver(first(25)); }, {}},
        {"a whole new list", [&] { deliver(day(33)); }, {}},
        {"another security",
         [&] {
             controller->onItemChangeWithStockCode("E00700");
             deliver(first(30));
         },
         {}},
        {"resized", [&] { view->resize(300, 230); }, {}},
        {"one more after the resize", [&] { deliver(first(31), true); }, std::vector{0, 1, 10}},
    };
    for (const Step& step : steps) {
        // Later steps start from the state this one leaves, so a missing paint ends the test.
        ASSERT_TRUE(seen.paintAfter(step.apply)) << step.what;
        if (step.repaints) {
            QRegion places;
            for (const int place : *step.repaints) {
                places += view->placeRect(place);
            }
            // An exact match: a place repainted needlessly fails as much as one forgotten.
            EXPECT_EQ(seen.region, places) << step.what;
        }
        // The fresh drawing does not depend on what was moved on screen, so a row left stale or
        // shifted wrongly shows as a difference.
        const QImage shown = PaintsSeen::onScreen(*view, view->rect());
        const QImage drawn = seen.drawnAfresh(*view, view->rect());
        ASSERT_EQ(shown.size(), drawn.size()) << step.what;
        EXPECT_EQ(shown, drawn) << step.what;
    }
}

// On the stock page a separator covers the list's left edge and a parent clips its last rows: a push still
// repaints only what changed of the places in view, and what shows is what drawing the whole list shows.
TEST_F(TickListTest, APushRepaintsOnlyTheChangedPlacesOfAListPartlyInView) {
    AppUser::defaultUser().setHkAuthority(AppUser::kHkAuthorityRealTime);
    auto controller = list("E00700");
    JZVTickView* view = controller->tickView();
    QWidget host;
    // The host is lower than the list's 220 pixels, so the last rows are cut off.
    host.resize(view->width(), 159);
    view->setParent(&host);
    view->move(0, 0);
    QWidget separator(&host);
    // Filling its background makes the separator cover the pixels of the list beneath it.
    separator.setAutoFillBackground(true);
    separator.setGeometry(0, 0, 1, host.height());
    separator.raise();
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    PaintsSeen seen(view);
    auto ticks = day(40);
    for (int count = 30; count <= 33; ++count) {
        ASSERT_TRUE(seen.paintAfter([&] {
            controller->feed().model().setPush(true);
            controller->feed().showitemTradeTick(
                JZVTickModel::TickList(ticks.begin(), ticks.begin() + count));
        })) << count;
        // Column 0 belongs to the separator, so the comparison starts at x = 1. The list sits at
        // (0, 0) in the host, which lets one rectangle serve for both of them.
        const QRect inView(1, 0, host.width() - 1, host.height());
        if (count > 31) {
            // The first push lays the list out anew; from the next on, the places a new tick changed.
            QRegion changed;
            for (const int place : {0, 1, 10}) {
                changed += view->placeRect(place);
            }
            // placeRect() also covers what the separator hides or the host cuts off, so both
            // regions are first limited to the part in view.
            EXPECT_EQ(seen.region & inView, changed & inView) << count;
        }
        EXPECT_EQ(PaintsSeen::onScreen(host, inView), seen.drawnAfresh(*view, inView)) << count;
    }
}

// The channel closes a short while after a hide: a hide of 150 ms leaves it open, while after 200
// ms it is closed.
TEST_F(TickListTest, AQuickPlatformHideKeepsTheChannelAndTheCardClosesAtOnce) {
    auto controller = list("E00700");
    m_manager->sent.clear();
    controller->view()->hide();
    m_clock->advance(std::chrono::milliseconds(150));
    controller->view()->show();
    // Time moves on after the list is shown again, to prove that the pending close was dropped and
    // not merely late.
    m_clock->advance(std::chrono::milliseconds(200));
    EXPECT_TRUE(m_manager->sent.empty());
    EXPECT_EQ(m_manager->subscriberCount(), 1u);

    controller->view()->hide();
    m_clock->advance(std::chrono::milliseconds(200));
    EXPECT_EQ(m_manager->sent, (Strings{"channel E00700 0 8"}));
    EXPECT_EQ(m_manager->subscriberCount(), 0u);

    m_manager->sent.clear();
    // Appearing sends the full set of requests again, not just the one for the channel.
    controller->_viewWillAppear();
    EXPECT_EQ(m_manager->sent, (Strings{"10006 E00700", "11035 E00700", "channel E00700 1 8"}));
    controller->_viewWillDisappear();
    // The clock has not moved since the call, so the controller is off screen at once, without the
    // delay that follows a plain hide.
    EXPECT_FALSE(controller->is_DisplayInScreen());
}

}  // namespace
}  // namespace kq::test

namespace kq::test {
namespace {

// Adds the tabbed card to the same clock, manager and port.
class TickCardTest : public TickListTest {
protected:
    // Unlike list(), this sets no security, so a test decides when the card first hears of one.
    std::unique_ptr<StockDetailOfTickDataViewController> card() {
        auto card = std::make_unique<StockDetailOfTickDataViewController>(m_port, AppUser::defaultUser(),
                                                                          AppSetting::defaultSetting());
        card->view()->resize(360, 220);
        card->view()->show();
        return card;
    }
};

TEST_F(TickCardTest, TheThirdTabIsForHongKongOnlyAndANonHongKongSecurityLeavesIt) {
    auto tickCard = card();
    EXPECT_EQ(tickCard->high(), 220);
    tickCard->onItemChangeWithStockCode("E00700");
    EXPECT_FALSE(tickCard->tabView()->thirdButton()->isHidden());
    EXPECT_FALSE(tickCard->tabView()->line3()->isHidden());
    EXPECT_EQ(tickCard->m_TickDataViewC()->stockCode(), "E00700");

    // Choosing the tab is what passes the current code to the brokers page, as the next test
    // checks for the second tab.
    tickCard->thirdAction();
    EXPECT_EQ(tickCard->selectedIndex(), 2);
    EXPECT_EQ(tickCard->m_BrokersTrackingVC()->mStockCode(), "E00700");
    EXPECT_TRUE(tickCard->allTickDataButton()->isHidden());

    // A code from another market hides the third tab, so the card first has to leave it. The tick
    // page then gets the new code, while the brokers page keeps the old one.
    tickCard->onItemChangeWithStockCode("B600000");
    EXPECT_EQ(tickCard->selectedIndex(), 0);
    EXPECT_TRUE(tickCard->tabView()->thirdButton()->isHidden());
    EXPECT_TRUE(tickCard->tabView()->line3()->isHidden());
    EXPECT_EQ(tickCard->m_BrokersTrackingVC()->mStockCode(),
              "E00700");  // heard nothing of it
    EXPECT_EQ(tickCard->m_TickDataViewC()->stockCode(), "B600000");
    EXPECT_FALSE(tickCard->allTickDataButton()->isHidden());
}

// The card hands a new code to the selected page only. The second page is still empty after two
// changes and, once chosen, gets the latest code, E00005, without having seen E00700.
TEST_F(TickCardTest, APageLearnsTheSecurityWhenItsTabIsChosen) {
    auto tickCard = card();
    tickCard->onItemChangeWithStockCode("E00700");
    tickCard->onItemChangeWithStockCode("E00005");
    EXPECT_TRUE(tickCard->m_PricePointsTickDataViewC()->mStockCode().empty());
    tickCard->rightAction();
    EXPECT_EQ(tickCard->m_PricePointsTickDataViewC()->mStockCode(), "E00005");
    // Only the selected child hears the card's own hiding.
    tickCard->_viewWillDisappear();
    EXPECT_FALSE(tickCard->m_PricePointsTickDataViewC()->is_DisplayInScreen());
    tickCard->_viewWillAppear();
    EXPECT_TRUE(tickCard->m_PricePointsTickDataViewC()->is_DisplayInScreen());
}

TEST_F(TickCardTest, TheFullDayWindowOpensModallyAndEndsThroughTheModalLoop) {
    auto tickCard = card();
    tickCard->onItemChangeWithStockCode("E00700");
    // The second round shows that the window can be opened again after it was closed.
    for (int opening = 0; opening < 2; ++opening) {
        QWidget* seen = nullptr;
        // Queued before allAction(), which does not return until the window is closed: the timer
        // fires inside the modal loop and closes it from there. Were it queued afterwards, the
        // test would hang.
        QTimer::singleShot(0, [&] {
            seen = ModalLoop::modalWindow();
            ASSERT_NE(seen, nullptr);
            seen->close();
        });
        tickCard->allAction();
        EXPECT_NE(seen, nullptr);
        EXPECT_FALSE(ModalLoop::isRunning());
    }
}

}  // namespace
}  // namespace kq::test

namespace kq::test {
namespace {

// whichOFLine() is the index of the tick the page stands at, so with 200 ticks the unpaged table
// is at 199.
TEST_F(TickListTest, TheFullDayTablePagesWithTheArrowKeysAndTheWheel) {
    StockDetailOfAllTickDataViewController window(m_port, AppUser::defaultUser());
    window.view()->resize(StockDetailOfAllTickDataViewController::kWindowWidth,
                          StockDetailOfAllTickDataViewController::kWindowHeight);
    window.view()->show();
    window.onItemChangeWithStockCode("B600000");
    StockDetailOfAllTickDataView* table = window.mAllTickDataView();
    table->showitemTradeTick(ticks(200), false);
    EXPECT_EQ(table->pager().whichOFLine(), 199);

    QTest::keyClick(table, Qt::Key_Down);
    // One page is 66 lines here: 199 - 66 = 133.
    EXPECT_EQ(table->pager().whichOFLine(), 133);
    // An angle delta of 120 is one notch of the wheel, which moves a single line towards the newer
    // ticks.
    QWheelEvent wheel(QPointF(10, 60), table->mapToGlobal(QPointF(10, 60)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(table, &wheel);
    EXPECT_EQ(table->pager().whichOFLine(), 134);
    // Paged: a delivery leaves the page where it stands.
    table->showitemTradeTick(ticks(210), false);
    EXPECT_EQ(table->pager().whichOFLine(), 134);
    QTest::keyClick(table, Qt::Key_Up);
    QTest::keyClick(table, Qt::Key_Up);
    // Two pages up from 134 would be 266, so the position is held at 209, the last of 210 ticks.
    // One more Up there ends the paging.
    EXPECT_EQ(table->pager().whichOFLine(), 209);
    QTest::keyClick(table, Qt::Key_Up);
    EXPECT_FALSE(table->pager().isScrolling());
}

TEST_F(TickListTest, TheStatisticsWindowShowsNoDataWhenAnotherDayCannotBeHad) {
    // A delayed Hong Kong user may see no other day at all.
    AppUser::defaultUser().setHkAuthority(AppUser::kHkAuthorityRealTime);
    auto clock = std::make_shared<ManualClock>();
    auto center = NotificationCenter::create();
    // A real manager with its own clock and notification centre answers the history query; the
    // fixture's recording manager does not take part in it.
    auto history = KQRDSDataManager::create(clock, center);
    // The window takes its loader as a function, so the test decides where another day's ticks
    // come from.
    StockDetailOf_AllPricePointsTickDataViewController window(
        m_port, AppUser::defaultUser(),
        [history](const std::string& code, int32_t date, PricePointDayLoader::Completion done) {
            history->queryHistoryTickDataWithItemCode(code, date, std::move(done));
        });
    window.view()->resize(600, 500);
    window.view()->show();
    window.onItemChangeWithStockCode("E00700");
    EXPECT_TRUE(window.isToday());
    window.pickDate(20240314);
    EXPECT_FALSE(window.isToday());
    EXPECT_EQ(window.requesetDate(), 20240314);
    // Measured in real time, since the manual clocks stand still here. The loop gives the main
    // queue and Qt's events turns until the prompt appears; the deadline turns an answer that does
    // not come into a failure instead of a hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (window.promptLabel()->isHidden() && std::chrono::steady_clock::now() < deadline) {
        MainQueue::shared().runUntil([&] { return !window.promptLabel()->isHidden(); },
                                     std::chrono::milliseconds(5));
        QCoreApplication::processEvents();
    }
    EXPECT_FALSE(window.promptLabel()->isHidden());
    EXPECT_EQ(window.table()->rowCount(), 0);
}

TEST_F(TickCardTest, TheStatisticsWindowOpensModallyFromTheSecondPage) {
    auto tickCard = card();
    tickCard->onItemChangeWithStockCode("E00700");
    tickCard->rightAction();
    // The second page offers the statistics button in place of the full-day one.
    EXPECT_FALSE(tickCard->pricePointsButton()->isHidden());
    EXPECT_TRUE(tickCard->allTickDataButton()->isHidden());
    QWidget* seen = nullptr;
    // As with the full-day window, the closing is queued first because pricePointsAction() blocks
    // until the window is gone.
    QTimer::singleShot(0, [&] {
        seen = ModalLoop::modalWindow();
        if (seen) {
            seen->close();
        }
    });
    tickCard->pricePointsAction();
    EXPECT_NE(seen, nullptr);
    EXPECT_FALSE(ModalLoop::isRunning());
}

}  // namespace
}  // namespace kq::test

namespace kq::test {
namespace {

// In a list as narrow as a broker-queue panel's tick block the volume still shows whole, right-aligned
// before the side mark, rather than cut to its last character after the price's place.
TEST_F(TickListTest, TheHistoricalListShowsTheWholeVolumeWhenNarrow) {
    KQHisOLTickDataView list(m_brokerNames);
    list.resize(190, 100);
    list.show();
    // Three rows are too few to scroll, so the first of them is at the top, where the pixels are
    // read.
    auto few = ticks(3, -1);
    for (auto& tick : few) {
        tick->setPrice(0);  // no price drawn: only the volume can reach left of the price's place
        tick->setShares(1234567);
    }
    list.showTickData(few, "E00700", 10);
    const QImage picture = list.grab().toImage();
    const int y = TickListLayout::kRowHeight / 2;
    const QRgb background = picture.pixel(picture.width() - 25, y);
    int ink = 0;
    // Looks at a band nine pixels high around the middle of the row. A volume cut to its last
    // character would leave columns 60 to 113 blank.
    for (int x = 60; x < 114; ++x) {
        for (int dy = -4; dy <= 4; ++dy)
            ink += picture.pixel(x, y + dy) != background ? 1 : 0;
    }
    EXPECT_GT(ink, 0);
}

// In a narrow list the price and the volume keep room between them, not "85.1001000": the price's ink (a
// fall, in the fall colour) ends well before the volume's (a neutral trade) begins.
TEST_F(TickListTest, TheHistoricalListKeepsThePriceAndTheVolumeApartWhenNarrow) {
    // The two texts are told apart by colour alone, so the test stops if the colours are equal.
    // The price 85.1 is below the previous close of 90, and the turnover given for the volume is
    // 1000 × 85.1 = 85100.
    const QColor priceColour =
        ThemeColors::toQColor(Preferences::getUPDOWNKEEPColourWithNomailPrice(85.1f, 90));
    const QColor volumeColour = ThemeColors::toQColor(Preferences::getColourWithInOutFlag(0, 85100, 85.1f));
    ASSERT_NE(priceColour, volumeColour);
    for (const int width : {150, 170, 190, 240}) {
        SCOPED_TRACE(width);
        KQHisOLTickDataView list(m_brokerNames);
        list.resize(width, 100);
        list.show();
        auto one = ticks(1);
        one[0]->setPrice(85.1f);
        one[0]->setShares(1000);
        one[0]->setWBrokerNo(1234);
        list.showTickData(one, "E00700", 90);
        const QImage picture = list.grab().toImage();
        // Columns by the colours they hold: the volume is the first of its colour after the price begins.
        std::vector<bool> price(static_cast<size_t>(picture.width()));
        std::vector<bool> volume(price.size());
        for (int x = 0; x < picture.width(); ++x) {
            for (int y = 0; y < TickListLayout::kRowHeight; ++y) {
                const QColor at = picture.pixelColor(x, y);
                // Only pixels of exactly the text's colour count; blended ones at the edges of the
                // glyphs match neither.
                price[static_cast<size_t>(x)] = price[static_cast<size_t>(x)] || at == priceColour;
                volume[static_cast<size_t>(x)] = volume[static_cast<size_t>(x)] || at == volumeColour;
            }
        }
        const auto priceStart = std::find(price.begin(), price.end(), true);
        ASSERT_NE(priceStart, price.end());
        // The search starts where the price does, so anything earlier in the volume's colour is
        // passed over.
        const auto volumeStart = std::find(volume.begin() + (priceStart - price.begin()), volume.end(), true);
        ASSERT_NE(volumeStart, volume.end());
        const long at = volumeStart - volume.begin();
        // Walks left from the volume to the last column of the price. With the volume starting at
        // column 66 and the price ending at 60, the distance is 6, which passes.
        long priceEnd = at - 1;
        while (priceEnd > 0 && !price[static_cast<size_t>(priceEnd)])
            --priceEnd;
        EXPECT_GE(at - priceEnd, 4);
    }
}

// The day viewer's 190-point list and the broker-queue panel's third of 592, full enough for the scroll bar:
// price, volume, side mark and broker number each stay clear of the next and of the right edge. The price
// (at the previous close: flat) and the volume (a big trade at the bid) are told by their colours; the mark
// is what the row draws right of the volume without a broker, the broker number what a broker adds.
TEST_F(TickListTest, TheHistoricalListKeepsEveryColumnApartInItsHostsWidths) {
    struct Case {
        float price;
        double shares;
    };
    // 5.200 beside 9.99万, 85.100 beside 9000, 99.950 beside 9.99万: big trades at their prices.
    const Case cases[] = {{5.2f, 99900}, {85.1f, 9000}, {99.95f, 99900}};
    // Equal arguments, price and previous close, give the colour of an unchanged price.
    const QColor priceColour = ThemeColors::toQColor(Preferences::getUPDOWNKEEPColourWithNomailPrice(1, 1));
    // Integer division makes the second width 197.
    for (const int width : {190, 592 / 3})
        for (const Case& c : cases) {
            const QColor volumeColour = ThemeColors::toQColor(
                Preferences::getColourWithInOutFlag(1, c.shares * static_cast<double>(c.price), c.price));
            // The columns are found by colour, so equal colours would make the measurement
            // meaningless.
            ASSERT_NE(priceColour, volumeColour);
            const std::string label = std::to_string(width) + " " + std::to_string(c.price);
            KQHisOLTickDataView list(m_brokerNames);
            list.resize(width, 100);
            list.show();
            // The newest row, in view at the bottom, with and without a broker.
            const auto newestRow = [&](int32_t broker) {
                // Thirty rows are more than a list 100 pixels high can show, which brings up the
                // scroll bar. The previous close passed below is the price itself, so the price is
                // drawn flat.
                auto many = ticks(30, 1);
                for (auto& tick : many) {
                    tick->setPrice(c.price);
                    tick->setShares(c.shares);
                    tick->setWBrokerNo(broker);
                }
                list.showTickData(many, "E00700", c.price);
                const QImage picture = list.grab().toImage();
                return picture.copy(0, list.height() - TickListLayout::kRowHeight, picture.width(),
                                    TickListLayout::kRowHeight);
            };
            // The two pictures come from the same ticks but for the broker, so the pixels that
            // differ are the broker number.
            const QImage withBroker = newestRow(8888);
            const QImage without = newestRow(0);
            using Span = std::pair<int, int>;
            // Gives the first and last column, from `from` on, that hold an inked pixel. It starts
            // as {width, -1}, so if nothing is found first stays greater than second, and the
            // ASSERT_LE below catches that.
            const auto spanOf = [&](const std::function<bool(int x, int y)>& inked, int from) {
                Span span{withBroker.width(), -1};
                for (int x = from; x < withBroker.width(); ++x)
                    for (int y = 0; y < withBroker.height(); ++y)
                        if (inked(x, y)) span = {std::min(span.first, x), std::max(span.second, x)};
                return span;
            };
            const Span price =
                spanOf([&](int x, int y) { return without.pixelColor(x, y).rgb() == priceColour.rgb(); }, 0);
            const Span volume =
                spanOf([&](int x, int y) { return without.pixelColor(x, y).rgb() == volumeColour.rgb(); }, 0);
            const QRgb background = without.pixel(without.width() - 2, 0);
            // The mark has no colour of its own to look for, so it is whatever is not background
            // to the right of the volume.
            const Span mark =
                spanOf([&](int x, int y) { return without.pixel(x, y) != background; }, volume.second + 1);
            const Span broker =
                spanOf([&](int x, int y) { return withBroker.pixel(x, y) != without.pixel(x, y); }, 0);
            const Span spans[] = {price, volume, mark, broker};
            for (const Span& span : spans)
                ASSERT_LE(span.first, span.second) << label;
            // The side mark follows the volume with no room between, as its field starts where the volume's
            // ends; the others keep room.
            const int gaps[] = {4, 1, 2};
            for (size_t k = 1; k < std::size(spans); ++k)
                EXPECT_GE(spans[k].first - spans[k - 1].second, gaps[k - 1]) << label << " columns " << k;
            // Measured against the viewport, which leaves out the scroll bar, so the number cannot
            // end beneath it.
            EXPECT_LT(broker.second, list.tableViewScrollView()->viewport()->width() - 1) << label;
        }
}

// A new tick repaints only the rows in view whose look changed, while the list follows its newest tick (Qt
// moves the rows' pixels up) or the user reads back; whatever came, the screen shows what drawing the whole
// list shows.
TEST_F(TickListTest, TheHistoricalListRepaintsOnlyRowsInViewThatChanged) {
    KQHisOLTickDataView list(m_brokerNames);
    list.resize(240, 200);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    // The widget inside the scroll area paints the rows, so it is the one to watch. Its
    // coordinates do not change with scrolling: row 30 begins at 30 * kRowHeight wherever the bar
    // stands.
    QWidget* rows = list.tableViewScrollView()->widget();
    QScrollBar* bar = list.tableViewScrollView()->verticalScrollBar();
    PaintsSeen seen(rows);
    auto ticks = day(60);
    for (auto& tick : ticks) {
        // Seven broker numbers, 1000 to 1006, make this column differ between neighbours as well.
        tick->setWBrokerNo(1000 + static_cast<int32_t>(tick->time() % 7));
    }
    const auto first = [&](int count) { return CStock::TickList(ticks.begin(), ticks.begin() + count); };
    // Reads the width when called, so it still fits after the step that narrows the list.
    const auto rowRect = [&](int row) {
        return QRect(0, row * KQHisOLTickDataView::kRowHeight, rows->width(),
                     KQHisOLTickDataView::kRowHeight);
    };
    struct Step {
        const char* what;
        std::function<void()> apply;
        std::optional<std::vector<int>> repaints;  // the rows, when known to the row
    };
    // Rows are counted from the oldest tick, so the 31st tick is row 30. Existing rows keep their
    // number and their look when one is added, so only the new row is expected, not the former
    // newest as in the two-column list.
    const std::vector<Step> steps = {
        {"a short list", [&] { list.showTickData(first(5), "E00700", 10.02f); }, {}},
        {"one more in a short list", [&] { list.showTickData(first(6), "E00700", 10.02f); }, std::vector{5}},
        {"a list past the view", [&] { list.showTickData(first(30), "E00700", 10.02f); }, {}},
        {"one more, followed", [&] { list.showTickData(first(31), "E00700", 10.02f); }, std::vector{30}},
        {"two before a pass",
         [&] {
             // Both lists are set before the event loop runs, so one pass has to paint rows 31 and
             // 32.
             list.showTickData(first(32), "E00700", 10.02f);
             list.showTickData(first(33), "E00700", 10.02f);
         },
         std::vector{31, 32}},
        {"a tick in view corrected",
         [&] {
             // A copy takes the tick's place, so the list gets a new object at index 28 and the
             // old one is left unedited.
             ticks[28] = std::make_shared<ItemTradeTick>(*ticks[28]);
             ticks[28]->setShares(98765);
             list.showTickData(first(33), "E00700", 10.02f);
         },
         std::vector{28}},
        {"read back", [&] { bar->setValue(40); }, {}},
        {"one more while reading back", [&] { list.showTickData(first(34), "E00700", 10.02f); }, {}},
        {"a shorter list", [&] { list.showTickData(first(20), "E00700", 10.02f); }, {}},
        {"another previous close", [&] { list.showTickData(first(21), "E00700", 10.05f); }, {}},
        {"narrower", [&] { list.resize(200, 200); }, {}},
        {"one more after the resize", [&] { list.showTickData(first(22), "E00700", 10.05f); },
         std::vector{21}},
    };
    for (const Step& step : steps) {
        // Each step starts from the list and scroll position the last one left, so the test cannot
        // go on after a missing paint.
        ASSERT_TRUE(seen.paintAfter(step.apply)) << step.what;
        if (step.repaints) {
            QRegion repainted;
            for (const int row : *step.repaints) {
                repainted += rowRect(row);
            }
            // Compared in the coordinates of the rows' widget, so the rows that Qt merely moved
            // must not appear in the region.
            EXPECT_EQ(seen.region, repainted) << step.what;
        }
        const QImage shown = PaintsSeen::onScreen(list, list.rect());
        const QImage drawn = seen.drawnAfresh(list, list.rect());
        ASSERT_EQ(shown.size(), drawn.size()) << step.what;
        EXPECT_EQ(shown, drawn) << step.what;
    }
}

// In the broker-queue window an overlay covers the list, so Qt repaints every row in view as the list
// follows its newest tick: each is drawn from the image kept of it but the new one, and shows where it
// stands.
TEST_F(TickListTest, TheHistoricalListUnderAnOverlayDrawsOnlyTheNewRowAnew) {
    // Declared before its children, which are on the stack too: they are destroyed first and leave
    // the host, which would otherwise try to delete them.
    QWidget host;
    host.resize(240, 200);
    KQHisOLTickDataView list(m_brokerNames, &host);
    list.setGeometry(host.rect());
    QWidget overlay(&host);
    overlay.setAttribute(Qt::WA_TransparentForMouseEvents);
    overlay.setGeometry(host.rect());
    overlay.raise();
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    PaintsSeen seen(list.tableViewScrollView()->widget());
    const auto ticks = day(40);
    for (int count = 30; count <= 33; ++count) {
        // rowsDrawn() keeps adding up, so the work of one pass is the difference from this value.
        const int drawn = list.rowsDrawn();
        ASSERT_TRUE(seen.paintAfter([&] {
            list.showTickData(CStock::TickList(ticks.begin(), ticks.begin() + count), "E00700", 10.02f);
        })) << count;
        // The first list has no images to draw from, so the count is checked from the second on.
        if (count > 30) {
            EXPECT_EQ(list.rowsDrawn() - drawn, 1) << count;
        }
        // Compares the whole host, overlay included, so a kept image drawn at the wrong height
        // would show.
        EXPECT_EQ(PaintsSeen::onScreen(host, host.rect()), seen.drawnAfresh(host, host.rect())) << count;
    }
}

// Read back from end to end, a day's list keeps images of the rows in view only.
TEST_F(TickListTest, TheHistoricalListKeepsImagesOfTheRowsInViewOnly) {
    KQHisOLTickDataView list(m_brokerNames);
    list.resize(240, 200);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    PaintsSeen seen(list.tableViewScrollView()->widget());
    ASSERT_TRUE(seen.paintAfter([&] { list.showTickData(day(500), "E00700", 10.02f); }));
    QScrollBar* bar = list.tableViewScrollView()->verticalScrollBar();
    // The 2 allows for a row partly in view at the top and another at the bottom.
    const size_t inView = static_cast<size_t>(list.height() / KQHisOLTickDataView::kRowHeight + 2);
    // Reads back from the newest tick one page at a time. The last target may be below zero; the
    // scroll bar holds it at its minimum, so that step still moves and paints.
    for (int value = bar->maximum(); value > 0; value -= bar->pageStep()) {
        ASSERT_TRUE(seen.paintAfter([&] { bar->setValue(value - bar->pageStep()); })) << value;
        EXPECT_LE(list.rowImagesKept(), inView) << value;
    }
}

// Follows the count of trades read: it moves with the list at the bottom, stays put while the user
// reads back, and catches up on a click of the tip.
TEST_F(TickListTest, TheHistoricalListFollowsOrCountsNewTradesWhileReadingBack) {
    KQHisOLTickDataView list(m_brokerNames);
    list.resize(300, 200);
    list.show();
    QScrollBar* bar = list.tableViewScrollView()->verticalScrollBar();
    list.showTickData(ticks(50), "B600000", 10);
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_GT(bar->maximum(), 0);
    // The first list opens at the bottom, so all 50 trades count as read.
    EXPECT_EQ(list.tip().lastReadCount(), 50u);
    EXPECT_TRUE(list.tipsButton()->isHidden());

    list.showTickData(ticks(55), "B600000", 10);  // at the bottom: followed
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(list.tip().lastReadCount(), 55u);

    // Leaving the bottom stops the following; the read count stays at 55 from here on.
    bar->setValue(0);
    list.showTickData(ticks(60), "B600000", 10);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_FALSE(list.tipsButton()->isHidden());
    EXPECT_EQ(list.tip().tipCount(), 5u);
    list.showTickData(ticks(62), "B600000", 10);
    // Counted from the last trade read, not from the last delivery: 62 - 55 = 7, after 60 - 55 =
    // 5.
    EXPECT_EQ(list.tip().tipCount(), 7u);
    EXPECT_TRUE(list.tipsButton()->text().startsWith(QString::fromUtf8("\u2193 7")));

    // The click goes to the newest tick and marks all 62 as read, which hides the button.
    QTest::mouseClick(list.tipsButton(), Qt::LeftButton);
    EXPECT_TRUE(list.tipsButton()->isHidden());
    EXPECT_EQ(list.tip().lastReadCount(), 62u);
    EXPECT_EQ(bar->value(), bar->maximum());

    // A shorter list is a first list.
    bar->setValue(0);
    // Twenty is fewer than the 62 already read, so the count starts over at 20 instead of showing
    // a tip.
    list.showTickData(ticks(20), "B600000", 10);
    EXPECT_TRUE(list.tipsButton()->isHidden());
    EXPECT_EQ(list.tip().lastReadCount(), 20u);
}

}  // namespace
}  // namespace kq::test

namespace kq::test {
namespace {

// Only asks that each page and window can be painted, empty or filled; what they draw is left to
// the other tests.
TEST_F(TickCardTest, EveryPageAndWindowDrawsWithAndWithoutData) {
    auto tickCard = card();
    tickCard->onItemChangeWithStockCode("E00700");
    tickCard->m_TickDataViewC()->feed().showitemTradeTick(ticks(30, ItemTradeTick::kOuter));
    for (const int page : {0, 1, 2}) {
        page == 0 ? tickCard->leftAction() : page == 1 ? tickCard->rightAction() : tickCard->thirdAction();
        EXPECT_FALSE(tickCard->view()->grab().isNull()) << page;
    }
    StockDetailOfAllTickDataViewController window(m_port, AppUser::defaultUser());
    window.view()->resize(StockDetailOfAllTickDataViewController::kWindowWidth,
                          StockDetailOfAllTickDataViewController::kWindowHeight);
    // The window is not shown here; grab() can render a hidden widget as well.
    window.onItemChangeWithStockCode("B600000");
    EXPECT_FALSE(window.view()->grab().isNull());
    window.mAllTickDataView()->showitemTradeTick(ticks(100, ItemTradeTick::kInner), false);
    EXPECT_FALSE(window.view()->grab().isNull());
}

}  // namespace
}  // namespace kq::test

namespace kq::test {
namespace {

// A port whose estimate of the day's brokers is the test's.
class BrokerSumsPort : public RecordingPort {
public:
    using RecordingPort::RecordingPort;
    // Gives the same sums whatever the code, and fills `precision` only when the caller wants it.
    // The sums are returned as a copy, so a test has to set them before the page asks.
    std::optional<CStockBrokerSums::BrokerSums> brokerSums(const std::string&, int16_t,
                                                           double* precision) const override {
        if (precision) *precision = 90;
        return sums;
    }
    CStockBrokerSums::BrokerSums sums;
};

// A record with just a name and a net number of shares, all that these rows need.
std::shared_ptr<VEZItemBrokerTradeRecord> netBroker(const std::string& name, double shares) {
    auto record = std::make_shared<VEZItemBrokerTradeRecord>();
    record->setBrokerName(name);
    record->setFShares(shares);
    return record;
}

// A broker's name ends before its bar: a long one is cut with an ellipsis and shows whole as a tooltip.
TEST_F(TickListTest, BrokerNamesEndBeforeTheirBarsAndShowWholeAsTooltips) {
    struct Case {
        bool english;
        std::string longName;
        std::string shortName;
    };
    const std::vector<Case> cases = {
        {false, "东方证券(香港)有限公司", "东方"},
        {true, "DONGFENG SECURITIES (HONG KONG) LIMITED", "ABC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english ? "English" : "Chinese");
        // Present only in the English case. It is declared before the page, so it outlives it, and
        // it ends with the pass.
        std::optional<EnglishScreens> english;
        if (c.english) english.emplace(m_dir / "resources");
        auto port = std::make_shared<BrokerSumsPort>(m_manager);
        // Two buyers against one seller: the count of 2 expected below is that of the longer side,
        // not of the three records.
        port->sums[std::string(CStockBrokerSums::kBuyBroker)] = {netBroker(c.longName, 47500),
                                                                 netBroker(c.shortName, 100)};
        port->sums[std::string(CStockBrokerSums::kSellBroker)] = {netBroker(c.longName, 33500)};
        StockDetailOf_BrokersTrackingViewController page(port, AppUser::defaultUser());
        page.setChannelPermission([](const std::string&, const std::string&) { return true; });
        page.view()->resize(320, 220);
        page.view()->show();
        // The sums have to be in the port by now, since the model is checked right after this
        // call.
        page.onItemChangedWithStockCode("E00700", std::string(page.kAllBrokers), true);
        ASSERT_EQ(page.model().count(), 2);
        auto* view = static_cast<StockDetailOf_BrokersTrackingView*>(page.view());
        EXPECT_FALSE(view->grab().isNull());

        // The same pixel size as the view uses for names, so that the widths measured here are the
        // widths drawn.
        QFont font = view->font();
        font.setPixelSize(StockDetailOf_BrokersTrackingView::kNamePixelSize);
        const QFontMetrics metrics(font);
        using View = StockDetailOf_BrokersTrackingView;
        // The middle of the first row: below the note and the caption, then half a row down.
        // Adding kRowHeight gives the second row.
        const int firstRow = View::kNoteHeight + View::kCaptionHeight - 2 + View::kRowHeight / 2;
        // The sellers' half starts after the buyers' name and shares columns and two spacings.
        const int sellerLeft = View::kNameWidth + View::kSharesWidth + 2 * View::kSpacing;
        for (const bool buying : {true, false}) {
            const QString shown = view->shownName(buying, 0);
            EXPECT_LE(metrics.horizontalAdvance(shown), View::kNameWidth) << shown.toStdString();
            // U+2026 is the single ellipsis character; three full stops would not match.
            EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
            const QPoint onName((buying ? 0 : sellerLeft) + 5, firstRow);
            EXPECT_EQ(view->toolTipAt(onName).toStdString(), c.longName);
        }
        EXPECT_EQ(view->shownName(true, 1).toStdString(), c.shortName);
        // A name that fits is already shown whole, so it has no tooltip.
        EXPECT_TRUE(view->toolTipAt(QPoint(5, firstRow + View::kRowHeight)).isEmpty());
        EXPECT_TRUE(view->toolTipAt(QPoint(View::kNameWidth + 20, firstRow)).isEmpty()) << "on the bar";

        // Sends the event Qt would send on hovering, so the view's event handling is tested along
        // with toolTipAt().
        QHelpEvent help(QEvent::ToolTip, QPoint(5, firstRow), view->mapToGlobal(QPoint(5, firstRow)));
        QApplication::sendEvent(view, &help);
        EXPECT_EQ(QToolTip::text().toStdString(), c.longName);
        // The tooltip belongs to the whole application; hiding it keeps this text from being taken
        // for that of the next case.
        QToolTip::hideText();
    }
}

}  // namespace
}  // namespace kq::test
