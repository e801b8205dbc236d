/*
 * Parses the night-session quote by adding its prices, quantities and tick count to the shared
 * status lead.
 */
#include "marketdata/messages/quote/RDSTTFRAME_DATA_NIGHTTRADEResponse.h"

namespace kq {

std::shared_ptr<RDSTTFRAME_DATA_NIGHTTRADEResponse> RDSTTFRAME_DATA_NIGHTTRADEResponse::objectWithData(
    ByteView frame) {
    return objectWithStatusData<RDSTTFRAME_DATA_NIGHTTRADEResponse>(
        frame, kFrameSize, [](RDSTTFRAME_DATA_NIGHTTRADEResponse& reply, ByteReader& reader) {
            // These reads must keep wire order, since the reader only moves forward: six floats
            // from 23 end at 47, and the int32 ends at 51.
            reply.m_fPreClose = reader.readFloat();
            reply.m_fOpen = reader.readFloat();
            reply.m_fHigh = reader.readFloat();
            reply.m_fLow = reader.readFloat();
            reply.m_fOI = reader.readFloat();
            reply.m_fTurnover = reader.readFloat();
            reply.m_nTickCount = reader.readInt32();
        });
}

}  // namespace kq
