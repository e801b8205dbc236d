/*
 * Shows one side's rows in a fixed set of cells, made once in the constructor and refilled by
 * reloadData. The filled cells keep pointers to the rows, so the owner reloads with an empty list
 * before it destroys them.
 */
#include "features/brokerqueue/ui/EconomySeatsTable.h"

#include "features/brokerqueue/ui/EconomySeatsCompanYCell.h"
#include "ui/ThemeColors.h"

namespace kq {

EconomySeatsTable::EconomySeatsTable(const char* backgroundKey, const AppUser& user,
                                     EconomySeatsCompanYCellDelegate* delegate, QWidget* parent)
    : QWidget(parent) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ThemeColors::colorWithName(backgroundKey));
    setPalette(palette);
    setAutoFillBackground(true);
    for (size_t i = 0; i < EconomySeatsArrangement::kRows; ++i) {
        auto* cell = new EconomySeatsCompanYCell(user, this);
        cell->setDelegate(delegate);
        cell->setSeatBackground(palette.color(QPalette::Window));
        cell->hide();
        m_cells.push_back(cell);
    }
}

void EconomySeatsTable::reloadData(const EconomySeatsArrangement::Rows& rows, int16_t showType) {
    ++m_reloads;
    // Rows beyond the last cell are left out.
    m_rows = std::min(rows.size(), m_cells.size());
    for (size_t i = 0; i < m_cells.size(); ++i) {
        if (i < m_rows) {
            m_cells[i]->setValue(*rows[i], showType);
            m_cells[i]->show();
        } else {
            // Hiding alone would leave the cell pointing at a row that may soon be gone.
            m_cells[i]->clear();
            m_cells[i]->hide();
        }
    }
}

void EconomySeatsTable::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Hidden cells are placed too, so that a later reload only has to show them.
    for (size_t i = 0; i < m_cells.size(); ++i) {
        m_cells[i]->setGeometry(0, static_cast<int>(i) * EconomySeatsCompanYCell::kRowHeight, width(),
                                EconomySeatsCompanYCell::kRowHeight);
    }
}

}  // namespace kq
