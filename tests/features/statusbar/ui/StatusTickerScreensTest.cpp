/*
 * Drives the desktop ticker, its search list and the mini quote through their public calls and
 * reads back the shown code, texts, colours and menus. The widgets stand on a fixture that
 * supplies a quiet port, a security table, a user and a preferences store. A list, drop, paste or
 * search choice sets the ticker's code, while figures come separately through
 * onItemChangeWithStockCode, so the selected security and the figures last drawn can differ. The
 * four-second cycle runs on a manual clock; painting, tips and the slide are waited for on the
 * real event loop.
 */
#include "ScreenTest.h"
#include "support/PaintedRegion.h"
#include "support/QuietPort.h"

#include "features/statusbar/ui/CycleInfoShowViewController.h"
#include "features/statusbar/ui/KQSimpleReportView.h"
#include "features/statusbar/ui/KQStatusQuoteView.h"
#include "features/statusbar/ui/KQStatusReportView.h"
#include "features/statusbar/ui/KQStatusSearchStockView.h"
#include "foundation/AppUser.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "support/MadeWithoutPort.h"
#include "ui/KQBaseView.h"
#include "ui/OwnerTimers.h"

#include <QAction>
#include <QClipboard>
#include <QHelpEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QToolTip>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace kq::test {
namespace {

using Codes = std::vector<std::string>;

// Member order matters here: m_port's initialiser uses m_securities, and members are built in the
// order they are declared, so the table has to stand above the port. They are destroyed in
// reverse, so the fixture lets go of its port before the table goes.
class StatusTickerScreensTest : public ScreenTest {
protected:
    // The user state is cleared before the test as well as after it, so a sign-in left behind
    // elsewhere cannot change which prices are shown. The port already exists when this runs, so
    // rows added here, or later inside a test, are found only because it looks them up in
    // m_securities itself.
    void SetUp() override {
        ScreenTest::SetUp();
        AppUser::resetForTesting();
        auto& master = m_securities;
        for (const auto& [code, name] : std::vector<std::pair<std::string, std::string>>{
                 {"E00700", "腾讯控股"}, {"E00005", "汇丰控股"}, {"E00001", "长和"}, {"NAAPL", "苹果"}}) {
            // Inserting only missing codes keeps one row for each code.
            if (!master.searchStockByCode(code)) {
                auto row = std::make_shared<StockBaseInfor>();
                row->stockCode = code;
                row->stockName = name;
                // NAAPL is the one US row; the tests that expect "- -" in place of a price use it.
                row->SecurityType = code == "NAAPL" ? "US" : "2";
                master.insertStockBaseInfo(row);
            }
        }
    }
    void TearDown() override {
        // The clock is taken away here and not at the end of the test that sets it, because a
        // failed ASSERT leaves a test early and the next one would then run on a clock nobody
        // advances.
        OwnerTimers::setClock(nullptr);
        AppUser::resetForTesting();
        ScreenTest::TearDown();
    }

    // Writes a picture for people to look at; no expectation compares it. The folder is relative
    // to the working directory, and create_directories accepts one that already exists, so the
    // tests can save in any order.
    static void save(const QImage& picture, const char* name) {
        std::filesystem::create_directories("screenshots");
        picture.save(QString::fromUtf8("screenshots/") + QString::fromUtf8(name));
    }

