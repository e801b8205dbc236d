#include "features/trade/orders/ui/OrderListsTradeWindowPart.h"

#include "features/trade/orders/ui/TradeOrderInforViewController.h"
#include "features/trade/ui/TradeWindowParts.h"

namespace kq {

void installOrderListsTradeWindowPart(OrderListSession& session) {
    installTradeWindowPart(
        TradeWindowSlot::OrderTabs, [&session](QWidget* parent, TradeWindowSelection& selection) {
            return static_cast<QWidget*>(new TradeOrderInforViewController(session, parent, &selection));
        });
}

}  // namespace kq
