/*
 * Paints a picture stretched to the widget and runs a stored callback on mouse release. The
 * enabled state and the hover flag decide what is drawn, and a change of either asks for a
 * repaint.
 */
#include "ui/controls/NSActionImageView.h"

#include <QMouseEvent>
#include <QPainter>

namespace kq {

NSActionImageView::NSActionImageView(QWidget* parent) : QWidget(parent) {
    updateCursor();
}

void NSActionImageView::setImage(const QImage& image) {
    m_image = image;
    update();
}

void NSActionImageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!m_image.isNull()) {
        // Proportions are not kept: a 20 x 20 image in a 40 x 20 widget is drawn twice as wide.
        painter.drawImage(QRectF(rect()), m_image);
    }
    if (isEnabled() && m_mouseInside && !m_trackImage.isNull()) {
        painter.drawImage(QRectF(rect()), m_trackImage);
    }
}

void NSActionImageView::mousePressEvent(QMouseEvent* event) {
    // Accepting the press makes Qt send the matching release here, where the action runs.
    event->setAccepted(isEnabled());
}

void NSActionImageView::mouseReleaseEvent(QMouseEvent* event) {
    if (isEnabled() && m_action) {
        m_action();
    }
    event->accept();
}

void NSActionImageView::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    m_mouseInside = true;
    update();
}

void NSActionImageView::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    m_mouseInside = false;
    update();
}

void NSActionImageView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Also arrives when a parent is enabled or disabled; isEnabled() already gives the new value.
    if (event->type() == QEvent::EnabledChange) {
        updateCursor();
        update();
    }
}

void NSActionImageView::updateCursor() {
    if (isEnabled()) {
        setCursor(Qt::PointingHandCursor);
    } else {
        unsetCursor();
    }
}

}  // namespace kq