    // The tickers of one test share this store, which is how a second ticker can find the choice
    // the first one kept.
    UserDefaults m_tickerDefaults{m_dir / "ticker.plist"};
    // The signed-in user the lines are made for.
    AppUser m_user;
    // The screens' own security master, handed to them through their port.
    StockBaseInfroManager m_securities;
    // GoogleTest builds a new fixture object for each test, so the port is new each time and
    // carries nothing over.
    std::shared_ptr<QuietPort> m_port = [this] {
        auto port = std::make_shared<QuietPort>();
        port->useSecurities(m_securities);
        return port;
    }();
};

// Under a window manager the strip at the top right of the screen's area would stand over the title buttons
// of a window that fills the area (its minimise, maximise and close buttons at the right end of its title
// bar, or at the left end on other desktops): it docks beside them on the top row, and under the title bars
// where they fill the top row from end to end.
TEST_F(StatusTickerScreensTest, TheStripDocksClearOfTheWindowsTitleButtons) {
    using TitleBars = std::vector<std::pair<QRect, int>>;
    const QRect area(0, 0, 1280, 800);
    // Where a window manager's title buttons stand: the last 80 points at either end of each title bar.
    const auto buttonsOf = [](const TitleBars& bars) {
        std::vector<QRect> buttons;
        for (const auto& [frame, height] : bars) {
            buttons.emplace_back(frame.left(), frame.top(), 80, height);
            // QRect::right() is the last column inside the frame. For a frame 1280 wide at 0 it is
            // 1279, so the box starts at 1279 - 79 = 1200 and covers 1200 to 1279.
            buttons.emplace_back(frame.right() - 79, frame.top(), 80, height);
        }
        return buttons;
    };
    // A title bar is a window frame with the height of its bar. In the last case four bars of 320
    // points leave gaps of 160 between the button boxes, the first from 80 to 239, and the strip
    // is expected to leave the top row.
    const struct {
        const char* what;
        TitleBars bars;
        bool onTheTopRow;
    } cases[] = {
        {"no window manager", {}, true},
        {"the main window filling the area", {{area, 24}}, true},
        {"a window at the top right", {{QRect(900, 0, 380, 300), 22}}, true},
        {"a window lower down", {{QRect(300, 200, 900, 500), 24}}, true},
        {"windows side by side filling the top row",
         {{QRect(0, 0, 320, 400), 24},
          {QRect(320, 0, 320, 400), 24},
          {QRect(640, 0, 320, 400), 24},
          {QRect(960, 0, 320, 400), 24}},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // dockedPlace gives only the top left corner; adding the strip's size lets the checks
        // cover its whole area.
        const QRect strip(KQStatusReportView::dockedPlace(area, c.bars),
                          QSize(KQStatusReportView::kWidth, KQStatusReportView::kHeight));
        EXPECT_TRUE(area.contains(strip));
        // Comparing the two answers fails a strip that leaves the top row without need as well as
        // one that stays there when it should not.
        EXPECT_EQ(strip.top() == area.top(), c.onTheTopRow);
        for (const QRect& buttons : buttonsOf(c.bars)) {
            EXPECT_FALSE(strip.intersects(buttons))
                << strip.x() << "," << strip.y() << " covers title buttons";
        }
        // With no window to avoid, the strip's last column must be 1269 or more in an area that
        // ends at 1279.
        if (c.bars.empty()) {
            EXPECT_GE(strip.right(), area.right() - 10) << "not at the right";
        }
    }
}

// Takes one ticker through the ways a code can change, then starts a second one on the same
// preferences. The order counts: the paste of 00700 is the last choice that finds a security, so
// that is the one the second ticker has to show.
TEST_F(StatusTickerScreensTest, ListDropsPastesAndTheRememberedChoice) {
    KQStatusReportView ticker(m_port, m_user, &m_tickerDefaults);
    ticker.setStockCodeArray({"E00700", "E00005", "E00001"});
    EXPECT_EQ(ticker.stockCode(), "E00700");
    EXPECT_EQ(ticker.reportView()->name(), QStringLiteral("腾讯控股"));
    // No quote has been delivered yet, so the line shows zeros beside the name.
    EXPECT_EQ(ticker.reportView()->priceText(), QStringLiteral("0.000 0.00%"));
    ticker.nextButtonAction();
    EXPECT_EQ(ticker.stockCode(), "E00005");
    // From index 1 the first call goes back to 0 and the second wraps round to 2, the last entry.
    ticker.previousButtonAction();
    ticker.previousButtonAction();
    EXPECT_EQ(ticker.stockCode(), "E00001") << "previous on the first shows the last";

    // The dropped text is JSON. Its stockCode becomes the shown code and is also stored as the
    // last choice.
    EXPECT_TRUE(ticker.performDragText(R"({"rowIndexs":[1],"stockCode":"E00005"})"));
    EXPECT_EQ(ticker.stockCode(), "E00005");
    EXPECT_EQ(ticker.readLastSelectStockCode(), std::string("E00005"));
    // The drop is still answered with true when it carries no code, so the return value does not
    // say that the ticker changed.
    EXPECT_TRUE(ticker.performDragText(R"({"rowIndexs":[1]})"));
    EXPECT_EQ(ticker.stockCode(), "E00005") << "a row without a code changes nothing";

    // The text lacks the leading E of the table's code, and the paste still finds E00700.
    QApplication::clipboard()->setText(QStringLiteral("00700"));
    ticker.pasteItemAction();
    EXPECT_EQ(ticker.stockCode(), "E00700");
    EXPECT_TRUE(QApplication::clipboard()->text().isEmpty()) << "the paste empties the clipboard";
    // 1 << 20 is 1,048,576 copies of the character that begins the name 腾讯控股, so a match on the
    // first character alone would show up as a found security.
    QApplication::clipboard()->setText(QString(1 << 20, QChar(u'腾')));
    ticker.pasteItemAction();
    EXPECT_EQ(ticker.stockCode(), "E00700") << "a megabyte of text finds nothing and changes nothing";

    // The remembered choice comes first when the next list arrives.
    KQStatusReportView restarted(m_port, m_user, &m_tickerDefaults);
    restarted.setStockCodeArray({"E00001", "E00005"});
    EXPECT_EQ(restarted.stockCode(), "E00700");
    EXPECT_EQ(restarted.cycle().index(), 0);
    // The remembered code is shown without taking a place in the list: the index is 0, so next
    // goes to index 1, E00005, and E00001 is passed over.
    restarted.nextButtonAction();
    EXPECT_EQ(restarted.stockCode(), "E00005");
}

// With neither a list nor a stored choice there is no code to show, so a slogan stands where the
// name would be, with no figures. The menu can still be opened, but its play and next items are
// greyed because there is nothing to step through.
TEST_F(StatusTickerScreensTest, EmptyListShowsSloganAndDisablesTheMenu) {
    KQStatusReportView ticker(m_port, m_user, &m_tickerDefaults);
    ticker.setStockCodeArray({});
    EXPECT_TRUE(ticker.stockCode().empty());
    EXPECT_TRUE(ticker.reportView()->name().endsWith(QStringLiteral(" for Mac")));
    EXPECT_TRUE(ticker.reportView()->priceText().isEmpty());
    QMenu* menu = ticker.customMenu();
    std::vector<QString> titles;
    for (QAction* action : menu->actions()) {
        // Separators are left out of titles, so titles[4] is the fifth text and not the fifth
        // action.
        if (!action->isSeparator()) {
            titles.push_back(action->text());
            if (action->text() == QStringLiteral("播放") || action->text() == QStringLiteral("下一个")) {
                EXPECT_FALSE(action->isEnabled());
            }
        }
    }
    ASSERT_EQ(titles.size(), 5u);
    EXPECT_EQ(titles[0], QStringLiteral("搜索…"));
    EXPECT_TRUE(titles[4].startsWith(QStringLiteral("退出")));
    ticker.setStockCodeArray({"E00700", "E00005"});
    EXPECT_EQ(ticker.stockCode(), "E00700");
    // The second call brings the same menu object up to date, and the pointer from the first call
    // has to stay valid. Index 2 counts separators here; it is the play item, which a list of two
    // codes enables.
    ticker.customMenu();
    EXPECT_TRUE(menu->actions()[2]->isEnabled());
}

// Without a tray the strip's own right click offers the icon's menu, so the cycle can be started; with one
// it offers only 粘贴, and nothing while the clipboard is empty.
TEST_F(StatusTickerScreensTest, WithoutATrayTheStripsMenuStartsTheCycle) {
    KQStatusReportView ticker(m_port, m_user, &m_tickerDefaults);
    ticker.setStockCodeArray({"E00700", "E00005", "E00001"});
    const auto titles = [](const QMenu& menu) {
        std::vector<QString> texts;
        for (QAction* action : menu.actions()) {
            if (!action->isSeparator()) texts.push_back(action->text());
        }
        return texts;
    };
    QApplication::clipboard()->clear();
    EXPECT_EQ(ticker.stripMenu(), nullptr);
    QApplication::clipboard()->setText(QStringLiteral("00700"));
    auto menu = ticker.stripMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(titles(*menu), (std::vector<QString>{QStringLiteral("粘贴")}));

    ticker.setCarriesIconMenu(true);
    menu = ticker.stripMenu();
    ASSERT_NE(menu, nullptr);
    const auto offered = titles(*menu);
    // The six are the paste item and the five texts that the icon's menu has in the empty-list
    // test.
    ASSERT_EQ(offered.size(), 6u);
    EXPECT_EQ(offered[0], QStringLiteral("粘贴"));
    EXPECT_EQ(offered[2], QStringLiteral("播放"));
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    // Once the strip carries the icon's menu, an empty clipboard no longer means that there is no
    // menu.
    menu = ticker.stripMenu();
    ASSERT_NE(menu, nullptr);
    QAction* play = nullptr;
    // The item is looked up by its text, since its position can shift when the paste item is not
    // offered.
    for (QAction* action : menu->actions()) {
        if (action->text() == QStringLiteral("播放")) play = action;
    }
    ASSERT_NE(play, nullptr);
    // Playing steps at once, from E00700 at index 0 to E00005 at index 1, with no timer involved.
    play->trigger();
    EXPECT_TRUE(ticker.isPlaying());
    EXPECT_EQ(ticker.stockCode(), "E00005");
}

TEST_F(StatusTickerScreensTest, PlayingStepsAtOnceAndAChoiceFromTheSearchPauses) {
    KQStatusReportView ticker(m_port, m_user, &m_tickerDefaults);
    ticker.setStockCodeArray({"E00700", "E00005", "E00001"});
    ticker.playButtonAction();
    EXPECT_TRUE(ticker.isPlaying());
    EXPECT_EQ(ticker.stockCode(), "E00005") << "the first step comes at once";
    EXPECT_TRUE(ticker.reportView()->equalWidth());
    // The third action, separators counted, is the play item; it changes its text while the cycle
    // plays.
    EXPECT_EQ(ticker.customMenu()->actions()[2]->text(), QStringLiteral("暂停"));
    ticker.didSelectItem("E00001");
    EXPECT_FALSE(ticker.isPlaying());
    EXPECT_EQ(ticker.stockCode(), "E00001");
    // The choice replaces the shown code but leaves the cycle at index 1. The first next therefore
    // goes to index 2, which is E00001 as well, so the code seems to stand still; the second wraps
    // to index 0, E00700.
    EXPECT_EQ(ticker.cycle().index(), 1) << "the choice does not move the index";
    ticker.nextButtonAction();
    EXPECT_EQ(ticker.stockCode(), "E00001");
    ticker.nextButtonAction();
    EXPECT_EQ(ticker.stockCode(), "E00700");
}

// Tells two ways of starting apart: playButtonAction steps at once and then every 4 s, while play
// waits a full period before its first step. A second press of the button pauses.
TEST_F(StatusTickerScreensTest, TheCycleStepsEveryFourSecondsUntilPausedOrEmptied) {
    using namespace std::chrono_literals;
    const auto clock = std::make_shared<ManualClock>();
    // The clock is in place before the ticker is made, so its timers follow advance and the test
    // takes no real waiting time.
    OwnerTimers::setClock(clock);
    KQStatusReportView ticker(m_port, m_user, &m_tickerDefaults);
    ticker.resize(KQStatusReportView::kWidth, KQStatusReportView::kHeight);
    ticker.setStockCodeArray({"E00700", "E00005", "E00001"});
    ticker.playButtonAction();
    EXPECT_EQ(ticker.stockCode(), "E00005");
    // 3999 ms and then 1 ms more pin the step to exactly 4000 ms after the start.
    clock->advance(3999ms);
    EXPECT_EQ(ticker.stockCode(), "E00005") << "no step before the period";
    clock->advance(1ms);
    EXPECT_EQ(ticker.stockCode(), "E00001");
    EXPECT_EQ(ticker.reportView()->name(), QStringLiteral("长和"));
    clock->advance(4s);
    EXPECT_EQ(ticker.stockCode(), "E00700") << "the cycle wraps to the first entry";

    ticker.playButtonAction();
    EXPECT_FALSE(ticker.isCycling());
    // 12 s is three full periods, so a timer left running would have moved the code.
    clock->advance(12s);
    EXPECT_EQ(ticker.stockCode(), "E00700") << "paused: no step";

    ticker.play();
    clock->advance(3999ms);
    EXPECT_FALSE(ticker.isCycling()) << "play starts the cycle 4 s later";
    EXPECT_EQ(ticker.stockCode(), "E00700");
    clock->advance(1ms);
    EXPECT_TRUE(ticker.isCycling());
    EXPECT_EQ(ticker.stockCode(), "E00005");
    clock->advance(4s);
    EXPECT_EQ(ticker.stockCode(), "E00001");

    // No drop or paste was made in this test, so nothing is remembered that could stand in for the
    // list. The 8 s that follow, two periods, show that no step comes later either.
    ticker.setStockCodeArray({});
    EXPECT_FALSE(ticker.isCycling()) << "an empty list without a last choice stops the cycle";
    clock->advance(8s);
    EXPECT_TRUE(ticker.stockCode().empty());
}

TEST_F(StatusTickerScreensTest, APriceMoveFlashesAndADoubleClickShowsTheSecurity) {
    KQStatusReportView ticker(m_port, m_user, &m_tickerDefaults);
    ticker.resize(KQStatusReportView::kWidth, KQStatusReportView::kHeight);
    ticker.setStockCodeArray({"E00005"});
    // The figures are price, change and percent. The first set for a security has no earlier price
    // to compare with, so it cannot flash; the next goes from 10.0 to 10.02, a move up, and does.
    ticker.onItemChangeWithStockCode("E00700", 10.0f, 0.1f, 1.0f);
    EXPECT_FALSE(ticker.reportView()->flash().isRunning(KQBaseView::now())) << "another security: no flash";
    ticker.onItemChangeWithStockCode("E00700", 10.02f, 0.12f, 1.2f);
    EXPECT_TRUE(ticker.reportView()->flash().isRunning(KQBaseView::now()));
    EXPECT_EQ(ticker.reportView()->flash().toColor(), KQBaseView::riseColor());
    // Red is the colour of a rise here; the mini quote's test shows green for a fall.
    EXPECT_EQ(ticker.reportView()->priceColor(), skinColor("g-red", 0));
    save(ticker.grab().toImage(), "statusbar-desktop-ticker.png");
    ticker.onItemChangeWithStockCode("NAAPL", 150.0f, 1.0f, 0.5f);
    EXPECT_EQ(ticker.reportView()->priceText(), QStringLiteral("- -")) << "no US rights";

    std::string posted;
    // The observer writes into a local, and the checks follow the double click without running the
    // event loop, so the notice has to arrive before mouseDClick returns.
    auto token = NotificationCenter::defaultCenter().addObserver(
        std::string(kNotificationCurrentSelectedStock),
        [&](const Notification& notification) { posted = notification.userInfo.value("stockCode", ""); });
    int activations = 0;
    ticker.setActivateApp([&] { ++activations; });
    // The list set E00005, while the line last received figures for NAAPL; only the first of these
    // may go into the notice.
    QTest::mouseDClick(ticker.reportView(), Qt::LeftButton);
    EXPECT_EQ(posted, "E00005") << "the shown security, not the last figures drawn";
    EXPECT_EQ(activations, 1);
}

// A name too long for the line gives way to the figures, playing or paused: the price and its percent sign
// show whole inside the line, the name ends with an ellipsis before them and shows whole in its tip.
TEST_F(StatusTickerScreensTest, ALongNameGivesWayToTheWholePriceAndPercent) {
    auto row = std::make_shared<StockBaseInfor>();
    row->stockCode = "E01001";
    row->stockName = "Cheung Wing Group Holdings";
    row->SecurityType = "2";
    m_securities.insertStockBaseInfo(row);
    KQStatusReportView ticker(m_port, m_user, &m_tickerDefaults);
    ticker.resize(KQStatusReportView::kWidth, KQStatusReportView::kHeight);
    ticker.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ticker));
    KQStatusQuoteView* line = ticker.reportView();
    for (const bool playing : {false, true}) {
        SCOPED_TRACE(playing);
        // Set on the line itself, so both layouts are met without a list or a running cycle.
        line->setEqualWidth(playing);
        // On the second pass this goes from the short name back to the long one, so the cut has to
        // be worked out again in the other layout.
        ticker.onItemChangeWithStockCode("E01001", 5.11f, -0.01f, -0.2f);
        ASSERT_EQ(line->priceText(), QStringLiteral("5.110 -0.20%"));
        const QFontMetrics metrics(line->font());
        // The percent sign ends the text, so it shows whole only if the price's left edge plus the
        // text's full width stays within the line.
        EXPECT_LE(line->priceRect().left() + metrics.horizontalAdvance(line->priceText()), line->width());
        EXPECT_EQ(line->toolTip(), QStringLiteral("Cheung Wing Group Holdings"));
        ticker.onItemChangeWithStockCode("E00700", 5.11f, -0.01f, -0.2f);  // a short name keeps its room
        // With a name that fits, the figures start right after its measured width plus 1 and the
        // gap, in both layouts.
        EXPECT_EQ(line->priceRect().left(),
                  metrics.horizontalAdvance(line->name()) + 1 + KQStatusQuoteView::kGap);
    }
    save(ticker.grab().toImage(), "statusbar-desktop-ticker-long-name.png");
}

