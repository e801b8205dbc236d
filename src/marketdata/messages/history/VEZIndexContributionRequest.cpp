#include "marketdata/messages/history/VEZIndexContributionRequest.h"

namespace kq {

VEZIndexContributionRequest::VEZIndexContributionRequest() {
    setType(kType);
}

Bytes VEZIndexContributionRequest::toData() const {
    return {};
}

}  // namespace kq
