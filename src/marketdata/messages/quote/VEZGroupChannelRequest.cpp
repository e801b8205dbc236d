/*
 * Packs the group channel request into a fixed frame, using the type set at construction.
 */
#include "marketdata/messages/quote/VEZGroupChannelRequest.h"

#include "platform/ByteWriter.h"

namespace kq {

VEZGroupChannelRequest::VEZGroupChannelRequest() {
    setType(kType);
}

Bytes VEZGroupChannelRequest::toData() const {
    ByteWriter writer(kFrameSize);
    writer.writeInt32(static_cast<int32_t>(kFrameSize));
    writer.writeInt16(type());
    // Only the group's market letter travels.
    writer.writeUInt8(m_groupCode.empty() ? uint8_t{0} : static_cast<uint8_t>(m_groupCode.front()));
    writer.writeInt8(m_action);
    // 4 + 2 + 1 + 1 = 8 bytes are written so far, so this adds 4 to reach the declared 12.
    writer.writeZeros(kFrameSize - writer.size());
    return writer.take();
}

}  // namespace kq