// The ticker never takes the focus, so it is never the active window: the cut name's tip shows under a
// resting pointer all the same, as a menu-bar item's does.
TEST_F(StatusTickerScreensTest, ACutNamesTipShowsThoughTheTickerIsNeverActive) {
    auto row = std::make_shared<StockBaseInfor>();
    row->stockCode = "E01001";
    row->stockName = "Cheung Wing Group Holdings";
    row->SecurityType = "2";
    m_securities.insertStockBaseInfo(row);
    KQStatusReportView ticker(m_port, m_user, &m_tickerDefaults);
    ticker.resize(KQStatusReportView::kWidth, KQStatusReportView::kHeight);
    ticker.move(300, 0);
    ticker.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ticker));
    QWidget other;  // the window the user works in
    other.resize(200, 100);
    other.show();
    // Another window is made active first, so that the check below finds the ticker inactive for
    // certain and not by chance of timing.
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    ticker.onItemChangeWithStockCode("E01001", 5.11f, -0.01f, -0.2f);
    KQStatusQuoteView* line = ticker.reportView();
    ASSERT_FALSE(ticker.isActiveWindow());
    // Qt asks a window for tips under a resting pointer only while it is active, unless the window says it
    // always shows them; the tip itself is the line's answer to the question.
    EXPECT_TRUE(ticker.testAttribute(Qt::WA_AlwaysShowToolTips));
    const QPoint onName(20, line->height() / 2);  // on the name, which starts the line
    // Sending the event straight to the line passes by Qt's own check for an active window, which
    // is why the attribute is tested separately above.
    QHelpEvent question(QEvent::ToolTip, onName, line->mapToGlobal(onName));
    QApplication::sendEvent(line, &question);
    ASSERT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 5000)) << "no tip under the pointer";
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Cheung Wing Group Holdings"));
    // The tip belongs to the whole application; left open, it would make isVisible true for a
    // later test that waits for its own.
    QToolTip::hideText();
}

