/*
 * Works out column widths from the text measured in the cell or header font, plus an inset on both
 * sides, rounded up to a whole number.
 */
#include "ui/TableColumnFit.h"

#include "ui/Fonts.h"
#include "ui/KQMyHeaderCell.h"
#include "ui/KQTableCellViewLayer.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace kq {

double widthHolding(const TableColumn& column, const QString& widest, double fontSize) {
    if (widest.isEmpty()) return column.width;
    const double advance = QFontMetricsF(Fonts::systemFontOfSize(fontSize)).horizontalAdvance(widest);
    const double needed = std::ceil(advance + 2 * KQTableCellViewLayer::kTextInset);
    // std::clamp needs its low bound not above its high one, hence the inner max: width 100,
    // maximum 80 and 130 needed give 100.
    return std::clamp(needed, column.width, std::max(column.width, column.maxWidth));
}

double widthHoldingTitle(const TableColumn& column, bool sorts) {
    const double advance = QFontMetricsF(Fonts::systemFontOfSize(KQMyHeaderCell::kTitleFontSize))
                               .horizontalAdvance(column.title);
    const double arrow = sorts ? KQMyHeaderCell::kArrowRightInset + KQMyHeaderCell::kArrowRoom : 0;
    const double needed = std::ceil(advance + 2 * KQMyHeaderCell::kTitleInset + arrow);
    // The column's maxWidth does not limit this one.
    return std::max(column.width, needed);
}

}  // namespace kq
