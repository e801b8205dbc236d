#include "marketdata/transport/VEZBaseResponse.h"

#include "marketdata/transport/MarketDataFrame.h"
#include "marketdata/transport/TransportConstants.h"
#include "marketdata/transport/VEZDownloadCustomBlkResponse.h"
#include "marketdata/transport/VEZItemHisDataDayResponse.h"
#include "marketdata/transport/VEZItemHisDataMinuteResponse.h"
#include "marketdata/transport/VEZItemTodayTradeTicksExtResponse.h"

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
    VEZResponseClass found;
    int16_t rightType = type;
    switch (type) {
    case 10009:
    case 11003:
        found = VEZResponseClass::of<VEZItemHisDataDayResponse>();
        break;
    case 11001:
        found = VEZResponseClass::of<VEZItemHisDataMinuteResponse>();
        break;
    case 11036:
        found = VEZResponseClass::of<VEZItemTodayTradeTicksExtResponse>();
        break;
    case 30071:
    case 30072:
        found = VEZResponseClass::of<VEZDownloadCustomBlkResponse>();
        rightType = 30071;
        break;
    default:
        return type;
    }
    if (package) {
        *package = true;
    }
    if (responseClass) {
        *responseClass = found;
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
