/*
 * Builds portfolio market tabs on a recording market-data port and a hand-driven clock, works them
 * with mouse events, header moves and direct calls, and checks the rows, requests, notifications
 * and painted pixels that follow. makeScreen() wires a tab's hooks to fixture fields, show() makes
 * it appear and ask for its first page, and answerPage(), or replyTo() with deliver(), feeds back
 * a reply that echoes the request's head. The manual clock moves only when advance() is called, so
 * a delayed effect has to be brought on before it is checked. The screens refer into the fixture
 * and are destroyed before the objects they use.
 */
#include "ListFrames.h"
#include "ScreenTest.h"

#include "features/marketlists/ui/KQStockDtailWithMultipleColumnsView.h"
#include "features/marketlists/ui/RemindUserInforView.h"
#include "features/quotecolumns/MarketColumnRegistry.h"
#include "features/watchlist/core/PortfolioMarketList.h"
#include "features/watchlist/ui/PortfolioMarketViewController.h"
#include "foundation/AppUser.h"
#include "foundation/KQUndoManager.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotRequest.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotResponse.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "marketdata/quotes/PageReplies.h"
#include "platform/MainQueue.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"
#include "support/PortLookups.h"
#include "support/QueuedWork.h"
#include "support/QuoteRoutes.h"
#include "ui/KQTableHeaderView.h"
#include "ui/OwnerTimers.h"
#include "ui/QuoteTableView.h"
#include "ui/controls/NSSelectedButton.h"
#include "ui/controls/XQButton.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPaintEvent>
#include <QPushButton>
#include <QTest>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace kq::test {
namespace {

using Codes = std::vector<std::string>;

// The tab's side of the market-data port: requests recorded, real reply frames handed to the subscribers.
class PageManager : public PortLookups {
public:
    // The interest is split into the codes and kinds that m_routes matches published responses
    // against, and the caller is handed the subscription m_routes makes.
    KQSubscription subscribe(QuoteInterest interest, QuoteHandler handler) override {
        return m_routes.subscribe(std::move(interest.codes), std::move(interest.kinds), std::move(handler));
    }
    // A page request is subscribed under an empty code, another request under its own code, and
    // both are narrowed to the response type the request expects. For a page the handler is
    // wrapped, so a reply that fails isReplyTo(), such as one for a page with a different head,
    // never reaches it.
    KQSubscription request(std::shared_ptr<VEZBaseRequest> request, const std::string& code,
                           std::weak_ptr<void> sender, QuoteHandler handler) override {
        // A page reply names no security: it answers the request whose head it echoes.
        auto page = std::dynamic_pointer_cast<VEZQueryPageSnapShotRequest>(request);
        auto token = m_routes.subscribe({page ? std::string() : code}, {request->responseType()},
                                        [page, handler = std::move(handler)](const QuoteUpdate& update) {
                                            const auto* reply = update.as<VEZQueryPageSnapShotResponse>();
                                            // Without a page request the first test lets each
                                            // update through. With one, an update of another type
                                            // leaves reply null and is dropped before it could be
                                            // dereferenced.
                                            if (!page || (reply && isReplyTo(*page, *reply))) handler(update);
                                        });
        // The request is given away here, so its responseType() has to be read above; after the
        // move the pointer is null.
        send(std::move(request), code, std::move(sender));
        return token;
    }
    // Requests other than page requests are accepted and forgotten, so pages.back() stays the last
    // page asked for whatever else is sent after it. Nothing is answered by itself; a test has to
    // call deliver().
    void send(std::shared_ptr<VEZBaseRequest> request, const std::string&, std::weak_ptr<void>) override {
        if (auto page = std::dynamic_pointer_cast<VEZQueryPageSnapShotRequest>(request))
            pages.push_back(page);
    }

    // Tests read the rows straight after this call without pumping events, so they depend on the
    // handlers having run by the time it returns.
    void deliver(const std::shared_ptr<VEZBaseResponse>& response) { m_routes.publish(response); }

