#pragma once

#include "features/marketlists/core/MarketDataRights.h"
#include "features/marketlists/core/QuoteCellValues.h"
#include "features/watchlist/core/PortfolioMarketList.h"
#include "ui/KQBaseViewController.h"
#include "ui/OwnerTimers.h"
#include "ui/QuoteTableView.h"
#include "ui/controls/PortfolioTabButtonView.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

// The watchlist tab of the market lists: the user's watchlist as a server-sorted live-quote table with the
// shared columns and cells of every quote table, under a bar that filters it by market (all, Hong Kong, US,
// Shanghai and Shenzhen). Only the page in view is asked for and kept live. A moved column moves in every
// open quote table; the selected security is announced for the detail pane, and a double click or Return
// opens the rows in the stock screen. Main thread only.
class PortfolioMarketViewController : public KQBaseViewController,
                                      public PortfolioMarketListView,
                                      public QuoteTableDataSource,
                                      public PortfolioTabButtonViewDelegate {
public:
    static constexpr std::string_view kNotificationCurrentSelectedStock = "CurrentSelectedMarketStockInfor";
    static constexpr std::string_view kNotificationColumnDidChange = "kTableViewColumnDidChange";
    static constexpr std::string_view kNotificationLogout = "kNotificationLogout";
    static constexpr std::string_view kOldColumnKey = "NSOldColumn";
    static constexpr std::string_view kNewColumnKey = "NSNewColumn";
    static constexpr int64_t kFirstMenuTag = 3000;
    static constexpr int kMenuTop = 5;
    static constexpr int kMenuLeft = 1;
    static constexpr int kMenuWidth = 430;
    static constexpr int kMenuHeight = 20;
    static constexpr int kTableTop = kMenuTop + kMenuHeight + 5;
    static constexpr double kSelectionDelay = 0.1;
    static constexpr double kFirstRequestDelayEmpty = 0.1;
    static constexpr double kFirstRequestDelayWithRows = 0.3;
    static constexpr double kScrollRequestDelay = 0.3;
    static constexpr double kColumnReloadDelay = 0.1;

    struct Hooks {
        // Return or a double click: the rows and the one to open.
        std::function<void(const PortfolioMarketList::Rows& rows, int64_t index)> openStock;
        // The security master's name of a code; empty when it knows none.
        std::function<std::string(const std::string& code)> stockName;
        std::function<bool(const std::vector<std::string>& order)> sameColumnOrder;
        std::function<void(const std::vector<std::string>& order)> saveColumnOrder;
    };
    static Hooks defaultHooks();

    explicit PortfolioMarketViewController(Hooks hooks = defaultHooks(),
                                           std::shared_ptr<PortfolioMarketList> list = nullptr);
    ~PortfolioMarketViewController() override;

    PortfolioMarketList& list() const { return *m_list; }
    QuoteTableView* tableView() const { return m_table; }
    PortfolioTabButtonView* menuView() const { return m_menuView; }
    const std::string& selectedCode() const { return m_selectedCode; }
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
    void tableViewColumnDidMove(int oldVisual, int newVisual);
    std::vector<std::string> columnIdentifiesOfTableView() const;

protected:
    void addSubViews() override;
    void layoutSubViews() override;
    void initialize() override;
    void viewWillAppear() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;

private:
    class LayoutFilter;

    void reloadColumns();
    void headerClicked(int logicalIndex);
    void tableViewColumnDidChanged(const Notification& notification);
    void scrollViewDidScroll();
    void removeStockFromPortfolio(const Notification& notification);

    Hooks m_hooks;
    std::shared_ptr<PortfolioMarketList> m_list;
    MarketDataRights m_rights;
    QuoteCellValues::Context m_context;
    PortfolioTabButtonView* m_menuView = nullptr;
    QuoteTableView* m_table = nullptr;
    std::string m_selectedCode;
    RowRange m_oldRange;
    OwnerTimers::Id m_updateStockTimer = 0;
    OwnerTimers::Id m_scrollRequest = 0;
    std::vector<OwnerTimers::Id> m_delayedCalls;
    bool m_restoringColumn = false;
    bool m_replayingColumnMove = false;
};

}  // namespace kq
