#pragma once

#include "features/trade/core/TradeCashIOPages.h"

namespace kq {

class TradeInstancetype;

// The lower tab container's deposit, withdrawal and cash-flow pages over the program's trade-password prompt,
// set-trade-password panel, web window and alerts; the password panels go over the brokers' sessions in
// `sessions`, which outlive the pages.
TradeCashIOPages makeAppTradeCashIOPages(const TradeInstancetype& sessions);

}  // namespace kq
