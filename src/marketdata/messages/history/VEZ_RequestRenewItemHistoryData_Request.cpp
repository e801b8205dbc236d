/*
 * Writes the renewal request field by field, head included, so the order of the writes is the wire
 * layout.
 */
#include "marketdata/messages/history/VEZ_RequestRenewItemHistoryData_Request.h"

#include "marketdata/messages/history/HistoryWire.h"
#include "platform/ByteWriter.h"

namespace kq {

VEZ_RequestRenewItemHistoryData_Request::VEZ_RequestRenewItemHistoryData_Request() {
    setType(kType);
    setResponseType(kReplyType);
}

Bytes VEZ_RequestRenewItemHistoryData_Request::toData() const {
    ByteWriter writer(kFrameSize);
    // The length counts the whole frame, itself included.
    writer.writeInt32(static_cast<int32_t>(kFrameSize));
    writer.writeInt16(type());
    HistoryWire::writeItemCode(writer, m_itemCode);
    writer.writeInt32(static_cast<int32_t>(m_hisDataType));
    // With the next write, fills bytes 21 to 26, so that the bar count lands at 27.
    writer.writeInt32(0);
    writer.writeInt16(0);
    writer.writeInt32(m_localRecsSize);
    writer.writeInt32(m_localBeginDate);
    writer.writeInt32(m_localEndDate);
    return writer.take();
}

}  // namespace kq