// A push that shows the same name and figures in the same colour repaints nothing; a new figure does.
TEST_F(StatusTickerScreensTest, TheDesktopTickerRepaintsOnlyANewText) {
    KQStatusReportView ticker(m_port, m_user, &m_tickerDefaults);
    ticker.resize(KQStatusReportView::kWidth, KQStatusReportView::kHeight);
    // The first quote, the showing and the first paint all come before the filter is installed, so
    // the region holds nothing but what later pushes cause.
    ticker.onItemChangeWithStockCode("E00700", 10.0f, 0.1f, 1.0f);
    ticker.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ticker));
    QApplication::processEvents();
    PaintedRegion painted;
    ticker.reportView()->installEventFilter(&painted);
    ticker.onItemChangeWithStockCode("E00700", 10.0f, 0.1f, 1.0f);
    // Runs any repaint that the push has queued; without this the region would be empty whether or
    // not one was asked for.
    QApplication::processEvents();
    EXPECT_TRUE(painted.region.isEmpty()) << "the same figures again";
    ticker.onItemChangeWithStockCode("E00700", 10.02f, 0.12f, 1.2f);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !painted.region.isEmpty(); }));
    EXPECT_EQ(ticker.reportView()->priceText().left(6), QStringLiteral("10.020"));
}

