/*
 * Elides the title to the current width in one place, which both the painting and the tool tip
 * use, so the two agree after a new title or size.
 */
#include "ui/PanelTitleBar.h"

#include "ui/ThemeColors.h"

#include <QPaintEvent>
#include <QPainter>

namespace kq {

PanelTitleBar::PanelTitleBar(int reserved, QWidget* parent) : QWidget(parent), m_reserved(reserved) {}

void PanelTitleBar::setTitle(const QString& title) {
    m_title = title;
    updateToolTip();
    update();
}

QString PanelTitleBar::shownTitle() const {
    return fontMetrics().elidedText(m_title, Qt::ElideMiddle, std::max(0, titleRect().width()));
}

QRect PanelTitleBar::titleRect() const {
    // With 30 reserved, a bar 200 wide leaves 140; one 50 wide gives -10, which shownTitle()
    // clamps to 0.
    return rect().adjusted(m_reserved, 0, -m_reserved, 0);
}

void PanelTitleBar::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), ThemeColors::colorWithName(kBackgroundKey));
    painter.setPen(ThemeColors::colorWithName(kTitleKey));
    painter.drawText(titleRect(), Qt::AlignCenter, shownTitle());
}

void PanelTitleBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The width decides whether the title is cut.
    updateToolTip();
}

void PanelTitleBar::updateToolTip() {
    setToolTip(shownTitle() == m_title ? QString() : m_title);
}

}  // namespace kq
