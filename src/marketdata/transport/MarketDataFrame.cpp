/*
 * Parses frame heads and builds whole frames, holding no state. Both readers share one parse and
 * judge no values; that is isAcceptableHead()'s part. The ping is built through make() too, so
 * every length written here includes the head.
 */
#include "marketdata/transport/MarketDataFrame.h"

#include "marketdata/transport/TransportConstants.h"
#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"

#include <algorithm>
#include <array>
#include <limits>

namespace kq {

std::optional<FrameHead> MarketDataFrame::readHead(ByteView frame) {
    if (frame.size() < kFrameHeadSize) {
        return std::nullopt;
    }
    ByteReader reader(frame);
    FrameHead head;
    head.length = reader.readInt32();
    head.type = reader.readInt16();
    return head;
}

FrameHead MarketDataFrame::readHeadPadded(ByteView frame) {
    std::array<uint8_t, kFrameHeadSize> padded{};
    std::copy_n(frame.begin(), std::min(frame.size(), padded.size()), padded.begin());
    // The buffer has exactly the head's size, so readHead() cannot return null here and the
    // dereference holds.
    return *readHead(padded);
}

// The comparison is signed, so a negative length or a type from 0x8000 up fails the lower bounds.
bool MarketDataFrame::isAcceptableHead(const FrameHead& head) {
    return head.length >= static_cast<int32_t>(kFrameHeadSize) && head.length <= kMaxFrameLength &&
           head.type >= kMinFrameType;
}

Bytes MarketDataFrame::make(int16_t type, ByteView body) {
    // Subtracting on the limit's side keeps the check itself from overflowing, as adding the head
    // to a huge body size could.
    if (body.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()) - kFrameHeadSize) {
        return {};
    }
    ByteWriter writer(kFrameHeadSize + body.size());
    writer.writeInt32(static_cast<int32_t>(kFrameHeadSize + body.size()));
    writer.writeInt16(type);
    writer.writeBytes(body);
    return writer.take();
}

Bytes MarketDataFrame::pingFrame() {
    ByteWriter body;
    body.writeInt32(0);
    return make(kFrameTypePing, body.data());
}

}  // namespace kq
