#include "marketdata/messages/history/RDSSD_QueryItemRequest.h"

namespace kq {

RDSSD_QueryItemRequest::RDSSD_QueryItemRequest() {
    setType(kMessageType);
}

Bytes RDSSD_QueryItemRequest::toData() const {
    return {};
}

}  // namespace kq
