/*
 * Parses the float32 quote push in wire order after the base parse has supplied the object and its
 * type; 6 + 4 + 4 + 11 + 2 + 4 gives the 31 bytes required.
 */
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_FLOAT_Response.h"

#include "marketdata/transport/TransportConstants.h"
#include "platform/ByteReader.h"

namespace kq {

std::shared_ptr<VEZ_TTFRAME_DATA_FLOAT_Response> VEZ_TTFRAME_DATA_FLOAT_Response::objectWithData(
    ByteView frame) {
    auto reply = VEZBaseResponse::objectWithData<VEZ_TTFRAME_DATA_FLOAT_Response>(frame);
    if (!reply || reply->type() != kType || frame.size() < kFrameSize) {
        return nullptr;
    }
    ByteReader reader(frame.subspan(kFrameHeadSize));
    // Replies of this class are reused, so a field left unwritten here could keep an earlier
    // frame's value.
    reply->m_date = reader.readInt32();
    reply->m_time = reader.readInt32();
    reply->m_itemCode = reader.readOptionalFixedText(kCodeSize, TextEncoding::UTF8);
    reply->m_valType = reader.readInt16();
    reply->m_val = reader.readFloat();
    if (!reader.ok()) {
        return nullptr;
    }
    return reply;
}

}  // namespace kq
