/*
 * Holds what replies share: access to the head, and the mapping from the several types of one
 * answer to the single type an exchange waits under. The short mapping only renames, while the
 * longer one also tells whether frames are to be joined and by which class.
 */
#include "marketdata/transport/VEZBaseResponse.h"

#include "marketdata/transport/KQProtocolParser.h"
#include "marketdata/transport/TransportConstants.h"
#include "marketdata/transport/VEZFileWithTimeResponse.h"
#include "net/MarketDataFrame.h"

namespace kq {

std::shared_ptr<VEZBaseResponse> VEZBaseResponse::objectWithData(ByteView frame) {
    return objectWithData<VEZBaseResponse>(frame);
}

bool VEZBaseResponse::appendData(ByteView) {
    return false;
}

// Types not listed stand for themselves.
int16_t VEZBaseResponse::responseType2RightType(int16_t type) {
    switch (type) {
    case VEZFileWithTimeResponse::kTypeBody:
    case VEZFileWithTimeResponse::kTypeEnd:
        return VEZFileWithTimeResponse::kTypeHead;
    case kFrameTypeCustomBlkGroup:
        return kFrameTypeCustomBlkBegin;
    default:
        return type;
    }
}

int16_t VEZBaseResponse::responseType2RightType(int16_t type, bool* package,
                                                VEZResponseClass* responseClass) {
    // An unlisted type leaves both out-parameters untouched, so callers must initialise them. The
    // file types of the short mapping are not listed here and come back unchanged.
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
    // Looked up by the incoming type, not by rightType; an unregistered type gives a default
    // VEZResponseClass.
    if (responseClass) {
        *responseClass = KQProtocolParser::Tables::sessionClassOfType(type).value_or(VEZResponseClass{});
    }
    return rightType;
}

bool VEZBaseResponse::hasHead(ByteView frame) {
    return frame.size() >= kFrameHeadSize;
}

int16_t VEZBaseResponse::headType(ByteView frame) {
    return MarketDataFrame::readHeadPadded(frame).type;
}

}  // namespace kq
