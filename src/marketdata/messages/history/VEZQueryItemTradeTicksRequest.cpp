#include "marketdata/messages/history/VEZQueryItemTradeTicksRequest.h"

#include "marketdata/messages/history/HistoryWire.h"
#include "platform/ByteWriter.h"

namespace kq {

VEZQueryItemTradeTicksRequest::VEZQueryItemTradeTicksRequest() {
    setType(kType);
    setResponseType(kReplyType);
}

Bytes VEZQueryItemTradeTicksRequest::toData() const {
    ByteWriter writer(kFrameSize);
    writer.writeInt32(static_cast<int32_t>(kFrameSize));
    writer.writeInt16(type());
    HistoryWire::writeItemCode(writer, m_itemCode);
    writer.writeInt32(m_date);
    writer.writeInt8(m_isBegin);
    writer.writeInt32(m_pos);
    writer.writeInt32(m_maxResultSize);
    return writer.take();
}

}  // namespace kq
