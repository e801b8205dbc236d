/*
 * Looks up painted cells by packed key and prunes them by the row unpacked from it.
 */
#include "ui/PaintedCells.h"

#include <iterator>

namespace kq {

bool PaintedCells::differs(int64_t row, int64_t column, const KQTableCellViewLayer& cell) const {
    const auto it = m_cells.find(key(row, column));
    return it == m_cells.end() || !it->second.drawsLike(cell);
}

void PaintedCells::keepRows(int64_t first, int64_t count) {
    std::erase_if(m_cells, [&](const auto& entry) {
        // The shift drops the 20 column bits: (3 << 20) | 5 gives row 3.
        const auto row = static_cast<int64_t>(entry.first >> kColumnBits);
        return row < first || row >= first + count;
    });
}

}  // namespace kq
