/*
 * Hosts the fills list in a pane that fills the widget, and tells the list when it appears. The
 * list decides what to query and asks back through a callback whether it is on screen.
 */
#include "features/trade/orders/ui/KQOrderDetailViewController.h"

#include <QShowEvent>

#include "features/trade/orders/ui/TradeListPane.h"

namespace kq {

KQOrderDetailViewController::KQOrderDetailViewController(int16_t vcType, OrderListSession& session,
                                                         QWidget* parent)
    : QWidget(parent), m_list(vcType, session) {
    setAutoFillBackground(true);
    m_pane = new TradeListPane(m_list, this);
    m_pane->applyColumns(
        TradeListColumns::columnsForList(TradeListKind::OrderFills, m_list.session().currTradeOrg()));
    // Evaluated at each call, so the list sees the current visibility and not the one at
    // construction.
    m_list.isDisplayInScreen = [this] { return isVisible() && window() && window()->isVisible(); };
}

void KQOrderDetailViewController::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) {
        m_list.viewDidAppear();
    }
}

void KQOrderDetailViewController::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_pane->setGeometry(rect());
}

}  // namespace kq
