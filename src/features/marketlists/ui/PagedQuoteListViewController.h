#pragma once

#include "features/marketlists/core/PagedListProfile.h"
#include "features/marketlists/core/PagedListViewRelay.h"
#include "features/marketlists/core/PagedQuoteList.h"
#include "features/marketlists/ui/MultipleColumnsMiniChart.h"
#include "foundation/PortfolioNotifications.h"
#include "platform/NotificationCenter.h"
#include "ui/KQBaseViewController.h"
#include "ui/OwnerTimers.h"
#include "ui/QuoteListNotifications.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QMenu;

namespace kq {

class AppUser;
class BlockMenuBarView;
class KQStockDtailWithMultipleColumnsView;
class KQUndoManager;
class MarketColumnRegistry;
class MarketQuoteTableView;
class NSSelectedButton;
class MarketDataPort;
class PagedQuoteListTable;
class QuoteColumnMoves;
namespace lists {
class RemindUserInforView;
}  // namespace lists
class XQButton;

// The screen of one paged quote list (Hong Kong, US, A-share, the two connects, Taiwan): the sector menu
// bar, the quote-rights banner, the grid switch and its page buttons over the quote table; the list's life
// cycle as the screen comes and goes; the announcement of the selected security once the selection rests;
// opening a security (Return, double click); the context menu that adds to the watchlist; column moves
// saved once and replayed in the other lists; the grid of four securities. Main thread.
class PagedQuoteListViewController : public KQBaseViewController, public PagedListViewRelay {
public:
    static constexpr std::string_view kContextMenuTitleKey = "添加到自选";
    static constexpr std::string_view kAddedPromptKey = "添加成功";

    static constexpr double kAnnounceDelay = 0.1;

    // What the screen hands on and asks beyond the list.
    struct Hooks {
        // Return or a double click: the whole list and the row to open.
        std::function<void(const PagedQuoteList::Rows& rows, int64_t index)> openStock;
        // The watchlist: whether it holds a code, and adding codes (true when at least one was added).
        std::function<bool(const std::string& code)> isInPortfolio;
        std::function<bool(const std::vector<std::string>& codes)> addStocksInPortfolio;
        // The user's column order: whether it equals a table's, and storing a table's (one preferences
        // write). The signed-in user's preferences by default.
        std::function<bool(const std::vector<std::string>& order)> sameColumnOrder;
        std::function<void(const std::vector<std::string>& order)> saveColumnOrder;
        // The security master's name of a code.
        std::function<std::string(const std::string& code)> stockName;
        // The success prompt after adding to the watchlist.
        std::function<void(const std::string& text)> showSuccess;
        // The mini chart of each cell of the grid; none: the cells show their codes.
        MultipleColumnsMiniChartFactory makeMiniChart;
    };

    // The list over `port` in `environment`, for `user` (the signed-in one, which outlives the screen), the
    // shared stores and the standard columns unless given.
    PagedQuoteListViewController(MarketListKind kind, std::shared_ptr<MarketDataPort> port,
                                 PagedQuoteList::Environment environment, AppUser& user,
                                 std::shared_ptr<const MarketColumnRegistry> columns = nullptr);
    ~PagedQuoteListViewController() override;

    MarketListKind kind() const { return m_kind; }
    const std::shared_ptr<PagedQuoteList>& list() const { return m_list; }
    Hooks& hooks() { return m_hooks; }
    // The window's back history, which the grid goes on; none: the grid leaves no back step.
    void setUndoManager(KQUndoManager* manager) { m_undoManager = manager; }

    // The views; the view is made first when needed.
    BlockMenuBarView* menuView();
    lists::RemindUserInforView* mRemindUserView();
    PagedQuoteListTable* quoteTable();
    MarketQuoteTableView* tableView();
    NSSelectedButton* multiviewButton();
    XQButton* nextViewButton();
    XQButton* prevButton();
    KQStockDtailWithMultipleColumnsView* gridView();

    // --- What the tab host asks.
    void startRequest();
    void requestASnapshotData();
    void clean() override;
    void selectMarketBlock(const std::string& blockID);

    // --- Life cycle.
    void serverDidReLogin() override;
    void serverDidDisConnected() override;
    // The host sends the reset to the list on screen itself.
    void willResetSystem() override {}
    void didResetSystem() override {}
    bool isTimerRunning() const { return m_timer != 0; }

    // --- Banner.
    bool isShowRemindUser() const { return m_isShowRemindUser; }
    void authorityChanged();
    void SetCloseButtonClicked();

    // --- Selection, keys, menu.
    bool tableViewShouldSelectRow(int64_t row);
    void tableViewSelectionDidChange(int64_t row);
    void insertNewline();
    void doubletableviewAction(int64_t clickedRow);
    // The context menu for a right click on `clickedRow` (-1 outside the rows), its item enabled or not.
    std::unique_ptr<QMenu> contextMenuForClickedRow(int64_t clickedRow);
    void menuItemAction();
    bool isAnnouncementPending() const;

    // --- Grid.
    bool isGridMode() const { return m_gridMode; }
    void SetButtonClicked();
    void returnNowSelectStockCode(const std::string& code);
    void returnDoubleSelectStockCode(const std::string& code);

    // --- Columns.
    std::vector<std::string> columnIdentifiesOfTableView() const;

    // PagedListView: the table's part goes to the table.
    void reloadData() override;
    void delaySelectedWithRow(int64_t row) override;
    bool isGridShown() const override { return m_gridMode; }
    void changeToMultipleColumnsViewController() override;
    void postCurrentSelectedStock(const std::string& code, const std::string& name) override;
    void setRemindTextValue(int32_t type) override;

protected:
    void addSubViews() override;
    void layoutSubViews() override;
    void initialize() override;
    void viewWillAppear() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    PagedListView* rowsView() const override;

private:
    struct UndoTarget;

    // Made once into `slot`: a click turns the page with `turn` and updates both buttons.
    XQButton* pageButtonIn(XQButton*& slot, std::string_view key, void (PagedQuoteList::*turn)());

    int menuWidth() const;
    bool remindBarShown() const;
    void startTimer();
    void stopTimer();
    void updatePageButtons();
    void setUpTable();
    void onPortfolioChanged(const Notification& notification, bool added);
    std::vector<int64_t> selectedRows() const;
    bool rowHasCode(int64_t row) const;

    const MarketListKind m_kind;
    AppUser& m_user;
    std::shared_ptr<PagedQuoteList> m_list;
    std::shared_ptr<const MarketColumnRegistry> m_columns;
    Hooks m_hooks;
    KQUndoManager* m_undoManager = nullptr;
    std::shared_ptr<UndoTarget> m_undoTarget;

    // Views, children of the root view once made.
    BlockMenuBarView* m_menuView = nullptr;
    lists::RemindUserInforView* m_remindView = nullptr;
    PagedQuoteListTable* m_table = nullptr;
    NSSelectedButton* m_multiviewButton = nullptr;
    XQButton* m_nextViewButton = nullptr;
    XQButton* m_prevButton = nullptr;
    KQStockDtailWithMultipleColumnsView* m_gridView = nullptr;
    std::unique_ptr<QuoteColumnMoves> m_columnMoves;  // made with the table

    bool m_isShowRemindUser = true;
    bool m_gridMode = false;
    OwnerTimers::Id m_timer = 0;
    OwnerTimers::Id m_firstRequest = 0;
    OwnerTimers::Id m_announcement = 0;
    std::vector<ObserverToken> m_userObservers;
};

}  // namespace kq
