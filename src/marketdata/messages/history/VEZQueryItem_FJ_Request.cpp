#include "marketdata/messages/history/VEZQueryItem_FJ_Request.h"

#include "marketdata/messages/history/HistoryWire.h"
#include "platform/ByteWriter.h"

namespace kq {

VEZQueryItem_FJ_Request::VEZQueryItem_FJ_Request() {
    setType(kType);
    setResponseType(kResponseType);
}

Bytes VEZQueryItem_FJ_Request::toData() const {
    ByteWriter writer(kFrameSize);
    writer.writeInt32(static_cast<int32_t>(kFrameSize));
    writer.writeInt16(type());
    HistoryWire::writeItemCode(writer, m_itemCode);
    writer.writeInt32(m_date);
    return writer.take();
}

}  // namespace kq
