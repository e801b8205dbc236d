#pragma once

namespace kq {

// Installs the order lists as the trading window's order tabs. The application calls it once at start-up.
void installOrderListsTradeWindowPart();

}  // namespace kq
