#pragma once

#include "ui/KQTableCellViewLayer.h"

#include <cstdint>
#include <unordered_map>

namespace kq {

// What each cell of a self-drawn table showed when it was last painted whole, by row and column: a reload
// of a row repaints the cells whose fill now differs, not the whole row. A cell painted only in part (its
// rect not all inside the paint region) is forgotten, so the next reload repaints it.
class PaintedCells {
public:
    void record(int64_t row, int64_t column, const KQTableCellViewLayer& cell) {
        m_cells[key(row, column)] = cell;
    }
    void forget(int64_t row, int64_t column) { m_cells.erase(key(row, column)); }
    // Whether `cell` draws otherwise than what the cell last showed; true for a cell not known to show
    // anything.
    bool differs(int64_t row, int64_t column, const KQTableCellViewLayer& cell) const;
    // Keeps only the rows [first, first + count): the store stays the size of what is in view.
    void keepRows(int64_t first, int64_t count);
    void clear() { m_cells.clear(); }
    size_t size() const { return m_cells.size(); }

private:
    static constexpr int kColumnBits = 20;
    static constexpr uint64_t kColumnMask = (uint64_t{1} << kColumnBits) - 1;
    static uint64_t key(int64_t row, int64_t column) {
        return (static_cast<uint64_t>(row) << kColumnBits) | (static_cast<uint64_t>(column) & kColumnMask);
    }

    std::unordered_map<uint64_t, KQTableCellViewLayer> m_cells;
};

}  // namespace kq
