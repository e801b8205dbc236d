#pragma once

#include "app/RequestBindBroker.h"
#include "app/ResponseBindBroker.h"

#include <functional>
#include <memory>

namespace kq {

// The binding requests of the main API.
class BrokerBindLogic {
public:
    using Block = std::function<void(std::shared_ptr<ResponseBindBroker>)>;

    // Posts on a background queue; on the main queue `successBlock` for result 1, else `failedBlock`.
    static void requestBindBrokerWithRequest(const RequestBindBroker& request, Block successBlock, Block failedBlock);
    // Blocking: never on the main thread. A missing or unreadable reply is result 0 with the base's message.
    static std::shared_ptr<ResponseBindBroker> requestBindBroker(const RequestBindBroker& request);
};

}  // namespace kq
