#include "marketdata/messages/history/VEZQueryMarketMF_SUMResponse.h"

namespace kq {

std::shared_ptr<VEZQueryMarketMF_SUMResponse> VEZQueryMarketMF_SUMResponse::objectWithData(ByteView) {
    return nullptr;
}

}  // namespace kq
