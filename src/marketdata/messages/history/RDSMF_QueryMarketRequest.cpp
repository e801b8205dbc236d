#include "marketdata/messages/history/RDSMF_QueryMarketRequest.h"

#include "marketdata/transport/MarketDataFrame.h"

namespace kq {

RDSMF_QueryMarketRequest::RDSMF_QueryMarketRequest() {
    setType(kType);
}

Bytes RDSMF_QueryMarketRequest::toData() const {
    return MarketDataFrame::make(type());
}

}  // namespace kq
