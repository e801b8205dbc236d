#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_1Response.h"

#include "marketdata/transport/TransportConstants.h"
#include "platform/ByteReader.h"

namespace kq {

size_t RDSTTFRAME_DATA_BID_ASK_1Response::bodySizeOfType(int16_t type) {
    switch (type) {
    case kTypePrices:
        return 27;
    case kTypeQuantities:
        return 35;
    default:
        return 39;
    }
}

std::shared_ptr<RDSTTFRAME_DATA_BID_ASK_1Response> RDSTTFRAME_DATA_BID_ASK_1Response::objectWithData(
    ByteView frame) {
    auto reply = VEZBaseResponse::objectWithData<RDSTTFRAME_DATA_BID_ASK_1Response>(frame);
    if (!reply) {
        return nullptr;
    }
    const size_t bodySize = bodySizeOfType(reply->type());
    if (frame.size() < kFrameHeadSize + bodySize) {
        return nullptr;
    }
    // Only the form's own bytes are read: a longer 11012 frame must not lend its tail to the broker counts.
    ByteReader reader(frame.subspan(kFrameHeadSize, bodySize));
    reply->m_date = reader.readInt32();
    reply->m_time = reader.readInt32();
    reply->m_itemCode = reader.readOptionalFixedText(kCodeSize, TextEncoding::UTF8);
    reply->m_bid = reader.readFloat();
    if (reply->type() == kTypePrices) {
        reply->m_ask = reader.readFloat();
    } else {
        reply->m_bidQunlity = reader.readFloat();
        reply->m_ask = reader.readFloat();
        reply->m_askQunlity = reader.readFloat();
        if (reader.remaining() > 0) {
            reply->m_bidBrokerSize = reader.readInt16();
            reply->m_askBrokerSize = reader.readInt16();
        }
    }
    if (!reader.ok()) {
        return nullptr;
    }
    return reply;
}

}  // namespace kq
