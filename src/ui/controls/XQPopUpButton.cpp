/*
 * Replaces the combo box's own painting with a rounded face, an elided title and an arrow, reading
 * the entry count and current text afresh at each paint.
 */
#include "ui/controls/XQPopUpButton.h"

#include "ui/ImageUtils.h"
#include "ui/ThemeColors.h"
#include "ui/controls/ControlDrawing.h"

#include <QPainter>
#include <QPainterPath>

namespace kq {

XQPopUpButton::XQPopUpButton(QWidget* parent) : QComboBox(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void XQPopUpButton::setAlignment(Qt::Alignment alignment) {
    m_alignment = alignment;
    update();
}

void XQPopUpButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    ControlDrawing::applyFontSmoothing(painter);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF inset = QRectF(rect()).adjusted(0, 1, 0, -1);
    QPainterPath shape;
    shape.addRoundedRect(inset, kCornerRadius, kCornerRadius);
    painter.fillPath(shape, ThemeColors::colorWithName(count() > 0 ? "XQPopUpButtonBG" : "g-enabled-background"));

    painter.setPen(ThemeColors::colorWithName("g-appColor"));
    const int titleHeight = painter.fontMetrics().height();
    // The title leaves room for the arrow: a control 120 wide gives it 120 - 8 - 16 = 96, and
    // longer text is elided to that width.
    const QRect frame(kTitleLeft, (height() - titleHeight) / 2, width() - kTitleLeft - kArrowRoom, titleHeight);
    // The mask drops vertical flags from m_alignment, so the title stays vertically centred.
    painter.drawText(frame, (m_alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(currentText(), Qt::ElideRight, frame.width()));

    const QImage arrow = ImageUtils::imageWithName("down_arrow");
    if (!arrow.isNull()) {
        const QSizeF size = arrow.size();
        // The inset trims height but not width, so with a control 120 wide an 8 wide arrow starts
        // at 120 - 8 - 6 = 106.
        const QPointF origin(inset.width() - size.width() - kArrowRightInset,
                             inset.top() + (inset.height() - size.height()) / 2);
        painter.drawImage(QRectF(origin, size), arrow);
    }
}

}  // namespace kq
