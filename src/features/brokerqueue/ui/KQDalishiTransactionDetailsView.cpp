/*
 * Hosts one tick list widget inside a block that it fills, and passes ticks and clearing on to it
 * through the callbacks that came with the widget.
 */
#include "features/brokerqueue/ui/KQDalishiTransactionDetailsView.h"

#include <QPainter>

namespace kq {

KQDalishiTransactionDetailsView::KQDalishiTransactionDetailsView(const TickListMaker& tickList,
                                                                 QWidget* parent)
    : QWidget(parent) {
    if (tickList) {
        m_list = tickList();
    }
    // With no maker, or one that returns no view, a plain widget steps in, so resizeEvent can use
    // m_list.view unchecked.
    if (!m_list.view) {
        m_list.view = new QWidget();
    }
    m_list.view->setParent(this);
}

void KQDalishiTransactionDetailsView::showTickData(const CStock::TickList& ticks, const std::string& code,
                                                   float prevClose) {
    // Counted even when the list has no showTickData callback.
    m_shown = ticks.size();
    if (m_list.showTickData) m_list.showTickData(ticks, code, prevClose);
}

void KQDalishiTransactionDetailsView::clean() {
    m_shown = 0;
    if (m_list.clean) m_list.clean();
}

void KQDalishiTransactionDetailsView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_list.view->setGeometry(rect());
}

void KQDalishiTransactionDetailsView::paintEvent(QPaintEvent*) {
    // A fixed colour, not the skin's: the tick list paints its own background over it.
    QPainter(this).fillRect(rect(), QColor(243, 249, 255));
}

}  // namespace kq
