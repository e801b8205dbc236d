/*
 * Draws a flat button in layers: background, white-skin outline, title, then image, so the image
 * lies over a title that reaches it. The setters here store a value and ask for a repaint, and
 * paintEvent() works out the layout afresh from what is stored. Clicks are left to
 * QAbstractButton.
 */
#include "ui/controls/NSBackgroundButton.h"

#include "foundation/AppSetting.h"
#include "ui/controls/ControlDrawing.h"

#include <QPainter>
#include <QPainterPath>

namespace kq {

NSBackgroundButton::NSBackgroundButton(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void NSBackgroundButton::setImage(const QImage& image) {
    m_image = image;
    update();
}

void NSBackgroundButton::setImagePosition(ImagePosition position) {
    m_imagePosition = position;
    update();
}

void NSBackgroundButton::setAlignment(Qt::Alignment alignment) {
    m_alignment = alignment;
    update();
}

void NSBackgroundButton::setAttributedTitle(const std::optional<AttributedString>& title) {
    m_attributedTitle = title;
    // The base class keeps the plain string while painting uses the attributed one; an absent
    // title clears both.
    setText(title ? title->string() : QString());
    update();
}

void NSBackgroundButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    ControlDrawing::applyFontSmoothing(painter);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = rect();
    if (m_normalColor.isValid()) {
        QPainterPath shape;
        shape.addRoundedRect(bounds, kCornerRadius, kCornerRadius);
        painter.fillPath(shape, m_normalColor);
        if (AppSetting::defaultSetting().skinType() == AppSetting::kSkinWhite) {
            // The half-point shift stays for the title and the image as well.
            painter.translate(0.5, 0.5);
            QPainterPath outline;
            // With the shift, the left side of the outline lies at x 1.5, so a pen 1 wide covers
            // exactly pixel column 1 and stays sharp under antialiasing.
            outline.addRoundedRect(bounds.adjusted(1, 1, -1, -1), kCornerRadius, kCornerRadius);
            painter.setPen(QPen(kWhiteSkinOutline, 1));
            painter.drawPath(outline);
        }
    }
    if (m_attributedTitle) {
        const QSizeF size = ControlDrawing::lineSize(*m_attributedTitle);
        const double x = (m_alignment & Qt::AlignLeft) ? kEdgeInset : (bounds.width() - size.width()) / 2;
        ControlDrawing::drawLine(painter, *m_attributedTitle,
                                 QPointF(x, (bounds.height() - size.height()) / 2));
    }
    if (!m_image.isNull()) {
        const QSizeF size = m_image.size();
        // In a button 100 wide, an image 10 wide starts at 85 on the right or at 5 on the left.
        const double x =
            m_imagePosition == kImageRight ? bounds.width() - size.width() - kEdgeInset : kEdgeInset;
        painter.drawImage(QRectF(QPointF(x, (bounds.height() - size.height()) / 2), size), m_image);
    }
}

}  // namespace kq
