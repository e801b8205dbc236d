#pragma once

#include "ui/AttributedString.h"

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

class QLineEdit;
class QPainter;

namespace kq {

// Drawing steps the self-drawn controls share: one line of attributed text at its natural size, the
// font smoothing of the dark skins, the rounded shapes and the bare text field inside a drawn frame.
// Main thread (fonts).
class ControlDrawing {
public:
    // The natural size of the text on one line.
    static QSizeF lineSize(const AttributedString& text);
    // One line with its top-left corner at `origin`; text without a colour takes `fallback`.
    static void drawLine(QPainter& painter, const AttributedString& text, QPointF origin,
                         const QColor& fallback = QColor(Qt::black));
    // One line centred in `frame`, cut with an ellipsis at the tail when it is wider.
    static void drawCentredLine(QPainter& painter, const AttributedString& text, const QRectF& frame,
                                const QColor& fallback = QColor(Qt::black));
    // The black and dark skins draw text smoothed.
    static void applyFontSmoothing(QPainter& painter);
    // The text with one colour over its whole length.
    static AttributedString recoloured(const AttributedString& text, const QColor& color);
    // A text field that sits inside a control's own drawn frame: no frame, focus ring or background of its
    // own.
    static void makeBorderless(QLineEdit& field);
};

}  // namespace kq
