#pragma once

#include <cstddef>
#include <cstdint>

#include "marketdata/transport/MarketDataFrame.h"
#include "platform/Bytes.h"

namespace kq {

// Cuts a received byte stream into whole market-data frames on their 6-byte heads. There is no way to
// find the next frame boundary after a bad head, so a head with a length outside 6..921600 or a type
// below 100 (types of 0x8000 and above are negative) throws the whole buffer away, valid frames behind
// it included; so does a buffer above 921600 bytes, which no single frame can explain.
//
// One thread at a time: the socket communicator appends and cuts under its own lock.
class FrameCutter {
public:
    enum class Result {
        Frame,      // one whole frame taken from the front
        NeedMore,   // the head or the frame is still incomplete
        Discarded,  // the buffer was thrown away
    };

    void append(ByteView bytes);
    // Takes the next whole frame into `frame`. `head`, when given, receives the head looked at (for
    // Frame and Discarded).
    Result next(Bytes& frame, FrameHead* head = nullptr);

    // The bytes not yet cut.
    ByteView view() const { return ByteView(m_bytes).subspan(m_start); }
    size_t size() const { return m_bytes.size() - m_start; }
    void clear();

private:
    Bytes m_bytes;
    size_t m_start = 0;  // frames leave from the front; the consumed front is given back in bulk
};

}  // namespace kq
