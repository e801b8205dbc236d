/*
 * Drives a PagedQuoteListViewController through its public methods, header clicks and key presses,
 * with a clock that moves only when a test advances it. Showing a screen queues its first page
 * request; advancing the clock sends it to the recording service, and the test answers with a
 * reply built from that same request. Time is advanced first and pump() called after it, so that
 * queued events run before anything is checked. User rights, settings, notification center and
 * clock are shared with the screens made in a test, so a test sets the rights a screen depends on
 * before building or refreshing it.
 */
#include "ListScreenSupport.h"
#include "features/marketlists/core/AHPremiumList.h"
#include "features/marketlists/ui/BlockMenuBarView.h"
#include "features/marketlists/ui/KQAHMarketViewController.h"
#include "features/marketlists/ui/KQStockDtailWithMultipleColumnsView.h"
#include "features/marketlists/ui/KQStockDtailWithMultipleColumnsViewCell.h"
#include "features/marketlists/ui/MarketQuoteTableView.h"
#include "features/marketlists/ui/MarketViewController.h"
#include "features/marketlists/ui/PagedQuoteListTable.h"
#include "features/marketlists/ui/PagedQuoteListViewController.h"
#include "features/marketlists/ui/RemindUserInforView.h"
#include "foundation/AppSetting.h"
#include "foundation/KQUndoManager.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "platform/Bundle.h"
#include "ui/KQMyHeaderCell.h"
#include "ui/KQTableHeaderView.h"
#include "ui/controls/NSSelectedButton.h"
#include "ui/controls/XQButton.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTest>

#include <functional>
#include <stdexcept>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

namespace kq::test {
namespace {

using namespace std::chrono_literals;

// Keeps what a screen reports to the outside: success prompts and announced stock codes. Tests
// hold their screens as locals, so a screen is gone before the undo manager and the vectors its
// hooks write to.
class PagedQuoteListViewControllerTest : public ListScreenTest {
protected:
    std::unique_ptr<PagedQuoteListViewController> makeScreen(MarketListKind kind,
                                                             QSize size = QSize(1200, 700)) {
        // The screen gets plain pointers to the center and the undo manager, and its prompt hook
        // captures the fixture, so it must not outlive the test. Hooks not set here, such as
        // openStock or addStocksInPortfolio, are set by the tests that need them, before the
        // action that calls them.
        auto screen = std::make_unique<PagedQuoteListViewController>(kind, service, environment, user);
        screen->setNotificationCenter(center.get());
        screen->setUndoManager(&undo);
        screen->hooks().stockName = [](const std::string& code) { return "name " + code; };
        screen->hooks().showSuccess = [this](const std::string& text) { prompts.push_back(text); };
        screen->view()->resize(size);
        return screen;
    }

    // Shows the screen and answers its first page.
    void showAndFill(PagedQuoteListViewController& screen, const std::vector<std::string>& codes) {
        // An empty table asks for its page 100 ms after appearing, so 400 ms is well past that.
        // The reply is built from the request last sent, so it carries that request's own sort and
        // page.
        screen.view()->show();
        pump();
        clock->advance(400ms);
        pump();
        // Guards the dereference below. ASSERT returns from the function it stands in, which must
        // therefore return void; a failure here ends this helper, not the test that called it.
        ASSERT_TRUE(service->last());
        service->deliver(replyTo(*service->last(), codes));
        pump();
    }

    std::vector<std::string> announcements() { return recorded; }

    // Call this before the action whose announcements matter; earlier ones are not recorded. The
    // first reply selects a row and can announce it too, so tests clear the vector or look at its
    // last entry.
    void recordAnnouncements() {
        m_token = center->addObserver(std::string(kNotificationCurrentSelectedMarketStock),
                                      [this](const Notification& note) {
                                          recorded.push_back(note.userInfo["stockCode"].get<std::string>());
                                      });
    }

