#pragma once

#include "features/marketlists/core/PagedListView.h"

namespace kq {

// A screen's PagedListView that hands the table's part (the rows in view, redraws, the selection, scrolling,
// the wait before a page request) to the table showing the rows, and answers the rest itself. Before the
// table is made nothing is in view, nothing is selected and nothing is drawn. Main thread.
class PagedListViewRelay : public PagedListView {
public:
    RowRange visibleRowRange() const override {
        const PagedListView* rows = rowsView();
        return rows ? rows->visibleRowRange() : RowRange{kNotFound, 0};
    }
    double mainWindowHeight() const override {
        const PagedListView* rows = rowsView();
        return rows ? rows->mainWindowHeight() : 0;
    }
    void reloadData() override {
        if (PagedListView* rows = rowsView()) rows->reloadData();
    }
    void reloadRows(int64_t first, int64_t count) override {
        if (PagedListView* rows = rowsView()) rows->reloadRows(first, count);
    }
    void scrollRowToVisible(int64_t row) override {
        if (PagedListView* rows = rowsView()) rows->scrollRowToVisible(row);
    }
    int64_t selectedRow() const override {
        const PagedListView* rows = rowsView();
        return rows ? rows->selectedRow() : -1;
    }
    void selectRow(int64_t row, bool extend) override {
        if (PagedListView* rows = rowsView()) rows->selectRow(row, extend);
    }
    void schedulePStartRequest(double delaySeconds) override {
        if (PagedListView* rows = rowsView()) rows->schedulePStartRequest(delaySeconds);
    }

protected:
    // The table, or null before it is made.
    virtual PagedListView* rowsView() const = 0;
};

}  // namespace kq
