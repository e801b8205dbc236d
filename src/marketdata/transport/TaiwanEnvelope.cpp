/*
 * Puts the 8-byte envelope in front of an outgoing frame; the overload with an explicit length
 * does the writing for the others.
 */
#include "marketdata/transport/TaiwanEnvelope.h"

#include "platform/ByteWriter.h"

namespace kq {

Bytes TaiwanEnvelope::wrap(ByteView frame, int32_t envelopeLength) {
    ByteWriter writer(kSize + frame.size());
    writer.writeInt32(envelopeLength);
    writer.writeInt16(kType);
    writer.writeInt16(kFlag);
    writer.writeBytes(frame);
    return writer.take();
}

Bytes TaiwanEnvelope::wrap(ByteView frame) {
    // A 100-byte frame announces 108.
    return wrap(frame, static_cast<int32_t>(kSize + frame.size()));
}

Bytes TaiwanEnvelope::wrapIf(bool taiwan, Bytes frame) {
    return taiwan ? wrap(frame) : frame;
}

}  // namespace kq
