#include "marketdata/messages/history/VEZBrokersNameRequest.h"

namespace kq {

VEZBrokersNameRequest::VEZBrokersNameRequest() {
    setType(kMessageType);
}

Bytes VEZBrokersNameRequest::toData() const {
    return {};
}

}  // namespace kq
