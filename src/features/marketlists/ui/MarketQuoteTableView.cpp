#include "features/marketlists/ui/MarketQuoteTableView.h"

#include "foundation/ThemeColor.h"
#include "ui/Fonts.h"
#include "ui/KQBaseView.h"
#include "ui/MarketTableRowView.h"
#include "ui/TableHelpers.h"
#include "ui/ThemeColors.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <limits>

namespace kq {

MarketQuoteTableView::MarketQuoteTableView(QuoteTableDataSource* dataSource, QWidget* parent)
    : QuoteTableView(dataSource, parent) {
    // The rows draw their own selection under their cells; the style's highlight would cover the bands.
    TableHelpers::hideStyleSelection(this);
}

void MarketQuoteTableView::paintEvent(QPaintEvent* event) {
    m_cellColors.clear();
    m_textCache.beginPaint();
    // A change of the application's font (tests pin one) makes the cell fonts anew.
    if (const QFont application = QGuiApplication::font(); application != m_fontsApplicationFont) {
        m_fonts.clear();
        m_fontsApplicationFont = application;
    }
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
        for (const auto& band : m_bands) {
            const int column = columnIndex(band.identifier);
            if (column < 0 || isColumnHidden(column)) {
                continue;
            }
            bands.push_back({ThemeColors::colorWithName(band.colorKey),
                             QRectF(columnViewportPosition(column), 0, columnWidth(column), kRowHeight)});
        }
        MarketTableRowView rowView;
        rowView.setValues(std::move(bands));
        const QColor background = ThemeColors::colorWithName(kBackgroundKey);
        const int64_t selected = selectedRow();
        QPainter painter(viewport());
        const QRegion& region = event->region();
        painter.setClipRegion(region);
        for (int row = first; row <= last; ++row) {
            const QRect band(0, rowViewportPosition(row), viewport()->width(), rowHeight(row));
            // A push repaints a few cells: rows the region misses would only be clipped away.
            if (!region.intersects(band)) {
                continue;
            }
            const QRectF bounds(band);
            rowView.drawBackgroundInRect(painter, bounds, background);
            if (row == selected) {
                rowView.drawSelectionInRect(painter, bounds);
            }
        }
        paintCells(painter, region, first, last);
    }
    keepPaintedCellsInView();
}

void MarketQuoteTableView::paintCells(QPainter& painter, const QRegion& region, int firstRow, int lastRow) {
    const QRect dirty = region.boundingRect();
    // One rectangle: every cell under the bounding rectangle is under the region.
    const QRegion scattered = region.rectCount() > 1 ? region : QRegion(dirty);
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
    // The cells' right and bottom edges, drawn once for all: no cell paints over another's edges.
    int cellsLeft = std::numeric_limits<int>::max();
    int cellsRight = std::numeric_limits<int>::min();
    int cellsTop = std::numeric_limits<int>::max();
    int cellsBottom = std::numeric_limits<int>::min();
    m_rowBottoms.clear();
    for (int row = firstRow; row <= lastRow; ++row) {
        const int top = rowViewportPosition(row);
        const int height = rowHeight(row);
        if (top + height <= dirty.top() || top > dirty.bottom()) {
            continue;
        }
        cellsTop = std::min(cellsTop, top);
        cellsBottom = std::max(cellsBottom, top + height - 1);
        m_rowBottoms.push_back(top + height - 1);
        dataSource()->willFillRow(row);
        for (int visual = firstVisual; visual <= lastVisual; ++visual) {
            const int column = header->logicalIndex(visual);
            if (header->isSectionHidden(column)) {
                continue;
            }
            // Without a grid of the item view's own, a cell is its column's width by its row's height.
            const QRect rect(columnViewportPosition(column), top, columnWidth(column), height);
            // The changed cells of a push lie apart: the region's bounding rectangle holds many cells that it
            // misses, and filling and drawing those would all be clipped away.
            if (!scattered.intersects(rect)) {
                continue;
            }
            cellsLeft = std::min(cellsLeft, rect.left());
            cellsRight = std::max(cellsRight, rect.right());
            const QColor flash = flashes.colorAt(row, column, now);
            if (flash.isValid()) {
                painter.fillRect(rect, flash);
            }
            m_cell.reset();
            m_cell.setFrame(QRectF(0, 0, rect.width(), rect.height()));
            dataSource()->updateQuartzCellView(m_cell, columnIdentifier(column), row);
            paintCellText(painter, m_cell, rect.topLeft());
            notePaintedCell(row, column, m_cell, rect, region);
        }
        dataSource()->didFillRow();
    }
    if (cellsLeft > cellsRight || cellsTop > cellsBottom) {
        return;
    }
    // The solid grid: each cell's right and bottom edge, as one-point fills (a line through the clip is
    // rasterised point by point).
    const QColor grid = gridColor();
    for (const int bottom : m_rowBottoms) {
        painter.fillRect(QRect(cellsLeft, bottom, cellsRight - cellsLeft + 1, 1), grid);
    }
    for (int visual = firstVisual; visual <= lastVisual; ++visual) {
        const int column = header->logicalIndex(visual);
        if (!header->isSectionHidden(column) && columnWidth(column) > 0) {
            const int right = columnViewportPosition(column) + columnWidth(column) - 1;
            painter.fillRect(QRect(right, cellsTop, 1, cellsBottom - cellsTop + 1), grid);
        }
    }
}

const MarketQuoteTableView::CellFont& MarketQuoteTableView::cellFont(double size) {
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
void MarketQuoteTableView::paintCellText(QPainter& painter, const KQTableCellViewLayer& cell,
                                         const QPoint& origin) {
    const QString& string = cell.string();
    if (!string.isEmpty()) {
        const CellFont& font = cellFont(cell.fontSize());
        const QuoteCellTextCache::Laid& laid = m_textCache.laid(string, font.font, cell.fontSize());
        const QRectF text = cell.textFrame();
        if (laid.advance > text.width()) {
            // The cell draws in its own coordinates; a translation there and back costs less than a save.
            painter.translate(origin);
            cell.paint(painter);
            painter.translate(-origin);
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
        const QPointF position(origin.x() + x, origin.y() + baseline - laid.ascent);
        for (const QGlyphRun& run : laid.runs) {
            painter.drawGlyphRun(position, run);
        }
    }
    if (cell.isDelay()) {
        const QImage mark = cell.markImage();
        if (!mark.isNull()) {
            painter.drawImage(cell.imageFrame().translated(origin), mark);
        }
    }
}

}  // namespace kq
