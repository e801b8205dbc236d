#include "ui/controls/KlineMenuItemView.h"

#include "ui/Fonts.h"
#include "ui/controls/NSSelectedButton.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace kq {

KlineMenuItemView::KlineMenuItemView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_button = new NSSelectedButton(this);
    m_title = new QLabel(this);
    m_title->setFont(Fonts::systemFontOfSize(kTitleFontSize));
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    colourTitle();
    layOut();
}

void KlineMenuItemView::colourTitle() {
    constexpr int kDarkBelow = 128;
    const bool dark = palette().color(QPalette::Window).lightness() < kDarkBelow;
    QPalette palette = m_title->palette();
    palette.setColor(QPalette::WindowText, dark ? this->palette().color(QPalette::WindowText) : kTitleColor);
    m_title->setPalette(palette);
}

void KlineMenuItemView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        colourTitle();
    }
}

void KlineMenuItemView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOut();
}

void KlineMenuItemView::layOut() {
    m_button->setGeometry(kButtonX, (height() - kButtonSide) / 2, kButtonSide, kButtonSide);
    m_title->setGeometry(kTitleX, 0, std::max(width() - kTitleX, 0), height());
}

void KlineMenuItemView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), m_mouseIn ? kHoverColor : palette().color(QPalette::Window));
}

void KlineMenuItemView::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton) {
        return;
    }
    // The button's own press handling: its action with the button as the one acted on.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), m_button->mapToGlobal(QPointF(1, 1)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_button, &press);
}

void KlineMenuItemView::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    m_mouseIn = true;
    update();
}

void KlineMenuItemView::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    m_mouseIn = false;
    update();
}

}  // namespace kq
