/*
 * Hosts the broker-seat queue view it is handed, passes data and clearing straight through to it,
 * and draws the separator line above it.
 */
#include "features/brokerqueue/ui/KQDalishiBrokerSeatView.h"

#include "features/brokerqueue/ui/EconomySeatsView.h"
#include "ui/ThemeColors.h"

#include <QPainter>

#include <algorithm>

namespace kq {

KQDalishiBrokerSeatView::KQDalishiBrokerSeatView(EconomySeatsView* seats, QWidget* parent)
    : QWidget(parent), m_seats(seats) {
    // Reparenting makes this widget the view's owner under Qt's rules; the pointer must not be
    // null.
    m_seats->setParent(this);
}

void KQDalishiBrokerSeatView::LoadViewBlockStock(const EconomySeatsArrangement::SideList& bid,
                                                 const EconomySeatsArrangement::SideList& ask) {
    m_seats->LoadViewBlockStock(bid, ask);
}

void KQDalishiBrokerSeatView::clean() {
    m_seats->clearAllViewData();
}

void KQDalishiBrokerSeatView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Starting at y = 1 leaves the separator row uncovered; at height 0 the clamp avoids a height
    // of -1.
    m_seats->setGeometry(0, 1, width(), std::max(0, height() - 1));
}

void KQDalishiBrokerSeatView::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(QRect(0, 0, width(), 1), ThemeColors::colorWithName("g-seperator"));
}

}  // namespace kq
