#pragma once

#include "localmarket/MarketDataServer.h"
#include "marketdata/messages/history/RDSSD_QueryBrokerAllItemsRequest.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "support/QueuedWork.h"

#include <functional>
#include <memory>
#include <string>

namespace kq::test {

// What the warrant tests wait for to show that a page asked for nothing more: once it returns true, every
// request set going before the call has reached the server. The main queue has run what was due, and a
// marker sent after those requests has arrived (the send queue and the link write in order). `pump` runs the
// main queue until its predicate holds, moving the manager's clock by no more than the send queue's pause
// after each write, so that no page timer comes due meanwhile.
inline bool requestsReachedServer(KQRDSDataManager& manager, localmarket::MarketDataServer& server,
                                  const std::function<bool(const std::function<bool()>&)>& pump) {
    drainMainQueue();
    const auto markers = [&] {
        return server.peer().frames(RDSSD_QueryBrokerAllItemsRequest::kMessageType).size();
    };
    const size_t before = markers();
    // A key of its own each time: the send queue drops a key written within its throttle interval.
    static int marker = 0;
    const auto sender = std::make_shared<int>(0);
    manager.sendRequest(std::make_shared<RDSSD_QueryBrokerAllItemsRequest>(),
                        "marker" + std::to_string(++marker), sender);
    return pump([&] { return markers() > before; });
}

}  // namespace kq::test
