/*
 * Drives the full chart screen with clicks, menu picks, wheel steps and posted notifications, then
 * checks the screen, its charts and the stored settings. The base fixture owns a bar chart, a
 * time-sharing chart and the screen built over both, so the charts must outlive the screen. Market
 * data is put straight into the charts, time comes from a number the test moves, and drawing is
 * judged from grabbed pixels. Two derived fixtures widen this: one rebuilds the screen on a port
 * that answers with free texts, the other points the trading signal request at a local HTTP peer
 * and waits on the main queue for answers.
 */
#include "ScreenTest.h"
#include "features/chart/ui/ChartUserSetting.h"
#include "features/chart/ui/ChartViewController.h"
#include "features/chart/ui/KlineToolView.h"
#include "features/chart/ui/KlineViewController.h"
#include "features/chart/ui/TickChartViewController.h"
#include "features/chart/ui/TimeSharingViewController.h"
#include "support/QuietPort.h"

#include "features/chart/core/KLineWindow.h"
#include "features/chart/core/KQKlineItemTick.h"
#include "features/chart/core/RequestTradingSignal.h"
#include "foundation/AppUser.h"
#include "foundation/AppUserPreference.h"
#include "foundation/KlineSetting.h"
#include "http/ResponseServersDomain.h"
#include "marketdata/model/CHistoryFile.h"
#include "marketdata/model/records/QuoteReport.h"
#include "peers/HttpApiPeer.h"
#include "peers/TestCertificateAuthority.h"
#include "platform/Bundle.h"
#include "platform/HttpClient.h"
#include "platform/MainQueue.h"
#include "platform/NotificationCenter.h"
#include "support/QueuedWork.h"
#include "support/TestSupport.h"
#include "ui/controls/ControlDrawing.h"
#include "ui/controls/KQMyCheckBox.h"
#include "ui/controls/NSSelectedButton.h"
#include "ui/controls/NSSelectedMenu.h"
#include "ui/controls/XQButton.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

namespace kq {
namespace {

using Choice = KlineIndicatorChoice;

// Day bars that rise and fall in a short cycle, so every candle draws.
std::vector<DayBarDiao> cyclingDayBars(int count) {
    std::vector<DayBarDiao> bars;
    for (int i = 0; i < count; ++i) {
        DayBarDiao bar;
        // Adding to the integer keeps the dates distinct and ascending, which is what the bars
        // need here; they are keys, not calendar days: i = 31 gives 20240132.
        bar.setDate(20240101 + i);
        // The open runs from 10.0 to 12.4 in steps of 0.3 and starts over after nine bars.
        const float base = 10.0f + static_cast<float>(i % 9) * 0.3f;
        bar.setOpen(base);
        bar.setHigh(base + 0.5f);
        bar.setLow(base - 0.5f);
        // Odd bars close 0.2 above their open and even ones 0.2 below, so both candle colours
        // occur. The close stays inside the range of 0.5 either side of the open.
        bar.setClose(base + (i % 2 ? 0.2f : -0.2f));
        bar.setShare(1000 + 10 * i);
        bars.push_back(bar);
    }
    return bars;
}

// Today's minutes from 09:30 to 10:29 on a previous close of 10.
TimeSharingViewController::Day firstHour() {
    TimeSharingViewController::Day today;
    // Both sessions are given although the minutes cover just the first hour, so the rest of the
    // day is still to come.
    today.sessions = {VQMinutesTime(93000, 113000), VQMinutesTime(130000, 150000)};
    today.prevClose = 10;
    for (int i = 0; i < 60; ++i) {
        // Counting from 09:00 makes the hour carry come out of a plain division: i = 0 gives 30
        // and 93000, i = 30 gives 60 and 100000, i = 59 gives 89 and 102900.
        const int sinceNine = 30 + i;
        DayBarDiao minute;
        minute.setTime((9 + sinceNine / 60) * 10000 + (sinceNine % 60) * 100);
        // Prices cycle from 10.00 to 10.30 and so never fall below the previous close.
        minute.setPrice(10.0f + static_cast<float>(i % 7) * 0.05f);
        minute.setAvg(10.1f);
        minute.setVolume(100);
        today.minutes.push_back(minute);
    }
    return today;
}

// The full chart screen without a server: the charts are filled by hand, the clock is manual.
class KlineViewControllerTest : public test::ScreenTest {
protected:
    // The shared user and preference objects outlive a test, so they are reset before the screen
    // reads them. The user id is set after the reset and before open() hands that user to the
    // controllers.
    void SetUp() override {
        ScreenTest::SetUp();
        AppUser::resetForTesting();
        AppUserPreference::resetForTesting();
        AppUser::defaultUser().setUAPID("7");
        open();
    }
    // Runs SetUp backwards: the screen goes before the two charts it was built on, the shared
    // objects are reset once nobody uses them, and the base fixture comes last.
    void TearDown() override {
        m_screen.reset();
        m_bars.reset();
        m_minutes.reset();
        AppUserPreference::resetForTesting();
        AppUser::resetForTesting();
        ScreenTest::TearDown();
    }

    // A new screen, as after a restart of the terminal.
    void open() {
        // The old screen has to go first: assigning new charts destroys the old ones, and a living
        // screen would still refer to them.
        m_screen.reset();
        m_bars = std::make_unique<ChartViewController>(test::quietPort());
        m_minutes = std::make_unique<TimeSharingViewController>(test::quietPort(), AppUser::defaultUser());
        m_screen = std::make_unique<KlineViewController>(test::quietPort(), *m_bars, *m_minutes,
                                                         AppUser::defaultUser(), settings());
        // The lambda reads m_now at each call, so a test moves time by adding to the member,
        // without setting the clock again.
        m_screen->setClock([this] { return m_now; });
        // Geometry checks below rely on this width of 900 until they resize the view themselves.
        m_screen->view()->resize(900, 600);
    }

    // A press on the left end of a button: its body, away from a drop-down arrow.
    static void press(QWidget* button) { QTest::mousePress(button, Qt::LeftButton, {}, QPoint(2, 2)); }
    void clickTab(int tab) { press(m_screen->tabButton(tab)); }
    // A button without a title gives an empty string, so a comparison fails with a readable
    // message and nothing is dereferenced.
    static std::string titleOf(const NSSelectedButton* button) {
        const auto& title = button->normalAttributedTitle();
        return title ? title->string().toStdString() : std::string();
    }

    // Asks for the setting anew at each call, so after restart() it reads the reloaded one. The
    // static pointer keeps the object alive behind the returned reference; the next call may
    // replace it, so use the reference at once and don't store it.
    static KlineSetting& userSetting() {
        static std::shared_ptr<KlineSetting> keep;
        keep = userChartSetting();
        return *keep;
    }

    // Drops the loaded preferences but leaves the user and what was saved, so the new screen has
    // to read its choices back from storage.
    void restart() {
        AppUserPreference::resetForTesting();
        open();
    }

    // Ink of one colour in a grab: the most pixels of it in one row and in one column.
    struct InkSpans {
        int row = 0;
        int column = 0;
    };
    // Counts matching pixels in a whole row or column, whether or not they touch. For a plus, row
    // is about the length of the bar and column that of the stem; for a minus, column shrinks to
    // the thickness of the bar. No match at all gives 0 and 0.
    static InkSpans inkSpans(const QImage& image, const QColor& ink) {
        InkSpans spans;
        for (int y = 0; y < image.height(); ++y) {
            int count = 0;
            for (int x = 0; x < image.width(); ++x) {
                count += sameRgb(image.pixelColor(x, y), ink) ? 1 : 0;
            }
            spans.row = std::max(spans.row, count);
        }
        for (int x = 0; x < image.width(); ++x) {
            int count = 0;
            for (int y = 0; y < image.height(); ++y) {
                count += sameRgb(image.pixelColor(x, y), ink) ? 1 : 0;
            }
            spans.column = std::max(spans.column, count);
        }
        return spans;
    }

