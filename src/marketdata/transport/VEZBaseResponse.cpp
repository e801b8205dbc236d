#include "marketdata/transport/VEZBaseResponse.h"

#include "marketdata/transport/KQProtocolParser.h"
#include "marketdata/transport/MarketDataFrame.h"
#include "marketdata/transport/TransportConstants.h"

namespace kq {

std::shared_ptr<VEZBaseResponse> VEZBaseResponse::objectWithData(ByteView frame) {
    return objectWithData<VEZBaseResponse>(frame);
}

bool VEZBaseResponse::appendData(ByteView) {
    return false;
}

int16_t VEZBaseResponse::responseType2RightType(int16_t type) {
    switch (type) {
    case 10016:
    case 10017:
        return 10015;
    case 30072:
        return 30071;
    default:
        return type;
    }
}

int16_t VEZBaseResponse::responseType2RightType(int16_t type, bool* package,
                                                VEZResponseClass* responseClass) {
    switch (type) {
    case 10009:
    case 11003:
    case 11001:
    case 11036:
    case 30071:
    case 30072:
        break;
    default:
        return type;
    }
    const int16_t rightType = type == 30072 ? int16_t{30071} : type;
    if (package) {
        *package = true;
    }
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
