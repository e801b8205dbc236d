/*
 * Builds the pre-opening session reply wholly through the shared session parser.
 */
#include "marketdata/messages/quote/RDSTTFRAME_DATA_POSResponse.h"

namespace kq {

std::shared_ptr<RDSTTFRAME_DATA_POSResponse> RDSTTFRAME_DATA_POSResponse::objectWithData(ByteView frame) {
    return objectWithSessionData<RDSTTFRAME_DATA_POSResponse>(frame);
}

}  // namespace kq