    // The time the screen's clock reports. It stands still unless a test adds to it, so two pushes
    // in a row happen at the same moment.
    double m_now = 1000;
    // Members are destroyed in reverse order, so the screen, declared last, goes before the charts
    // even if TearDown is not reached.
    std::unique_ptr<ChartViewController> m_bars;
    std::unique_ptr<TimeSharingViewController> m_minutes;
    std::unique_ptr<KlineViewController> m_screen;
};

TEST_F(KlineViewControllerTest, OpensOnTimeSharingAndTabsChooseTheChart) {
    EXPECT_EQ(m_screen->currentSelectTab(), Choice::kTabTimeSharing);
    // Comparing the view pointers shows which of the charts is on screen, independent of the tab's
    // own state.
    EXPECT_EQ(m_screen->currentKlineView(), m_minutes->klineView());
    EXPECT_TRUE(m_screen->fuquanButton()->isHidden()) << "no adjustment on time-sharing";
    struct Case {
        int tab;
        int64_t type;
        int32_t minutes;
    };
    // A 15-minute chart keeps the day type and carries its interval in minutes(). The day tab
    // comes right after it to show that the interval goes back to 0.
    for (const Case& c : {Case{Choice::kTabWeek, CHistoryFile::kTypeWeek, 0},
                          Case{Choice::kTabYear, CHistoryFile::kTypeYear, 0},
                          Case{Choice::kTab15Minutes, CHistoryFile::kTypeDay, 15},
                          Case{Choice::kTabDay, CHistoryFile::kTypeDay, 0}}) {
        clickTab(c.tab);
        EXPECT_EQ(m_screen->currentSelectTab(), c.tab);
        EXPECT_EQ(m_screen->currentKlineView(), m_bars->klineView());
        EXPECT_EQ(m_bars->chartingType(), c.type) << c.tab;
        EXPECT_EQ(m_bars->minutes(), c.minutes) << c.tab;
        EXPECT_FALSE(m_screen->fuquanButton()->isHidden());
        EXPECT_TRUE(m_screen->tabButton(c.tab)->isSelected());
    }
    clickTab(Choice::kTabTicks);
    // The tick chart belongs to the screen itself, unlike the other two, which the fixture passes
    // in.
    EXPECT_EQ(m_screen->currentKlineView(), m_screen->tickChart().klineView());
    EXPECT_TRUE(m_screen->indicatorBars()->isHidden()) << "the tick chart has no indicator bars";
}

TEST_F(KlineViewControllerTest, DayCountsAndMinuteEntries) {
    // The argument is a row index and the day count is one more: row 4 gives five days, row 0
    // gives one.
    m_screen->fsMenuActionWithIndex(4);
    EXPECT_EQ(m_minutes->dayCount(), 5);
    EXPECT_EQ(titleOf(m_screen->tabButton(Choice::kTabTimeSharing)), "5天");
    m_screen->fsMenuActionWithIndex(0);
    EXPECT_EQ(m_minutes->dayCount(), 1);

    // The minute menu passes an entry tag, not a number of minutes: 1007 selects 240 minutes,
    // shown as 4H.
    m_screen->klineMenuViewClicked(1007);
    EXPECT_EQ(m_screen->currentSelectTab(), Choice::kTabMinuteMenu);
    EXPECT_EQ(m_bars->minutes(), 240);
    EXPECT_EQ(titleOf(m_screen->tabButton(Choice::kTabMinuteMenu)), "4H");
    // The chart is at 240 minutes by now, so a fallback to some default interval would show up
    // here.
    m_screen->klineMenuViewClicked(999);
    EXPECT_EQ(m_bars->minutes(), 240) << "an unknown entry changes nothing";
}

// One sub-chart has to stay in both modes. The same click is tried before and after switching
// multi-indicator mode on, because in the second mode a click on a chosen button would otherwise
// take it away.
TEST_F(KlineViewControllerTest, SubChartBarFollowsTheMultiIndicatorRules) {
    clickTab(Choice::kTabDay);
    m_bars->setDayBars({});
    XQButton* vol = m_screen->subChartButton(0);
    ASSERT_TRUE(vol->isSelected());
    vol->click();  // the only one, out of multi-indicator mode: it stays chosen
    EXPECT_TRUE(vol->isSelected());
    // The setting is a bit mask in which button i owns bit i, so 1 means button 0 alone.
    EXPECT_EQ(userSetting().klineJSZBType(), 1);

    press(m_screen->multipCheckBox()->button());
    // Checked right after the press, since the second half proves nothing unless the mode really
    // changed.
    EXPECT_TRUE(userSetting().mutipJSZB());
    vol->click();  // the last one is not taken away
    EXPECT_TRUE(vol->isSelected());
    EXPECT_EQ(userSetting().klineJSZBType(), 1);
}

// Overlays are exclusive and may be off altogether, unlike sub-charts: another button replaces the
// choice, and a second click on the chosen one leaves none.
TEST_F(KlineViewControllerTest, OverlayClicksAndRestoringDefaults) {
    clickTab(Choice::kTabDay);
    m_bars->setDayBars({});
    ASSERT_TRUE(m_screen->overlayButton(0)->isSelected()) << "SMA by default";
    m_screen->overlayButton(1)->click();
    EXPECT_TRUE(m_screen->overlayButton(1)->isSelected());
    EXPECT_FALSE(m_screen->overlayButton(0)->isSelected());
    // Here the type is the button's index, not a bit mask as for the sub-charts.
    EXPECT_EQ(m_bars->item()->klineZBType(), 1);
    m_screen->overlayButton(1)->click();
    EXPECT_FALSE(m_screen->overlayButton(1)->isSelected()) << "the chosen overlay again turns it off";
    // With no overlay chosen the item holds a null pointer, so code that reads klineZB() must
    // expect one.
    EXPECT_EQ(m_bars->item()->klineZB(), nullptr);
    // Called while no overlay is chosen, so the defaults have to be put back from nothing and not
    // merely swapped in.
    m_screen->restoreDefaultIndicators();
    EXPECT_TRUE(m_screen->overlayButton(0)->isSelected());
    EXPECT_EQ(m_bars->item()->klineZBType(), 0);
}

// Changes the adjustment, overlay, multi-indicator mode and minute entry away from their defaults,
// then reopens. The open tab is the one thing that is not carried over.
TEST_F(KlineViewControllerTest, ChoicesSurviveRestartScreenOpensOnTimeSharing) {
    clickTab(Choice::kTabDay);
    m_screen->setFuquanType(1);
    m_screen->overlayButton(1)->click();
    press(m_screen->multipCheckBox()->button());
    // This pick also moves the screen to the minute tab, so opening on time-sharing afterwards
    // can't be a leftover of the last tab.
    m_screen->klineMenuViewClicked(1003);
    restart();
    EXPECT_EQ(m_screen->currentSelectTab(), Choice::kTabTimeSharing);
    EXPECT_EQ(m_screen->fuquanType(), 1);
    EXPECT_EQ(titleOf(m_screen->fuquanButton()), "前复权");
    EXPECT_EQ(m_screen->current60Selected(), 1003);
    // Entry 1003 stands for 5 minutes. The interval is restored although the minute tab is not the
    // one open.
    EXPECT_EQ(m_screen->period(), 5);
    // The indicator buttons are compared on a bar chart, so the day tab is chosen again first.
    clickTab(Choice::kTabDay);
    EXPECT_TRUE(m_screen->overlayButton(1)->isSelected());
    EXPECT_TRUE(m_screen->multipCheckBox()->button()->isSelected());
}

TEST_F(KlineViewControllerTest, LivePushInsideTheIntervalIsDrawnAtItsEnd) {
    m_screen->onTickPush();
    EXPECT_EQ(m_screen->liveRedraws(), 1);
    m_now += 0.3;
    m_screen->onTickPush();
    m_now += 0.2;
    m_screen->onTickPush();
    EXPECT_EQ(m_screen->liveRedraws(), 1) << "inside the interval: deferred";
    ASSERT_TRUE(m_screen->throttle().isPending());
    m_now += 0.3;
    // The deferred redraw is fired by hand, because the clock moved here is only a number and no
    // real time passes.
    m_screen->fireDeferredRedraw();
    EXPECT_EQ(m_screen->liveRedraws(), 2) << "one redraw at the end of the interval, never lost";
    EXPECT_FALSE(m_screen->throttle().isPending());

    clickTab(Choice::kTabTicks);
    // The count goes on from the bar and time-sharing redraws above, so the tick chart is measured
    // from here.
    const int before = m_screen->liveRedraws();
    m_screen->onTickPush();
    m_screen->onTickPush();
    // The clock has not moved between the two pushes, so any throttling would have left the count
    // lower.
    EXPECT_EQ(m_screen->liveRedraws(), before + 2) << "the tick chart takes every push";
}

TEST_F(KlineViewControllerTest, ScreenshotsOfDayChartTwoSubChartsTimeSharing) {
    clickTab(Choice::kTabDay);
    m_bars->setDayBars(cyclingDayBars(120));
    // The value is a bit mask: bits 0 and 1 ask for the first two sub-charts.
    m_bars->item()->setJszbType(0b11);  // two sub-charts asked for; those drawn here get panes
    m_screen->view()->show();
    const QImage day = m_screen->view()->grab().toImage();
    // A grab is in device pixels, so on a display with a scale factor above one the image is wider
    // than the 900 of the view.
    EXPECT_GE(day.width(), 900);
    ASSERT_TRUE(day.save(QString::fromStdString((m_dir / "day.png").string())));
    // The screenshot is also copied to the folder the environment variable names, for looking at
    // after the run. Without the variable nothing else is written.
    if (const char* keep = std::getenv("KQ_KEEP_SCREENSHOTS")) {
        day.save(QString(keep) + "/day.png");
    }

    clickTab(Choice::kTabTimeSharing);
    m_minutes->applyDay(firstHour());
    const QImage minutes = m_screen->view()->grab().toImage();
    // Guards against a tab change that switches the state but leaves the day chart on the screen.
    EXPECT_NE(minutes, day);
    if (const char* keep = std::getenv("KQ_KEEP_SCREENSHOTS")) {
        minutes.save(QString(keep) + "/fs.png");
    }
    m_screen->view()->hide();
}

// The context menus' items follow the settings and the stock list at every right click.
TEST_F(KlineViewControllerTest, ContextMenusFollowSettingsOpenOnlyInPricePane) {
    // Captured by reference below, so flipping it later changes the answer without telling the
    // screen. The menu is right only if it asks again at each opening.
    bool canPrevious = false;
    m_screen->setCanStepStock([&](bool next) { return next || canPrevious; });
    m_screen->setStock("SH600000");
    m_screen->view()->show();
    // Lets the layout and paint events queued by show() run before pane positions are read.
    QApplication::processEvents();

    // Looks through the menu's own entries, not those of its submenus. An entry without data reads
    // as 0, so tag 0 finds the first entry that has either. The result is null when nothing
    // matches, and most callers below dereference it directly.
    const auto itemTagged = [](QMenu* menu, int tag) -> QAction* {
        for (QAction* action : menu->actions()) {
            if (action->data().toInt() == tag) {
                return action;
            }
        }
        return nullptr;
    };
    // Reads the chart that is current when it is called, so the same helper works after a tab
    // change. The point is in the chart view's coordinates.
    const auto middleOfPricePane = [&] {
        const ChartRect pane = m_screen->currentKlineView()->klineItem()->upFrame();
        return QPointF(pane.x + pane.width / 2, pane.y + pane.height / 2);
    };

    // Time-sharing: the figure item names the figure a click switches to.
    ASSERT_TRUE(m_screen->currentKlineView()->klineItem());
    QMenu* menu = m_screen->contextMenuAt(middleOfPricePane());
    // The screen keeps separate menus for time-sharing and bar charts; comparing pointers tells
    // which one a right click got.
    ASSERT_EQ(menu, m_screen->contentMenu());
    EXPECT_EQ(itemTagged(menu, KlineViewController::kItemFigure)->text().toStdString(), "对称图");
    EXPECT_FALSE(itemTagged(menu, KlineViewController::kItemPrevStock)->isEnabled()) << "no previous stock";
    EXPECT_TRUE(itemTagged(menu, KlineViewController::kItemNextStock)->isEnabled());
    itemTagged(menu, KlineViewController::kItemFigure)->trigger();
    // The trigger has to reach both the stored setting and the chart on show; either alone would
    // leave them apart until the next start.
    EXPECT_TRUE(userSetting().symmetricFigure());
    EXPECT_TRUE(m_minutes->item()->isSymmetricFigure());
    canPrevious = true;
    // The menu is asked for again because its texts and enabled states are brought up to date when
    // it opens, not when the setting changes.
    menu = m_screen->contextMenuAt(middleOfPricePane());
    EXPECT_EQ(itemTagged(menu, KlineViewController::kItemFigure)->text().toStdString(), "山型图");
    EXPECT_TRUE(itemTagged(menu, KlineViewController::kItemPrevStock)->isEnabled());
    EXPECT_EQ(m_screen->contextMenuAt(QPointF(1, 1)), nullptr) << "outside the price pane";

    // Bar charts: overlay, indicators and candle style checked from the settings, the third style retitled.
    clickTab(Choice::kTabDay);
    m_bars->setDayBars({});
    // The candle style is chosen by menu tag and stored as another number: tag 6 becomes type 1.
    // That style hollows the falling candles and fills the rising ones.
    m_screen->changeLZTX(6);
    EXPECT_EQ(userSetting().lztuType(), 1);
    EXPECT_TRUE(m_bars->item()->isYinHollow());
    EXPECT_FALSE(m_bars->item()->isYangHollow());
    menu = m_screen->contextMenuAt(middleOfPricePane());
    ASSERT_EQ(menu, m_screen->klineMenu());
    QMenu* overlays = itemTagged(menu, KlineViewController::kItemOverlays)->menu();
    QMenu* indicators = itemTagged(menu, KlineViewController::kItemIndicators)->menu();
    QMenu* candles = itemTagged(menu, KlineViewController::kItemCandleStyle)->menu();
    // The submenus are used without further checks from here on, so a missing one ends the test.
    ASSERT_TRUE(overlays && indicators && candles);
    EXPECT_TRUE(itemTagged(menu, KlineViewController::kItemAdjustment)->menu());
    EXPECT_TRUE(itemTagged(overlays, 0)->isChecked()) << "SMA";
    EXPECT_FALSE(itemTagged(overlays, 1)->isChecked());
    // Tags in this submenu are indicator bits, so VOL is 1 and the next indicator 2; the overlay
    // submenu above uses plain indexes from 0.
    EXPECT_TRUE(itemTagged(indicators, 1)->isChecked()) << "VOL";
    EXPECT_FALSE(itemTagged(indicators, 2)->isChecked());
    EXPECT_TRUE(itemTagged(candles, 6)->isChecked());
    EXPECT_FALSE(itemTagged(candles, 5)->isChecked());
    // The third style has one entry whose text depends on the style in use: solid falling candles
    // while tag 6 is active, solid rising ones while tag 7 is.
    EXPECT_EQ(itemTagged(candles, 7)->text().toStdString(), "实心阴线");
    m_screen->changeLZTX(7);
    // The submenu pointers taken earlier are read again after this call, so the test counts on the
    // menu being refreshed in place. Rebuilding it at each opening would leave them dangling.
    menu = m_screen->contextMenuAt(middleOfPricePane());
    EXPECT_EQ(itemTagged(candles, 7)->text().toStdString(), "实心阳线");
    EXPECT_FALSE(m_bars->item()->isYinHollow());

    // Choosing the checked overlay from the menu turns it off, as a click on its button does.
    itemTagged(overlays, 0)->trigger();
    EXPECT_FALSE(m_screen->overlayButton(0)->isSelected());
    // Opened again to refresh the check marks. With no overlay chosen none of the entries may be
    // checked, not even the default.
    menu = m_screen->contextMenuAt(middleOfPricePane());
    for (QAction* overlay : overlays->actions()) {
        EXPECT_FALSE(overlay->isChecked());
    }
    // The argument is a single indicator's bit. The value 3 has two bits set and so matches no
    // indicator, and the stored mask stays at 1.
    m_screen->changeJSZB(3);  // no indicator has this bit
    EXPECT_EQ(userSetting().klineJSZBType(), 1);

    clickTab(Choice::kTabTicks);
    EXPECT_EQ(m_screen->contextMenuAt(middleOfPricePane()), nullptr) << "the tick chart has none";
    m_screen->view()->hide();
}

TEST_F(KlineViewControllerTest, MenusAndWheelStepThroughStocksButNoKeyDoes) {
    // Records the direction of each step, true for next and false for previous, so order and count
    // are checked together.
    std::vector<bool> steps;
    m_screen->setStepStock([&](bool next) { steps.push_back(next); });
    clickTab(Choice::kTabDay);
    m_bars->setDayBars({});
    // The previous/next-day keys belong to the one-day history viewer; the chart screen leaves them alone.
    QTest::keyClick(m_bars->klineView(), Qt::Key_Left, Qt::ControlModifier);
    QTest::keyClick(m_bars->klineView(), Qt::Key_Right, Qt::ControlModifier);
    QTest::keyClick(m_bars->klineView(), Qt::Key_Left);
    // Checked before the wheel is used, so a step caused by a key can't hide among the later ones.
    EXPECT_TRUE(steps.empty());
    m_screen->onScrollWheelNext(false);
    m_screen->onScrollWheelNext(true);

    // The application menu's items post these.
    NotificationCenter::defaultCenter().post(std::string(KlineViewController::kNotificationNextStock));
    NotificationCenter::defaultCenter().post(std::string(KlineViewController::kNotificationPrevStock));
    // The first two entries come from the wheel and the last two from the notifications. No event
    // loop runs in between, so posting must call the screen's handlers directly.
    EXPECT_EQ(steps, (std::vector<bool>{false, true, true, false}));
    m_screen->prevStock();
    EXPECT_EQ(steps.back(), false);
}

TEST_F(KlineViewControllerTest, ToolBarClicksAndArrowsReachTheirHandlers) {
    KlineToolView* bar = m_screen->toolBarView();
    m_screen->view()->show();
    EXPECT_TRUE(m_screen->tabButton(Choice::kTabTimeSharing)->isSelected());
    // The inner code carries its market as a leading letter, while the text field shows it as a
    // suffix: E00700 becomes 00700.HK.
    m_screen->setStock("E00700");
    EXPECT_EQ(bar->stockCodeTextfield()->text().toStdString(), "00700.HK");

    // A day-count pick from the time-sharing arrow: the tab takes the count's title and is the only one.
    clickTab(Choice::kTabDay);
    // Handing the tab's button to this handler stands for a click on its arrow: it opens the menu
    // and leaves the day tab chosen until a row is picked.
    m_screen->toolBarIconClicked(m_screen->tabButton(Choice::kTabTimeSharing));
    QMenu* days = m_screen->toolBarMenu();
    ASSERT_NE(days, nullptr);
    NSSelectedMenu* dayMenu = m_screen->dayCountMenu();
    // The pop-up and the list of rows are two objects; this ties them together before the rows are
    // used to judge the pop-up.
    ASSERT_TRUE(dayMenu && dayMenu->weakMenu() == days);
    ASSERT_EQ(dayMenu->allItems().size(), 8u);
    EXPECT_EQ(dayMenu->allItems()[0].toStdString(), "当天");
    EXPECT_EQ(dayMenu->currentTitle(), dayMenu->allItems()[0]);
    // The position is worked out in global coordinates because the menu is a window of its own:
    // the button's left edge, and down by the bar's 26 plus a gap of 2.
    const QPoint under = bar->mapToGlobal(QPoint(m_screen->tabButton(Choice::kTabTimeSharing)->x(), 26 + 2));
    EXPECT_TRUE(days->isWindow() && days->isVisible()) << "a pop-up of its own";
    EXPECT_EQ(days->pos(), under) << "at the button's left edge, 2 below the bar";
    // The third row, pressed anywhere: the menu closes and the screen takes its day count.
    QWidget* third = dayMenu->customView()->childAt(30, 2 * NSSelectedMenu::kRowHeight + 10);
    ASSERT_TRUE(third);
    QTest::mousePress(third, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(days->isVisible());
    // The third row has index 2 and so stands for three days.
    EXPECT_EQ(m_minutes->dayCount(), 3);
    EXPECT_EQ(titleOf(m_screen->tabButton(Choice::kTabTimeSharing)), "3天");
    EXPECT_TRUE(m_screen->tabButton(Choice::kTabTimeSharing)->isSelected());
    EXPECT_FALSE(m_screen->tabButton(Choice::kTabDay)->isSelected());
    EXPECT_TRUE(m_screen->fuquanButton()->isHidden());

    // The minute arrow, then the adjustment button: shown on bar charts, its menu checked at the current
    // type.
    m_screen->toolBarIconClicked(m_screen->tabButton(Choice::kTabMinuteMenu));
    QMenu* minutes = m_screen->toolBarMenu();
    ASSERT_NE(minutes, days);
    ASSERT_EQ(minutes->actions().size(), 9);
    // Row 5 is the 60-minute entry.
    EXPECT_TRUE(minutes->actions()[5]->isChecked()) << "60 minutes unless another was picked";
    // Row 7 leads to the same 240 minutes as entry 1007 does when it is passed directly.
    minutes->actions()[7]->trigger();
    // Triggering an action from code does not close a pop-up as a user's click would, so the menu
    // is closed by hand; the same goes for the adjustment menu below.
    minutes->close();
    EXPECT_EQ(m_bars->minutes(), 240);
    EXPECT_EQ(titleOf(m_screen->tabButton(Choice::kTabMinuteMenu)), "4H");
    EXPECT_FALSE(m_screen->fuquanButton()->isHidden());
    press(m_screen->fuquanButton());
    ASSERT_EQ(m_screen->toolBarMenu(), m_screen->fuquanMenu());
    EXPECT_TRUE(m_screen->fuquanMenu()->isWindow() && m_screen->fuquanMenu()->isVisible());
    EXPECT_TRUE(m_screen->fuquanMenu()->actions()[0]->isChecked());
    m_screen->fuquanMenu()->actions()[2]->trigger();
    m_screen->fuquanMenu()->close();
    EXPECT_EQ(m_screen->fuquanType(), 2);
    EXPECT_EQ(titleOf(m_screen->fuquanButton()), "后复权");
    EXPECT_FALSE(m_screen->fuquanButton()->isSelected()) << "the adjustment button is never a tab";

    // The tab bodies re-choose the remembered day count and minute entry.
    clickTab(Choice::kTabTimeSharing);
    // The 4H pick lies between the two visits, so the count of three must have been kept by the
    // screen while a bar chart was showing.
    EXPECT_EQ(m_minutes->dayCount(), 3);
    clickTab(Choice::kTabMinuteMenu);
    EXPECT_EQ(m_bars->minutes(), 240);
    m_screen->view()->hide();
}

// The adjustment button stands over the chart's top-right corner, left of the zoom buttons' place, as wide
// as its language needs: every title shows whole beside its arrow, and its menu switches the adjustment. The
// tool bar's own adjustment button stays hidden at its 54 points.
TEST_F(KlineViewControllerTest, AdjustmentTitlesShowWholeInBothLanguages) {
    struct Case {
        const char* language;  // empty: the keys themselves, the simplified Chinese texts
        uint64_t lang;
        int width;
        std::array<const char*, 3> titles;
    };
    const QColor ink = skinColor("g-appColor", 0);
    for (const Case& c : {Case{"", AppSetting::kLangSimplifiedChinese, 54, {"不复权", "前复权", "后复权"}},
                          Case{"en", AppSetting::kLangEnglish, 150, {"No Adj.", "Fwd Adj.", "Bwd Adj."}}}) {
        SCOPED_TRACE(c.language);
        // The simplified Chinese texts are the keys and need no file. Another language needs its
        // strings copied into the test's own resource folder before the language is switched.
        if (*c.language) {
            const auto folder = m_dir / "resources" / "strings" / c.language;
            std::filesystem::create_directories(folder);
            std::filesystem::copy_file(
                test::sourceRoot() / "resources" / "strings" / c.language / "Localizable.strings",
                folder / "Localizable.strings", std::filesystem::copy_options::overwrite_existing);
        }
        // The language is set before the restart because the screen builds its titles and button
        // widths when it is created.
        Bundle::setPreferredLanguage(c.language);
        settings().setLang(c.lang);
        restart();
        m_screen->view()->show();
        clickTab(Choice::kTabDay);
        NSSelectedButton* button = m_screen->fuquanButton();
        ASSERT_TRUE(button);
        ASSERT_TRUE(button->isVisible());
        const int viewWidth = m_screen->view()->width();
        // The 42 is the room to the right: a margin of 6, the zoom-in button of 12, a gap of 6,
        // the zoom-out button of 12 and another gap of 6. At a view width of 900 and a button
        // width of 54 the button starts at x = 804.
        EXPECT_EQ(button->geometry(),
                  QRect(viewWidth - 42 - c.width, KlineViewController::kToolBarHeight + 1, c.width, 18))
            << "6 left of the zoom-out button's place, centred on it";
        NSSelectedButton* barButton = m_screen->tabButton(Choice::kTagAdjustment);
        EXPECT_TRUE(barButton->isHidden());
        EXPECT_EQ(barButton->width(), KlineToolView::kFuquanWidth);

        // Starting at 2 makes each pick a real change from the default of 0, and ending at 0
        // leaves that default for the next language, since the type survives the restart.
        for (int type : {2, 1, 0}) {
            SCOPED_TRACE(type);
            press(button);
            QMenu* menu = m_screen->fuquanMenu();
            ASSERT_EQ(m_screen->toolBarMenu(), menu);
            ASSERT_EQ(menu->actions().size(), 3);
            // The action is at the index of its type, so the menu's order is part of what is
            // checked.
            EXPECT_EQ(menu->actions()[type]->text().toStdString(), c.titles[static_cast<size_t>(type)]);
            menu->actions()[type]->trigger();
            menu->close();
            EXPECT_EQ(m_screen->fuquanType(), type);
            EXPECT_EQ(userSetting().fuquanType(), type);
            EXPECT_EQ(titleOf(button), c.titles[static_cast<size_t>(type)]);

            // The title's ink (glyph cores in exactly its colour) from the grab: clear of both edges and as
            // wide as the text.
            const QImage image = m_screen->view()->grab(button->geometry()).toImage();
            if (const char* keep = std::getenv("KQ_KEEP_SCREENSHOTS")) {
                image.save(QString("%1/adjustment-%2-%3.png").arg(keep, c.language).arg(type));
                m_screen->view()->grab().save(QString("%1/adjustment-%2-screen.png").arg(keep, c.language));
            }
            // The bounds start inside out. If no pixel matches, right stays at -1 and the check
            // below reports a missing title before the other figures are used.
            int left = image.width();
            int right = -1;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    if (sameRgb(image.pixelColor(x, y), ink)) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
                }
            }
            const double textWidth = ControlDrawing::lineSize(*button->normalAttributedTitle()).width();
            ASSERT_GE(right, 0) << "no title drawn";
            EXPECT_GT(left, 0) << "cut at its left";
            // The last column is image.width() - 1; ink there would mean that the title runs into
            // the edge.
            EXPECT_LT(right, image.width() - 1) << "cut at its right";
            // Only pixels in the exact title colour count, so blended glyph edges and side
            // bearings drop out. The factor 0.8 allows for that, yet still fails on a title that
            // lost a character or was shortened.
            EXPECT_GE(right - left + 1, textWidth * 0.8) << "the whole title";
        }
        m_screen->view()->hide();
    }
    // The preferred language is shared by the whole process, so it is put back for the tests that
    // follow.
    Bundle::setPreferredLanguage("");
}

TEST_F(KlineViewControllerTest, IndicatorBarsSitAtTheBottomAndEveryTabIsChoosable) {
    m_screen->view()->show();
    clickTab(Choice::kTabDay);
    const QRect restore = m_screen->setDefaultZB()->geometry();
    // A minimum and not a fixed place, because a long check box caption may push the button to the
    // right.
    EXPECT_GE(restore.x(), KlineViewController::kRestoreX);
    EXPECT_EQ(restore.size(), QSize(55, 21));
    // QRect::right() is the last column inside the rectangle, so the overlay bar shares one column
    // with the restore button. A button at x = 100 and 55 wide gives right() = 154, and the bar
    // starts at 154.
    EXPECT_EQ(m_screen->klinezbTabView()->geometry(), QRect(restore.right(), 0, 270, 21));
    const QRect subCharts = m_screen->jszbTabView()->geometry();
    // The sub-chart bar starts 6 before the end of the 270 wide overlay bar, so the two overlap on
    // purpose of the layout checked here.
    EXPECT_EQ(subCharts.x(), restore.right() + 270 - 6);
    EXPECT_EQ(subCharts.right(), m_screen->view()->width() - 1) << "to the right edge";
    const QRect box = m_screen->multipCheckBox()->geometry();
    EXPECT_EQ(box.x(), 4);
    // The box ends 5 before the button's x, which leaves four free columns: with the button at
    // 100, columns 96 to 99.
    EXPECT_EQ(box.right(), restore.x() - 5);
    EXPECT_GE(box.width(), m_screen->multipCheckBox()->sizeHint().width()) << "the caption is never cut";
    EXPECT_EQ(m_screen->indicatorBars()->geometry().bottom(), m_screen->view()->height() - 1);

    // Every overlay and sub-chart is drawn, so every tab reads in the choosable colour.
    const QColor choosable = skinColor("g-appColor", 0);
    const auto titleColor = [](XQButton* tab) {
        // The colour of the first character stands for the whole title.
        return tab->attributedTitle().attributesAt(0).foregroundColor;
    };
    // The static rule and the drawn colour are checked side by side, so a tab can't be allowed and
    // still look disabled, or the reverse.
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(KlineViewController::overlayChoosable(i)) << i;
        EXPECT_EQ(titleColor(m_screen->overlayButton(i)), choosable) << i;
    }
    for (int i = 0; i < Choice::kSubChartButtons; ++i) {
        EXPECT_TRUE(KlineViewController::subChartChoosable(i)) << i;
        EXPECT_EQ(titleColor(m_screen->subChartButton(i)), choosable) << i;
    }
    m_screen->overlayButton(2)->click();
    EXPECT_TRUE(m_screen->overlayButton(2)->isSelected()) << "BOLL";
    EXPECT_FALSE(m_screen->overlayButton(0)->isSelected());
    EXPECT_EQ(userSetting().klineZBType(), 2);
    press(m_screen->multipCheckBox()->button());
    for (const int index : {1, 4, 7}) {  // MACD, KDJ, DMI beside the volume chart
        m_screen->subChartButton(index)->click();
        EXPECT_TRUE(m_screen->subChartButton(index)->isSelected()) << index;
    }
    // Buttons 0, 1, 4 and 7 own the bits 1, 2, 16 and 128, which add up to 147. Button 0 was
    // chosen from the start.
    EXPECT_EQ(userSetting().klineJSZBType(), 1 | 2 | 16 | 128);
    m_screen->subChartButton(8)->click();
    EXPECT_FALSE(m_screen->subChartButton(8)->isSelected()) << "a fifth sub-chart is refused";
    // The refused click must leave the mask as it was: neither adding the fifth nor dropping one
    // of the four.
    EXPECT_EQ(userSetting().klineJSZBType(), 1 | 2 | 16 | 128);

