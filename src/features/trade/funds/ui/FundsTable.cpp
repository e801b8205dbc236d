#include "features/trade/funds/ui/FundsTable.h"

#include <QHeaderView>
#include <QLabel>

#include "features/trade/ui/TradeColumnHeaders.h"
#include "ui/TableHelpers.h"
#include "ui/ThemeColors.h"

namespace kq {

FundsTable::FundsTable(QWidget* parent) : QTableWidget(parent) {
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setAlternatingRowColors(true);
    setShowGrid(true);
    setFrameShape(QFrame::NoFrame);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(24);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QPalette colors = palette();
    colors.setColor(QPalette::Base, ThemeColors::colorWithName("market-background0"));
    colors.setColor(QPalette::AlternateBase, ThemeColors::colorWithName("g-background2"));
    colors.setColor(QPalette::Text, ThemeColors::colorWithName("g-appColor"));
    setPalette(colors);
    setStyleSheet(QStringLiteral("QTableWidget { gridline-color: %1; }")
                      .arg(ThemeColors::colorWithName("kline-frameboard").name()));
}

void FundsTable::setColumns(const std::vector<TradeColumns::Column>& columns) {
    m_identifiers.clear();
    const auto headers = TradeColumnHeaders::tableColumns(columns, Qt::AlignCenter);
    setColumnCount(static_cast<int>(columns.size()));
    for (size_t i = 0; i < columns.size(); ++i) {
        m_identifiers.push_back(columns[i].identifier);
        auto* item = new QTableWidgetItem(headers[i].title);
        setHorizontalHeaderItem(static_cast<int>(i), item);
        setColumnWidth(static_cast<int>(i), columns[i].width);
    }
}

void FundsTable::setRows(const std::vector<std::vector<QString>>& rows) {
    setRowCount(static_cast<int>(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t c = 0; c < rows[r].size() && c < m_identifiers.size(); ++c) {
            auto* item = new QTableWidgetItem(rows[r][c]);
            item->setTextAlignment(Qt::AlignCenter);
            setItem(static_cast<int>(r), static_cast<int>(c), item);
        }
    }
}

QString FundsTable::textAt(int row, int column) const {
    const auto* cell = item(row, column);
    return cell ? cell->text() : QString();
}

void FundsTable::showTips(const QString& text) {
    TableHelpers::showTipsWithString(this, text);
}

void FundsTable::removeTips() {
    TableHelpers::removeTips(this);
}

QString FundsTable::tips() const {
    auto* label = qobject_cast<QLabel*>(TableHelpers::tipView(this));
    return label ? label->text() : QString();
}

}  // namespace kq
