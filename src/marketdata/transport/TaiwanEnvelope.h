#pragma once

#include "platform/Bytes.h"

#include <cstddef>
#include <cstdint>

namespace kq {

// The envelope a request to the Taiwan servers travels in: int32 length, int16 120, int16 1, then the frame
// unchanged. The length is the request's own business: most count the envelope and the whole frame, but some
// requests have always sent another value and the servers expect it. Stateless; any thread.
class TaiwanEnvelope {
public:
    static constexpr size_t kSize = 8;
    static constexpr int16_t kType = 120;
    static constexpr int16_t kFlag = 1;

    // `frame` behind an envelope whose length field holds `envelopeLength`.
    static Bytes wrap(ByteView frame, int32_t envelopeLength);
    // `frame` behind an envelope that counts itself and the whole frame.
    static Bytes wrap(ByteView frame);
    // `frame` as it goes out: wrapped (the length counting the whole frame) for a Taiwan security, else
    // unchanged.
    static Bytes wrapIf(bool taiwan, Bytes frame);
};

}  // namespace kq
