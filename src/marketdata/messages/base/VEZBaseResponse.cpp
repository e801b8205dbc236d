/*
 * Supplies the base reply's defaults, the mapping of split frame types to their first type, and
 * the head helpers the objectWithData template uses.
 */
#include "marketdata/messages/base/VEZBaseResponse.h"

#include "marketdata/messages/base/TransportConstants.h"
#include "net/MarketDataFrame.h"

namespace kq {

std::shared_ptr<VEZBaseResponse> VEZBaseResponse::objectWithData(ByteView frame) {
    return objectWithData<VEZBaseResponse>(frame);
}

bool VEZBaseResponse::appendData(ByteView) {
    return false;
}

int16_t VEZBaseResponse::responseType2RightType(int16_t type) {
    // First types such as 10015 fall through to the default, so mapping a type twice changes
    // nothing.
    switch (type) {
    case kFrameTypeFileWithTimeBody:
    case kFrameTypeFileWithTimeEnd:
        return kFrameTypeFileWithTimeHead;
    case kFrameTypeCustomBlkGroup:
        return kFrameTypeCustomBlkBegin;
    default:
        return type;
    }
}

// The template calls this before headType, so no reply is made from a frame without a full head.
bool VEZBaseResponse::hasHead(ByteView frame) {
    return frame.size() >= kFrameHeadSize;
}

int16_t VEZBaseResponse::headType(ByteView frame) {
    return MarketDataFrame::readHeadPadded(frame).type;
}

}  // namespace kq
