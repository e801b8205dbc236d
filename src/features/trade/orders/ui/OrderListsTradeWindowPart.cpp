#include "features/trade/orders/ui/OrderListsTradeWindowPart.h"

#include "features/trade/orders/ui/TradeOrderInforViewController.h"
#include "features/trade/ui/TradeWindowParts.h"

namespace kq {

void installOrderListsTradeWindowPart() {
    installTradeWindowPart(TradeWindowSlot::OrderTabs, [](QWidget* parent, TradeWindowSelection& selection) {
        return static_cast<QWidget*>(new TradeOrderInforViewController(parent, &selection));
    });
}

}  // namespace kq
