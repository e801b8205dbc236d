#include "marketdata/messages/history/VEZIndexContribution_ExtRequest.h"

namespace kq {

VEZIndexContribution_ExtRequest::VEZIndexContribution_ExtRequest() {
    setType(kType);
}

Bytes VEZIndexContribution_ExtRequest::toData() const {
    return {};
}

}  // namespace kq
