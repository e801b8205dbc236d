/*
 * Sets the placeholder's message type and packs no bytes, not even a head.
 */
#include "marketdata/messages/history/RDSMF_QueryMarketOL_HSCEIRequest.h"

namespace kq {

RDSMF_QueryMarketOL_HSCEIRequest::RDSMF_QueryMarketOL_HSCEIRequest() {
    setType(kType);
}

Bytes RDSMF_QueryMarketOL_HSCEIRequest::toData() const {
    return {};
}

}  // namespace kq