    // "Restore defaults" never stays selected.
    m_screen->overlayButton(1)->click();
    // Overlay 1 was chosen just before, so this first click has something to restore; the click
    // further down finds the defaults already in place.
    m_screen->setDefaultZB()->tabAtIndex(0)->click();
    EXPECT_FALSE(m_screen->setDefaultZB()->selectedStateAtIndex(0));
    EXPECT_EQ(userSetting().klineZBType(), 0);
    EXPECT_TRUE(m_screen->overlayButton(0)->isSelected());
    m_screen->setDefaultZB()->tabAtIndex(0)->click();
    EXPECT_FALSE(m_screen->setDefaultZB()->selectedStateAtIndex(0)) << "also when nothing changes";
    m_screen->view()->hide();
}

// Return is not a plain way back: from time-sharing it goes to day bars, and from a bar chart,
// here week bars, it goes to time-sharing.
TEST_F(KlineViewControllerTest, ReturnSwitchesBetweenTimeSharingAndDayBars) {
    // Row 2 means three days, a count other than the default, so the last checks can tell a
    // remembered count from a reset one.
    m_screen->fsMenuActionWithIndex(2);
    m_screen->onReturnKeyDown();
    EXPECT_EQ(m_screen->currentSelectTab(), Choice::kTabDay);
    EXPECT_FALSE(m_screen->fuquanButton()->isHidden());
    clickTab(Choice::kTabWeek);
    m_screen->onReturnKeyDown();
    EXPECT_EQ(m_screen->currentSelectTab(), Choice::kTabTimeSharing);
    EXPECT_EQ(m_minutes->dayCount(), 3) << "the last chosen day count";
    EXPECT_TRUE(m_screen->fuquanButton()->isHidden());
}

