/*
 * Shows the contribution rows in a sortable table under a title strip. The columns come from
 * StockContributionSort, which also supplies the cell texts and colours and holds the current
 * sort. The table keeps no rows itself: it reads m_rows through callbacks, so a change to m_rows
 * is followed by reloadData. New rows and header clicks both go through the same sort object, so
 * the chosen order carries over to the next data.
 */
#include "features/stockdetail/ui/StockDetailOfContributionView.h"

#include "features/stockdetail/ui/DetailCardTable.h"
#include "features/stockdetail/ui/DetailCardTitleView.h"
#include "foundation/AppSetting.h"
#include "platform/Bundle.h"
#include "ui/QtOwnership.h"

namespace kq {

StockDetailOfContributionView::StockDetailOfContributionView(const AppSetting& setting, QWidget* parent)
    : QWidget(parent) {
    m_title = adoptByParent(
        std::make_unique<DetailCardTitleView>(QString::fromStdString(LocalizedString("成分股贡献度"))), this);
    m_table = adoptByParent(std::make_unique<DetailCardTable>(kRowHeight, setting), this);
    const bool english = setting.lang() == AppSetting::kLangEnglish;
    std::vector<TableColumn> columns;
    std::vector<Qt::Alignment> alignments;
    for (const auto& entry : StockContributionSort::columns()) {
        TableColumn column;
        column.identifier = std::string(entry.identifier);
        column.title = QString::fromStdString(LocalizedString(entry.titleKey));
        column.width = entry.width;
        // Outside English the minimum and maximum both equal the width, which fixes the column; in
        // English it may vary between the entry's own limits.
        column.minWidth = english ? entry.minWidthEnglish : entry.width;
        column.maxWidth = english ? entry.maxWidthEnglish : entry.width;
        column.headerAlignment = Qt::AlignHCenter;
        columns.push_back(column);
        alignments.push_back(entry.rightAligned ? Qt::AlignRight : Qt::AlignLeft);
    }
    m_table->setColumns(std::move(columns), std::move(alignments));
    // The callbacks read m_rows at call time, so they are set once and see later data. A row index
    // must be below the current size, as it is used unchecked.
    m_table->setDataSource({
        [this] { return static_cast<int>(m_rows.size()); },
        [this](int row, const std::string& identifier) {
            const auto& model = *m_rows[static_cast<size_t>(row)];
            return DetailCardTable::Cell{
                QString::fromStdString(StockContributionSort::cellText(model, identifier)),
                std::string(StockContributionSort::cellColorKey(model, identifier))};
        },
    });
    m_table->setHeaderClicked([this](const std::string& identifier) { didClickTableColumn(identifier); });
    setSortIndicator();
}

void StockDetailOfContributionView::resizeEvent(QResizeEvent* /*event*/) {
    // The title 1 point past either edge so its side borders fall outside; its bottom line over the header.
    m_title->setGeometry(-1, 0, width() + 2, kTitleHeight);
    // The table starts one point inside the title strip and gains that point in height: in a card
    // 274 high it starts at 20 and is 254 high, ending exactly at the bottom.
    m_table->setGeometry(0, kTitleHeight - 1, width(), height() - kTitleHeight + 1);
}

void StockDetailOfContributionView::ShowDataSourceWithArray(StockContributionRows rows) {
    m_rows = std::move(rows);
    // The rows were taken by value, so sorting reorders this view's own list and leaves the
    // caller's order alone.
    m_sort.sort(m_rows);
    m_table->reloadData();
}

void StockDetailOfContributionView::removeDataSource() {
    // m_sort is left untouched, so the next rows arrive in the order the user last chose.
    m_rows.clear();
    m_table->reloadData();
}

void StockDetailOfContributionView::didClickTableColumn(const std::string& identifier) {
    // A false result means the click did not change the sort, so arrows and rows stay as they are.
    if (!m_sort.didClickTableColumn(identifier)) {
        return;
    }
    setSortIndicator();
    m_sort.sort(m_rows);
    m_table->reloadData();
}

void StockDetailOfContributionView::setSortIndicator() {
    for (auto& column : m_table->columns()) {
        // Every column is written, not just the clicked one, so the arrow of the former sort
        // column disappears.
        column.indicator = column.identifier != m_sort.sortIdentifier() ? TableColumn::Indicator::None
                           : m_sort.sortAscFlag()                       ? TableColumn::Indicator::Ascending
                                                                        : TableColumn::Indicator::Descending;
    }
    m_table->update();
}

}  // namespace kq
