#include "marketdata/messages/history/RDSSD_QueryShareOwnerRequest.h"

#include "platform/ByteWriter.h"

namespace kq {

RDSSD_QueryShareOwnerRequest::RDSSD_QueryShareOwnerRequest() {
    setType(kType);
}

Bytes RDSSD_QueryShareOwnerRequest::toData() const {
    ByteWriter writer(kFrameSize);
    writer.writeInt32(static_cast<int32_t>(kFrameSize));
    writer.writeInt16(type());
    writer.writeInt32(sessionNumber(sessionID()));
    writer.writeFixedText(m_itemCode, kSentTextSize, TextEncoding::UTF8);
    writer.writeZeros(kItemCodeSize - kSentTextSize);
    writer.writeFixedText(m_shareOwnerName, kSentTextSize, TextEncoding::UTF8);
    writer.writeZeros(kOwnerNameSize - kSentTextSize);
    writer.writeInt32(m_beginDate);
    writer.writeInt32(m_endDate);
    return writer.take();
}

}  // namespace kq
