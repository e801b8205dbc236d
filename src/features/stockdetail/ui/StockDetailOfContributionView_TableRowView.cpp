/*
 * Paints a table row's background and its selection from the flags of the struct. Colours are
 * looked up by name on each call, so a repaint picks up the current theme. Both methods set the
 * painter's pen and do not restore it.
 */
#include "features/stockdetail/ui/StockDetailOfContributionView_TableRowView.h"

#include "foundation/AppSetting.h"
#include "ui/ThemeColors.h"

#include <QPainter>
#include <QPen>

namespace kq {

void StockDetailOfContributionView_TableRowView::drawBackgroundInRect(QPainter& painter, const QRect& row,
                                                                      const QColor& background,
                                                                      bool selected) const {
    painter.fillRect(row, background);
    // QRectF puts right and bottom at the true edges, where QRect gives one less: a row at y 21
    // with height 21 has bottom 42 here and 41 in QRect.
    const QRectF r(row);
    // A selected row gets no hover line, while the grid line below is drawn either way.
    if (mouseInside && !selected) {
        painter.setPen(
            QPen(ThemeColors::colorWithName("stocks-StockDetailOfContributionView_TableRowView-Back"), 0.5));
        painter.drawLine(QPointF(r.left(), r.bottom() + 0.5), QPointF(r.right() + 1, r.bottom() + 0.5));
    }
    if (drawGridLine) {
        painter.setPen(QPen(
            ThemeColors::colorWithName("stocks-StockDetailOfContributionView_TableRowView-gridline"), 1));
        painter.drawLine(QPointF(r.right(), r.top()), QPointF(r.right(), r.bottom() + 1));
    }
}

void StockDetailOfContributionView_TableRowView::drawSelectionInRect(QPainter& painter, const QRect& row,
                                                                     const AppSetting& setting) const {
    const bool white = setting.skinType() == AppSetting::kSkinWhite;
    painter.fillRect(row, ThemeColors::colorWithName("market-selectionFillColor", white ? 0.8f : 0.3f));
    painter.setPen(QPen(ThemeColors::colorWithName("market-selectionStrokeColor", white ? 1.0f : 0.5f), 1));
    // An outline drawn with a one-point pen reaches one point past the rectangle's size, so
    // shrinking it keeps the stroke inside the row. The painter must have no brush set, or this
    // would fill over the selection colour.
    painter.drawRect(row.adjusted(0, 0, -1, -1));
    if (drawGridLine) {
        painter.setPen(QPen(Qt::black, 0.5));
        painter.drawLine(QPointF(row.width() - 0.5, row.top()), QPointF(row.width() - 0.5, row.bottom() + 1));
    }
}

}  // namespace kq
