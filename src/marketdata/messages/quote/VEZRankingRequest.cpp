#include "marketdata/messages/quote/VEZRankingRequest.h"

#include "platform/ByteWriter.h"

namespace kq {

VEZRankingRequest::VEZRankingRequest() {
    setType(kType);
}

Bytes VEZRankingRequest::toData() const {
    ByteWriter frame(kFrameSize);
    frame.writeInt32(static_cast<int32_t>(kFrameSize));
    frame.writeInt16(type());
    frame.writeUInt8(m_groupCode);
    frame.writeInt32(m_securityType);
    frame.writeInt32(m_sortingType);
    frame.writeUInt16(static_cast<uint16_t>(m_MaxRet & 0xffff));
    return frame.take();
}

}  // namespace kq
