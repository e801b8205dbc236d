#pragma once

#include "marketdata/messages/history/VEZItemBrokersListRequest.h"
#include "marketdata/service/KQGroupManager.h"
#include "marketdata/service/KQRDSDataManager.h"

#include <memory>
#include <string>

namespace kq::test {

// Once the manager's send queue has written all it held, asks the local market for the broker list of `code`
// and runs `waitFor` (the test's own loop, which moves the manager's clock) until the answer is in. The
// server reads, answers and pushes in turn on a connection: by then it has read every request written before
// and the manager has handed on whatever the server sent before. `code` names a list not written within the
// send queue's throttle interval (a repeat would be dropped). False when the queue or the answer never came.
template <class WaitFor>
bool roundTripOnMarketData(KQRDSDataManager& manager, const std::string& code, WaitFor&& waitFor) {
    if (!waitFor([&manager] { return manager.groupManager()->pendingCount() == 0; })) return false;
    bool answered = false;
    auto request = std::make_shared<VEZItemBrokersListRequest>();
    request->setItemCode(code);
    const auto sender = std::make_shared<int>(0);
    const KQSubscription reply =
        manager.request(request, code, sender, [&answered](const QuoteUpdate&) { answered = true; });
    return waitFor([&answered] { return answered; });
}

}  // namespace kq::test
