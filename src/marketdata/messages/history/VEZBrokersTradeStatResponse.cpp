#include "marketdata/messages/history/VEZBrokersTradeStatResponse.h"

namespace kq {

std::shared_ptr<VEZBrokersTradeStatResponse> VEZBrokersTradeStatResponse::objectWithData(ByteView frame) {
    return VEZBaseResponse::objectWithData<VEZBrokersTradeStatResponse>(frame);
}

std::string VEZBrokersTradeStatResponse::description() const {
    return {};
}

}  // namespace kq
