#pragma once

namespace kq {

// Lends the lower tab container's deposit, withdrawal and cash-flow buttons the program's trade-password
// prompt, set-trade-password panel, web window and alerts.
void installAppTradeCashIOPages();

}  // namespace kq