    KQUndoManager undo;
    std::vector<std::string> prompts;
    std::vector<std::string> recorded;
    // Declared after the vectors, so it is destroyed before them: the observer's lambda writes to
    // recorded.
    ObserverToken m_token;
};

TEST_F(PagedQuoteListViewControllerTest, LayoutFollowsTheBannerAndTheRightEdge) {
    struct Case {
        MarketListKind kind;
        int64_t hkAuthority;
        bool purchase;
        int menuWidth;
        int tableTop;
    };
    // The banner needs all three: the Hong Kong list, delayed quotes and purchasing open. Without
    // it the table starts at 30, which is the menu's 5 + 20 and a gap of 5. With it the 20-pixel
    // banner pushes the table to 50. The A-share and Taiwan rows show that delayed rights alone do
    // not bring it up.
    const Case cases[] = {
        {MarketListKind::HongKong, AppUser::kHkAuthorityRealTime, true, 1400, 30},
        {MarketListKind::HongKong, AppUser::kHkAuthorityDelayed, true, 1400, 50},
        {MarketListKind::HongKong, AppUser::kHkAuthorityDelayed, false, 1400, 30},
        {MarketListKind::AShare, AppUser::kHkAuthorityDelayed, true, 750, 30},
        {MarketListKind::ShenzhenConnect, AppUser::kHkAuthorityRealTime, true, 600, 30},
        {MarketListKind::Taiwan, AppUser::kHkAuthorityDelayed, true, 600, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // Both rights are set in each round, before the screen is made, because the user object is
        // shared and would otherwise carry over the previous round's values.
        user.setHkAuthority(c.hkAuthority);
        user.setOpenPurchase(c.purchase);
        auto screen = makeScreen(c.kind);
        screen->view()->show();
        pump();
        // The menu's width depends on the kind of list, not on the window: 1400 is kept in a view
        // only 1200 wide.
        EXPECT_EQ(screen->menuView()->geometry(), QRect(1, 5, c.menuWidth, 20));
        // The buttons are placed from the right edge: 1200 - 30 = 1170 for this one. The next
        // button ends at 1103 + 55 = 1158, and the previous one at 1040 + 55 = 1095.
        EXPECT_EQ(screen->multiviewButton()->geometry(), QRect(1170, 5, 18, 18));
        EXPECT_EQ(screen->nextViewButton()->geometry(), QRect(1103, 5, 55, 18));
        EXPECT_EQ(screen->prevButton()->geometry(), QRect(1040, 5, 55, 18));
        // The table takes all the height left below its top, for example 700 - 50 = 650 under the
        // banner.
        EXPECT_EQ(screen->quoteTable()->geometry(), QRect(0, c.tableTop, 1200, 700 - c.tableTop));
        EXPECT_TRUE(screen->nextViewButton()->isHidden());
    }
}

TEST_F(PagedQuoteListViewControllerTest, BannerCloseMovesTableUpUntilLevelIsSet) {
    user.setHkAuthority(AppUser::kHkAuthorityDelayed);
    auto screen = makeScreen(MarketListKind::HongKong);
    screen->view()->show();
    pump();
    EXPECT_EQ(screen->mRemindUserView()->geometry(), QRect(1, 25, 1199, 20));
    EXPECT_EQ(screen->quoteTable()->y(), 50);
    // Closing must lay the view out at once: the two checks below run without a pump in between.
    screen->SetCloseButtonClicked();
    EXPECT_EQ(screen->mRemindUserView()->height(), 0);
    EXPECT_EQ(screen->quoteTable()->y(), 30);
    // The level is the one already set. Setting it is enough to bring the closed banner back, so a
    // setter that skipped equal values would break this.
    user.setHkAuthority(AppUser::kHkAuthorityDelayed);
    pump();
    EXPECT_EQ(screen->quoteTable()->y(), 50);
    // A resize keeps the rules.
    screen->view()->resize(900, 500);
    pump();
    // The same offsets from the new size: 900 - 30 = 870 across, and 500 - 50 = 450 for the
    // table's height.
    EXPECT_EQ(screen->multiviewButton()->geometry(), QRect(870, 5, 18, 18));
    EXPECT_EQ(screen->quoteTable()->geometry(), QRect(0, 50, 900, 450));
}

TEST_F(PagedQuoteListViewControllerTest, TheBannerSaysWhichQuotesTheUserSees) {
    auto us = makeScreen(MarketListKind::US);
    us->view();
    EXPECT_EQ(us->mRemindUserView()->remindType(), PagedQuoteList::kRemindNoUSRealTime);
    // The expected text goes through LocalizedString as well, so the check does not depend on the
    // language in use.
    EXPECT_EQ(us->mRemindUserView()->textLabel()->text().toStdString(),
              LocalizedString("当前行情暂无美股实时报价权限。如要享受极速串流实时行情，请点"));
    user.setHkAuthority(AppUser::kHkAuthorityDelayed);
    auto hongKong = makeScreen(MarketListKind::HongKong);
    // Sets the reminder directly, overriding whatever the user's rights chose when the screen was
    // built.
    hongKong->setRemindTextValue(PagedQuoteList::kRemindRealTimeBasic);
    EXPECT_EQ(hongKong->mRemindUserView()->textLabel()->text().toStdString(), LocalizedString("HKDelayInfo"));
    hongKong->setRemindTextValue(99);  // unknown: the text stays
    EXPECT_EQ(hongKong->mRemindUserView()->remindType(), PagedQuoteList::kRemindRealTimeBasic);
}

TEST_F(PagedQuoteListViewControllerTest, AppearingSubscribesAsksLaterWithOneTimer) {
    auto screen = makeScreen(MarketListKind::HongKong);
    screen->view()->show();
    pump();
    // Subscribing happens on appearing, while the page request still waits; the two must not be
    // tied together.
    EXPECT_EQ(service->subscribes, 1);
    EXPECT_TRUE(screen->isTimerRunning());
    EXPECT_TRUE(service->pages.empty());
    clock->advance(100ms);  // an empty table asks after 0.1 s
    pump();
    ASSERT_EQ(service->pages.size(), 1u);
    // Sending the first request leaves this mark set, so that its reply selects the first row.
    EXPECT_TRUE(screen->list()->isSelectFirst());
    screen->view()->hide();
    pump();
    EXPECT_EQ(service->unsubscribes, 1);
    EXPECT_FALSE(screen->isTimerRunning());
    // No reply was delivered, so the table is still empty and a first request is queued again. A
    // count above two would mean that hiding had left an old timer behind, or that showing had
    // started a second one.
    screen->view()->show();
    pump();
    EXPECT_EQ(OwnerTimers::pendingCount(screen.get()), 2u);  // one timer, one first request
}

TEST_F(PagedQuoteListViewControllerTest, ArrowSteps50msApartAnnounceOnce) {
    recordAnnouncements();
    auto screen = makeScreen(MarketListKind::HongKong);
    showAndFill(*screen, {"E00001", "E00002", "E00003", "E00004", "E00005"});
    // Lets the announcement caused by the first reply go out, so that clearing the record leaves
    // only what the key presses cause.
    clock->advance(200ms);
    pump();
    recorded.clear();
    MarketQuoteTableView* table = screen->tableView();
    table->setFocus();
    // Each press starts the 100 ms wait again. Presses fall at 0, 50 and 100 ms, so the
    // announcement is due at 200, and the loop ends at 150 with nothing recorded. Without the
    // restart, the first press would already have announced at 100.
    for (int step = 0; step < 3; ++step) {
        QTest::keyClick(table, Qt::Key_Down);
        clock->advance(50ms);
        pump();
    }
    EXPECT_TRUE(recorded.empty());
    clock->advance(100ms);
    pump();
    // The selection began on row 0, so three steps down end on row 3, "E00004". The rows passed on
    // the way are never announced.
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0], "E00004");
    EXPECT_EQ(screen->list()->selectedIndex(), 3);
    EXPECT_EQ(screen->list()->selectedCode(), "E00004");
}

TEST_F(PagedQuoteListViewControllerTest, EveryListRecordsTheAnnouncedRow) {
    recordAnnouncements();
    auto screen = makeScreen(MarketListKind::US);
    showAndFill(*screen, {"NAAPL", "NMSFT", "NIBM", "NGE", "NF"});
    // Rows count from zero, so row 2 is the third code, "NIBM".
    screen->selectRow(2, false);
    clock->advance(100ms);
    pump();
    ASSERT_FALSE(recorded.empty());
    EXPECT_EQ(recorded.back(), "NIBM");
    EXPECT_EQ(screen->list()->selectedIndex(), 2);
}

TEST_F(PagedQuoteListViewControllerTest, SelectionChangeKeepsPendingPageRequests) {
    auto screen = makeScreen(MarketListKind::HongKong);
    screen->view()->show();
    pump();
    // The first request after appearing is still waiting when a row is selected: it goes out all the same.
    EXPECT_TRUE(service->pages.empty());
    // Called directly, before any reply has come. The selection starts its own delayed
    // announcement, and cancelling an older announcement must not take the waiting page request
    // with it.
    screen->tableViewSelectionDidChange(1);
    clock->advance(100ms);
    pump();
    EXPECT_EQ(service->pages.size(), 1u);
    // So does the request of a settling scroll.
    screen->list()->scrollViewDidLiveScroll();
    EXPECT_TRUE(screen->list()->isScrolling());
    // The settling scroll's timer is counted under the quote table, and the announcement is not:
    // the count stays at one after the selection below. Cancelling timers by owner here would
    // leave the list scrolling for ever.
    EXPECT_EQ(OwnerTimers::pendingCount(screen->quoteTable()), 1u);
    screen->tableViewSelectionDidChange(2);
    EXPECT_TRUE(screen->isAnnouncementPending());
    EXPECT_EQ(OwnerTimers::pendingCount(screen->quoteTable()), 1u);
    clock->advance(100ms);
    pump();
    EXPECT_EQ(OwnerTimers::pendingCount(screen->quoteTable()), 0u);
    EXPECT_FALSE(screen->list()->isScrolling());
}

TEST_F(PagedQuoteListViewControllerTest, ReturnAndDoubleClickHandOnListAndIndex) {
    auto screen = makeScreen(MarketListKind::HongKong);
    std::vector<std::pair<size_t, int64_t>> opened;
    screen->hooks().openStock = [&opened](const PagedQuoteList::Rows& rows, int64_t index) {
        opened.emplace_back(rows.size(), index);
    };
    showAndFill(*screen, {"E00001", "E00002", "E00003"});
    screen->selectRow(1, false);
    QTest::keyClick(screen->tableView(), Qt::Key_Return);
    // Opens the row passed in, not the selected one: row 1 is still selected, yet index 2 is
    // handed on. The next two calls lie outside the list and must open nothing.
    screen->doubletableviewAction(2);
    screen->doubletableviewAction(-1);
    screen->doubletableviewAction(99);
    ASSERT_EQ(opened.size(), 2u);
    // The size is 10 although only three rows were answered: the hook receives the whole list,
    // including rows still waiting for their quotes, so the index fits it unchanged.
    EXPECT_EQ(opened[0], std::make_pair(size_t{10}, int64_t{1}));
    EXPECT_EQ(opened[1], std::make_pair(size_t{10}, int64_t{2}));
}

TEST_F(PagedQuoteListViewControllerTest, ContextMenuAddsOnlyNewStocksThenPrompts) {
    auto screen = makeScreen(MarketListKind::HongKong);
    std::vector<std::string> watchlist = {"E00002"};
    std::vector<std::vector<std::string>> added;
    screen->hooks().isInPortfolio = [&watchlist](const std::string& code) {
        return std::find(watchlist.begin(), watchlist.end(), code) != watchlist.end();
    };
    screen->hooks().addStocksInPortfolio = [&](const std::vector<std::string>& codes) {
        added.push_back(codes);
        // The prompt checked at the end follows from this true, the hook's word that the stocks
        // were added.
        return true;
    };
    showAndFill(*screen, {"E00001", "E00002", "E00003"});
    // Outside the rows: disabled.
    EXPECT_FALSE(screen->contextMenuForClickedRow(-1)->actions().front()->isEnabled());
    // A row already in the watchlist, selected alone by the click: disabled.
    EXPECT_FALSE(screen->contextMenuForClickedRow(1)->actions().front()->isEnabled());
    EXPECT_EQ(screen->selectedRow(), 1);
    // Two rows, one new: enabled, and only... both are handed to the store, which skips the known one.
    screen->tableView()->selectionModel()->select(screen->tableView()->model()->index(0, 0),
                                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // The clicked row is already part of the selection, so both rows stay selected. A click on a
    // row outside it selects that row alone, as the call before showed.
    auto menu = screen->contextMenuForClickedRow(1);
    ASSERT_TRUE(menu->actions().front()->isEnabled());
    EXPECT_EQ(menu->actions().front()->text().toStdString(), "添加到自选");
    menu->actions().front()->trigger();
    ASSERT_EQ(added.size(), 1u);
    // The codes come in row order, not in the order of selection: row 1 was selected first, yet
    // "E00001" leads.
    EXPECT_EQ(added[0], (std::vector<std::string>{"E00001", "E00002"}));
    EXPECT_EQ(prompts, std::vector<std::string>{"添加成功"});
}

TEST_F(PagedQuoteListViewControllerTest, GridFillsFromSelectedRowAndUndoGoesBack) {
    auto screen = makeScreen(MarketListKind::HongKong);
    showAndFill(*screen, {"E00001", "E00002", "E00003", "E00004", "E00005", "E00006"});
    screen->selectRow(2, false);
    clock->advance(100ms);
    pump();
    screen->SetButtonClicked();
    EXPECT_TRUE(screen->isGridMode());
    EXPECT_FALSE(screen->gridView()->isHidden());
    // The grid starts right under the menu, at 5 + 20 = 25, and takes the remaining 700 - 25 =
    // 675.
    EXPECT_EQ(screen->gridView()->geometry(), QRect(0, 25, 1200, 675));
    EXPECT_FALSE(screen->nextViewButton()->isHidden());
    // The grid holds four cells, filled from the selected row on: row 2 gives rows 2 to 5. The
    // previous button is shown but disabled on entering, even though rows 0 and 1 lie before.
    EXPECT_EQ(screen->gridView()->stockCodes(),
              (std::vector<std::string>{"E00003", "E00004", "E00005", "E00006"}));
    EXPECT_TRUE(screen->prevButton()->isHidden() == false && !screen->prevButton()->isEnabled());
    // The grid's current cell drives the table's selection.
    screen->returnNowSelectStockCode("E00005");
    EXPECT_EQ(screen->list()->selectedIndex(), 4);
    // A code that is not in the list leaves the selection where it was, rather than clearing it or
    // jumping to the first row.
    screen->returnNowSelectStockCode("NOPE");
    EXPECT_EQ(screen->list()->selectedIndex(), 4);
    // Back: the table again.
    ASSERT_TRUE(undo.undo());
    EXPECT_FALSE(screen->isGridMode());
    EXPECT_TRUE(screen->gridView()->isHidden());
    EXPECT_TRUE(screen->nextViewButton()->isHidden());
    // Entering the grid adds exactly one undo step; selecting through the grid's cells adds none.
    EXPECT_FALSE(undo.undo());
}

// The grid's cells host the charts the screen's hook makes, each following one code from the selected row on.
TEST_F(PagedQuoteListViewControllerTest, GridCellsHostTheHooksCharts) {
    // Stands in for a chart and notes the codes it is told to follow. It keeps a reference to the
    // test's vector, which is declared before the screen and so outlives the charts. The widget is
    // a member, so a chart must be destroyed before any parent its widget is given, or Qt would
    // delete the widget itself.
    struct Chart : MultipleColumnsMiniChart {
        explicit Chart(std::vector<std::string>& followed) : followed(followed) {}
        QWidget* view() override { return &widget; }
        void onItemChangeWithStockCode(const std::string& code) override { followed.push_back(code); }
        void clean() override {}
        void onUpdateCmd() override {}
        std::vector<std::string>& followed;
        QWidget widget;
    };
    std::vector<std::string> followed;
    auto screen = makeScreen(MarketListKind::HongKong);
    screen->hooks().makeMiniChart = [&followed] { return std::make_unique<Chart>(followed); };
    showAndFill(*screen, {"E00001", "E00002", "E00003", "E00004", "E00005", "E00006"});
    screen->selectRow(1, false);
    clock->advance(100ms);
    pump();
    screen->SetButtonClicked();
    // Each cell is told its code once, in cell order; a second round of updates on entering would
    // show up here as repeated codes.
    EXPECT_EQ(followed, (std::vector<std::string>{"E00002", "E00003", "E00004", "E00005"}));
    ASSERT_EQ(screen->gridView()->stockViewArray().size(), 4u);
    EXPECT_TRUE(screen->gridView()->stockViewArray()[0]->isSelected());
    EXPECT_EQ(screen->list()->selectedIndex(), 1);
}

TEST_F(PagedQuoteListViewControllerTest, ColumnMoveReplaysInOtherListsOneWrite) {
    // Without a user id no saved order ever matches: the replay itself must not post again.
    std::vector<std::vector<std::string>> writes;
    int posts = 0;
    auto counter = center->addObserver(std::string(kNotificationColumnDidChange),
                                       [&posts](const Notification&) { ++posts; });
    std::vector<std::unique_ptr<PagedQuoteListViewController>> screens;
    for (const auto kind :
         {MarketListKind::HongKong, MarketListKind::US, MarketListKind::AShare,
          MarketListKind::ShanghaiConnect, MarketListKind::ShenzhenConnect, MarketListKind::Taiwan}) {
        auto screen = makeScreen(kind);
        // Never matching the saved order removes that way of stopping a loop. If replayed moves
        // were treated like the user's, each would post again and the count below would pass one.
        screen->hooks().sameColumnOrder = [](const std::vector<std::string>&) { return false; };
        screen->hooks().saveColumnOrder = [&writes](const std::vector<std::string>& order) {
            writes.push_back(order);
        };
        screen->view();
        screens.push_back(std::move(screen));
    }
    QHeaderView* header = screens[0]->tableView()->horizontalHeader();
    // moveSection takes positions as displayed and signals the move as a drag by the user would.
    // The five other screens share the center and follow the one post; only the screen that was
    // dragged writes the order.
    header->moveSection(5, 8);
    pump();
    EXPECT_EQ(posts, 1);
    ASSERT_EQ(writes.size(), 1u);
    for (const auto& screen : screens) {
        EXPECT_EQ(screen->columnIdentifiesOfTableView(), writes[0]);
    }
    // The pinned front columns stay.
    const auto before = screens[1]->columnIdentifiesOfTableView();
    // Tries both directions: a pinned column moved out, then a free column moved in among the
    // pinned ones. Both are put back, and neither is posted to the other lists.
    screens[1]->tableView()->horizontalHeader()->moveSection(1, 6);
    screens[1]->tableView()->horizontalHeader()->moveSection(7, 2);
    pump();
    EXPECT_EQ(screens[1]->columnIdentifiesOfTableView(), before);
    EXPECT_EQ(posts, 1);
}

TEST_F(PagedQuoteListViewControllerTest, DropAndReLoginReachItAndCleanEmptiesIt) {
    auto screen = makeScreen(MarketListKind::AShare);
    showAndFill(*screen, {"B600000", "A000001", "B600001"});
    // The service keeps the channels across a dropped link, and so does the list.
    const auto held = screen->list()->subscribeItemCodes();
    // Without this, the comparison after the dropped link would also pass for two empty lists.
    EXPECT_FALSE(held.empty());
    center->post(std::string(kNotificationDidDisconnect));
    EXPECT_EQ(screen->list()->subscribeItemCodes(), held);
    const size_t before = service->pages.size();
    center->post(std::string(kNotificationDidReLogin));
    pump();
    // Logging in again asks for the page once, with no wait: the clock is not advanced here.
    EXPECT_EQ(service->pages.size(), before + 1);
    screen->clean();
    EXPECT_TRUE(screen->list()->rows().empty());
    // An emptied list reports index 0, not -1, so the index alone does not tell whether a row
    // exists.
    EXPECT_EQ(screen->list()->selectedIndex(), 0);
}

TEST_F(PagedQuoteListViewControllerTest, HeaderClicksSortDescendingFirstWithArrow) {
    writeImage("marketArrowDown", QSize(8, 10), kDownArrowColor);
    writeImage("marketArrowUP", QSize(8, 10), kWhiteUpColor);
    // Wide enough to keep the clicked columns in view: the arrow's colour is read from a picture
    // of the header, which holds only what is visible.
    auto screen = makeScreen(MarketListKind::HongKong, QSize(2600, 400));
    showAndFill(*screen, {"E00001", "E00002"});
    MarketQuoteTableView* table = screen->tableView();
    KQTableHeaderView* header = table->headerView();
    const auto arrowColor = [&](const std::string& identifier) {
        const int logical = table->columnIndex(identifier);
        const QImage image = header->grab().toImage();
        // The cell's frame is rebuilt from the column's logical index, and the arrow's place is
        // worked out by the header cell's own function, so the test follows changes to the arrow's
        // position.
        const QRect arrow = KQMyHeaderCell::arrowFrame(QRect(header->sectionViewportPosition(logical), 0,
                                                             header->sectionSize(logical), header->height()),
                                                       QSize(8, 10));
        return image.pixelColor(arrow.center());
    };
    EXPECT_TRUE(sameRgb(arrowColor("turnover"), kDownArrowColor));
    struct Step {
        std::string column;
        int32_t sortID;
        bool ascending;
    };
    // First click on a column: descending; again: ascending; back to a column left: the direction it had.
    const Step steps[] = {
        {"nowprice", 6, false}, {"nowprice", 6, true}, {"zf", 19, false}, {"nowprice", 6, true}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.column);
        table->onHeaderClicked(table->columnIndex(step.column));
        pump();
        ASSERT_TRUE(service->last());
        EXPECT_EQ(service->last()->sortID(), step.sortID);
        EXPECT_EQ(service->last()->isASC(), step.ascending);
        // A new order makes the old page meaningless, so the request starts again from row 0.
        EXPECT_EQ(service->last()->pageFirst(), 0);
        EXPECT_TRUE(sameRgb(arrowColor(step.column), step.ascending ? kWhiteUpColor : kDownArrowColor));
        EXPECT_EQ(table->column("turnover")->indicator, TableColumn::Indicator::None);
    }
}

// Screenshots of the Hong Kong and A-share lists in the white and black skins, written to the temporary
// folder and also to $KQ_SCREENSHOT_DIR when set.
TEST_F(PagedQuoteListViewControllerTest, ScreenshotsOfTheHongKongAndAShareLists) {
    for (const int64_t skin : {AppSetting::kSkinWhite, AppSetting::kSkinBlack}) {
        // Set before the screen is built, so that it is drawn in this skin from the start.
        settings().setSkinType(skin);
        for (const auto kind : {MarketListKind::HongKong, MarketListKind::AShare}) {
            const bool hongKong = kind == MarketListKind::HongKong;
            user.setHkAuthority(hongKong ? AppUser::kHkAuthorityDelayed : AppUser::kHkAuthorityRealTime);
            auto screen = makeScreen(kind, QSize(1400, 400));
            showAndFill(*screen, hongKong ? std::vector<std::string>{"E00001", "E00002", "E00003", "E00004"}
                                          : std::vector<std::string>{"B600000", "A000001", "B600001"});
            clock->advance(1s);
            pump();
            const QImage shot = screen->view()->grab().toImage();
            const std::string name = std::string(hongKong ? "hk" : "ashare") + "-list-" +
                                     (skin == AppSetting::kSkinWhite ? "white" : "black") + ".png";
            ASSERT_TRUE(shot.save(QString::fromStdString((m_dir / name).string())));
            if (const char* keep = std::getenv("KQ_SCREENSHOT_DIR")) {
                // The result is ignored on purpose of the check above: only the copy in the
                // temporary folder must succeed, and a folder that cannot be written does not fail
                // the test.
                shot.save(QString::fromStdString(std::string(keep) + "/" + name));
            }
            // Below the last row the table shows its background in the skin's colour.
            MarketQuoteTableView* table = screen->tableView();
            // The picture is of the whole screen, so a point 5 pixels inside the table's lower
            // right corner must be converted to the screen's coordinates before its pixel is read.
            const QPoint empty = table->viewport()->mapTo(
                screen->view(), QPoint(table->viewport()->width() - 5, table->viewport()->height() - 5));
            EXPECT_TRUE(sameRgb(shot.pixelColor(empty), skinColor(QuoteTableView::kBackgroundKey, skin)));
            EXPECT_EQ(screen->quoteTable()->y(), hongKong ? 50 : 30);
        }
    }
}

// Every list, core or screen, made without its port says so at once.
TEST_F(PagedQuoteListViewControllerTest, EveryListMadeWithoutAPortFailsLoudly) {
    // Wrapped in functions so that each list is made inside the check that catches its exception.
    // The screens must throw from their constructors, since nothing is called on them afterwards.
    const std::function<void()> makers[] = {
        [] { PagedQuoteList::create(MarketListKind::HongKong, nullptr, PagedQuoteList::Environment{}); },
        [] { AHPremiumList::create(nullptr); },
        [this] {
            PagedQuoteListViewController screen(MarketListKind::US, nullptr, PagedQuoteList::Environment{},
                                                user);
        },
        [this] { MarketViewController screen({}, nullptr, user, AppSetting::defaultSetting()); },
        [this] { KQAHMarketViewController screen(nullptr, nullptr, user, AppSetting::defaultSetting()); },
    };
    for (const auto& make : makers) {
        // EXPECT rather than ASSERT, so one list that fails to throw does not keep the others from
        // being tried.
        EXPECT_THROW(make(), std::invalid_argument);
    }
}

}  // namespace
}  // namespace kq::test
