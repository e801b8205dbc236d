#pragma once

namespace kq {

class OrderListSession;

// Installs the order lists as the trading window's order tabs; they read the broker, its account and its link
// through `session`, which outlives every list made. The application calls it once at start-up.
void installOrderListsTradeWindowPart(OrderListSession& session);

}  // namespace kq
