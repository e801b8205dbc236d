#pragma once

#include <QTableWidget>

class QWidget;

namespace kq {

class KQIndicatorView;

// The list of an IPO pane and its loading spinner.
struct IpoPaneList {
    // One column stretched over `root`, no headers, grid, frame or edits, striped rows over the pane's
    // background; `selectable` rows are picked one at a time, others take no mouse at all.
    static QTableWidget* makeList(QWidget* root, bool selectable);
    // Hidden until loading; it keeps `size` square and stays centred on `root` as that resizes.
    static KQIndicatorView* makeSpinner(QWidget* root, int size);
    // Shows the spinner over the list and turns it; a spinner already turning is left as it is.
    static void startSpinner(KQIndicatorView& spinner);
    static void stopSpinner(KQIndicatorView& spinner);

    // The cell widget of `row` of the list's one column, or null.
    template <class Cell>
    static Cell* cellAt(const QTableWidget* list, int row) {
        return list ? dynamic_cast<Cell*>(list->cellWidget(row, 0)) : nullptr;
    }
    // The cell widget of `row`, made and placed where the row has none yet.
    template <class Cell>
    static Cell* placedCell(QTableWidget& list, int row) {
        Cell* cell = cellAt<Cell>(&list, row);
        if (!cell) {
            cell = new Cell;
            list.setCellWidget(row, 0, cell);
        }
        return cell;
    }
};

}  // namespace kq
