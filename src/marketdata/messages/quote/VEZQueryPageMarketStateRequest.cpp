#include "marketdata/messages/quote/VEZQueryPageMarketStateRequest.h"

#include "platform/ByteWriter.h"

namespace kq {

VEZQueryPageMarketStateRequest::VEZQueryPageMarketStateRequest() {
    setType(kType);
    setResponseType(kResponseType);
}

Bytes VEZQueryPageMarketStateRequest::toData() const {
    ByteWriter frame(kFrameSize);
    frame.writeInt32(static_cast<int32_t>(kFrameSize));
    frame.writeInt16(type());
    frame.writeUInt8(m_groupCode.empty() ? 0 : static_cast<uint8_t>(m_groupCode.front()));
    frame.writeInt32(m_stateType);
    frame.writeInt16(m_pageFirst);
    frame.writeInt16(m_pageCount);
    return frame.take();
}

}  // namespace kq
