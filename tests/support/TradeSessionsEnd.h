#pragma once

#include "peers/TradeServerPeer.h"
#include "platform/MainQueue.h"
#include "support/QueuedWork.h"
#include "trade/link/TradeInstancetype.h"
#include "trade/link/TradeProxy.h"
#include "trade/messages/ReqLogin.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace kq::test {

// Whether the session has handled the end of a link it held when it had lost `dropsBefore` links: the end is
// handled on the session's receive queue, and a log-in asked of the ended link is refused from that queue
// behind it. What the end left on the main queue is there by then.
inline bool linkEndHandled(TradeProxy& session, uint64_t dropsBefore) {
    constexpr std::chrono::seconds kBound(30);
    if (!MainQueue::shared().runUntil([&] { return session.drops() > dropsBefore; }, kBound)) return false;
    const auto refused = std::make_shared<std::atomic<bool>>(false);
    session.tradeLoginsAsync(std::make_shared<ReqLogin>(), [refused](bool) { *refused = true; });
    return MainQueue::shared().runUntil([&] { return refused->load(); }, kBound);
}

// Ends every trade session of `sessions` as the terminal's exit does, then waits until the broker has seen
// their links close, each session has handled its link's end and the main queue has run what those ends left
// there: nothing of one test's links reaches the next. `broker` null: the test never reached its broker.
inline void endTradeSessions(TradeInstancetype& sessions, const peers::TradeServerPeer* broker) {
    std::vector<std::pair<std::shared_ptr<TradeProxy>, uint64_t>> linked;
    for (const auto& [org, session] : sessions.tradeObjectMap()) {
        if (session->isConnected()) linked.emplace_back(session, session->drops());
    }
    sessions.disconnectAllTradeServers();
    sessions.removeAllTradeObjects();
    if (broker) broker->waitForOpenConnectionsAtMost(0, std::chrono::seconds(30));
    for (const auto& [session, drops] : linked)
        linkEndHandled(*session, drops);
    drainMainQueue();
}

}  // namespace kq::test
