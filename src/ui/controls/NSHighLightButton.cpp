/*
 * Draws and drives a push button that is either a pair of images or a coloured, titled shape. The
 * mouse handlers keep the pressed flag, update() turns it into the image to show, and paintEvent()
 * turns it into the fill colour. The handlers do not call the base class, so a click reaches the
 * owner through the stored action and not through QAbstractButton's clicked signal.
 */
#include "ui/controls/NSHighLightButton.h"

#include "foundation/AppSetting.h"
#include "ui/ThemeColors.h"
#include "ui/controls/ControlDrawing.h"
#include "ui/controls/XQButton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace kq {

NSHighLightButton::NSHighLightButton(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);
}

std::unique_ptr<XQButton> NSHighLightButton::buttonWithNormalImage(const QImage& normal,
                                                                   const QImage& highlight) {
    // The result is an XQButton, not an instance of this class, and the caller owns it.
    return XQButton::highlightButtonWithNormalImage(normal, highlight);
}

std::unique_ptr<XQButton> NSHighLightButton::buttonWithTitle(
    const std::optional<QString>& title, const std::optional<QColor>& normalBackgroundColor,
    const std::optional<TextAttributes>& titleAttris) {
    return XQButton::highlightButtonWithTitle(title, normalBackgroundColor, titleAttris);
}

void NSHighLightButton::setNormalColor(const QColor& color) {
    m_normalColor = color;
    // The pressed colour is derived anew from each normal colour. An invalid colour clears it too,
    // and paintEvent() then has no pressed fill to switch to.
    m_highlightColor = color.isValid() ? ThemeColors::darkenColorByValue(color, kPressedDarken) : QColor();
}

void NSHighLightButton::setNormalImage(const QImage& image) {
    m_normalImage = image;
    m_image = image;
    QWidget::update();
}

void NSHighLightButton::updateAttributedTitle(const std::optional<QString>& title,
                                              const std::optional<TextAttributes>& attributes) {
    // Attributes are remembered, so a later call may pass the title alone. Attributes without a
    // title are stored but leave the shown title as it is, and a title given before any attributes
    // is ignored.
    if (attributes) {
        m_attributedDic = attributes;
    }
    if (title && m_attributedDic) {
        m_attributedTitle = AttributedString(*title, *m_attributedDic);
        setText(*title);
        QWidget::update();
    }
}

void NSHighLightButton::doAction() {
    if (m_action) {
        m_action();
    }
}

void NSHighLightButton::update() {
    // The image follows the pressed flag only when both images are set; otherwise the one set last
    // by setNormalImage() stays.
    if (!m_normalImage.isNull() && !m_highlightImage.isNull()) {
        m_image = m_mouseDown ? m_highlightImage : m_normalImage;
    }
    // Qualified because this method hides QWidget::update(); the plain name would call itself
    // without end.
    QWidget::update();
}

void NSHighLightButton::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (!isEnabled()) {
        return;
    }
    m_mouseDown = true;
    update();
}

void NSHighLightButton::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    // A release counts only after a press that this button took while enabled.
    if (!isEnabled() || !m_mouseDown) {
        return;
    }
    m_mouseDown = false;
    // The button is shown as up before the action runs, so the action finds it already released.
    update();
    doAction();
}

void NSHighLightButton::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRectF bounds = rect();
    if (!m_image.isNull()) {
        const QSizeF size = m_image.size();
        painter.drawImage(QRectF(bounds.center() - QPointF(size.width() / 2, size.height() / 2), size),
                          m_image);
    }
    ControlDrawing::applyFontSmoothing(painter);
    // With both images set the picture is the whole face: no fill, outline, title or disabled veil
    // is drawn.
    if (!m_normalImage.isNull() && !m_highlightImage.isNull()) {
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(bounds, m_cornerRadius, m_cornerRadius);
    QColor fill = m_normalColor;
    if (isEnabled() && m_mouseDown && m_highlightColor.isValid()) {
        fill = m_highlightColor;
    }
    if (fill.isValid()) {
        painter.fillPath(shape, fill);
    }
    if (m_drawBoard || AppSetting::defaultSetting().skinType() == AppSetting::kSkinWhite) {
        painter.setPen(QPen(ThemeColors::colorWithName(kOutlineKey), 1));
        painter.drawPath(shape);
    }
    if (m_attributedTitle) {
        const QRectF drawn = event->rect();
        const QSizeF size = ControlDrawing::lineSize(*m_attributedTitle);
        const double width = std::min(size.width(), drawn.width());
        const double height = std::min(size.height(), drawn.height());
        // The clip set for the title must end here, or it would also cut the veil painted below.
        painter.save();
        const QRectF titleRect((drawn.width() - width) / 2, (drawn.height() - height) / 2, width, height);
        painter.setClipRect(titleRect);
        ControlDrawing::drawCentredLine(painter, *m_attributedTitle, titleRect);
        painter.restore();
    }
    // Painted last so that it also dims the title, in the same rounded shape as the fill.
    if (!isEnabled()) {
        painter.fillPath(shape, kDisabledVeil);
    }
}

}  // namespace kq
