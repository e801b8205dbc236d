#include "features/warrant/ui/WarrantTableCells.h"

#include "ui/PlainTexts.h"
#include "ui/ThemeColors.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTableWidget>

#include <algorithm>
#include <cmath>

namespace kq {

namespace {

Qt::Alignment warrantCellAlignment(VQWarrantColumns::Alignment alignment) {
    switch (alignment) {
    case VQWarrantColumns::Alignment::Left:
        return Qt::AlignLeft | Qt::AlignVCenter;
    case VQWarrantColumns::Alignment::Center:
        return Qt::AlignCenter;
    case VQWarrantColumns::Alignment::Right:
        break;
    }
    return Qt::AlignRight | Qt::AlignVCenter;
}

// The header draws the sections of a selected row's columns in bold: titles are measured in that font, so
// that selecting a row never cuts one.
QFontMetrics titleMetrics(const QHeaderView& header) {
    QFont bold = header.font();
    bold.setBold(true);
    return QFontMetrics(bold);
}

}  // namespace

int WarrantTableCells::widthHoldingTitle(const QHeaderView& header, const VQWarrantColumns::Column& column) {
    const QString title = QString::fromStdString(column.title);
    const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    const int needed = titleMetrics(header).horizontalAdvance(title) + 2 * margin;
    const int width = static_cast<int>(std::lround(column.width));
    return std::clamp(needed, width, std::max(width, static_cast<int>(std::lround(column.maxWidth))));
}

void WarrantTableCells::setColumns(QTableWidget& table,
                                   const std::vector<VQWarrantColumns::Column>& columns) {
    table.setColumnCount(static_cast<int>(columns.size()));
    QHeaderView& headerView = *table.horizontalHeader();
    headerView.setTextElideMode(Qt::ElideRight);
    const int margin = headerView.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &headerView);
    for (size_t i = 0; i < columns.size(); ++i) {
        const auto& column = columns[i];
        const int width = widthHoldingTitle(headerView, column);
        // A title wider than its column even at the column's maximum loses its end, not its start, and
        // shows whole as the tip: the header's own elision measures the whole header, not the section, so a
        // right-aligned title would run out of the column's left side.
        const QString whole = QString::fromStdString(column.title);
        const QFontMetrics metrics = titleMetrics(headerView);
        const int room = width - 2 * margin;
        const QString shown = metrics.horizontalAdvance(whole) <= room
                                  ? whole
                                  : metrics.elidedText(whole, Qt::ElideRight, room);
        auto* header = new QTableWidgetItem(shown);
        if (shown != whole) {
            header->setToolTip(plainToolTip(whole));
        }
        header->setTextAlignment(warrantCellAlignment(column.headerAlignment));
        header->setForeground(ThemeColors::colorWithName(VQWarrantColumns::kHeaderTitleColorKey));
        table.setHorizontalHeaderItem(static_cast<int>(i), header);
        table.setColumnWidth(static_cast<int>(i), width);
    }
}

void WarrantTableCells::apply(QTableWidgetItem& item, const VQWarrantColumns::Cell& cell) {
    if (cell.buttonTitle) {
        item.setText(QString::fromStdString(*cell.buttonTitle));
    } else if (cell.text) {
        item.setText(QString::fromStdString(*cell.text));
    }
    if (cell.fixedColor) {
        item.setForeground(ThemeColors::toQColor(*cell.fixedColor));
    } else if (cell.colorKey) {
        item.setForeground(ThemeColors::colorWithName(*cell.colorKey));
    }
    if (cell.alignment) {
        item.setTextAlignment(warrantCellAlignment(*cell.alignment));
    }
}

}  // namespace kq
