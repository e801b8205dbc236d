/*
 * Paints a combo box as bare text and an arrow from the stored colour, image and alignment, while
 * the choices and their list stay QComboBox's own.
 */
#include "ui/controls/JZVPopUpButton.h"

#include "ui/Fonts.h"
#include "ui/ImageUtils.h"
#include "ui/ThemeColors.h"
#include "ui/controls/ControlDrawing.h"

#include <QPainter>

namespace kq {

JZVPopUpButton::JZVPopUpButton(QWidget* parent)
    : QComboBox(parent),
      m_titleColor(ThemeColors::colorWithName("g-blue")),
      m_arrowImage(ImageUtils::imageWithName("down_arrow")) {
    setFocusPolicy(Qt::NoFocus);
}

void JZVPopUpButton::setTitleColor(const QColor& color) {
    m_titleColor = color;
    update();
}

void JZVPopUpButton::setArrowImage(const QImage& image) {
    m_arrowImage = image;
    update();
}

void JZVPopUpButton::setAlignment(Qt::Alignment alignment) {
    m_alignment = alignment;
    update();
}

void JZVPopUpButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    ControlDrawing::applyFontSmoothing(painter);
    const QFont font = Fonts::labelFontOfSize(kTitleFontSize);
    painter.setFont(font);
    painter.setPen(m_titleColor);
    const int titleHeight = painter.fontMetrics().height();
    // One line of text centred in the height: 16-high text in a box 24 high starts at 4. The
    // arrow's room stays free even without an image.
    const QRect frame(0, (height() - titleHeight) / 2, width() - kArrowRoom, titleHeight);
    // Only the horizontal part of the alignment counts; a title too long for the frame ends in an
    // ellipsis.
    painter.drawText(frame, (m_alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(currentText(), Qt::ElideRight, frame.width()));
    if (!m_arrowImage.isNull()) {
        const QSize size = m_arrowImage.size();
        painter.drawImage(QPoint(width() - kArrowRoom, (height() - size.height()) / 2), m_arrowImage);
    }
}

}  // namespace kq