    // Kept in sending order and not cleared; tests compare the size before and after an action to
    // count the requests it caused.
    std::vector<std::shared_ptr<VEZQueryPageSnapShotRequest>> pages;

private:
    QuoteRoutes m_routes;
};

// The market lists' grid and banner, handed to the tab as the running program hands them.
class ListGrid : public PortfolioMarketGrid {
public:
    // The closures look up the outer callbacks when a click arrives and not here, because the tab
    // can set them only once the grid exists. A callback still unset is skipped.
    ListGrid() : m_grid(std::make_unique<KQStockDtailWithMultipleColumnsView>()) {
        m_grid->returnNowSelectStockCode = [this](const std::string& code) {
            if (returnNowSelectStockCode) returnNowSelectStockCode(code);
        };
        m_grid->returnDoubleSelectStockCode = [this](const std::string& code) {
            if (returnDoubleSelectStockCode) returnDoubleSelectStockCode(code);
        };
    }
    QWidget* view() override { return m_grid.get(); }
    void reFlashNewStockArray(std::vector<std::string> codes) override {
        m_grid->reFlashNewStockArray(std::move(codes));
    }
    // The concrete view behind view(), for tests that read stockCodes() or select a stock as a
    // click in the grid does.
    KQStockDtailWithMultipleColumnsView& grid() { return *m_grid; }

private:
    std::unique_ptr<KQStockDtailWithMultipleColumnsView> m_grid;
};

class ListBanner : public PortfolioRemindBanner {
public:
    // The lambda keeps a reference to user and reads the level whenever the banner asks, so the
    // level is not frozen at construction and user has to outlive the banner. The banner is the
    // context object of the close connection, so Qt drops the connection along with it.
    explicit ListBanner(AppUser& user)
        : m_banner(std::make_unique<kq::lists::RemindUserInforView>([&user] { return user.hkAuthority(); })) {
        QObject::connect(m_banner->mCloseButton(), &QPushButton::clicked, m_banner.get(), [this] {
            if (closeAction) closeAction();
        });
    }
    QWidget* view() override { return m_banner.get(); }
    void SetRemindTextValue(int32_t type) override { m_banner->SetRemindTextValue(type); }
    kq::lists::RemindUserInforView& banner() { return *m_banner; }

private:
    std::unique_ptr<kq::lists::RemindUserInforView> m_banner;
};

// Holds what a tab is wired to and records what the tab does through its hooks: rows opened,
// questions asked, codes removed, column order saved and notifications posted.
class PortfolioMarketTabTest : public ScreenTest {
protected:
    // The clock is installed before any screen exists, so the timers a screen starts are measured
    // by m_clock and move with advance(). The observer registers under an empty name and gathers
    // notes of several names; notesNamed() sorts them out later.
    void SetUp() override {
        ScreenTest::SetUp();
        MainQueue::shared().bindToCurrentThread();
        OwnerTimers::setClock(m_clock);
        m_token = m_center->addObserver("", [this](const Notification& note) { m_notes.push_back(note); });
    }
    // The screens go first, while the clock and the base fixture they were made under are still in
    // place.
    void TearDown() override {
        m_screens.clear();
        OwnerTimers::setClock(nullptr);
        ScreenTest::TearDown();
    }

    // Each call makes a separate tab, but the port, user, undo manager and saved column order are
    // shared. m_grid and m_banner are non-owning and are overwritten whenever a screen builds its
    // own, so with two screens they point at the latest one built.
    PortfolioMarketViewController& makeScreen(std::shared_ptr<const MarketColumnRegistry> columns = nullptr) {
        PortfolioMarketList::Environment environment;
        environment.port = m_manager;
        // Read at each call, so a test can replace m_watchlist before it makes the screen.
        environment.contractsCode = [this] { return m_watchlist; };
        // A text looked up through this hook is its own key, so checks on it do not depend on a
        // language table.
        environment.localized = [](std::string_view key) { return std::string(key); };
        PortfolioMarketViewController::Hooks hooks;
        hooks.openStock = [this](const PortfolioMarketList::Rows& rows, int64_t index) {
            m_opened = {rows.size(), index};
        };
        hooks.stockName = [](const std::string& code) { return "名" + code; };
        // The saved order starts empty, so no real column order counts as the same until the first
        // save.
        hooks.sameColumnOrder = [this](const Codes& order) { return order == m_savedOrder; };
        hooks.saveColumnOrder = [this](const Codes& order) { m_savedOrder = order; };
        hooks.confirm = [this](const std::string& message, const std::string& title) {
            m_questions.emplace_back(message, title);
            return m_answer;
        };
        hooks.makeGrid = [this]() -> std::unique_ptr<PortfolioMarketGrid> {
            auto grid = std::make_unique<ListGrid>();
            m_grid = grid.get();
            return grid;
        };
        hooks.makeRemindView = [this]() -> std::unique_ptr<PortfolioRemindBanner> {
            auto banner = std::make_unique<ListBanner>(m_user);
            m_banner = banner.get();
            return banner;
        };
        // Reports success but leaves m_watchlist as it was, so a code missing from the list
        // afterwards was taken out by the list and not by rereading a shorter watchlist.
        environment.removeStocksFromPortfolio = [this](const Codes& codes) {
            m_removed.push_back(codes);
            return true;
        };
        auto screen = std::make_unique<PortfolioMarketViewController>(
            std::move(hooks), PortfolioMarketList::create(std::move(environment)), m_user,
            std::move(columns));
        screen->setNotificationCenter(m_center.get());
        screen->setUndoManager(&m_undo);
        screen->view()->resize(900, 600);
        // A growing vector moves the unique_ptrs and not the screens, so references returned by
        // earlier calls stay valid until TearDown().
        m_screens.push_back(std::move(screen));
        return *m_screens.back();
    }

