#pragma once

#include "ui/controls/VerticallyCenteredTextFieldCell.h"

#include <QColor>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRectF>

#include <cstdint>
#include <optional>

class QPainter;

namespace kq {

// The look of the themed entry field: a rounded fill (a colour, else a gradient from top to bottom, else the
// desktop's text background) inside an outline, a vertically centred text line on request, and the colours
// of selected text while editing. The field's setters pass values here and redraw.
class XQTextFieldCell : public VerticallyCenteredTextFieldCell {
public:
    static constexpr int64_t kVerticalAlignmentCenter = 2;

    int64_t verticalAlignment = 0;
    QColor borderColor;
    double borderWidth = 0;
    double borderRadius = 0;
    QColor fillColor;
    std::optional<QLinearGradient> fillGradient;
    QColor editorTextColor;
    QColor editorTextBKColor;

    // The outline's rectangle inside `frame`.
    QRectF outlineRect(const QRectF& frame) const;
    QPainterPath outlinePath(const QRectF& frame) const;
    // The desktop's title rectangle, moved to the middle for a single line when centred.
    QRectF titleRectForBounds(const QRectF& platformTitleRect, double cellHeight) const;
    // The focus ring follows the outline, inset without a lower bound.
    QPainterPath focusRingMaskWithFrame(const QRectF& frame) const;
    // Fill and outline.
    void drawWithFrame(QPainter& painter, const QRectF& frame, const QColor& textBackground) const;
};

}  // namespace kq
