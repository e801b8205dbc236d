#pragma once

#include "ui/TableColumn.h"

#include <QString>

namespace kq {

// The width a column takes so that `widest`, the widest text its format gives, shows whole in the cell font
// of `fontSize`: its own width, or more where the text needs it, never beyond its maximum. The cell fonts
// here run wider than the ones the tables' widths were drawn for, so a figure can miss its column by a few
// points.
double widthHolding(const TableColumn& column, const QString& widest, double fontSize);

// The width a column takes so that its header shows its title whole, with room for the sort arrow beside it
// when the column `sorts`: its own width, or more where the title needs it (the widths were drawn for the
// Chinese titles; the English ones run longer).
double widthHoldingTitle(const TableColumn& column, bool sorts);

}  // namespace kq
