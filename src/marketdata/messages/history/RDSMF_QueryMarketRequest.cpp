/*
 * Frames a request that has a type and no body.
 */
#include "marketdata/messages/history/RDSMF_QueryMarketRequest.h"

#include "net/MarketDataFrame.h"

namespace kq {

Bytes RDSMF_QueryMarketRequest::toData() const {
    return MarketDataFrame::make(type());
}

}  // namespace kq
