#include "ui/TableColumnFit.h"

#include "ui/Fonts.h"
#include "ui/ImageUtils.h"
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
    return std::clamp(needed, column.width, std::max(column.width, column.maxWidth));
}

double widthHoldingTitle(const TableColumn& column, bool sortable) {
    if (column.title.isEmpty()) return column.width;
    const QFont font = Fonts::systemFontOfSize(KQMyHeaderCell::kTitleFontSize);
    double needed = QFontMetricsF(font).horizontalAdvance(column.title) + 2 * KQMyHeaderCell::kTitleInset;
    if (sortable) {
        // The arrow sits at the right end with the title's inset before it (KQMyHeaderCell).
        const int arrow = std::max(ImageUtils::imageWithName(KQMyHeaderCell::kArrowUpImage).width(),
                                   ImageUtils::imageWithName(KQMyHeaderCell::kArrowDownImage).width());
        if (arrow > 0) needed += arrow + KQMyHeaderCell::kArrowRightInset - 1;
    }
    return std::clamp(std::ceil(needed), column.width, std::max(column.width, column.maxWidth));
}

}  // namespace kq
