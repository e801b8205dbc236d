#pragma once

#include <QWidget>

#include "features/trade/orders/core/TradeListQueries.h"

namespace kq {

class TradeListPane;

// The fills of one order under today's or the history orders: it queries when it comes on screen and
// again each time it comes back; a selected order waits while it is hidden.
class KQOrderDetailViewController : public QWidget {
public:
    // `vcType` 0: today's fills; 1: history fills.
    KQOrderDetailViewController(int16_t vcType, OrderListSession& session, QWidget* parent = nullptr);

    OrderFillsList& list() { return m_list; }
    TradeListPane* pane() const { return m_pane; }
    void clean() { m_list.clean(); }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    OrderFillsList m_list;
    TradeListPane* m_pane = nullptr;
};

}  // namespace kq
