/*
 * Puts a length, type and flag head before a frame when the security code calls for it.
 * wrapForCode makes that choice and returns other frames unchanged; the one-argument wrap works
 * out the length.
 */
#include "marketdata/messages/quote/TaiwanEnvelope.h"

#include "marketdata/model/records/ReportBase.h"
#include "platform/ByteWriter.h"

namespace kq {

// `envelopeLength` is written as given, without being compared with the frame's size.
Bytes TaiwanEnvelope::wrap(ByteView frame, int32_t envelopeLength) {
    ByteWriter writer(kSize + frame.size());
    writer.writeInt32(envelopeLength);
    writer.writeInt16(kType);
    writer.writeInt16(kFlag);
    writer.writeBytes(frame);
    return writer.take();
}

Bytes TaiwanEnvelope::wrap(ByteView frame) {
    return wrap(frame, static_cast<int32_t>(kSize + frame.size()));
}

Bytes TaiwanEnvelope::wrapForCode(std::string_view code, Bytes frame) {
    if (!ReportBase::isTW(code)) {
        return frame;
    }
    return wrap(frame);
}

}  // namespace kq
