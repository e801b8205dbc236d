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
    painter.save();
    painter.setPen(QPen(stroke, 1));
    painter.setBrush(Qt::NoBrush);
    // A one-point line drawn on the rectangle's edge, inside it.
    painter.drawRect(frame.adjusted(0.5, 0.5, -0.5, -0.5));
    painter.restore();
}

}  // namespace kq