    // The events are processed before the clock moves, so the tab has appeared when timers due
    // within the 0.1 seconds fire. On return the first page request is recorded, which the tests
    // rely on when they use pages.back().
    void show(PortfolioMarketViewController& screen) {
        screen.view()->show();
        QApplication::processEvents();
        advance(0.1);
    }

    // A timer that falls due may queue work, and that work may post Qt events, hence the order of
    // the steps. With 0 no time passes and the call just flushes what is waiting.
    void advance(double seconds) {
        m_clock->advance(OwnerTimers::durationFromSeconds(seconds));
        drainMainQueue();
        QApplication::processEvents();
    }

    // Sort field, direction and first row are copied from the request, so the port's filter can
    // match the reply to it. The codes all get the same figures, so rows differ by code alone.
    std::shared_ptr<VEZQueryPageSnapShotResponse> replyTo(const VEZQueryPageSnapShotRequest& request,
                                                          const Codes& codes) {
        lists::Head head;
        head.sortID = request.sortID();
        head.ascending = request.isASC();
        head.pageFirst = request.pageFirst();
        head.byType = 2;
        head.className = "custom";
        std::vector<lists::Quote> quotes;
        for (const auto& code : codes)
            quotes.push_back({code, 10.0f, 11.0f, 11.5f, 9.5f, 100, 1000, ""});
        return lists::pageReply(head, quotes);
    }

    std::vector<Notification> notesNamed(std::string_view name) const {
        std::vector<Notification> found;
        for (const auto& note : m_notes) {
            if (note.name == name) found.push_back(note);
        }
        return found;
    }

    // The page the screen asked for last, answered with the codes in watchlist order.
    void answerPage(PortfolioMarketViewController& screen) {
        // There must be a recorded page, and its range must lie inside currBlockStock(). With
        // pageFirst 0 and pageCount 5 the default watchlist is answered from E00700 to NTSLA, so
        // row 2 holds A000001.
        const auto request = m_manager->pages.back();
        Codes codes(screen.list().currBlockStock().begin() + request->pageFirst(),
                    screen.list().currBlockStock().begin() + request->pageFirst() + request->pageCount());
        m_manager->deliver(replyTo(*request, codes));
    }

