/*
 * Hands the frame to the shared session parser and adds no fields of its own.
 */
#include "marketdata/messages/quote/RDSTTFRAME_DATA_CASResponse.h"

namespace kq {

std::shared_ptr<RDSTTFRAME_DATA_CASResponse> RDSTTFRAME_DATA_CASResponse::objectWithData(ByteView frame) {
    return objectWithSessionData<RDSTTFRAME_DATA_CASResponse>(frame);
}

}  // namespace kq
