/*
 * Lists today's trades and opens one in a detail sheet in two steps: the double click only asks
 * the list for the trade by its order id, and the list's onDetail callback then shows the record
 * it is given.
 */
#include "features/trade/orders/ui/TodayTraderedViewController.h"

#include <QShowEvent>

#include "features/trade/orders/ui/KQTradeOrderDetailViewController.h"
#include "features/trade/orders/ui/TradeListPane.h"
#include "foundation/UserTradeAccountInfor.h"

namespace kq {

TodayTraderedViewController::TodayTraderedViewController(OrderListSession& session, QWidget* parent)
    : QWidget(parent), m_list(session) {
    m_pane = new TradeListPane(m_list, this);
    m_pane->applyColumns(
        TradeListColumns::columnsForList(TradeListKind::TodayTrades, m_list.session().currTradeOrg()));
    m_pane->onDoubleClick = [this](int row) {
        if (const auto record = m_pane->model()->recordAt(row); record && record->order_id()) {
            m_list.QueryTodayTradeWithOrder_id(*record->order_id());
        }
    };
    m_list.onDetail = [this](std::shared_ptr<TradeStuctData> record) {
        const std::string org = m_list.session().currTradeOrg();
        // With no account for this broker the sheet still opens, and is passed an empty account.
        const auto account = m_list.session().tradeAccount(org);
        KQTradeOrderDetailViewController::showUserConfirmation(
            record, org, account ? account->Tradeaccount() : std::nullopt, m_list.session().names(), this);
    };
}

void TodayTraderedViewController::setSelection(TradeWindowSelection* selection) {
    m_pane->setSelection(selection);
}

void TodayTraderedViewController::configColumn() {
    auto columns = m_pane->model()->columns();
    TradeListColumns::configColumn(columns, m_list.session().currTradeOrg());
    if (columns != m_pane->model()->columns()) {
        m_pane->applyColumns(std::move(columns));
    }
}

void TodayTraderedViewController::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous shows come from the window system, as when a minimised window is restored; those
    // do not query again.
    if (!event->spontaneous()) {
        m_list.QueryTodayTrade();
    }
}

void TodayTraderedViewController::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Shifted up one pixel and made one taller, so the bottom edge still meets the widget's: at
    // height 300 it spans -1 to 300.
    m_pane->setGeometry(0, -1, width(), height() + 1);
}

}  // namespace kq