    // Select without Clear adds to the rows chosen before, so {1, 2, 4} leaves row 3 out. Rows
    // widens the single index to the full row, and selectedRows() counts only rows selected across
    // their full width.
    void selectRows(PortfolioMarketViewController& screen, const std::vector<int>& rows) {
        screen.tableView()->clearSelection();
        for (const int row : rows) {
            screen.tableView()->selectionModel()->select(
                screen.tableView()->model()->index(row, 0),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }

    AppUser m_user;
    KQUndoManager m_undo;
    ListGrid* m_grid = nullptr;
    ListBanner* m_banner = nullptr;
    // False stands for "取消" in the confirm hook, so a deletion changes nothing until a test sets
    // it to true.
    bool m_answer = false;
    std::vector<std::pair<std::string, std::string>> m_questions;
    // One entry for each call of the hook, holding the codes passed together.
    std::vector<Codes> m_removed;
    Codes m_watchlist = {"E00700", "NAAPL", "A000001", "E00005", "NTSLA"};
    Codes m_savedOrder;
    // Row count and index given to the last openStock call; index -1 means nothing has been opened
    // yet.
    std::pair<size_t, int64_t> m_opened{0, -1};
    std::shared_ptr<NotificationCenter> m_center = NotificationCenter::create();
    ObserverToken m_token;
    std::vector<Notification> m_notes;
    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    std::shared_ptr<PageManager> m_manager = std::make_shared<PageManager>();
    // Declared last and so destroyed first among the members, since the screens use the ones
    // above.
    std::vector<std::unique_ptr<PortfolioMarketViewController>> m_screens;
};

TEST_F(PortfolioMarketTabTest, AppearingBuildsTheRowsAndTheFilterBarNarrowsThem) {
    auto& screen = makeScreen();
    show(screen);
    EXPECT_EQ(screen.list().rows().size(), m_watchlist.size());
    ASSERT_FALSE(m_manager->pages.empty());
    EXPECT_EQ(m_manager->pages.back()->itemCodes(), m_watchlist);

    // The filter reacts to the press, so no release is sent. Of the five codes the two starting
    // with N stay, in their old order, and the narrowing has to show in the list, in the table's
    // row count and in the codes of the latest page request.
    QTest::mousePress(screen.menuView()->buttonAtIndex(2), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(screen.list().cMarket(), PortfolioMarketList::kMarketUS);
    EXPECT_EQ(screen.list().currBlockStock(), (Codes{"NAAPL", "NTSLA"}));
    EXPECT_EQ(screen.tableView()->model()->rowCount(), 2);
    EXPECT_EQ(m_manager->pages.back()->itemCodes(), (Codes{"NAAPL", "NTSLA"}));
}

TEST_F(PortfolioMarketTabTest, APageFillsTheRowsAndTheSelectionIsAnnounced) {
    auto& screen = makeScreen();
    show(screen);
    const auto request = m_manager->pages.back();
    const int64_t count = request->pageCount();
    // Reversed, so that NTSLA in row 0 can come only from the reply; in watchlist order it would
    // be E00700. The cut keeps the reply to as many codes as the page asked for.
    Codes sorted(m_watchlist.rbegin(), m_watchlist.rend());
    sorted.resize(static_cast<size_t>(count));
    m_manager->deliver(replyTo(*request, sorted));
    EXPECT_EQ(screen.list().rows()[0]->itemCode(), sorted[0]);
    EXPECT_EQ(screen.selectedRow(), 0);
    // Row 0 is selected at once but announced later, so the clock has to pass the delay before the
    // notes are read.
    advance(PortfolioMarketViewController::kSelectionDelay);
    const auto announced = notesNamed(kNotificationCurrentSelectedMarketStock);
    ASSERT_FALSE(announced.empty());
    EXPECT_EQ(announced.back().userInfo["stockCode"], sorted[0]);
    EXPECT_EQ(announced.back().userInfo["stockName"], "名" + sorted[0]);
    EXPECT_EQ(screen.selectedCode(), sorted[0]);

    screen.openRow(1);
    EXPECT_EQ(m_opened, (std::pair<size_t, int64_t>{m_watchlist.size(), 1}));
    // Index 5 is one past the last of five rows and opens nothing, so m_opened still holds row 1
    // from the call before.
    screen.openRow(static_cast<int64_t>(m_watchlist.size()));
    EXPECT_EQ(m_opened.second, 1);
}

TEST_F(PortfolioMarketTabTest, AHeaderClickAsksTheServerToSort) {
    auto& screen = makeScreen();
    show(screen);
    const int logical = screen.tableView()->columnIndex("nowprice");
    ASSERT_GE(logical, 0);
    const size_t before = m_manager->pages.size();
    screen.tableView()->onHeaderClicked(logical);
    ASSERT_EQ(m_manager->pages.size(), before + 1);
    // The column's field number 6 goes to the server, and a first click sorts descending, which
    // the header's indicator has to show as well.
    EXPECT_EQ(m_manager->pages.back()->sortID(), 6);
    EXPECT_FALSE(m_manager->pages.back()->isASC());
    const TableColumn* column = screen.tableView()->headerView()->column(logical);
    ASSERT_TRUE(column);
    EXPECT_EQ(column->indicator, TableColumn::Indicator::Descending);
    // No reply has been delivered, so the rows are placeholders with empty codes: the old order no
    // longer holds and the new one is not known yet.
    for (const auto& row : screen.list().rows())
        EXPECT_TRUE(row->itemCode().empty());
}

// The tab's columns are those it is given: a column added to them is titled and sorts by its own field.
TEST_F(PortfolioMarketTabTest, TheTableShowsAndSortsByTheColumnsItIsGiven) {
    auto columns = std::make_shared<MarketColumnRegistry>();
    MarketColumnRegistry::Column doubled;
    doubled.identifier = "doubleprice";
    doubled.titleKey = "双倍价";
    doubled.width = 75;
    doubled.sortID = 40;
    // The cast cuts towards zero: a nominal of 10.3 doubles to 20.6 and is shown as 20.
    doubled.text = [](SnapShotInternet& row) -> std::optional<std::string> {
        return std::to_string(static_cast<int>(row.nominal() * 2));
    };
    columns->add(doubled);
    auto& screen = makeScreen(columns);
    show(screen);
    // A screen made without a registry uses the default columns, which the added column must not
    // reach. A negative index means the table has no such column.
    EXPECT_LT(makeScreen().tableView()->columnIndex("doubleprice"), 0);
    const int logical = screen.tableView()->columnIndex("doubleprice");
    ASSERT_GE(logical, 0);
    EXPECT_EQ(screen.tableView()->headerView()->column(logical)->title, QString::fromUtf8("双倍价"));
    // Counted after the second screen was made, so nothing that screen asked for is taken for the
    // click's request.
    const size_t before = m_manager->pages.size();
    screen.tableView()->onHeaderClicked(logical);
    ASSERT_EQ(m_manager->pages.size(), before + 1);
    EXPECT_EQ(m_manager->pages.back()->sortID(), 40);
}

TEST_F(PortfolioMarketTabTest, ColumnMovesKeepTheFirstThreeAndReachEveryOpenTable) {
    auto& screen = makeScreen();
    auto& other = makeScreen();
    show(screen);
    show(other);
    QHeaderView* header = screen.tableView()->horizontalHeader();
    const Codes start = screen.columnIdentifiesOfTableView();
    ASSERT_GT(start.size(), 6u);

    // A move into the first three places is taken back, and it is not announced. The next move
    // therefore starts from the original order again.
    header->moveSection(4, 1);
    EXPECT_EQ(screen.columnIdentifiesOfTableView(), start);
    EXPECT_TRUE(notesNamed(kNotificationColumnDidChange).empty());

    // The column at position 4 goes to 6, those at 5 and 6 each shift one to the left, and the
    // first four stay. Position 6 has to exist, hence the check for more than six columns above.
    header->moveSection(4, 6);
    const Codes moved = screen.columnIdentifiesOfTableView();
    EXPECT_NE(moved, start);
    EXPECT_EQ(m_savedOrder, moved);
    const auto posted = notesNamed(kNotificationColumnDidChange);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].userInfo["NSOldColumn"], 4);
    EXPECT_EQ(posted[0].userInfo["NSNewColumn"], 6);
    // The other open table repeated the move and posted nothing of its own.
    EXPECT_EQ(other.columnIdentifiesOfTableView(), moved);
}

TEST_F(PortfolioMarketTabTest, DisappearingStopsTheRefreshAndThePushes) {
    auto& screen = makeScreen();
    show(screen);
    EXPECT_TRUE(screen.list().isShown());
    screen.view()->hide();
    QApplication::processEvents();
    EXPECT_FALSE(screen.list().isShown());
    // Timers are counted by their owner, so zero means advance() could fire nothing more for the
    // hidden tab.
    EXPECT_EQ(OwnerTimers::pendingCount(&screen), 0u);
}

TEST_F(PortfolioMarketTabTest, TheContextMenuDeletesTheSelectedRowsOnceConfirmed) {
    auto& screen = makeScreen();
    show(screen);
    answerPage(screen);
    ASSERT_EQ(screen.list().rows()[2]->itemCode(), "A000001");
    // Row 4 stays a placeholder: its code is not known to the table.
    screen.list().rows()[4]->setItemCode("");

    // Outside the rows the item shows disabled.
    auto outside = screen.contextMenuForClickedRow(-1);
    ASSERT_TRUE(outside);
    ASSERT_EQ(outside->actions().size(), 1);
    EXPECT_EQ(outside->actions()[0]->text().toStdString(), "删除自选");
    EXPECT_FALSE(outside->actions()[0]->isEnabled());

    // A right click on a row outside the selection makes it the only selected row.
    selectRows(screen, {0, 1});
    auto single = screen.contextMenuForClickedRow(3);
    EXPECT_TRUE(single->actions()[0]->isEnabled());
    EXPECT_EQ(screen.tableView()->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(screen.selectedRow(), 3);

    // On a selected row the whole selection stays; a placeholder among it is not counted.
    selectRows(screen, {1, 2, 4});
    // Rows 1 and 2 have codes and row 4 has none, so three rows stay selected while the question
    // speaks of 2.
    auto menu = screen.contextMenuForClickedRow(2);
    EXPECT_EQ(screen.tableView()->selectionModel()->selectedRows().size(), 3);
    menu->actions()[0]->trigger();
    ASSERT_EQ(m_questions.size(), 1u);
    EXPECT_EQ(m_questions[0].first, "确定删除这2项吗？");
    EXPECT_EQ(m_questions[0].second, "删除自选");
    // "取消" changes nothing.
    EXPECT_EQ(screen.list().rows().size(), 5u);
    EXPECT_TRUE(m_removed.empty());

    m_answer = true;
    // Selected afresh, so the result does not rest on what the cancelled run left selected.
    selectRows(screen, {1, 2, 4});
    screen.menuItemAction();
    EXPECT_EQ(m_removed, (std::vector<Codes>{{"NAAPL", "A000001"}}));
    // The table falls from five rows to two, because the selected placeholder leaves along with
    // the two coded rows. Only NAAPL and A000001 were removed by code, so currBlockStock() still
    // holds three codes, NTSLA among them.
    EXPECT_EQ(screen.tableView()->model()->rowCount(), 2);
    EXPECT_EQ(screen.list().currBlockStock(), (Codes{"E00700", "E00005", "NTSLA"}));
}

TEST_F(PortfolioMarketTabTest, TheStoreAccountWithoutPurchasesGetsNoMenu) {
    m_user.setLedrinox(true);
    m_user.setAccount(std::string("store"));
    m_user.setMacAppStoreAccount(std::string("store"));
    m_user.setOpenPurchase(false);
    auto& screen = makeScreen();
    show(screen);
    answerPage(screen);
    EXPECT_FALSE(screen.contextMenuForClickedRow(0));
    // The condition is looked at for each menu asked for: with purchases on, the same screen and
    // the same account get the menu.
    m_user.setOpenPurchase(true);
    EXPECT_TRUE(screen.contextMenuForClickedRow(0));
}

TEST_F(PortfolioMarketTabTest, TheBannerShowsForDelayedHongKongQuotesUntilClosed) {
    m_user.setOpenPurchase(true);
    m_user.setHkAuthority(AppUser::kHkAuthorityDelayed);
    auto& screen = makeScreen();
    show(screen);
    ASSERT_TRUE(m_banner);
    // With the banner shown, the table starts below the strip and a gap; without it, at kTableTop.
    const int shownTop = PortfolioMarketViewController::kRemindTop +
                         PortfolioMarketViewController::kRemindHeight +
                         PortfolioMarketViewController::kTableGap;
    EXPECT_EQ(screen.tableView()->geometry().top(), shownTop);
    EXPECT_TRUE(m_banner->view()->isVisible());
    EXPECT_EQ(m_banner->view()->height(), PortfolioMarketViewController::kRemindHeight);
    // Every rebuild names the portfolio's banner; a delayed user reads the delay notice.
    EXPECT_EQ(m_banner->banner().remindType(), PortfolioMarketList::kRemindWatchlistTwenty);
    EXPECT_EQ(m_banner->banner().textLabel()->text().toStdString(), LocalizedString("HKDelayInfo"));

    // The strip is painted in its key's colour between the filter bar and the table.
    const QImage image = screen.view()->grab().toImage();
    // Halfway across and one pixel below the strip's top, so the check fails for a strip that is
    // laid out but not painted.
    const QPoint probe(screen.view()->width() / 2, PortfolioMarketViewController::kRemindTop + 1);
    EXPECT_EQ(image.pixelColor(probe).rgb(), skinColor("g-background2", AppSetting::kSkinWhite).rgb());

    // Closed, the table moves up into its place.
    QTest::mouseClick(m_banner->banner().mCloseButton(), Qt::LeftButton);
    // Checked without advance(), since closing takes effect within the click itself.
    EXPECT_FALSE(screen.isShowRemindUser());
    EXPECT_FALSE(m_banner->view()->isVisible());
    EXPECT_EQ(screen.tableView()->geometry().top(), PortfolioMarketViewController::kTableTop);

    // Setting the level again, even to the same value, shows it again; real-time quotes (0) hide it.
    m_user.setHkAuthority(AppUser::kHkAuthorityDelayed);
    advance(0);
    EXPECT_TRUE(m_banner->view()->isVisible());
    EXPECT_EQ(screen.tableView()->geometry().top(), shownTop);
    m_user.setHkAuthority(0);
    advance(0);
    EXPECT_FALSE(m_banner->view()->isVisible());
    EXPECT_EQ(screen.tableView()->geometry().top(), PortfolioMarketViewController::kTableTop);

    // Without purchases offered no banner shows.
    m_user.setOpenPurchase(false);
    // Level 0 had already hidden the banner, so setting the delayed level again is what would
    // bring it back; that it stays away is due to the purchase flag.
    m_user.setHkAuthority(AppUser::kHkAuthorityDelayed);
    advance(0);
    EXPECT_FALSE(m_banner->view()->isVisible());
}

TEST_F(PortfolioMarketTabTest, TheGridPagesByFourAndTheBackStepTurnsItOff) {
    // Nine codes give grid pages starting at rows 0, 4 and 8, the last one holding a single code.
    m_watchlist = {"E00001", "E00002", "E00003", "E00004", "E00005", "E00006", "E00007", "E00008", "E00009"};
    auto& screen = makeScreen();
    show(screen);
    answerPage(screen);
    ASSERT_TRUE(m_grid);
    EXPECT_FALSE(m_grid->view()->isVisible());
    EXPECT_FALSE(screen.prevButton()->isVisible());

    QTest::mouseClick(screen.multiviewButton(), Qt::LeftButton);
    EXPECT_TRUE(screen.isGridShown());
    EXPECT_TRUE(m_grid->view()->isVisible());
    EXPECT_EQ(m_grid->view()->geometry().top(), PortfolioMarketViewController::kGridTop);
    EXPECT_EQ(m_grid->grid().stockCodes(), (Codes{"E00001", "E00002", "E00003", "E00004"}));
    EXPECT_TRUE(screen.prevButton()->isVisible());
    EXPECT_FALSE(screen.prevButton()->isEnabled());
    EXPECT_TRUE(screen.nextViewButton()->isEnabled());
    EXPECT_EQ(m_undo.undoStack().size(), 1u);
    // The grid lies over the table, below the filter bar.
    const QPoint probe(8, PortfolioMarketViewController::kTableTop + 8);
    // The same pixel is read again once the grid is off. The grid's background here and another
    // colour there show that the grid was really painted over the table and then went away.
    const QImage before = screen.view()->grab().toImage();
    EXPECT_EQ(before.pixelColor(probe).rgb(), skinColor("g-background1", AppSetting::kSkinWhite).rgb());

    QTest::mouseClick(screen.nextViewButton(), Qt::LeftButton);
    EXPECT_EQ(screen.list().selectedIndex(), 4);
    EXPECT_EQ(screen.selectedRow(), 4);
    EXPECT_EQ(m_grid->grid().stockCodes(), (Codes{"E00005", "E00006", "E00007", "E00008"}));
    // With 9 rows and the grid at row 4 both ways are open.
    EXPECT_TRUE(screen.prevButton()->isEnabled());
    EXPECT_TRUE(screen.nextViewButton()->isEnabled());
    QTest::mouseClick(screen.nextViewButton(), Qt::LeftButton);
    EXPECT_EQ(m_grid->grid().stockCodes(), (Codes{"E00009"}));
    // The grid is at row 8, and 8 + 4 = 12 lies past the nine rows, so there is no further page.
    EXPECT_FALSE(screen.nextViewButton()->isEnabled());

    // A click on a stock in the grid selects its row; a double click opens the table's selection.
    m_grid->grid().changeTOSelectStockCode("E00003", 0);
    // E00003 is the third code, so index 2 is selected although the grid was last showing E00009.
    EXPECT_EQ(screen.list().selectedIndex(), 2);
    EXPECT_EQ(screen.selectedRow(), 2);
    // Calls the callback the tab set on the outer grid. The index opened is 2, the selection the
    // click above left.
    m_grid->returnDoubleSelectStockCode("E00003");
    EXPECT_EQ(m_opened, (std::pair<size_t, int64_t>{m_watchlist.size(), 2}));

    // The back step turns the grid off.
    EXPECT_TRUE(m_undo.undo());
    EXPECT_FALSE(screen.isGridShown());
    const QImage after = screen.view()->grab().toImage();
    EXPECT_NE(after.pixelColor(probe).rgb(), skinColor("g-background1", AppSetting::kSkinWhite).rgb());
    EXPECT_FALSE(m_grid->view()->isVisible());
    EXPECT_FALSE(screen.prevButton()->isVisible());
    EXPECT_FALSE(screen.multiviewButton()->isSelected());

    // On and off by the switch leaves no back step behind.
    QTest::mouseClick(screen.multiviewButton(), Qt::LeftButton);
    QTest::mouseClick(screen.multiviewButton(), Qt::LeftButton);
    EXPECT_TRUE(m_undo.undoStack().empty());
    EXPECT_FALSE(screen.isGridShown());
}

TEST_F(PortfolioMarketTabTest, ThePageButtonsFollowTheGridRowAndTheRowCount) {
    m_watchlist = {"E00001", "E00002", "E00003"};
    auto& screen = makeScreen();
    show(screen);
    answerPage(screen);
    // Nothing comes before row 0, and 0 + 4 lies past three rows, so both buttons are off.
    screen.list().setSelectedIndex(0);
    EXPECT_FALSE(screen.prevButton()->isEnabled());
    EXPECT_FALSE(screen.nextViewButton()->isEnabled());
}

// What the table's viewport paints, as one region.
class PaintedRegion : public QObject {
public:
    // Item views paint on their viewport, so that is the widget to pass in. Qt forgets a filter
    // object when it is destroyed, so one on the stack may go before the widget.
    explicit PaintedRegion(QWidget* widget) { widget->installEventFilter(this); }
    // Regions add up until a test resets them. Returning false lets the event go on to the widget,
    // which still paints as usual.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
            region += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }
    int paints = 0;
    QRegion region;
};

TEST_F(PortfolioMarketTabTest, APushRepaintsTheCellsItChangedAndNotTheTable) {
    auto& screen = makeScreen();
    show(screen);
    answerPage(screen);
    // Repaints left over from the page have to be done before the filter is installed, or they
    // would be counted as the push's.
    QApplication::processEvents();
    QuoteTableView& table = *screen.tableView();
    const int64_t row = screen.list().indexOfStockCode("E00700");
    ASSERT_GE(row, 0);
    const QRect rowRect(0, table.rowViewportPosition(static_cast<int>(row)), table.viewport()->width(),
                        table.rowHeight(static_cast<int>(row)));

    PaintedRegion painted(table.viewport());
    m_manager->deliver(lists::lastSnapshotPush("E00700", 11.0f, 500, 5000));
    // A repaint is scheduled and comes later through the event loop, so this waits in real time,
    // up to 30 seconds, while the manual clock stands still.
    ASSERT_TRUE(QTest::qWaitFor([&] { return painted.paints > 0; }, 30000));
    QApplication::processEvents();
    EXPECT_FALSE(painted.region.isEmpty());
    // Taking the row's rectangle away from what was painted leaves nothing only if all the
    // painting lay inside that row.
    EXPECT_TRUE((painted.region - QRegion(rowRect)).isEmpty()) << "painted beyond the pushed row";
    EXPECT_LT(painted.region.boundingRect().width(), rowRect.width()) << "the whole row repainted";

    // The same values again change no cell: nothing repaints.
    advance(1.0);
    QApplication::processEvents();
    // Reset after the flush above, so a late repaint from the first push is not held against the
    // second.
    painted.paints = 0;
    painted.region = QRegion();
    m_manager->deliver(lists::lastSnapshotPush("E00700", 11.0f, 500, 5000));
    QApplication::processEvents();
    // The second pass gives events posted during the first one a chance to run before zero paints
    // are claimed.
    QApplication::processEvents();
    EXPECT_EQ(painted.paints, 0);
}

// The tab and its list made without their port, or the tab without its list, say so at once.
TEST_F(PortfolioMarketTabTest, MadeWithoutItsPortOrListItFailsLoudly) {
    EXPECT_THROW(PortfolioMarketList::create({}), std::invalid_argument);
    EXPECT_THROW(
        PortfolioMarketViewController(PortfolioMarketViewController::defaultHooks(), nullptr, m_user),
        std::invalid_argument);
}

}  // namespace
}  // namespace kq::test
