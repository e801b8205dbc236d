#pragma once

#include <QRect>

class QColor;
class QPainter;

namespace kq {

class AppSetting;

// How a row of the stock page's small tables (contribution, related warrants) is drawn: its background,
// an optional hover line along the bottom and grid line at the right edge, and the selection in
// "market-selectionFillColor" / "market-selectionStrokeColor" (the white skin stronger than the dark ones).
struct StockDetailOfContributionView_TableRowView {
    bool mouseInside = false;
    bool drawGridLine = false;
    bool addTrackingArea = false;

    void drawBackgroundInRect(QPainter& painter, const QRect& row, const QColor& background,
                              bool selected) const;
    // In the strength of the skin of `setting`.
    void drawSelectionInRect(QPainter& painter, const QRect& row, const AppSetting& setting) const;
};

}  // namespace kq
