/*
 * Parses the indicative equilibrium push on top of the shared status lead.
 */
#include "marketdata/messages/quote/RDSTTFRAME_DATA_IEPVResponse.h"

namespace kq {

std::shared_ptr<RDSTTFRAME_DATA_IEPVResponse> RDSTTFRAME_DATA_IEPVResponse::objectWithData(ByteView frame) {
    return objectWithStatusData<RDSTTFRAME_DATA_IEPVResponse>(
        frame, kFrameSize, [](RDSTTFRAME_DATA_IEPVResponse& reply, ByteReader& reader) {
            // Reads in wire order from offset 23, where the lead ends: 23 + 1 + 4 + 8 = 36, the
            // size passed in.
            reply.m_cTrigger = static_cast<char>(reader.readInt8());
            reply.m_fIEP = reader.readFloat();
            reply.m_dIEV = reader.readDouble();
        });
}

}  // namespace kq
