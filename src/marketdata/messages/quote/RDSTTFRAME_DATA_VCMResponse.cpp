/*
 * Parses the volatility-control push: two marks, a period and three prices after the shared status
 * lead.
 */
#include "marketdata/messages/quote/RDSTTFRAME_DATA_VCMResponse.h"

namespace kq {

std::shared_ptr<RDSTTFRAME_DATA_VCMResponse> RDSTTFRAME_DATA_VCMResponse::objectWithData(ByteView frame) {
    return objectWithStatusData<RDSTTFRAME_DATA_VCMResponse>(
        frame, kFrameSize, [](RDSTTFRAME_DATA_VCMResponse& reply, ByteReader& reader) {
            reply.m_cFlag = static_cast<char>(reader.readInt8());
            reply.m_cTrigger = static_cast<char>(reader.readInt8());
            // Both times take 4 bytes on the wire and widen to int64 on assignment; reading 8
            // bytes would shift the prices that follow.
            reply.m_lStartTime = reader.readInt32();
            reply.m_lEndTime = reader.readInt32();
            reply.m_fRefPrice = reader.readFloat();
            reply.m_fLowerPrice = reader.readFloat();
            reply.m_fUpperPrice = reader.readFloat();
        });
}

}  // namespace kq
