#pragma once

#include "features/brokerqueue/core/EconomySeatsArrangement.h"

#include <QWidget>

#include <cstdint>
#include <vector>

namespace kq {

class AppUser;
class EconomySeatsCompanYCell;
class EconomySeatsCompanYCellDelegate;

// One side's table of the queue view: a cell per row, each filled again on every reload; rows past the
// side's row count show nothing.
class EconomySeatsTable : public QWidget {
public:
    // Its cells are for `user`, which outlives the table.
    EconomySeatsTable(const char* backgroundKey, const AppUser& user,
                      EconomySeatsCompanYCellDelegate* delegate, QWidget* parent = nullptr);

    void reloadData(const EconomySeatsArrangement::Rows& rows, int16_t showType);
    int reloadCount() const { return m_reloads; }
    EconomySeatsCompanYCell* cellAt(size_t row) const {
        return row < m_cells.size() ? m_cells[row] : nullptr;
    }
    // The number of rows the last reload showed.
    size_t numberOfRows() const { return m_rows; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::vector<EconomySeatsCompanYCell*> m_cells;
    size_t m_rows = 0;
    int m_reloads = 0;
};

}  // namespace kq
