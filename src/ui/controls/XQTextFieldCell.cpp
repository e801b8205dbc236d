/*
 * Works out the geometry of an entry field and paints it. One path, built from the frame, border
 * width and radius, serves both fill and stroke, so the two share an edge. Nothing is cached: a
 * changed field takes effect at the next draw.
 */
#include "ui/controls/XQTextFieldCell.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kq {

namespace {

QPainterPath roundedOrPlain(const QRectF& rect, double radius) {
    QPainterPath path;
    if (radius != 0) {
        path.addRoundedRect(rect, radius, radius);
    } else {
        path.addRect(rect);
    }
    return path;
}

}  // namespace

QRectF XQTextFieldCell::outlineRect(const QRectF& frame) const {
    if (borderWidth == 0) {
        return frame;
    }
    // Half the stroke plus 1 keeps the line inside the frame: width 2 in a 100 by 20 frame gives
    // inset 2 and a 96 by 16 outline. A border too wide for the frame is capped to leave 4 on the
    // short side: width 20 asks for 11 and gets 8.
    double inset = borderWidth / 2 + 1;
    const double side = std::min(frame.width(), frame.height());
    if (inset >= side / 2) {
        inset = side / 2 - 2;
    }
    return frame.adjusted(inset, inset, -inset, -inset);
}

QPainterPath XQTextFieldCell::outlinePath(const QRectF& frame) const {
    return roundedOrPlain(outlineRect(frame), borderRadius);
}

QRectF XQTextFieldCell::titleRectForBounds(const QRectF& platformTitleRect, double cellHeight) const {
    if (verticalAlignment != kVerticalAlignmentCenter) {
        return platformTitleRect;
    }
    QRectF rect = platformTitleRect;
    // Half the spare height, rounded down to a whole unit: a title 22 high with a cell of 17 moves
    // down by 2, not 2.5.
    rect.moveTop(rect.y() + std::floor((platformTitleRect.height() - cellHeight) / 2));
    rect.setHeight(cellHeight);
    return rect;
}

QPainterPath XQTextFieldCell::focusRingMaskWithFrame(const QRectF& frame) const {
    QRectF rect = frame;
    if (borderWidth != 0) {
        const double inset = borderWidth / 2 + 1;
        rect = frame.adjusted(inset, inset, -inset, -inset);
    }
    return roundedOrPlain(rect, borderRadius);
}

void XQTextFieldCell::drawWithFrame(QPainter& painter, const QRectF& frame,
                                    const QColor& textBackground) const {
    const QPainterPath path = outlinePath(frame);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, borderRadius != 0);
    if (fillColor.isValid()) {
        painter.fillPath(path, fillColor);
    } else if (fillGradient) {
        // From the top edge down.
        QLinearGradient gradient = *fillGradient;
        // The stored gradient supplies the colour stops; its end points are replaced on this copy
        // to fit the frame being drawn.
        const QRectF box = path.boundingRect();
        gradient.setStart(box.center().x(), box.top());
        gradient.setFinalStop(box.center().x(), box.bottom());
        painter.fillPath(path, gradient);
    } else {
        painter.fillPath(path, textBackground);
    }
    painter.setPen(
        QPen(borderColor.isValid() ? borderColor : QColor(Qt::gray), borderWidth != 0 ? borderWidth : 1));
    painter.drawPath(path);
    painter.restore();
}

}  // namespace kq
