/*
 * Decodes the short text message by checking the length, building the base reply and then reading
 * two fixed-width text fields.
 */
#include "marketdata/messages/quote/RDSTTFRAME_DATA_MESSAGE_IN_TELETEXTResponse.h"

#include "marketdata/messages/base/TransportConstants.h"
#include "platform/ByteReader.h"

namespace kq {

std::shared_ptr<RDSTTFRAME_DATA_MESSAGE_IN_TELETEXTResponse>
RDSTTFRAME_DATA_MESSAGE_IN_TELETEXTResponse::objectWithData(ByteView frame) {
    if (frame.size() < kFrameSize) {
        return nullptr;
    }
    auto reply = VEZBaseResponse::objectWithData<RDSTTFRAME_DATA_MESSAGE_IN_TELETEXTResponse>(frame);
    if (!reply) {
        return nullptr;
    }
    // Past the 6-byte head, 11 + 39 bytes end exactly at the 56 checked above, so both fields lie
    // inside the frame.
    ByteReader reader(frame.subspan(kFrameHeadSize));
    reply->m_itemCode = reader.readOptionalFixedText(kCodeSize, TextEncoding::UTF8);
    reply->m_message = reader.readOptionalFixedText(kMessageSize, TextEncoding::UTF8);
    if (!reader.ok()) {
        return nullptr;
    }
    return reply;
}

}  // namespace kq
