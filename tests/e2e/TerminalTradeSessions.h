#pragma once

#include "platform/Immortal.h"
#include "support/TradeEnvironments.h"
#include "trade/link/TradeEnvironment.h"
#include "trade/link/TradeInstancetype.h"

namespace kq::e2e {

// The brokers' sessions of the terminal these tests start, made here as the terminal's owner makes its own
// and handed to it the same way. Kept to the very end as the owner's is: a session's clean-up may still run
// on its own thread after the tests.
inline TradeInstancetype& terminalTradeSessions() {
    static TradeInstancetype& sessions = makeImmortal<TradeInstancetype>();
    return sessions;
}

// The trade log-in the terminal these tests start is handed, over those sessions and the process's signed-in
// user and settings: these tests answer none of its panels, which count as closed and open nothing, and let
// it remember no account.
inline TradeLoginEnvironment terminalTradeLogin() {
    return test::tradeLoginEnvironment(terminalTradeSessions());
}

}  // namespace kq::e2e
