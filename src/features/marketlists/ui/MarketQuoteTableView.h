#pragma once

#include "features/marketlists/ui/QuoteCellTextCache.h"
#include "ui/KQTableCellViewLayer.h"
#include "ui/QuoteCellColors.h"
#include "ui/QuoteTableView.h"

#include <QFont>
#include <QFontMetricsF>

#include <string>
#include <vector>

namespace kq {

// The quote table of the market lists: the self-drawn table whose rows paint, under their cells, the bands
// of the tinted columns and the selection (MarketTableRowView). It paints its cells itself, row by row,
// rather than through the item view's per-cell pass, and draws their texts from laid-out glyphs it keeps:
// a full page with its flashes is painted several times a second. Main thread.
class MarketQuoteTableView : public QuoteTableView {
public:
    // A column whose cells get a band, and the theme key of the band's colour.
    struct Band {
        std::string identifier;
        std::string colorKey;
    };

    explicit MarketQuoteTableView(QuoteTableDataSource* dataSource, QWidget* parent = nullptr);

    // The banded columns, in painting order (those the table lacks are skipped); none until set.
    void setBands(std::vector<Band> bands) { m_bands = std::move(bands); }
    const std::vector<Band>& bands() const { return m_bands; }
    // The theme colours of the paint under way, for the data source's cells.
    QuoteCellColors& cellColors() { return m_cellColors; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct CellFont {
        double size = -1;
        QFont font;
        QFontMetricsF metrics{QFont()};
    };

    void paintCells(QPainter& painter, const QRegion& region, int firstRow, int lastRow);
    // Draws the cell's text and mark with the cell's top left corner at `origin`.
    void paintCellText(QPainter& painter, const KQTableCellViewLayer& cell, const QPoint& origin);
    const CellFont& cellFont(double size);

    std::vector<Band> m_bands;
    KQTableCellViewLayer m_cell;  // reused by every cell painted
    QuoteCellTextCache m_textCache;
    QuoteCellColors m_cellColors;
    std::vector<CellFont> m_fonts;
    std::vector<int> m_rowBottoms;  // kept: a paint fills it anew
    QFont m_fontsApplicationFont;
};

}  // namespace kq
