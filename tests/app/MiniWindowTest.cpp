/*
 * Drives the mini window on a hand-moved clock and checks its row rotation, space bar, search
 * growth, button looks and painted picture. A stub list stands in the watchlist tab: when the mini
 * view steps it, it selects its next row and calls back into the same mini view, whose report view
 * then holds the code the tests read. The timers run on the shared ManualClock, so it is installed
 * before a window is built, and a four-second wait costs no real time. SetUp gives each test a
 * fresh window, and two tests build further ones for a clean state or new images.
 */
#include "ScreenTest.h"

#include "app/KQMiniViewController.h"
#include "app/KQMiniWindowController.h"
#include "features/mainpane/core/RecentlyViewedStore.h"
#include "features/statusbar/ui/KQSimpleReportView.h"
#include "marketdata/reference/ReferenceTables.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "platform/ManualClock.h"
#include "ui/ImageUtils.h"
#include "ui/KQWindowFrameView.h"
#include "ui/OwnerTimers.h"
#include "ui/ThemeColors.h"
#include "ui/ViewController.h"
#include "ui/controls/XQButton.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <chrono>
#include <filesystem>

namespace kq::test {
namespace {

using namespace std::chrono_literals;

// A list of fixed rows standing in the watchlist tab: a step down selects the next row (the first after the
// last) and reports it to the mini view, as the lists do.
class RowList : public PortfolioLeftPane {
public:
    // The list keeps a reference to the fixture's pointer, not a copy of it, so a selection goes
    // to whatever mini view that pointer names at the time.
    RowList(std::vector<std::string> codes, KQMiniViewController*& mini) : m_codes(std::move(codes)), m_mini(mini) {}
    void onItemChangeWithStockCode(const std::string&) override {}
    bool canScrollWheelNext(bool) override { return true; }
    void onScrollWheelNext(bool) override {
        // Counts steps asked for by the mini view; a direct select() from a test leaves it alone.
        ++steps;
        // With three rows, index 2 goes to (2 + 1) % 3 = 0. The list must hold at least one row,
        // as the modulo has no meaning for zero.
        m_index = (m_index + 1) % static_cast<int>(m_codes.size());
        select(m_index);
    }
    void select(int index) {
        m_index = index;
        // The first number tells the rows apart, 10.5, 11.5 and 12.5; the other two are the same
        // for each row.
        m_mini->selectRowForStockCode(m_codes[static_cast<size_t>(index)], 10.5f + index, 1.25f, 0.13f);
    }
    int steps = 0;

private:
    std::vector<std::string> m_codes;
    KQMiniViewController*& m_mini;
    int m_index = 0;
};

class MiniWindowTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // Installed before makeWindow, so that timers started while the window is built already
        // run on the manual clock.
        OwnerTimers::setClock(m_clock);
        makeWindow();
    }
    void TearDown() override {
        // SetUp in reverse: the window goes while its clock is still installed, and the base
        // fixture is torn down last.
        m_window.reset();
        OwnerTimers::setClock(nullptr);
        ScreenTest::TearDown();
    }
    // A new mini window over three rows, shown.
    void makeWindow() {
        m_window.reset();
        auto mini =
            std::make_unique<KQMiniViewController>(KQRDSDataManager::create(nullptr, nullptr, m_tables),
                                                   std::make_shared<RecentlyViewedStore>(std::nullopt));
        // The raw pointer is taken now because the unique_ptr is empty once it has been moved into
        // the window controller below.
        m_mini = mini.get();
        auto list = std::make_unique<RowList>(std::vector<std::string>{"E00700", "E09988", "E02552"}, m_mini);
        m_list = list.get();
        m_mini->setWatchlist(std::make_unique<ViewController>(), std::move(list));
        m_window = std::make_unique<KQMiniWindowController>(std::move(mini));
        m_window->window()->show();
        // Lets Qt deliver the events that showing the window queued before a test looks at it.
        QCoreApplication::processEvents();
    }
    std::string shown() const { return m_mini->reportViewController()->stockCode(); }
    void pressSpace() {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        // sendEvent delivers straight to the view and returns when it is handled, so the test
        // needs neither keyboard focus nor an active window.
        QApplication::sendEvent(m_mini->view(), &press);
    }
    QString playTip() const { return m_mini->startPauseButton()->toolTip(); }

    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    // The window's service answers from these: the test files its securities here.
    std::shared_ptr<ReferenceTables> m_tables = ReferenceTables::make();
    std::unique_ptr<KQMiniWindowController> m_window;
    // Borrowed, like m_list: both objects are handed over to the window, so the two pointers are
    // good only until m_window is reset, and makeWindow sets them anew.
    KQMiniViewController* m_mini = nullptr;
    RowList* m_list = nullptr;
};

