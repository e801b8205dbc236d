#pragma once

#include <QWidget>

#include "features/trade/orders/core/TradeListQueries.h"

namespace kq {

class TradeListPane;
class TradeWindowSelection;

// The second tab: today's trades, queried each time the tab shows and on every refresh of the container.
// A double click on a trade opens its detail sheet.
class TodayTraderedViewController : public QWidget {
public:
    explicit TodayTraderedViewController(OrderListSession& session, QWidget* parent = nullptr);

    TodayTradeList& list() { return m_list; }
    TradeListPane* pane() const { return m_pane; }
    void setSelection(TradeWindowSelection* selection);
    void QueryTodayTrade() { m_list.QueryTodayTrade(); }
    void configColumn();
    void clean() { m_list.clean(); }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TodayTradeList m_list;
    TradeListPane* m_pane = nullptr;
};

}  // namespace kq
