/*
 * Builds head and body in one buffer; the length counts the head too, so a 64-byte body gives 70.
 */
#include "net/MarketDataFrame.h"

#include "net/FrameConstants.h"
#include "platform/ByteWriter.h"

#include <limits>

namespace kq {

Bytes MarketDataFrame::make(int16_t type, ByteView body) {
    // Subtracting from the limit avoids a sum that could wrap.
    if (body.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()) - kFrameHeadSize) {
        return {};
    }
    ByteWriter writer(kFrameHeadSize + body.size());
    writer.writeInt32(static_cast<int32_t>(kFrameHeadSize + body.size()));
    writer.writeInt16(type);
    writer.writeBytes(body);
    return writer.take();
}

}  // namespace kq