// The zoom buttons stand in the chart's top-right corner with the adjustment button 6 left of them, at every
// width, and draw their plus and minus in the theme's text colour. Every chart but time-sharing shows them.
TEST_F(KlineViewControllerTest, ZoomButtonsStandInTheChartsCornerOffTimeSharing) {
    m_screen->view()->show();
    QAbstractButton* in = m_screen->zoomInButton();
    QAbstractButton* out = m_screen->zoomOutButton();
    ASSERT_TRUE(in && out);
    EXPECT_TRUE(in->isHidden() && out->isHidden()) << "the screen opens on time-sharing";
    clickTab(Choice::kTabDay);
    // The second width shows that the buttons follow a resize and were not placed once when the
    // screen was built.
    for (const int width : {900, 1280}) {
        SCOPED_TRACE(width);
        m_screen->view()->resize(width, 600);
        const QWidget* chartView = m_bars->klineView();
        // The chart's rectangle is brought into the view's coordinates, the ones the buttons'
        // geometry is compared in.
        const QRect chart(chartView->mapTo(m_screen->view(), QPoint(0, 0)), chartView->size());
        ASSERT_EQ(chart.top(), KlineViewController::kToolBarHeight);
        ASSERT_EQ(chart.right(), width - 1);
        // right() + 1 is the true outer edge. At a width of 900 the zoom-in button starts at 882,
        // the zoom-out button at 864, and the adjustment button ends at 858.
        EXPECT_EQ(in->geometry(), QRect(chart.right() + 1 - 6 - 12, chart.top() + 4, 12, 12));
        EXPECT_EQ(out->geometry(), QRect(in->x() - 6 - 12, chart.top() + 4, 12, 12));
        const QRect fuquan = m_screen->fuquanButton()->geometry();
        EXPECT_EQ(fuquan.right() + 1, out->x() - 6);
        EXPECT_EQ(fuquan.center().y(), out->geometry().center().y());
        if (const char* keep = std::getenv("KQ_KEEP_SCREENSHOTS")) {
            m_screen->view()->grab().save(QString("%1/zoom-buttons-%2.png").arg(keep).arg(width));
        }
    }

    const QColor ink = skinColor("g-appColor", 0);
    const InkSpans plus = inkSpans(m_screen->view()->grab(in->geometry()).toImage(), ink);
    // Half of the button's 12 is enough to count as a stroke, while stray pixels stay well below
    // it.
    EXPECT_GE(plus.row, 6) << "the plus's bar";
    EXPECT_GE(plus.column, 6) << "the plus's stem";
    const InkSpans minus = inkSpans(m_screen->view()->grab(out->geometry()).toImage(), ink);
    EXPECT_GE(minus.row, 6) << "the minus's bar";
    // A bar one pixel thick puts at most one inked pixel in a column; a stem would put several
    // there.
    EXPECT_LE(minus.column, 1) << "no stem";

    struct Case {
        int tab;
        bool shown;
    };
    // Time-sharing comes just before the year tab, so the buttons are seen going away and also
    // coming back.
    for (const Case& c : {Case{Choice::kTabWeek, true}, Case{Choice::kTab15Minutes, true},
                          Case{Choice::kTabMinuteMenu, true}, Case{Choice::kTabTicks, true},
                          Case{Choice::kTabTimeSharing, false}, Case{Choice::kTabYear, true}}) {
        clickTab(c.tab);
        EXPECT_EQ(in->isVisible(), c.shown) << c.tab;
        EXPECT_EQ(out->isVisible(), c.shown) << c.tab;
    }
    m_screen->fsMenuActionWithIndex(3);
    EXPECT_TRUE(in->isHidden() && out->isHidden()) << "nor on several days";
    m_screen->onReturnKeyDown();
    EXPECT_TRUE(in->isVisible() && out->isVisible()) << "Return to day bars";
    m_screen->view()->hide();
}

