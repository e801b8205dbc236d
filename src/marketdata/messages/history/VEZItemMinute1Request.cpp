#include "marketdata/messages/history/VEZItemMinute1Request.h"

#include "marketdata/messages/history/HistoryWire.h"
#include "platform/ByteWriter.h"

namespace kq {

VEZItemMinute1Request::VEZItemMinute1Request() {
    setType(kType);
    setResponseType(kReplyType);
}

Bytes VEZItemMinute1Request::toData() const {
    ByteWriter writer(kFrameSize);
    writer.writeInt32(static_cast<int32_t>(kFrameSize));
    writer.writeInt16(type());
    HistoryWire::writeItemCode(writer, m_itemCode);
    writer.writeInt32(m_date);
    return writer.take();
}

}  // namespace kq
