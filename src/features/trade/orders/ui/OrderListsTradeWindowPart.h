#pragma once

#include "features/trade/orders/ui/TradeOrderInforViewController.h"
#include "features/trade/ui/TradeWindowParts.h"

#include <memory>

namespace kq {

class OrderListSession;

// The maker of the trading window's order tabs: the order lists, which read the broker, its account and its
// link through `session`, kept as long as the maker and every list it made; with the IPO tab's screen from
// `eipoScreen` (none: the tab shows its title).
TradeWindowPartMaker makeOrderListsTradeWindowPart(
    std::shared_ptr<OrderListSession> session,
    TradeOrderInforViewController::EIPOScreenMaker eipoScreen = {});

}  // namespace kq
