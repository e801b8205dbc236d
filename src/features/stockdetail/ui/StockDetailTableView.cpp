/*
 * Stacks card views from top to bottom inside a scroll area. reloadData() takes the views from the
 * data source and places them all; a change of one row's height shifts only what lies below it.
 * The document's size is set here by hand and must equal the sum of the row heights, or scrolling
 * would stop short or run past the last card.
 */
#include "features/stockdetail/ui/StockDetailTableView.h"

#include "ui/ThemeColors.h"

#include <QPalette>
#include <QResizeEvent>

#include <cmath>

namespace kq {

namespace {

int rowHeight(double high) {
    // Rounds to whole points, halves upwards: 30.5 becomes 31.
    return static_cast<int>(std::lround(high));
}

}  // namespace

StockDetailTableView::StockDetailTableView(QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // placeRows() sizes the document; a resizable one would be stretched by the scroll area.
    setWidgetResizable(false);
    auto document = std::make_unique<QWidget>();
    document->setAutoFillBackground(true);
    QPalette palette = document->palette();
    palette.setColor(QPalette::Window, ThemeColors::colorWithName("g-background1"));
    document->setPalette(palette);
    setWidget(document.release());  // the scroll area owns its document
    viewport()->setAutoFillBackground(false);
}

QWidget* StockDetailTableView::rowView(int row) const {
    return row >= 0 && row < numberOfRows() ? m_rows[static_cast<size_t>(row)] : nullptr;
}

void StockDetailTableView::reloadData() {
    std::vector<QWidget*> rows;
    const int count = m_source.numberOfRows ? m_source.numberOfRows() : 0;
    for (int row = 0; row < count; ++row) {
        QWidget* view = m_source.viewForRow ? m_source.viewForRow(row) : nullptr;
        if (view) {
            rows.push_back(view);
        }
    }
    // Cards that left the list stay with their controllers, out of sight.
    for (QWidget* old : m_rows) {
        if (std::find(rows.begin(), rows.end(), old) == rows.end()) {
            old->hide();
        }
    }
    m_rows = std::move(rows);
    for (QWidget* view : m_rows) {
        if (view->parentWidget() != widget()) {
            // setParent() hides a widget, so every view is shown again below, after placing, and
            // does not flash at its old position.
            view->setParent(widget());
        }
    }
    placeRows();
    for (QWidget* view : m_rows) {
        view->show();
    }
}

void StockDetailTableView::noteHeightOfRowChanged(int row) {
    QWidget* view = rowView(row);
    if (!view || !m_source.heightOfRow) {
        return;
    }
    // The view's present height serves as the old one, so the rows must already be placed. With
    // rows of 100, 50 and 80 points, growing the first to 120 gives a delta of 20: the second
    // moves from 100 to 120, and the document grows from 230 to 250.
    const int delta = rowHeight(m_source.heightOfRow(row)) - view->height();
    if (delta == 0) {
        return;
    }
    view->resize(view->width(), view->height() + delta);
    for (int below = row + 1; below < numberOfRows(); ++below) {
        QWidget* next = m_rows[static_cast<size_t>(below)];
        next->move(next->x(), next->y() + delta);
    }
    widget()->resize(widget()->width(), widget()->height() + delta);
}

void StockDetailTableView::placeRows() {
    const int width = viewport()->width();
    int y = 0;
    for (int row = 0; row < numberOfRows(); ++row) {
        // Without a height function every row collapses to 0 points.
        const int height = m_source.heightOfRow ? rowHeight(m_source.heightOfRow(row)) : 0;
        m_rows[static_cast<size_t>(row)]->setGeometry(0, y, width, height);
        y += height;
    }
    widget()->resize(width, y);
}

void StockDetailTableView::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    // Rows are as wide as the viewport, so a resize places them all again and asks for their
    // heights anew.
    placeRows();
}

}  // namespace kq