TEST_F(MiniWindowTest, TheFirstSelectionStartsTheRotationFourSecondsLater) {
    EXPECT_EQ(shown(), "");
    EXPECT_EQ(playTip(), QStringLiteral("播放"));
    m_list->select(0);
    EXPECT_EQ(shown(), "E00700");
    EXPECT_TRUE(m_mini->startPauseButton()->isSelected());
    EXPECT_EQ(playTip(), QStringLiteral("暂停"));
    EXPECT_FALSE(m_mini->isRotating());
    // 3999 ms and then 1 ms pin the delay to exactly 4000 ms. The button already looks as if
    // playing during the wait, while isRotating() is still false.
    m_clock->advance(3999ms);
    EXPECT_EQ(shown(), "E00700");
    m_clock->advance(1ms);
    // The rotation's first tick comes at once, then one every 4 seconds, wrapping at the end.
    EXPECT_TRUE(m_mini->isRotating());
    EXPECT_EQ(shown(), "E09988");
    // Row 1 is on show by now, so the next steps give rows 2, 0 and 1.
    const std::vector<std::string> expected{"E02552", "E00700", "E09988"};
    for (const auto& code : expected) {
        m_clock->advance(4s);
        EXPECT_EQ(shown(), code);
    }
}

TEST_F(MiniWindowTest, TheSpaceBarPausesAndPlays) {
    const struct {
        const char* name;
        int pressesWithinFourSeconds;
        bool rotatingAfter;
        const char* tip;
    } cases[] = {
        {"untouched", 0, true, "暂停"},
        {"one press keeps it from starting", 1, false, "播放"},
        {"a second press starts it at once", 2, true, "暂停"},
    };
    for (const auto& c : cases) {
        // A new window for each case, so that a rotation started in the case before does not carry
        // over.
        makeWindow();
        m_list->select(0);
        for (int i = 0; i < c.pressesWithinFourSeconds; ++i) pressSpace();
        m_clock->advance(4s);
        EXPECT_EQ(m_mini->isRotating(), c.rotatingAfter) << c.name;
        EXPECT_EQ(playTip(), QString::fromUtf8(c.tip)) << c.name;
        // A further four seconds show that rows really move, or stay, and that isRotating() is not
        // just a flag.
        const int steps = m_list->steps;
        m_clock->advance(4s);
        EXPECT_EQ(m_list->steps > steps, c.rotatingAfter) << c.name;
    }
}

TEST_F(MiniWindowTest, NothingRotatesWhileTheWindowIsHidden) {
    m_list->select(0);
    m_clock->advance(4s);
    ASSERT_TRUE(m_mini->isRotating());
    m_window->window()->hide();
    QCoreApplication::processEvents();
    // Read after the hide has been processed. The 12 seconds that follow would hold three ticks.
    const int steps = m_list->steps;
    m_clock->advance(12s);
    EXPECT_EQ(m_list->steps, steps);
    m_window->showWindow();
    QCoreApplication::processEvents();
    m_clock->advance(4s);
    // Exactly one step: the ticks missed while hidden are not made up for, and showing the window
    // adds none of its own.
    EXPECT_EQ(m_list->steps, steps + 1);
}

TEST_F(MiniWindowTest, TheSearchButtonTwiceLeavesTheWindowAsItWas) {
    QWidget* window = m_window->window();
    const int height = window->height();
    m_mini->searchButton()->click();
    EXPECT_TRUE(m_mini->isSearchShown());
    EXPECT_EQ(window->height(), height + KQMiniViewController::kSearchGrowth);
    // The field takes rows 23 to 44, which is why the report view starts at 23 + 22 = 45.
    EXPECT_EQ(m_mini->searchField()->geometry(), QRect(0, 23, window->width(), 22));
    EXPECT_EQ(m_mini->reportViewController()->y(), 45);
    m_mini->searchButton()->click();
    EXPECT_FALSE(m_mini->isSearchShown());
    EXPECT_EQ(window->height(), height);
    EXPECT_EQ(m_mini->reportViewController()->y(), KQMiniViewController::kTitleHeight);
}

