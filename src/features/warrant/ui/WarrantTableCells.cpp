#include "features/warrant/ui/WarrantTableCells.h"

#include "ui/ThemeColors.h"

#include <QHeaderView>
#include <QTableWidget>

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

}  // namespace

void WarrantTableCells::setColumns(QTableWidget& table,
                                   const std::vector<VQWarrantColumns::Column>& columns) {
    table.setColumnCount(static_cast<int>(columns.size()));
    for (size_t i = 0; i < columns.size(); ++i) {
        const auto& column = columns[i];
        auto* header = new QTableWidgetItem(QString::fromStdString(column.title));
        header->setTextAlignment(warrantCellAlignment(column.headerAlignment));
        header->setForeground(ThemeColors::colorWithName(VQWarrantColumns::kHeaderTitleColorKey));
        table.setHorizontalHeaderItem(static_cast<int>(i), header);
        table.setColumnWidth(static_cast<int>(i), static_cast<int>(column.width));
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
