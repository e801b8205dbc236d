#include "app/road/RoadStop.h"

#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/service/KQRDSRequestProxy.h"
#include "marketdata/transport/Communication.h"
#include "marketdata/transport/VEZProxy.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/StopTrace.h"
#include "platform/SystemClock.h"
#include "platform/ThreadPool.h"
#include "platform/ThreadReaper.h"
#include "trade/link/TradeInstancetype.h"
#include "trade/link/TradeProxy.h"

#include <algorithm>

namespace kq::road {

void stopTradeSessions(TradeInstancetype& trade) {
    trade.disconnectAllTradeServers();
    // Queued work may still hold a session: its link ends here, whoever holds it.
    for (const auto& [org, session] : trade.tradeObjectMap()) {
        session->shutdown();
    }
    trade.removeAllTradeObjects();
}

void stopMarketLinks(const MarketLinks& links) {
    const auto& manager = links.service;
    // The service stops its grouper first, so that no merged request goes out on a link being closed.
    manager->stopWorking();
    links.requestProxy->disconnectServer();
    const auto& proxy = links.legacyProxy;
    proxy->disconnectServer();
    proxy->comm()->shutdown();
    if (const auto speedTest = proxy->testSpeedComm()) {
        speedTest->shutdown();
    }
    // Its link's threads end with the last hold on the communicator.
    manager->setCommunicator(nullptr);
}

void stopConnections(const MarketLinks& links, TradeInstancetype& sessions,
                     const std::function<void(std::string_view)>& step) {
    if (step) {
        step(kStopLinks);
    }
    stopMarketLinks(links);
    if (step) {
        step(kStopTradeSessions);
    }
    stopTradeSessions(sessions);
}

bool stopPoolsAndTimers(std::chrono::milliseconds bound) {
    // An exchange in flight may wait many seconds for a name look-up or a silent server: it ends first, and
    // none begins while the pools drain.
    HttpClient::stopTransfers();
    const auto deadline = std::chrono::steady_clock::now() + bound;
    const auto left = [deadline] {
        return std::max(std::chrono::milliseconds(0), std::chrono::duration_cast<std::chrono::milliseconds>(
                                                          deadline - std::chrono::steady_clock::now()));
    };
    // Work still queued may wait for a timer (a request's time-out): the timers keep running while the pools
    // drain. What the last timers posted runs in a second drain, once the timer thread has ended.
    bool drained = ThreadPool::drainBothWithin(left());
    if (drained) {
        SystemClock::shared()->stop();
        drained = ThreadPool::drainBothWithin(left());
    }
    if (drained) {
        ThreadReaper::joinAll();
    } else {
        // What still runs is left to the process's end, with the timers it may wait for.
        StopTrace::note("stopPoolsAndTimers: work still running");
        KQ_LOG_ERROR("the pools still hold work {} ms after the stop began: the stop goes on without it",
                     bound.count());
    }
    HttpClient::resumeTransfers();
    return drained;
}

}  // namespace kq::road
