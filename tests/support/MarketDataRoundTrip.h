#pragma once

#include "marketdata/messages/history/VEZItemBrokersListRequest.h"
#include "marketdata/service/KQRDSDataManager.h"

#include <memory>
#include <string>

namespace kq::test {

// Asks the local market for the broker list of `code` on the manager's link and runs `waitFor` (the test's
// own loop) until the answer is in. The server answers and pushes in turn on a connection: whatever it sent
// the link before, the manager has handed on by then. `code` names a list nobody on the link is waiting for
// (an answer already awaited goes to whoever asked first). False when no answer came.
template <class WaitFor>
bool roundTripOnMarketData(KQRDSDataManager& manager, const std::string& code, WaitFor&& waitFor) {
    bool answered = false;
    auto request = std::make_shared<VEZItemBrokersListRequest>();
    request->setItemCode(code);
    const auto sender = std::make_shared<int>(0);
    const KQSubscription reply =
        manager.request(request, code, sender, [&answered](const QuoteUpdate&) { answered = true; });
    return waitFor([&answered] { return answered; });
}

}  // namespace kq::test