// A click on a zoom button zooms the bar chart by the steps the Up and Down keys take: fewer, wider candles
// in, more out; at the widest candles a click changes nothing.
TEST_F(KlineViewControllerTest, ZoomButtonsZoomTheBarChart) {
    m_screen->view()->show();
    clickTab(Choice::kTabDay);
    m_bars->setDayBars(cyclingDayBars(300));
    const QImage before = m_bars->klineView()->grab().toImage();  // the first drawing makes the window
    const std::shared_ptr<KLineWindow> window = m_bars->item()->klineWindow();
    ASSERT_TRUE(window);
    const int64_t shown = window->amount();

    // A copy zoomed by the same rate gives the expected values, so no candle widths are written
    // down here and a change to the zoom rule needs no change in this test.
    KLineWindow expected = *window;
    ASSERT_TRUE(expected.zoomInWithRate(KlineViewController::kZoomRate));
    QTest::mouseClick(m_screen->zoomInButton(), Qt::LeftButton);
    EXPECT_EQ(window->amount(), expected.amount());
    EXPECT_EQ(window->currentW(), expected.currentW());
    EXPECT_LT(window->amount(), shown) << "wider candles, fewer of them";
    // Kept before the next click because window points at the live object, whose amount changes
    // with each zoom.
    const int64_t zoomedIn = window->amount();
    const QImage zoomed = m_bars->klineView()->grab().toImage();
    EXPECT_NE(zoomed, before);
    // Holds only after the grab above, which draws the chart again with the new window.
    EXPECT_EQ(static_cast<int64_t>(m_bars->item()->currentCount()), window->amount()) << "as drawn";

    // Copied afresh from the live window, so an earlier difference can't carry over into this
    // comparison.
    expected = *window;
    ASSERT_TRUE(expected.zoomOutWithRate(KlineViewController::kZoomRate));
    QTest::mouseClick(m_screen->zoomOutButton(), Qt::LeftButton);
    EXPECT_EQ(window->amount(), expected.amount());
    EXPECT_GT(window->amount(), zoomedIn) << "narrower candles, more of them";

    float width = 0;
    // Clicks until one leaves the width as it was. Starting from 0 makes the first comparison
    // differ, and the limit of 100 ends the loop even if the width keeps changing.
    for (int i = 0; i < 100 && window->currentW() != width; ++i) {
        width = window->currentW();
        QTest::mouseClick(m_screen->zoomInButton(), Qt::LeftButton);
    }
    KLineWindow widest = *window;
    // zoomInWithRate returns false when it can't go further, which confirms that the loop stopped
    // at the limit and not at its bound of 100.
    ASSERT_FALSE(widest.zoomInWithRate(KlineViewController::kZoomRate)) << "the widest candles";
    QTest::mouseClick(m_screen->zoomInButton(), Qt::LeftButton);
    EXPECT_EQ(window->amount(), widest.amount());
    EXPECT_EQ(window->currentW(), widest.currentW());
    m_screen->view()->hide();
}

