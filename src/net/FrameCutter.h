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

    // Cuts every whole frame out of what is held and then `read`, in order, and hands each to
    // `take(ByteView frame, const FrameHead& head)` without copying it out: a frame that lies whole in `read`
    // is a view into `read`, one begun in an earlier read is completed in the buffer first. Only the
    // incomplete tail is kept. A view lives for its call of `take` alone, which must not call back into the
    // cutter. NeedMore once `read` is used up; Discarded at a bad head, with the buffer and the rest of
    // `read` dropped and `bad`, when given, set to that head.
    template <class Take>
    Result cut(ByteView read, Take&& take, FrameHead* bad = nullptr);

    // The bytes not yet cut.
    ByteView view() const { return ByteView(m_bytes).subspan(m_start); }
    size_t size() const { return m_bytes.size() - m_start; }
    void clear();

private:
    // Whole frames already held, in place; false at a bad head (the buffer dropped).
    template <class Take>
    bool cutHeld(Take& take, FrameHead* bad);
    // Moves bytes from the front of `read` into the buffer until the frame begun there is whole or `read` is
    // used up.
    void topUp(ByteView& read);
    bool holdsWholeFrame() const;
    void consumeHeld(size_t length);

    Bytes m_bytes;
    size_t m_start = 0;  // frames leave from the front; the consumed front is given back in bulk
};

template <class Take>
bool FrameCutter::cutHeld(Take& take, FrameHead* bad) {
    while (size() >= kFrameHeadSize) {
        const FrameHead head = MarketDataFrame::headAt(m_bytes.data() + m_start);
        if (!MarketDataFrame::isAcceptableHead(head)) {
            if (bad) {
                *bad = head;
            }
            clear();
            return false;
        }
        const auto length = static_cast<size_t>(head.length);
        if (size() < length) {
            break;
        }
        take(view().first(length), head);
        consumeHeld(length);
    }
    return true;
}

template <class Take>
FrameCutter::Result FrameCutter::cut(ByteView read, Take&& take, FrameHead* bad) {
    if (!cutHeld(take, bad)) {
        return Result::Discarded;
    }
    if (size() > 0) {
        topUp(read);
        if (!cutHeld(take, bad)) {
            return Result::Discarded;
        }
        if (size() > 0) {
            return Result::NeedMore;  // `read` went into the frame begun before it and did not finish it
        }
    }
    while (read.size() >= kFrameHeadSize) {
        const FrameHead head = MarketDataFrame::headAt(read.data());
        if (!MarketDataFrame::isAcceptableHead(head)) {
            if (bad) {
                *bad = head;
            }
            clear();
            return Result::Discarded;
        }
        const auto length = static_cast<size_t>(head.length);
        if (read.size() < length) {
            break;
        }
        take(read.first(length), head);
        read = read.subspan(length);
    }
    append(read);
    return Result::NeedMore;
}

}  // namespace kq
