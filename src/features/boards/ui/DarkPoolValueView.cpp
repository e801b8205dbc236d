/*
 * Shows a text label over a background filled with the flash's current colour.
 */
#include "features/boards/ui/DarkPoolValueView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace kq {

DarkPoolValueView::DarkPoolValueView(QWidget* parent) : KQBaseView(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_label = new QLabel(QStringLiteral("--"), this);
    layout->addWidget(m_label);
}

void DarkPoolValueView::removeFlash() {
    m_flash.remove();
    // Without a repaint the last flash colour painted would stay on screen.
    update();
}

void DarkPoolValueView::paintEvent(QPaintEvent* /*event*/) {
    const QColor color = m_flash.colorAt(now());
    if (!color.isValid()) return;
    QPainter painter(this);
    // Qt paints children after their parent, so the label stays above this fill.
    painter.fillRect(rect(), color);
}

}  // namespace kq
