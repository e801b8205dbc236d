#pragma once

namespace kq {

class TradeInstancetype;

// Lends the lower tab container's deposit, withdrawal and cash-flow buttons the program's trade-password
// prompt, set-trade-password panel, web window and alerts; the password panels go over the brokers' sessions
// in `sessions`.
void installAppTradeCashIOPages(const TradeInstancetype& sessions);

}  // namespace kq
