#pragma once

#include "http/RequestBindBroker.h"
#include "http/RequestUQBind.h"
#include "http/ResponseBindBroker.h"
#include "http/ResponseUQBind.h"

#include <functional>
#include <memory>

namespace kq {

// The binding requests of the main API: the trade account and the quotation treaty. Each asynchronous
// operation runs exactly one of its blocks on the main queue, the success block for result 1.
class BrokerBindLogic {
public:
    using Block = std::function<void(std::shared_ptr<ResponseBindBroker>)>;

    // Posts on a background queue; on the main queue `successBlock` for result 1, else `failedBlock`.
    static void requestBindBrokerWithRequest(const RequestBindBroker& request, Block successBlock,
                                             Block failedBlock);
    // Blocking: never on the main thread. A missing or unreadable reply is result 0 with the base's message.
    static std::shared_ptr<ResponseBindBroker> requestBindBroker(const RequestBindBroker& request);

    using TreatyBlock = std::function<void(std::shared_ptr<ResponseUQBind>)>;
    static void requestQuotationSignTreatyWithRequest(const RequestUQBind& request, TreatyBlock successBlock,
                                                      TreatyBlock failedBlock);
    // Blocking: never on the main thread.
    static std::shared_ptr<ResponseUQBind> uq_quotationSignTreatyWithRequest(const RequestUQBind& request);
};

}  // namespace kq
