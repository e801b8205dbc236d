#pragma once

#include "features/quotecolumns/MarketColumnRegistry.h"
#include "features/quotecolumns/QuoteCellValues.h"
#include "features/watchlist/core/PortfolioMarketList.h"
#include "features/watchlist/ui/PortfolioMarketGrid.h"
#include "features/watchlist/ui/PortfolioRemindBanner.h"
#include "foundation/MarketLinkNotifications.h"
#include "marketdata/quotes/MarketDataRights.h"
#include "platform/NotificationCenter.h"
#include "ui/KQBaseViewController.h"
#include "ui/OwnerTimers.h"
#include "ui/QuoteListNotifications.h"
#include "ui/QuoteTableView.h"
#include "ui/controls/PortfolioTabButtonView.h"
#include "ui/quotecolumns/QuoteColumnMoves.h"
#include "ui/quotecolumns/QuoteListTabLayout.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QMenu;

namespace kq {

class AppUser;
class KQUndoManager;
class NSSelectedButton;
class XQButton;

// The watchlist tab of the market lists: the user's watchlist as a server-sorted live-quote table with the
// shared columns and cells of every quote table, under a bar that filters it by market (all, Hong Kong, US,
// Shanghai and Shenzhen). Only the page in view is asked for and kept live. A moved column moves in every
// open quote table; the selected security is announced for the detail pane, and a double click or Return
// opens the rows in the stock screen. A context menu deletes the selected rows from the watchlist; a user
// with delayed Hong Kong quotes sees the quote-rights banner; a switch lays a grid of four mini charts over
// the table, paged four rows at a time, which the back step turns off again. Main thread only.
class PortfolioMarketViewController : public KQBaseViewController,
                                      public PortfolioMarketListView,
                                      public QuoteTableDataSource,
                                      public PortfolioTabButtonViewDelegate {
public:
    static constexpr int64_t kFirstMenuTag = 3000;
    static constexpr int kMenuWidth = 430;
    static constexpr int kTableGap = QuoteListTabLayout::kTableGap;
    static constexpr int kTableTop = QuoteListTabLayout::kTableTop;
    static constexpr int kRemindTop = QuoteListTabLayout::kRemindTop;
    static constexpr int kRemindHeight = QuoteListTabLayout::kRemindHeight;
    static constexpr int kGridTop = QuoteListTabLayout::kGridTop;
    static constexpr int kDeleteMenuTag = 1;
    static constexpr std::string_view kDeleteMenuTitle = "删除自选";
    static constexpr double kSelectionDelay = 0.1;
    static constexpr double kFirstRequestDelayEmpty = 0.1;
    static constexpr double kFirstRequestDelayWithRows = 0.3;
    static constexpr double kScrollRequestDelay = 0.3;

    struct Hooks {
        // Return or a double click: the rows and the one to open.
        std::function<void(const PortfolioMarketList::Rows& rows, int64_t index)> openStock;
        // The security master's name of a code; empty when it knows none. None: the list's port's master.
        std::function<std::string(const std::string& code)> stockName;
        // None: the signed-in user's saved order against the screen's columns.
        std::function<bool(const std::vector<std::string>& order)> sameColumnOrder;
        std::function<void(const std::vector<std::string>& order)> saveColumnOrder;
        // The two-button question ("确定", "取消"); true when confirmed.
        std::function<bool(const std::string& message, const std::string& title)> confirm;
        // The grid of mini charts and the quote-rights banner; none: the tab goes without them.
        std::function<std::unique_ptr<PortfolioMarketGrid>()> makeGrid;
        std::function<std::unique_ptr<PortfolioRemindBanner>()> makeRemindView;
    };
    static Hooks defaultHooks();

    // The tab shows `list`, which it needs, for `user` (the signed-in one, which outlives the tab); the
    // standard columns unless given.
    PortfolioMarketViewController(Hooks hooks, std::shared_ptr<PortfolioMarketList> list, AppUser& user,
                                  std::shared_ptr<const MarketColumnRegistry> columns = nullptr);
    ~PortfolioMarketViewController() override;

    PortfolioMarketList& list() const { return *m_list; }
    QuoteTableView* tableView() const { return m_table; }
    PortfolioTabButtonView* menuView() const { return m_menuView; }
    const std::string& selectedCode() const { return m_selectedCode; }
    NSSelectedButton* multiviewButton() const { return m_multiviewButton; }
    XQButton* prevButton() const { return m_prevButton; }
    XQButton* nextViewButton() const { return m_nextViewButton; }
    PortfolioMarketGrid* grid() const { return m_grid.get(); }
    PortfolioRemindBanner* remindView() const { return m_remindView.get(); }
    // The window's back history, which the grid goes on; none: the grid leaves no back step.
    void setUndoManager(KQUndoManager* manager) { m_undoManager = manager; }
    // The filter bar's entries: 全部, 港股, 美股, 沪深.
    static const std::vector<std::string_view>& menuTitles();

    // PortfolioMarketListView
    RowRange visibleRows() const override;
    void reloadData() override;
    void reloadRows(int64_t first, int64_t count) override;
    void scrollRowToVisible(int64_t row) override;
    int64_t selectedRow() const override;
    void selectRow(int64_t row) override;
    void delaySelectedWithRow(int64_t row) override;
    double mainWindowHeight() const override;
    bool isGridShown() const override { return m_gridMode; }
    void changeToMultipleColumnsViewController() override;
    void selectedIndexDidChange() override;
    void setRemindTextValue(int32_t type) override;

    // QuoteTableDataSource
    int64_t numberOfRows() const override;
    void updateQuartzCellView(KQTableCellViewLayer& cell, const std::string& identifier,
                              int64_t row) override;

    // PortfolioTabButtonViewDelegate: a filter chosen.
    void tabButtonViewClickedAtIndex(PortfolioTabButtonView* view, int64_t index) override;

    // Announces the security of a row now.
    void announceRow(int64_t row);
    void openRow(int64_t row);
    bool shouldSelectRow(int64_t row);
    std::vector<std::string> columnIdentifiesOfTableView() const;

    // --- Deleting: the menu for a right click on a row (-1 outside the rows), none when the account may
    // have no menu; its item deletes the selected rows after the user confirms.
    std::unique_ptr<QMenu> contextMenuForClickedRow(int64_t clickedRow);
    void menuItemAction();

    // --- Banner
    bool isShowRemindUser() const { return m_isShowRemindUser; }
    bool remindBarShown() const;
    void authorityChanged();
    void SetCloseButtonClicked();

    // --- Grid
    void SetButtonClicked();
    void returnDoubleSelectStockCode();

protected:
    void addSubViews() override;
    void layoutSubViews() override;
    void initialize() override;
    void viewWillAppear() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;

private:
    class LayoutFilter;
    struct Link;

    void reloadColumns();
    void headerClicked(int logicalIndex);
    void scrollViewDidScroll();
    void removeStockFromPortfolio(const Notification& notification);
    std::vector<int64_t> selectedRows() const;

    Hooks m_hooks;
    AppUser& m_user;
    std::shared_ptr<PortfolioMarketList> m_list;
    std::shared_ptr<const MarketColumnRegistry> m_columns;
    QuoteCellValues m_cells;
    KQUndoManager* m_undoManager = nullptr;
    std::shared_ptr<Link> m_link;
    // Owned here; their views are children of the root view.
    std::unique_ptr<PortfolioMarketGrid> m_grid;
    std::unique_ptr<PortfolioRemindBanner> m_remindView;
    MarketDataRights m_rights;
    QuoteCellValues::Context m_context;
    PortfolioTabButtonView* m_menuView = nullptr;
    QuoteTableView* m_table = nullptr;
    std::unique_ptr<QuoteColumnMoves> m_columnMoves;  // made with the table, ends before it
    NSSelectedButton* m_multiviewButton = nullptr;
    XQButton* m_nextViewButton = nullptr;
    XQButton* m_prevButton = nullptr;
    std::vector<ObserverToken> m_userObservers;
    bool m_isShowRemindUser = true;
    bool m_gridMode = false;
    std::string m_selectedCode;
    RowRange m_oldRange;
    OwnerTimers::Id m_updateStockTimer = 0;
    OwnerTimers::Id m_scrollRequest = 0;
    std::vector<OwnerTimers::Id> m_delayedCalls;
};

}  // namespace kq
