/*
 * Captures the session and the IPO screen maker in a callable that builds a new order-tabs widget
 * per call.
 */
#include "features/trade/orders/ui/OrderListsTradeWindowPart.h"

#include "features/trade/orders/core/OrderListSession.h"

namespace kq {

TradeWindowPartMaker makeOrderListsTradeWindowPart(
    std::shared_ptr<OrderListSession> session, TradeOrderInforViewController::EIPOScreenMaker eipoScreen) {
    return [session = std::move(session), eipoScreen = std::move(eipoScreen)](
               QWidget* parent, TradeWindowSelection& selection) -> QWidget* {
        // eipoScreen is copied, not moved, so the maker can run again.
        return keepingAlive(new TradeOrderInforViewController(*session, parent, &selection, eipoScreen),
                            session);
    };
}

}  // namespace kq
