/*
 * Makes the grid's page buttons, enables them by position and reads the selected rows out of a
 * cell selection.
 */
#include "ui/quotecolumns/QuoteListControls.h"

#include "platform/Bundle.h"
#include "ui/Fonts.h"
#include "ui/ThemeColors.h"
#include "ui/controls/XQButton.h"

#include <QItemSelectionModel>

#include <algorithm>

namespace kq {

namespace {

constexpr double kPageButtonFontSize = 12;

}  // namespace

std::unique_ptr<XQButton> quoteListPageButton(std::string_view key) {
    TextAttributes attributes;
    attributes.font = Fonts::systemFontOfSize(kPageButtonFontSize);
    attributes.foregroundColor = ThemeColors::colorWithName("g-appColor");
    auto button =
        XQButton::highlightButtonWithTitle(QString::fromStdString(LocalizedString(key)),
                                           ThemeColors::colorWithName("main-tabSelection"), attributes);
    button->setHidden(true);
    return button;
}

// With 50 rows and a step of 20, index 0 allows next only, 20 allows both, and 40 allows prev
// only, as 60 is past the end. An index below one full step keeps prev off.
void enableQuoteListPageButtons(XQButton& prev, XQButton& next, int64_t index, int64_t count, int64_t step) {
    prev.setEnabled(index >= step);
    next.setEnabled(index + step < count);
}

std::vector<int64_t> selectedRowsOf(const QItemSelectionModel& selection) {
    std::vector<int64_t> rows;
    for (const QModelIndex& index : selection.selectedIndexes()) {
        rows.push_back(index.row());
    }
    // Sorting comes first because unique drops only neighbouring repeats: cells in rows 3, 1, 3
    // become 1, 3, 3 and then 1, 3.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

}  // namespace kq
