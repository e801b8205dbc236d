#pragma once

#include <cstdint>

namespace kq {

// What the recently viewed list asks of the table that shows it.
class RecentlyViewedView {
public:
    static constexpr int64_t kNoRow = -1;

    struct RowRange {
        int64_t location = kNoRow;
        int64_t length = 0;
    };

    virtual ~RecentlyViewedView() = default;

    // The rows inside the table's visible rectangle.
    virtual RowRange visibleRowRange() const = 0;
    // The table's view is in a window.
    virtual bool isDisplayInScreen() const = 0;
    virtual void reloadData() = 0;
    virtual void reloadRow(int64_t row) = 0;
    // Highlights the row alone; a row outside the list clears the selection.
    virtual void selectRow(int64_t row) = 0;
    virtual void scrollRowToVisible(int64_t row) = 0;
};

}  // namespace kq
