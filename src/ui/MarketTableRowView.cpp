/*
 * Paints a table row's layers: an opaque or translucent background with its column bands, then the
 * selection's fill and frame. Bands are stored relative to the row and shifted at paint time,
 * while selection colours take their opacity from the current skin. The frame is drawn by pen or
 * by plain fills, depending on the painter's antialiasing hint.
 */
#include "ui/MarketTableRowView.h"

#include "foundation/AppSetting.h"
#include "ui/ThemeColors.h"

#include <QPainter>
#include <QPen>

namespace kq {

void MarketTableRowView::drawBackgroundInRect(QPainter& painter, const QRectF& bounds,
                                              const QColor& background) const {
    painter.fillRect(bounds, background);
    for (const auto& band : m_values) {
        // With the row at (0, 48), a band at (10, 0) sized 60 by 24 is filled at (9, 47), sized 62
        // by 26.
        const QRectF rect = band.rectValue.translated(bounds.topLeft())
                                .adjusted(-kBandOutset, -kBandOutset, kBandOutset, kBandOutset);
        painter.fillRect(rect, band.color);
    }
}

void MarketTableRowView::drawSelectionInRect(QPainter& painter, const QRectF& rect) const {
    const bool white = AppSetting::defaultSetting().skinType() == AppSetting::kSkinWhite;
    const QColor fill = ThemeColors::colorWithName(
        "market-selectionFillColor", static_cast<float>(white ? kWhiteSkinFillAlpha : kDarkSkinFillAlpha));
    const QColor stroke =
        ThemeColors::colorWithName("market-selectionStrokeColor",
                                   static_cast<float>(white ? kWhiteSkinStrokeAlpha : kDarkSkinStrokeAlpha));
    painter.fillRect(rect, fill);
    QRectF frame = rect;
    if (!m_isOther) {
        frame.setHeight(frame.height() - 1);
    }
    fillFrame(painter, frame, stroke);
}

void MarketTableRowView::fillFrame(QPainter& painter, const QRectF& frame, const QColor& color) {
    // Smoothed, the pen's joins leave the corners partly covered: only the pen draws that frame.
    if (painter.testRenderHint(QPainter::Antialiasing)) {
        painter.save();
        painter.setPen(QPen(color, 1));
        painter.setBrush(Qt::NoBrush);
        // A pen straddles its path, so half a unit inward keeps the whole line inside the frame.
        painter.drawRect(frame.adjusted(0.5, 0.5, -0.5, -0.5));
        painter.restore();
        return;
    }
    // Too thin for an interior: opposite sides would meet or overlap, so one fill covers it.
    if (frame.width() <= 2 || frame.height() <= 2) {
        painter.fillRect(frame, color);
        return;
    }
    // The upright sides skip the corners, since a translucent colour filled twice there would show
    // darker. A 100 by 24 frame gets uprights 22 high.
    const QRectF sides[] = {
        {frame.left(), frame.top(), frame.width(), 1},
        {frame.left(), frame.bottom() - 1, frame.width(), 1},
        {frame.left(), frame.top() + 1, 1, frame.height() - 2},
        {frame.right() - 1, frame.top() + 1, 1, frame.height() - 2},
    };
    for (const QRectF& side : sides) {
        painter.fillRect(side, color);
    }
}

}  // namespace kq