TEST_F(MiniWindowTest, TheAddToWatchlistButtonOnlyTogglesItsLook) {
    XQButton* button = m_mini->addPortfolioButton();
    EXPECT_FALSE(button->isSelected());
    EXPECT_EQ(button->toolTip(), QStringLiteral("取消自选"));
    button->click();
    EXPECT_TRUE(button->isSelected());
    EXPECT_EQ(button->toolTip(), QStringLiteral("添加自选"));
    button->click();
    EXPECT_FALSE(button->isSelected());
}

TEST_F(MiniWindowTest, ThePictureOnTheTestSkin) {
    // Plain squares stand for the buttons' images, so the picture shows where each button lies.
    const QColor search(0x10, 0xA0, 0xF0), play(0xF0, 0xA0, 0x10), window(0xA0, 0x10, 0xF0), add(0x10, 0xF0, 0xA0);
    writeImage("searchStock", QSize(16, 16), search);
    writeImage("play", QSize(16, 16), play);
    // The darker square marks the other state's image, so a pixel check can tell a selected button
    // from an unselected one.
    writeImage("suspend", QSize(16, 16), play.darker());
    writeImage("window_Small", QSize(16, 16), window);
    writeImage("自选", QSize(16, 16), add);
    writeImage("自选2", QSize(16, 16), add.darker());
    // SetUp built a window before these files were written, so cached images are dropped and the
    // window is built again.
    ImageUtils::clearImageCache();
    makeWindow();
    auto tencent = std::make_shared<StockBaseInfor>();
    tencent->stockCode = "E00700";
    tencent->stockName = "腾讯控股";
    // The window's service shares these tables, so a security can be filed after the window was
    // made, as long as it is there before the row is selected.
    m_tables->securities->insertStockBaseInfo(tencent);
    m_list->select(0);
    QCoreApplication::processEvents();
    const QImage picture = m_window->window()->grab().toImage();
    std::filesystem::create_directories("screenshots");
    picture.save(QStringLiteral("screenshots/mini_window.png"));
    // The title strip and the quote strip are painted in their theme colours.
    EXPECT_EQ(picture.pixelColor(2, 2), ThemeColors::colorWithName(KQWindowFrameView::kBackgroundKey));
    EXPECT_EQ(picture.pixelColor(2, KQMiniViewController::kTitleHeight + 2), ThemeColors::colorWithName("g-background2"));
    // The price is drawn in the rise colour somewhere on the quote strip's lower half.
    const QColor rise = ThemeColors::colorWithName("g-red");
    bool found = false;
    // Looks for one pixel of the exact colour, so the solid inside of a stroke counts and its
    // blended edges do not; both loops end at the first match.
    for (int y = KQMiniViewController::kTitleHeight + 30; y < KQMiniViewController::kTitleHeight + 60 && !found; ++y) {
        for (int x = 0; x < picture.width() / 2 && !found; ++x) found = picture.pixelColor(x, y) == rise;
    }
    EXPECT_TRUE(found);
    // From the right: the main-window button 13 points in, then play/pause (selected: rotating) and search,
    // 10 points apart; the add-to-watchlist button on the quote strip's bottom right.
    const int right = picture.width() - KQMiniViewController::kMainButtonRightMargin;
    // Each sample is the middle of a 16-point square: 8, then 16 + 10 + 8 = 34, then 2 * 26 + 8 =
    // 60 points left of the margin.
    EXPECT_TRUE(sameRgb(picture.pixelColor(right - 8, 11), window, 1));
    EXPECT_TRUE(sameRgb(picture.pixelColor(right - 16 - 10 - 8, 11), play.darker(), 1));
    EXPECT_TRUE(sameRgb(picture.pixelColor(right - 2 * (16 + 10) - 8, 11), search, 1));
    const int addY = KQMiniViewController::kTitleHeight + KQMiniViewController::kReportHeight - 3 - 8;
    EXPECT_TRUE(sameRgb(picture.pixelColor(picture.width() - 6 - 8, addY), add, 1));
}

}  // namespace
}  // namespace kq::test
