#include "marketdata/messages/history/VEZBrokersNameResponse.h"

namespace kq {

std::shared_ptr<VEZBrokersNameResponse> VEZBrokersNameResponse::objectWithData(ByteView) {
    return nullptr;
}

std::string VEZBrokersNameResponse::description() const {
    return {};
}

}  // namespace kq