TEST_F(StatusTickerScreensTest, SearchListsTenRowsAtMostReturnTakesFirst) {
    auto& master = m_securities;
    for (int i = 0; i < 12; ++i) {
        auto row = std::make_shared<StockBaseInfor>();
        // Gives E098010 to E098021, twelve codes that contain 0980, two more than the list may
        // hold.
        row->stockCode = "E0980" + std::to_string(10 + i);
        row->stockName = "测试" + std::to_string(i);
        if (!master.searchStockByCode(row->stockCode)) {
            master.insertStockBaseInfo(row);
        }
    }
    KQStatusSearchStockView search(m_port);
    std::string chosen;
    search.setDelegate([&](const std::string& code) { chosen = code; });
    EXPECT_EQ(search.height(), 26);
    search.searchField()->setText(QStringLiteral("0980"));
    search.controlTextDidChange(QStringLiteral("0980"));
    EXPECT_EQ(search.dataSource().size(), 10u);
    // 246 is the 26 of the field alone plus ten rows of 22.
    EXPECT_EQ(search.height(), 246);
    EXPECT_EQ(search.tableView()->currentRow(), 0);
    save(search.grab().toImage(), "statusbar-ticker-search.png");
    // Copied before Return is pressed, because choosing a row empties the list.
    const std::string first = search.dataSource()[0]->stockCode;
    // Passes an empty text to the handler without editing the field, so the list is hidden but
    // Return can still take its first row, and the later check on the field shows that choosing
    // clears it.
    search.controlTextDidChange(QString());
    EXPECT_EQ(search.height(), 26) << "an empty field collapses but keeps the list";
    QTest::keyClick(search.searchField(), Qt::Key_Return);
    EXPECT_EQ(chosen, first);
    EXPECT_TRUE(search.dataSource().empty());
    EXPECT_TRUE(search.searchField()->text().isEmpty());
    chosen.clear();
    QTest::keyClick(search.searchField(), Qt::Key_Return);
    EXPECT_TRUE(chosen.empty()) << "nothing listed: Return chooses nothing";
}

