#pragma once

#include "features/warrant/core/VQWarrantColumns.h"

#include <string>
#include <vector>

class QTableWidget;
class QTableWidgetItem;

namespace kq {

// Puts the warrant tables' columns and their catalogue fills on a plain table widget. Main thread.
struct WarrantTableCells {
    static void setColumns(QTableWidget& table, const std::vector<VQWarrantColumns::Column>& columns);
    // Writes what the fill set into the item; what it left alone stays.
    static void apply(QTableWidgetItem& item, const VQWarrantColumns::Cell& cell);
};

}  // namespace kq
