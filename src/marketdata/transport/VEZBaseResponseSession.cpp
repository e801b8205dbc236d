#include "marketdata/messages/base/VEZBaseResponse.h"

#include "marketdata/messages/base/TransportConstants.h"
#include "marketdata/transport/KQProtocolParser.h"

namespace kq {

// The reply base lives below the transport, but the session table it reads here is the transport's, filled as
// the reply classes register: so this half of the base is built with the transport, its only caller.
int16_t VEZBaseResponse::responseType2RightType(int16_t type, bool* package,
                                                VEZResponseClass* responseClass) {
    switch (type) {
    case kFrameTypeItemHistory:
    case kFrameTypeDayBars:
    case kFrameTypeMinuteBars:
    case kFrameTypeTodayTicks:
    case kFrameTypeCustomBlkBegin:
    case kFrameTypeCustomBlkGroup:
        break;
    default:
        return type;
    }
    const int16_t rightType = type == kFrameTypeCustomBlkGroup ? kFrameTypeCustomBlkBegin : type;
    if (package) {
        *package = true;
    }
    if (responseClass) {
        *responseClass = KQProtocolParser::Tables::sessionClassOfType(type).value_or(VEZResponseClass{});
    }
    return rightType;
}

}  // namespace kq
