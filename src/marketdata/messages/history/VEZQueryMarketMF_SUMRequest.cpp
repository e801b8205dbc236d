#include "marketdata/messages/history/VEZQueryMarketMF_SUMRequest.h"

namespace kq {

VEZQueryMarketMF_SUMRequest::VEZQueryMarketMF_SUMRequest() {
    setType(kType);
}

Bytes VEZQueryMarketMF_SUMRequest::toData() const {
    return {};
}

}  // namespace kq
