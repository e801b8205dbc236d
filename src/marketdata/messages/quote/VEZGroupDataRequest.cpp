/*
 * Packs the group data request and keeps its message type, reply type and data kind in step with
 * the chosen request type. The constructor goes through setRequestType, so a new object is already
 * a plain request.
 */
#include "marketdata/messages/quote/VEZGroupDataRequest.h"

#include "platform/ByteWriter.h"

namespace kq {

VEZGroupDataRequest::VEZGroupDataRequest() {
    setRequestType(kRequestPlain);
}

void VEZGroupDataRequest::setRequestType(int64_t requestType) {
    // For 0 and 1 the data kind is overwritten below, so a different kind has to be set after this
    // call, not before.
    m_requestType = requestType;
    if (requestType == kRequestPlain) {
        setType(kType);
        setResponseType(kPlainResponseType);
        m_dataType = kPlainDataType;
    } else if (requestType == kRequestSnapShot) {
        setType(kType);
        setResponseType(kSnapShotResponseType);
        m_dataType = kSnapShotDataType;
    }
}

Bytes VEZGroupDataRequest::toData() const {
    ByteWriter writer(kFrameSize);
    writer.writeInt32(static_cast<int32_t>(kFrameSize));
    writer.writeInt16(type());
    // The group is one market letter: only the code's first byte travels.
    writer.writeUInt8(m_groupCode.empty() ? uint8_t{0} : static_cast<uint8_t>(m_groupCode.front()));
    writer.writeInt32(m_dataType);
    return writer.take();
}

}  // namespace kq
