/*
 * Sets the placeholder's message type and packs no bytes, not even a head.
 */
#include "marketdata/messages/history/RDSMF_QueryMarketOL_HSIRequest.h"

namespace kq {

RDSMF_QueryMarketOL_HSIRequest::RDSMF_QueryMarketOL_HSIRequest() {
    setType(kType);
}

Bytes RDSMF_QueryMarketOL_HSIRequest::toData() const {
    return {};
}

}  // namespace kq
