#include "marketdata/messages/history/RDSSS_QueryShortSellingRequest.h"

#include "platform/ByteWriter.h"

namespace kq {

RDSSS_QueryShortSellingRequest::RDSSS_QueryShortSellingRequest() {
    setType(kType);
}

Bytes RDSSS_QueryShortSellingRequest::toData() const {
    ByteWriter writer(kFrameSize);
    writer.writeInt32(static_cast<int32_t>(kFrameSize));
    writer.writeInt16(type());
    writer.writeInt32(sessionNumber(sessionID()));
    writer.writeFixedText(m_itemCode, kSentCodeSize, TextEncoding::UTF8);
    writer.writeZeros(kFrameSize - writer.data().size());
    return writer.take();
}

}  // namespace kq
