#pragma once

#include "features/marketlists/core/PagedListView.h"
#include "features/quotecolumns/MarketColumnRegistry.h"
#include "features/quotecolumns/QuoteCellValues.h"
#include "marketdata/quotes/MarketDataRights.h"
#include "ui/OwnerTimers.h"
#include "ui/QuoteTableView.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kq {

class AppUser;
class MarketQuoteTableView;
class PagedQuoteList;

// The quote table of a paged list as the screen shows it: the columns of the registry it is given (the
// standard ones unless given), in the user's order, one
// table row per list row filled through the quote cell values, the flashes of price moves recorded when a
// row is reloaded, and the table's scrolling and selection handed to the list. The screens of the six lists
// place it under their menu bar. Main thread.
class PagedQuoteListTable : public QWidget, public QuoteTableDataSource, public PagedListView {
public:
    // The rows' rights and watchlist marks are those of `user`, which outlives the table.
    PagedQuoteListTable(std::shared_ptr<PagedQuoteList> list, const AppUser& user,
                        std::shared_ptr<const MarketColumnRegistry> columns = nullptr,
                        QWidget* parent = nullptr);
    ~PagedQuoteListTable() override;

    MarketQuoteTableView* tableView() const { return m_table; }
    const std::shared_ptr<PagedQuoteList>& list() const { return m_list; }

    // Who the cell values ask about rights and the watchlist; the signed-in user's by default.
    void setCellContext(QuoteCellValues::Context context) { m_context = std::move(context); }
    // The main window's height for the page estimate; this widget's window by default.
    void setMainWindowHeightProvider(std::function<double()> provider) { m_windowHeight = std::move(provider); }
    // Builds the columns of the user's order again (after a column move elsewhere).
    void reloadColumns();

    // QuoteTableDataSource
    int64_t numberOfRows() const override;
    void updateQuartzCellView(KQTableCellViewLayer& cell, const std::string& identifier, int64_t row) override;
    void willFillRow(int64_t row) override;
    void didFillRow() override;

    // PagedListView
    RowRange visibleRowRange() const override;
    double mainWindowHeight() const override;
    void reloadData() override;
    void reloadRows(int64_t first, int64_t count) override;
    void scrollRowToVisible(int64_t row) override;
    int64_t selectedRow() const override;
    void selectRow(int64_t row, bool extend) override;
    void schedulePStartRequest(double delaySeconds) override;

private:
    void watchScrolling();

    std::shared_ptr<PagedQuoteList> m_list;
    std::shared_ptr<const MarketColumnRegistry> m_columns;
    QuoteCellValues m_cells;
    MarketDataRights m_rights;
    QuoteCellValues::Context m_context;
    // The row whose cells are being filled; its rights are asked at its first cell that needs them, once for
    // them all.
    struct RowFill {
        int64_t row = -1;
        const SnapShotInternet* record = nullptr;
        std::optional<bool> showsValues;
    };
    std::optional<RowFill> m_rowFill;
    std::function<double()> m_windowHeight;
    MarketQuoteTableView* m_table;  // owned as a child
    OwnerTimers::Id m_pendingRequest = 0;
};

}  // namespace kq
