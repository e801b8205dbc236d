#pragma once

#include "peers/TradeServerPeer.h"
#include "support/QueuedWork.h"
#include "trade/link/TradeInstancetype.h"

#include <chrono>

namespace kq::test {

// Ends every trade session as the terminal's exit does, then waits until the broker has seen their links
// close and the clean-ups those ends posted to the main queue have run: nothing of one test's links reaches
// the next. `broker` null: the test never reached its broker.
inline void endTradeSessions(const peers::TradeServerPeer* broker) {
    TradeInstancetype::shareProxy().disconnectAllTradeServers();
    TradeInstancetype::shareProxy().removeAllTradeObjects();
    if (broker) broker->waitForOpenConnectionsAtMost(0, std::chrono::seconds(30));
    drainMainQueue();
}

}  // namespace kq::test
