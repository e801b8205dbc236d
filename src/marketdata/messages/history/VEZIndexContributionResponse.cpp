#include "marketdata/messages/history/VEZIndexContributionResponse.h"

namespace kq {

std::shared_ptr<VEZIndexContributionResponse> VEZIndexContributionResponse::objectWithData(ByteView) {
    return nullptr;
}

}  // namespace kq
