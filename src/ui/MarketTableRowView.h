#pragma once

#include <QColor>
#include <QRectF>

#include <vector>

class QPainter;

namespace kq {

// One band behind a row's cells: a column's colour over the cell's rectangle, in the row's coordinates.
struct VQMarketRowViewRectColorObj {
    QColor color;
    QRectF rectValue;
};

// How a quote row paints itself under its cells: its background, then the column bands, each grown by one
// point on every side; and its selection, a fill and a frame that stops one point above the row's bottom
// (the whole row for tables that are not quote tables). The quote tables paint every row through it.
class MarketTableRowView {
public:
    static constexpr double kBandOutset = 1;
    static constexpr double kWhiteSkinFillAlpha = 0.8;
    static constexpr double kWhiteSkinStrokeAlpha = 1.0;
    static constexpr double kDarkSkinFillAlpha = 0.3;
    static constexpr double kDarkSkinStrokeAlpha = 0.5;

    const std::vector<VQMarketRowViewRectColorObj>& values() const { return m_values; }
    void setValues(std::vector<VQMarketRowViewRectColorObj> values) { m_values = std::move(values); }
    bool isOther() const { return m_isOther; }
    void setIsOther(bool isOther) { m_isOther = isOther; }

    // `bounds` is the row's rectangle in the painter's coordinates; bands are offset by its origin.
    void drawBackgroundInRect(QPainter& painter, const QRectF& bounds, const QColor& background) const;
    void drawSelectionInRect(QPainter& painter, const QRectF& rect) const;
    // A one-point line on the rectangle's edge, inside it, as the pen draws it; without antialiasing (the
    // rows') in fills side by side that cover each pixel once: the pen's stroke of a row's width is a span a
    // pixel, which the raster engine hands to Qt's thread pool and waits for.
    static void fillFrame(QPainter& painter, const QRectF& frame, const QColor& color);

private:
    std::vector<VQMarketRowViewRectColorObj> m_values;
    bool m_isOther = false;
};

}  // namespace kq
