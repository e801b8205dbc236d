#pragma once

#include "features/warrant/core/VQWarrantColumns.h"

#include <string>
#include <vector>

class QHeaderView;
class QTableWidget;
class QTableWidgetItem;

namespace kq {

// Puts the warrant tables' columns and their catalogue fills on a plain table widget. Main thread.
struct WarrantTableCells {
    // Each column takes its catalogue width, or more within its maximum where its title needs it whole.
    static void setColumns(QTableWidget& table, const std::vector<VQWarrantColumns::Column>& columns);
    // The width that shows the column's title whole in the header, between its width and its maximum.
    static int widthHoldingTitle(const QHeaderView& header, const VQWarrantColumns::Column& column);
    // Writes what the fill set into the item; what it left alone stays.
    static void apply(QTableWidgetItem& item, const VQWarrantColumns::Cell& cell);
};

}  // namespace kq
