#include "marketdata/messages/history/VEZBrokersTradeStatRequest.h"

#include "net/MarketDataFrame.h"

namespace kq {

VEZBrokersTradeStatRequest::VEZBrokersTradeStatRequest() {
    setType(kMessageType);
}

Bytes VEZBrokersTradeStatRequest::toData() const {
    return MarketDataFrame::make(type());
}

}  // namespace kq
