/*
 * Lays groups of cells out from left to right and breaks them into rows by width. flow() alone
 * decides the breaks: minimumSizeHint() and heightForWidth() run it to count the rows, and
 * resizeEvent() runs it again to place the cells, so the height asked for and the layout agree.
 * Cell sizes are read from their size hints at each call and nothing is cached.
 */
#include "features/trade/funds/ui/FundsWrappingRow.h"

#include <QResizeEvent>

#include <algorithm>

namespace kq {

FundsWrappingRow::FundsWrappingRow(std::vector<std::vector<QWidget*>> groups, QWidget* parent)
    : QWidget(parent), m_groups(std::move(groups)) {
    for (const auto& group : m_groups) {
        for (QWidget* cell : group) {
            cell->setParent(this);
        }
    }
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int FundsWrappingRow::rowHeight() const {
    int height = 0;
    for (const auto& group : m_groups) {
        for (const QWidget* cell : group) {
            height = std::max(height, cell->sizeHint().height());
        }
    }
    return height;
}

QSize FundsWrappingRow::sizeHint() const {
    int width = 0;
    for (const auto& group : m_groups) {
        for (const QWidget* cell : group) {
            width += (width > 0 ? kSpacing : 0) + cell->sizeHint().width();
        }
    }
    return {width, rowHeight()};
}

QSize FundsWrappingRow::minimumSizeHint() const {
    int width = 0;
    for (const auto& group : m_groups) {
        for (const QWidget* cell : group) {
            width = std::max(width, cell->sizeHint().width());
        }
    }
    const int rows = flow(width, false);
    return {width, rows * rowHeight() + (rows - 1) * kSpacing};
}

int FundsWrappingRow::heightForWidth(int width) const {
    const int rows = flow(width, false);
    return rows * rowHeight() + (rows - 1) * kSpacing;
}

int FundsWrappingRow::flow(int width, bool place) const {
    const int height = rowHeight();
    const bool oneRow = width >= sizeHint().width();
    int rows = 1;
    int x = 0;
    for (const auto& group : m_groups) {
        // Cells of 100 and 30 in one group and 60 in the next need 100 + 6 + 30 + 6 + 60 = 202: at
        // a width of 201 the second group opens row 2.
        if (!oneRow && x > 0) {
            ++rows;
            x = 0;
        }
        for (QWidget* cell : group) {
            const int cellWidth = cell->sizeHint().width();
            if (x > 0) {
                // The first cell of a row skips this test, so a cell wider than `width` is still
                // placed, on a row it starts.
                if (x + kSpacing + cellWidth > width) {
                    ++rows;
                    x = 0;
                } else {
                    x += kSpacing;
                }
            }
            if (place) cell->setGeometry(x, (rows - 1) * (height + kSpacing), cellWidth, height);
            x += cellWidth;
        }
    }
    return rows;
}

void FundsWrappingRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    flow(width(), true);
}

}  // namespace kq
