#pragma once

#include "marketdata/quotes/QuoteRowRange.h"

#include <cstdint>
#include <string>

namespace kq {

// What a paged quote list asks of the screen that shows its rows: the rows in view, redraws, the selection,
// scrolling, the grid of mini charts and the announcements. The screen owns the list and outlives it, or
// detaches itself first. Main thread.
class PagedListView {
public:
    static constexpr int64_t kNotFound = QuoteRowRange::kNotFound;
    using RowRange = QuoteRowRange;

    virtual ~PagedListView() = default;

    // The rows of the visible rectangle; location kNotFound and length 0 while none is laid out.
    virtual RowRange visibleRowRange() const = 0;
    // The main window's height in points; 0 without a main window.
    virtual double mainWindowHeight() const = 0;
    // The number of rows changed: the table reads it again and redraws.
    virtual void reloadData() = 0;
    // Values of these rows changed: they are redrawn (in every column), and their price flashes recorded.
    virtual void reloadRows(int64_t first, int64_t count) = 0;
    virtual void scrollRowToVisible(int64_t row) = 0;
    // The selected row, -1 for none.
    virtual int64_t selectedRow() const = 0;
    virtual void selectRow(int64_t row, bool extend) = 0;
    // Announces the row as the current security after the selection has rested.
    virtual void delaySelectedWithRow(int64_t /*row*/) {}
    // Runs p_startRequest() after `delaySeconds`, replacing one already pending.
    virtual void schedulePStartRequest(double /*delaySeconds*/) {}
    // The grid of mini charts: whether it is on screen, and refilling it from the selected row.
    virtual bool isGridShown() const { return false; }
    virtual void changeToMultipleColumnsViewController() {}
    // "CurrentSelectedMarketStockInfor" with the security.
    virtual void postCurrentSelectedStock(const std::string& /*code*/, const std::string& /*name*/) {}
    // The quote-rights banner's text type.
    virtual void setRemindTextValue(int32_t /*type*/) {}
};

}  // namespace kq
