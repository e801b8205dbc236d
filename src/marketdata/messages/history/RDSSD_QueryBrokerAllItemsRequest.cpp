#include "marketdata/messages/history/RDSSD_QueryBrokerAllItemsRequest.h"

#include "net/MarketDataFrame.h"

namespace kq {

RDSSD_QueryBrokerAllItemsRequest::RDSSD_QueryBrokerAllItemsRequest() {
    setType(kMessageType);
    setResponseType(kReplyType);
}

Bytes RDSSD_QueryBrokerAllItemsRequest::toData() const {
    return MarketDataFrame::make(type());
}

}  // namespace kq
