/*
 * Packs the ten-byte request frame by hand: a four-byte total length that counts itself, the
 * two-byte message type and a four-byte trailer.
 */
#include "marketdata/messages/quote/KQClassifyNews_TodayRequest.h"

#include "platform/ByteWriter.h"

namespace kq {

KQClassifyNews_TodayRequest::KQClassifyNews_TodayRequest() {
    setType(kType);
    setResponseType(kResponseType);
}

Bytes KQClassifyNews_TodayRequest::toData() const {
    ByteWriter writer(kFrameSize);
    writer.writeInt32(static_cast<int32_t>(kFrameSize));
    writer.writeInt16(type());
    writer.writeInt32(-1);
    return writer.take();
}

}  // namespace kq
