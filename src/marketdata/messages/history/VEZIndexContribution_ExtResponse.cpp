#include "marketdata/messages/history/VEZIndexContribution_ExtResponse.h"

namespace kq {

std::shared_ptr<VEZIndexContribution_ExtResponse> VEZIndexContribution_ExtResponse::objectWithData(ByteView) {
    return nullptr;
}

}  // namespace kq