TEST_F(StatusTickerScreensTest, TheMiniQuoteFlashesOnAMoveOfTheShownSecurityOnly) {
    KQSimpleReportView quote(m_port, m_user);
    quote.resize(300, 60);
    quote.onItemChangeWithStockCode("E00700", 10.0f, 0.05f, 0.5f, false);
    // The percentage comes first and then the change, both with their sign.
    EXPECT_EQ(quote.changeText(), QStringLiteral("+0.50%  +0.050"));
    EXPECT_EQ(quote.codeText(), QStringLiteral("00700.HK"));
    EXPECT_FALSE(quote.flash().isRunning(KQBaseView::now()));
    // showQuote carries new figures for the security already shown, and only a different price
    // starts the flash.
    quote.showQuote("E00700", 10.0f, 0.05f, 0.5f);
    EXPECT_FALSE(quote.flash().isRunning(KQBaseView::now())) << "the same price does not flash";
    quote.showQuote("E00700", 10.02f, 0.07f, 0.7f);
    EXPECT_TRUE(quote.flash().isRunning(KQBaseView::now()));
    const QImage picture = quote.grab().toImage();
    save(picture, "statusbar-mini-quote.png");
    EXPECT_EQ(quote.trendColor(), skinColor("g-red", 0));
    // For the security already shown this call is ignored, even with a new price: 11.0 is dropped
    // and 10.020 stays.
    quote.onItemChangeWithStockCode("E00700", 11.0f, 1, 10, true);
    EXPECT_EQ(quote.priceText(), QStringLiteral("10.020")) << "the same security again changes nothing";
    quote.onItemChangeWithStockCode("E00005", 60.0f, -0.05f, -0.5f, true);
    EXPECT_EQ(quote.changeText(), QStringLiteral("-0.50%  -0.050"));
    EXPECT_EQ(quote.trendColor(), skinColor("g-green", 0));
    // The positive offset has to be seen first: 0 is also the resting value, so waiting for it
    // alone could succeed before the slide has begun.
    ASSERT_TRUE(QTest::qWaitFor([&] { return quote.slideOffset() > 0; }, 30000)) << "slides in from below";
    ASSERT_TRUE(QTest::qWaitFor([&] { return quote.slideOffset() == 0; }, 30000));
    quote.onItemChangeWithStockCode("NAAPL", 150.0f, 1, 1, false);
    EXPECT_EQ(quote.priceText(), QStringLiteral("- -"));
}

// The status bar's quote lines are made with their market-data port; one made without fails at once, naming
// itself, rather than a line that never fills.
TEST_F(StatusTickerScreensTest, ALineMadeWithoutItsPortFailsAtOnce) {
    // An entry pairs the name the failure has to carry with a call that makes the object on a null
    // port. The object is a local of the call, so the failure has to come from making it.
    const std::vector<test::PortlessMaker> makers = {
        {"KQStatusReportView", [this] { KQStatusReportView ticker(nullptr, m_user, &m_tickerDefaults); }},
        {"KQSimpleReportView", [this] { KQSimpleReportView quote(nullptr, m_user); }},
        {"CycleInfoShowViewController", [] { CycleInfoShowViewController tickers(nullptr, settings()); }},
    };
    test::expectEachFailsWithoutItsPort(makers);
}

}  // namespace
}  // namespace kq::test