// The tick chart zooms as the bar chart does; the time-sharing chart keeps its one slot per minute.
TEST_F(KlineViewControllerTest, ZoomButtonsZoomTheTickChartNotTimeSharing) {
    // Set when the tick chart's own load has ended. The hand-made ticks wait for that, as a load
    // finishing later could replace them.
    bool loaded = false;
    QObject::connect(&m_screen->tickChart(), &TickChartViewController::ticksLoaded, m_screen.get(),
                     [&](int) { loaded = true; });
    m_screen->setStock("SH600000");
    m_screen->view()->show();
    clickTab(Choice::kTabTicks);
    ASSERT_TRUE(MainQueue::shared().runUntil([&] { return loaded; }, std::chrono::seconds(10)));
    auto ticks = std::make_shared<KQKlineItemTick::Ticks>();
    // The times repeat within one minute, 93000 to 93059. There are 3000 ticks so that the window
    // has enough of them to zoom both in and out.
    for (int i = 0; i < 3000; ++i) {
        auto tick = std::make_shared<ItemTradeTick>();
        tick->setTime(93000 + i % 60);
        tick->setPrice(10.0f + static_cast<float>(i % 7) * 0.01f);
        ticks->push_back(std::move(tick));
    }
    m_screen->tickChart().applyTicks(ticks, 10, false);
    m_screen->tickChart().klineView()->grab();  // the first drawing makes the window
    const std::shared_ptr<KLineWindow> window = m_screen->tickChart().item()->klineWindow();
    ASSERT_TRUE(window);
    ASSERT_TRUE(m_screen->zoomInButton()->isVisible());
    KLineWindow expected = *window;
    ASSERT_TRUE(expected.zoomInWithRate(KlineViewController::kZoomRate));
    QTest::mouseClick(m_screen->zoomInButton(), Qt::LeftButton);
    EXPECT_EQ(window->amount(), expected.amount());
    expected = *window;
    ASSERT_TRUE(expected.zoomOutWithRate(KlineViewController::kZoomRate));
    QTest::mouseClick(m_screen->zoomOutButton(), Qt::LeftButton);
    EXPECT_EQ(window->amount(), expected.amount());

    clickTab(Choice::kTabTimeSharing);
    m_minutes->applyDay(firstHour());
    const QImage before = m_minutes->klineView()->grab().toImage();
    // The handlers are called directly because the buttons are hidden on this chart. One step in
    // and two out don't cancel, so a zoom that did happen would change the picture.
    m_screen->zoomInClicked();
    m_screen->zoomOutClicked();
    m_screen->zoomOutClicked();
    EXPECT_EQ(m_minutes->klineView()->grab().toImage(), before);
    m_screen->view()->hide();
}

