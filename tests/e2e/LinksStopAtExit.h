#pragma once

#include "e2e/TerminalTradeSessions.h"

#include "app/road/RoadStop.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/service/KQRDSRequestProxy.h"
#include "marketdata/transport/VEZProxy.h"
#include "support/PoolsAtExit.h"
#include "trade/link/TradeInstancetype.h"

namespace kq::e2e {

// The terminal's trade sessions and market-data links end as its exit ends them, once the process's tests are
// over: their worker loops would hold the pools' threads until the exit's wait for the pools gives up.
inline const bool kLinksStopAtExit = [] {
    test::stopAtExit([] {
        road::stopTradeSessions(terminalTradeSessions());
        road::stopMarketLinks(
            {KQRDSDataManager::defaultManager(), KQRDSRequestProxy::shareProxy(), VEZProxy::shareProxy()});
    });
    return true;
}();

}  // namespace kq::e2e
