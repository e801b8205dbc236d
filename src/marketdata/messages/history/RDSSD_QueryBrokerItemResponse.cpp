#include "marketdata/messages/history/RDSSD_QueryBrokerItemResponse.h"

namespace kq {

std::shared_ptr<RDSSD_QueryBrokerItemResponse> RDSSD_QueryBrokerItemResponse::objectWithData(ByteView) {
    return nullptr;
}

std::string RDSSD_QueryBrokerItemResponse::description() const {
    return {};
}

}  // namespace kq
