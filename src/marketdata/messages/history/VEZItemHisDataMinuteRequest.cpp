#include "marketdata/messages/history/VEZItemHisDataMinuteRequest.h"

#include "marketdata/messages/history/HistoryWire.h"
#include "platform/ByteWriter.h"

namespace kq {

VEZItemHisDataMinuteRequest::VEZItemHisDataMinuteRequest() {
    setType(kType);
    setResponseType(kReplyType);
}

Bytes VEZItemHisDataMinuteRequest::toData() const {
    ByteWriter writer(kFrameSize);
    writer.writeInt32(static_cast<int32_t>(kFrameSize));
    writer.writeInt16(type());
    HistoryWire::writeItemCode(writer, m_itemCode);
    writer.writeInt32(0);  // price type
    writer.writeInt32(m_periodArg);
    writer.writeUInt8(0);
    writer.writeInt32(m_beginDate);
    writer.writeInt32(m_endDate);
    writer.writeInt32(m_dayCount);
    writer.writeInt32(m_recCount);
    return writer.take();
}

}  // namespace kq
