#include "marketdata/messages/history/RDSSD_QueryItemResponse.h"

namespace kq {

std::shared_ptr<RDSSD_QueryItemResponse> RDSSD_QueryItemResponse::objectWithData(ByteView) {
    return nullptr;
}

std::string RDSSD_QueryItemResponse::description() const {
    return {};
}

}  // namespace kq
