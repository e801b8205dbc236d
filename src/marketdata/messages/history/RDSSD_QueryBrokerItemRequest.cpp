#include "marketdata/messages/history/RDSSD_QueryBrokerItemRequest.h"

namespace kq {

RDSSD_QueryBrokerItemRequest::RDSSD_QueryBrokerItemRequest() {
    setType(kMessageType);
}

Bytes RDSSD_QueryBrokerItemRequest::toData() const {
    return {};
}

}  // namespace kq
