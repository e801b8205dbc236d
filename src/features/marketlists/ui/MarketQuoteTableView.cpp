#include "features/marketlists/ui/MarketQuoteTableView.h"

#include "features/marketlists/core/MarketColumnCatalogue.h"
#include "features/marketlists/ui/MarketTableRowView.h"
#include "ui/ThemeColors.h"

#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>

namespace kq {

MarketQuoteTableView::MarketQuoteTableView(QuoteTableDataSource* dataSource, QWidget* parent)
    : QuoteTableView(dataSource, parent), m_bandIdentifiers(MarketColumnCatalogue::defaultColumnsColors()) {
    // The rows draw their own selection under their cells; the style's highlight would cover the bands.
    QPalette palette = this->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight, Qt::transparent);
    }
    setPalette(palette);
}

void MarketQuoteTableView::paintEvent(QPaintEvent* event) {
    const int rows = static_cast<int>(dataSource()->numberOfRows());
    const int height = viewport()->height();
    const int first = rows > 0 ? rowAt(0) : -1;
    if (first >= 0) {
        int last = rowAt(height - 1);
        if (last < 0) {
            last = rows - 1;
        }
        // The bands of a row lie where its tinted columns lie: the same rectangles for every row.
        std::vector<VQMarketRowViewRectColorObj> bands;
        for (const auto& identifier : m_bandIdentifiers) {
            const int column = columnIndex(identifier);
            const auto key = MarketColumnCatalogue::tableViewBackgroundColorWithColumnIdentifier(identifier);
            if (column < 0 || !key || isColumnHidden(column)) {
                continue;
            }
            bands.push_back({ThemeColors::colorWithName(*key),
                             QRectF(columnViewportPosition(column), 0, columnWidth(column), kRowHeight)});
        }
        MarketTableRowView rowView;
        rowView.setValues(std::move(bands));
        const QColor background = ThemeColors::colorWithName(kBackgroundKey);
        const int64_t selected = selectedRow();
        QPainter painter(viewport());
        painter.setClipRegion(event->region());
        for (int row = first; row <= last; ++row) {
            const QRectF bounds(0, rowViewportPosition(row), viewport()->width(), rowHeight(row));
            rowView.drawBackgroundInRect(painter, bounds, background);
            if (row == selected) {
                rowView.drawSelectionInRect(painter, bounds);
            }
        }
    }
    QuoteTableView::paintEvent(event);
}

}  // namespace kq
