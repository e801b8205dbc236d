#include "features/trade/funds/ui/FundsTwoHalvesGrid.h"

#include <QGridLayout>
#include <QWidget>

#include <algorithm>

namespace kq {

void FundsTwoHalvesGrid::add(QWidget* widget, int row, int column, int rowSpan, int columnSpan,
                             Qt::Alignment align) {
    m_cells.push_back({widget, row, column, rowSpan, columnSpan, align});
    m_grid->addWidget(widget, row, column, rowSpan, columnSpan, align);
}

int FundsTwoHalvesGrid::arrange(bool stacked) {
    int buttons = 0;
    for (const Cell& cell : m_cells) {
        buttons = std::max(buttons, cell.row);
    }
    m_stacked = stacked;
    // The rows of the other arrangement keep no stretch or height of their own.
    for (int row = 0; row <= 2 * buttons + 1; ++row) {
        m_grid->setRowStretch(row, 0);
        m_grid->setRowMinimumHeight(row, 0);
    }
    for (const Cell& cell : m_cells) {
        m_grid->removeWidget(cell.widget);
    }
    for (const Cell& cell : m_cells) {
        int row = cell.row;
        int column = cell.column;
        Qt::Alignment align = cell.align;
        if (stacked) {
            const bool right = column >= kRightColumn;
            if (cell.row == buttons) {
                // The buttons meet at the captions' edge, as they meet between the halves side by side.
                row = 2 * buttons;
                column = right ? 1 : 0;
                align = (right ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignBottom;
            } else if (right) {
                row += buttons;
                column -= kRightColumn;
            }
        }
        m_grid->addWidget(cell.widget, row, column, cell.rowSpan, cell.columnSpan, align);
    }
    return stacked ? 2 * buttons : buttons;
}

}  // namespace kq