// A port that knows only the reports' free texts of a few securities.
class FreeTextPort : public test::QuietPort {
public:
    // Two cases stay apart: an unknown code gives no report at all, while a code listed with an
    // empty text gives a report without one. The screen has to cope with both.
    std::shared_ptr<const QuoteReport> quoteReport(const std::string& code) const override {
        const auto found = texts.find(code);
        if (found == texts.end()) return nullptr;
        QuoteReport::Fields fields;
        fields.stockCode = code;
        fields.freeText = found->second;
        // Built anew from the map at each call, so a change to texts shows at the next question.
        return std::make_shared<const QuoteReport>(std::move(fields));
    }
    std::map<std::string, std::string> texts;
};

constexpr const char* kFreeText = "FINAL DIVIDEND HKD 2.40";

class KlineViewControllerFreeTextTest : public KlineViewControllerTest {
protected:
    // The base SetUp has already built a screen on the quiet port, so that one is dropped and
    // another built over the same two charts. Clock and size were set on the old screen and have
    // to be given again. A later open() or restart() would go back to the quiet port.
    void SetUp() override {
        KlineViewControllerTest::SetUp();
        // E00005 has a report with an empty text; a code left out here, such as E00001, has no
        // report.
        m_port->texts = {{"E00700", kFreeText}, {"E00005", ""}};
        m_screen.reset();
        m_screen = std::make_unique<KlineViewController>(m_port, *m_bars, *m_minutes, AppUser::defaultUser(),
                                                         settings());
        m_screen->setClock([this] { return m_now; });
        m_screen->view()->resize(900, 600);
    }
    // Made along with the fixture, so it exists before SetUp fills its texts.
    std::shared_ptr<FreeTextPort> m_port = std::make_shared<FreeTextPort>();
};

// The label stands in the zoom buttons' corner, its right edge with the zoom-in button's 6 inside the view's
// and centred on their row, as wide as its text in the secondary text colour; on time-sharing only, with the
// report's free text of the shown security.
TEST_F(KlineViewControllerFreeTextTest, StandsInTheZoomCornerOnTimeSharing) {
    m_screen->view()->show();
    m_screen->setStock("E00700");
    QLabel* label = m_screen->freeTextLabel();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), kFreeText);
    EXPECT_TRUE(label->isVisible());
    const QColor ink = skinColor("g-appSecondColor", 0);
    for (const int width : {900, 1280}) {
        SCOPED_TRACE(width);
        m_screen->view()->resize(width, 600);
        // The zoom buttons are hidden on time-sharing, yet their geometry is kept up to date and
        // serves as the reference for the label's place.
        const QRect in = m_screen->zoomInButton()->geometry();
        const QRect out = m_screen->zoomOutButton()->geometry();
        const QRect place = label->geometry();
        EXPECT_EQ(place.right() + 1, width - 6);
        EXPECT_EQ(place.right(), in.right());
        // The label's height may be odd where the button's is even, which puts the centres half a
        // pixel apart; hence the tolerance.
        EXPECT_NEAR(QRectF(place).center().y(), QRectF(out).center().y(), 0.5);
        EXPECT_GE(place.width(), label->fontMetrics().horizontalAdvance(label->text())) << "the whole text";
        const QImage drawn = m_screen->view()->grab(place).toImage();
        int inked = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x)
                inked += sameRgb(drawn.pixelColor(x, y), ink, 24) ? 1 : 0;
        }
        // The colour match above is loose, as thin antialiased text may have few pixels in the
        // exact colour. More than 20 hits rule out an empty or wrongly coloured label.
        EXPECT_GT(inked, 20) << "the text in the secondary colour";
        if (const char* keep = std::getenv("KQ_KEEP_SCREENSHOTS")) {
            m_screen->view()->grab().save(QString("%1/free-text-%2.png").arg(keep).arg(width));
        }
    }

    // Each tab is entered from time-sharing and left for it again, so hiding and showing are
    // tested for each kind of chart.
    for (const int tab : {Choice::kTabDay, Choice::kTabWeek, Choice::kTab15Minutes, Choice::kTabMinuteMenu,
                          Choice::kTabTicks}) {
        clickTab(tab);
        EXPECT_TRUE(label->isHidden()) << tab;
        clickTab(Choice::kTabTimeSharing);
        EXPECT_TRUE(label->isVisible()) << tab;
        EXPECT_EQ(label->text(), kFreeText) << tab;
    }
    m_screen->fsMenuActionWithIndex(3);
    EXPECT_TRUE(label->isVisible()) << "several days are time-sharing too";

    // No report, or one without a free text: the label is empty.
    m_screen->setStock("E00001");
    EXPECT_TRUE(label->text().isEmpty());
    // The text is brought back first, so that the empty report which follows has something to
    // clear.
    m_screen->setStock("E00700");
    m_screen->setStock("E00005");
    EXPECT_TRUE(label->text().isEmpty());
    m_screen->view()->hide();
}

// The hover read-out of today's time-sharing chart never runs under the label: a hover at or right of the
// label's left edge hides it, one left of it shows it again.
TEST_F(KlineViewControllerFreeTextTest, HoverAtOrRightOfItsLeftEdgeHidesIt) {
    m_screen->view()->show();
    m_screen->setStock("E00700");
    m_minutes->applyDay(firstHour());
    KlineView* chart = m_minutes->klineView();
    QLabel* label = m_screen->freeTextLabel();
    ASSERT_TRUE(label && label->isVisible());
    // The label's edge is converted to the chart's coordinates, because the hover events below are
    // sent to the chart.
    const int left = label->x() - chart->mapTo(m_screen->view(), QPoint(0, 0)).x();
    // If the edge lay outside the pane, the hovers below would not be over the chart and the steps
    // would prove nothing.
    ASSERT_LT(left, m_minutes->item()->m_maxX()) << "the label's edge is over the chart's pane";
    // The move is sent straight to the chart, so the real pointer plays no part. No button is
    // held, which makes it a hover and not a drag.
    const auto hover = [chart](int x) {
        const QPointF at(x, 200);
        QMouseEvent move(QEvent::MouseMove, at, chart->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(chart, &move);
    };
    struct Step {
        int x;
        bool hidden;
    };
    // Each step asks for the opposite of the state before it, so the wait can't be met by what was
    // already there. The first two steps pin the limit to one pixel: at the edge hides, one left
    // of it shows.
    for (const Step& step :
         {Step{left, true}, Step{left - 1, false}, Step{left + 40, true}, Step{left - 200, false}}) {
        hover(step.x);
        EXPECT_TRUE(test::pumpEventsUntil([&] { return label->isHidden() == step.hidden; })) << step.x - left;
    }
    m_screen->view()->hide();
}

}  // namespace
}  // namespace kq

