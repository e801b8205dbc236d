#include "marketdata/messages/quote/RDSTTFRAME_DATA_BROKERSLISTResponse.h"

#include "marketdata/messages/base/TransportConstants.h"
#include "platform/ByteReader.h"

namespace kq {

std::shared_ptr<RDSTTFRAME_DATA_BROKERSLISTResponse> RDSTTFRAME_DATA_BROKERSLISTResponse::objectWithData(
    ByteView frame) {
    if (frame.size() < kFrameSize) {
        return nullptr;
    }
    auto reply = VEZBaseResponse::objectWithData<RDSTTFRAME_DATA_BROKERSLISTResponse>(frame);
    if (!reply) {
        return nullptr;
    }
    ByteReader reader(frame.subspan(kFrameHeadSize));
    reply->m_date = reader.readInt32();
    reply->m_time = reader.readUInt16();
    reply->m_itemCode = reader.readOptionalFixedText(kCodeSize, TextEncoding::UTF8);
    reply->m_brokerType = reader.readInt8();
    for (int16_t& number : reply->m_brokersNo) {
        number = reader.readInt16();
    }
    if (!reader.ok()) {
        return nullptr;
    }
    return reply;
}

}  // namespace kq
