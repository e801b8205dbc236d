#pragma once

#include "platform/Immortal.h"
#include "trade/link/TradeInstancetype.h"

namespace kq::e2e {

// The brokers' sessions of the terminal these tests start, made here as the terminal's owner makes its own
// and handed to it the same way. Kept to the very end as the owner's is: a session's clean-up may still run
// on its own thread after the tests.
inline TradeInstancetype& terminalTradeSessions() {
    static TradeInstancetype& sessions = makeImmortal<TradeInstancetype>();
    return sessions;
}

}  // namespace kq::e2e