namespace kq {
namespace {

// The trading signals of the day chart against the HTTP API peer.
class KlineViewControllerSignalsTest : public KlineViewControllerTest {
protected:
    void SetUp() override {
        KlineViewControllerTest::SetUp();
        const peers::TestCertificateAuthority* authority = peers::TestCertificateAuthority::shared();
        ASSERT_NE(authority, nullptr);
        // The certificate file is set for the whole process, so the old value is kept for TearDown
        // to put back.
        m_previousCaFile = HttpClient::caFile();
        HttpClient::setCaFile(authority->caCertFile().string());
        m_peer = std::make_unique<peers::HttpApiPeer>(*authority);
        std::string error;
        // The peer has to be running before its host is read, as the request is then pointed at
        // that host.
        ASSERT_TRUE(m_peer->start(&error)) << error;
        ResponseServersDomain::Hosts hosts;
        hosts.mainApiHost = m_peer->host();
        ResponseServersDomain::setHosts(hosts);
        // One signal, dated 20240102 and of type S. The outer pairs start with strings and become
        // an object; the row starts with a number and stays an array.
        const nlohmann::json reply = {{"result", 1}, {"msg", ""}, {"data", {{20240102, "S", "12.30", 5}}}};
        m_peer->reply("POST", std::string(RequestTradingSignal::kPath),
                      peers::HttpApiPeer::json(reply.dump()));
        // A fixed day makes the end date of the request predictable.
        m_screen->setToday([] { return std::string("20261217"); });
    }
    void TearDown() override {
        // The peer is stopped first, then the certificate file is restored, and last the base
        // fixture takes the screen down.
        m_peer.reset();
        HttpClient::setCaFile(m_previousCaFile);
        KlineViewControllerTest::TearDown();
    }

    std::string m_previousCaFile;
    std::unique_ptr<peers::HttpApiPeer> m_peer;
};

TEST_F(KlineViewControllerSignalsTest, AskedOnceWhenTheDayTabLoads) {
    bool arrived = false;
    // Set before the stock, so the handler is in place whenever the answer comes.
    m_screen->setTradingSignalsHandler([&] { arrived = true; });
    m_screen->setStock("E00700");
    EXPECT_TRUE(m_peer->requests().empty()) << "not asked on time-sharing";
    clickTab(Choice::kTabDay);
    // The answer is handled on the main queue, which this call runs; the limit of ten seconds
    // turns a lost answer into a failure, not a hang.
    ASSERT_TRUE(MainQueue::shared().runUntil([&] { return arrived; }, std::chrono::seconds(10)));
    ASSERT_EQ(m_screen->tradingSignals().size(), 1u);
    EXPECT_EQ(m_screen->tradingSignals().at(20240102).m_type, "S");
    const auto requests = m_peer->requests();
    ASSERT_EQ(requests.size(), 1u);
    // Compared as parsed JSON, so the order of the keys in the body doesn't matter. The end is the
    // day set by the fixture.
    EXPECT_EQ(nlohmann::json::parse(requests[0].body),
              (nlohmann::json{{"code", "E00700"}, {"begin", "20150101"}, {"end", "20261217"}}));

    clickTab(Choice::kTabWeek);
    clickTab(Choice::kTabDay);
    EXPECT_EQ(m_peer->requests().size(), 1u) << "once per security";
}

TEST_F(KlineViewControllerSignalsTest, TheLatestSignalIsMarkedOnTheDayChart) {
    bool arrived = false;
    m_screen->setTradingSignalsHandler([&] { arrived = true; });
    m_screen->setStock("E00700");
    clickTab(Choice::kTabDay);
    ASSERT_TRUE(MainQueue::shared().runUntil([&] { return arrived; }, std::chrono::seconds(10)));
    // Lets work that the answer set going finish before the bars are put in by hand, so it can't
    // disturb them.
    ASSERT_TRUE(test::finishQueuedWork());
    std::vector<DayBarDiao> bars;
    // The bars run from 20240101 to 20240120 and so include 20240102, the day of the peer's
    // signal.
    for (int i = 0; i < 20; ++i) {
        DayBarDiao bar;
        bar.setDate(20240101 + i);
        bar.setOpen(10);
        bar.setHigh(11);
        bar.setLow(9);
        bar.setClose(10.5f);
        bar.setShare(1000);
        bars.push_back(bar);
    }
    m_bars->setDayBars(bars);
    ASSERT_TRUE(m_bars->item()->trendDic());
    m_screen->view()->show();
    const QImage chart = m_bars->klineView()->grab().toImage();
    m_screen->view()->hide();
    // The short signal's green disc, above its word and price.
    const ChartRect disc = m_bars->item()->turnoverSignRect();
    ASSERT_DOUBLE_EQ(disc.width, 35);
    // The point is in the middle across but just 3 below the top, to hit the plain disc and not
    // the word and price.
    const QColor probe =
        chart.pixelColor(static_cast<int>(disc.x + disc.width / 2), static_cast<int>(disc.y + 3));
    EXPECT_EQ(probe, QColor(7, 170, 63)) << probe.name().toStdString();

    // Another stock's chart carries none of them.
    arrived = false;
    m_screen->setStock("E00005");
    m_bars->setDayBars(bars);
    // Checked before the main queue runs again. The peer gives the same reply for each code, so
    // once the answer is in, the new stock would have signals too.
    EXPECT_FALSE(m_bars->item()->trendDic());
    // The new stock's question is answered before the test ends: a fetch still running when the process
    // exits meets its libraries torn down under it.
    ASSERT_TRUE(MainQueue::shared().runUntil([&] { return arrived; }, std::chrono::seconds(10)));
    EXPECT_EQ(m_peer->requests().size(), 2u);
}

TEST_F(KlineViewControllerSignalsTest, AnswerForOtherStockOrGoneScreenIsIgnored) {
    // Signals are asked for on the day chart, so with this tab open first each change of stock
    // sends a request at once.
    clickTab(Choice::kTabDay);
    m_screen->setStock("E00700");
    m_screen->setStock("E00005");  // asked again for the new stock; the first answer must not land
    bool arrived = false;
    m_screen->setTradingSignalsHandler([&] { arrived = true; });
    ASSERT_TRUE(MainQueue::shared().runUntil([&] { return arrived; }, std::chrono::seconds(10)));
    // The two asks travel side by side: the second one's answer can come back before the peer has even
    // recorded the first.
    ASSERT_TRUE(MainQueue::shared().runUntil([&] { return m_peer->requests().size() >= 2u; },
                                             std::chrono::seconds(10)));
    // Both answers are in and handled: neither asks again.
    ASSERT_TRUE(test::finishQueuedWork());
    // Exactly two: the dropped answer must not make the screen ask once more.
    EXPECT_EQ(m_peer->requests().size(), 2u);

    m_screen->setStock("E00001");
    // Destroyed while the request is under way, and before the main queue gets a chance to deliver
    // the answer. TearDown's own reset then finds an empty pointer, which is harmless.
    m_screen.reset();  // the answer arrives for a screen that is gone
    ASSERT_TRUE(MainQueue::shared().runUntil([&] { return m_peer->requests().size() == 3u; },
                                             std::chrono::seconds(10)));
    // Its fetch ends, finding no screen, before the test does.
    ASSERT_TRUE(test::finishQueuedWork());
    // The third request did go out, so the case of an answer without a screen was really met.
    EXPECT_EQ(m_peer->requests().size(), 3u);
}

}  // namespace
}  // namespace kq
