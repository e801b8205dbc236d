#include "features/marketlists/ui/MarketQuoteTableView.h"

#include "features/marketlists/core/MarketColumnCatalogue.h"
#include "features/marketlists/ui/MarketTableRowView.h"
#include "foundation/ThemeColor.h"
#include "ui/Fonts.h"
#include "ui/KQBaseView.h"
#include "ui/ThemeColors.h"

#include <QGuiApplication>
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
        paintCells(painter, event->region().boundingRect(), first, last);
    }
}

void MarketQuoteTableView::paintCells(QPainter& painter, const QRect& dirty, int firstRow, int lastRow) {
    const QHeaderView* header = horizontalHeader();
    if (header->count() == 0) {
        return;
    }
    int firstVisual = header->visualIndexAt(dirty.left());
    int lastVisual = header->visualIndexAt(dirty.right());
    if (firstVisual < 0) {
        firstVisual = 0;
    }
    if (lastVisual < 0) {
        lastVisual = header->count() - 1;
    }
    const auto now = KQBaseView::now();
    const FlashTracker& flashes = this->flashes();
    const QColor grid = gridColor();
    for (int row = firstRow; row <= lastRow; ++row) {
        const int top = rowViewportPosition(row);
        const int height = rowHeight(row);
        if (top + height <= dirty.top() || top > dirty.bottom()) {
            continue;
        }
        for (int visual = firstVisual; visual <= lastVisual; ++visual) {
            const int column = header->logicalIndex(visual);
            if (header->isSectionHidden(column)) {
                continue;
            }
            // Without a grid of the item view's own, a cell is its column's width by its row's height.
            const QRect rect(columnViewportPosition(column), top, columnWidth(column), height);
            const QColor flash = flashes.colorAt(row, column, now);
            if (flash.isValid()) {
                painter.fillRect(rect, flash);
            }
            m_cell.reset();
            m_cell.setFrame(QRectF(0, 0, rect.width(), rect.height()));
            dataSource()->updateQuartzCellView(m_cell, columnIdentifier(column), row);
            // The cell draws in its own coordinates; a translation there and back costs less than a save.
            painter.translate(rect.topLeft());
            paintCellText(painter, m_cell);
            painter.translate(-rect.topLeft());
            // The solid grid: each cell draws its right and bottom edge.
            painter.setPen(grid);
            painter.drawLine(rect.topRight(), rect.bottomRight());
            painter.drawLine(rect.bottomLeft(), rect.bottomRight());
        }
    }
}

const MarketQuoteTableView::CellFont& MarketQuoteTableView::cellFont(double size) {
    // A change of the application's font (tests pin one) makes the fonts anew.
    const QFont application = QGuiApplication::font();
    if (application != m_fontsApplicationFont) {
        m_fonts.clear();
        m_fontsApplicationFont = application;
    }
    for (const CellFont& font : m_fonts) {
        if (font.size == size) {
            return font;
        }
    }
    CellFont made;
    made.size = size;
    made.font = Fonts::systemFontOfSize(size);
    made.metrics = QFontMetricsF(made.font);
    m_fonts.push_back(std::move(made));
    return m_fonts.back();
}

// Draws as KQTableCellViewLayer::paint() does, from the kept glyphs; a text too wide for its cell is
// shortened there, which is rare enough to lay out each time.
void MarketQuoteTableView::paintCellText(QPainter& painter, const KQTableCellViewLayer& cell) {
    const QString& string = cell.string();
    if (!string.isEmpty()) {
        const CellFont& font = cellFont(cell.fontSize());
        const QuoteCellTextCache::Laid& laid = m_textCache.laid(string, font.font, cell.fontSize());
        const QRectF text = cell.textFrame();
        if (laid.advance > text.width()) {
            cell.paint(painter);
            return;
        }
        double x = text.left();
        if (cell.alignment() == KQTableCellViewLayer::kAlignmentRight) {
            x = text.right() - laid.advance;
        } else if (cell.alignment() == KQTableCellViewLayer::kAlignmentCenter) {
            x = text.left() + (text.width() - laid.advance) / 2;
        }
        const double baseline = text.top() +
                                (text.height() - (font.metrics.ascent() + font.metrics.descent())) / 2 +
                                font.metrics.ascent();
        painter.setPen(cell.color().isValid() ? cell.color()
                                              : ThemeColors::colorWithName(ThemeColor::kAppColor));
        const QPointF origin(x, baseline - laid.ascent);
        for (const QGlyphRun& run : laid.runs) {
            painter.drawGlyphRun(origin, run);
        }
    }
    if (cell.isDelay()) {
        const QImage mark = cell.markImage();
        if (!mark.isNull()) {
            painter.drawImage(cell.imageFrame(), mark);
        }
    }
}

}  // namespace kq
