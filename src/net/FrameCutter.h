#pragma once

#include <cstddef>
#include <cstdint>

#include "net/MarketDataFrame.h"
#include "platform/Bytes.h"

namespace kq {

// Cuts a received byte stream into whole market-data frames on their 6-byte heads. The buffer holds whatever
// has not been cut yet, however much that is: the reader bounds it by not reading on. Only a bad head (a
// length outside 6..921600 or a type below 100; types of 0x8000 and above are negative) is refused: there is
// no way to find the next frame boundary after it, so the whole buffer goes and the stream can no longer be
// trusted.
//
// One thread at a time: the link appends and cuts under its own lock.
class FrameCutter {
public:
    enum class Result {
        Frame,      // one whole frame taken from the front
        NeedMore,   // the head or the frame is still incomplete
        Discarded,  // a bad head: the buffer was thrown away
    };

    void append(ByteView bytes);
    // Takes the next whole frame into `frame`. `head`, when given, receives the head looked at (for Frame and
    // Discarded), so that nobody downstream needs to read it again.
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
