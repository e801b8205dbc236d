#include "net/FrameCutter.h"

#include "net/FrameConstants.h"

#include <algorithm>

namespace kq {
namespace {

// The consumed front is given back once it is this large and at least half the buffer, so that cutting
// many small frames out of a large buffer stays linear.
constexpr size_t kCompactThreshold = 64 * 1024;

}  // namespace

void FrameCutter::append(ByteView bytes) {
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
}

FrameCutter::Result FrameCutter::next(Bytes& frame, FrameHead* head) {
    const size_t measured = size();
    if (measured < kFrameHeadSize) {
        return Result::NeedMore;
    }
    const FrameHead found = MarketDataFrame::headAt(m_bytes.data() + m_start);
    if (head) {
        *head = found;
    }
    if (!MarketDataFrame::isAcceptableHead(found)) {
        clear();
        return Result::Discarded;
    }
    const auto length = static_cast<size_t>(found.length);
    if (measured < length) {
        return Result::NeedMore;
    }
    const auto first = m_bytes.begin() + static_cast<std::ptrdiff_t>(m_start);
    // Cleared and refilled rather than assigned: assigning a longer frame over a shorter one copies in two
    // parts, and most frames are shorter or longer than the one before.
    frame.clear();
    frame.insert(frame.end(), first, first + static_cast<std::ptrdiff_t>(length));
    m_start += length;
    if (m_start == m_bytes.size()) {
        clear();
    } else if (m_start >= kCompactThreshold && m_start * 2 >= m_bytes.size()) {
        m_bytes.erase(m_bytes.begin(), m_bytes.begin() + static_cast<std::ptrdiff_t>(m_start));
        m_start = 0;
    }
    return Result::Frame;
}

void FrameCutter::topUp(ByteView& read) {
    size_t wanted = kFrameHeadSize;
    if (size() >= kFrameHeadSize) {
        const FrameHead head = MarketDataFrame::headAt(m_bytes.data() + m_start);
        if (!MarketDataFrame::isAcceptableHead(head)) {
            return;  // the caller's next look at the head refuses it
        }
        wanted = static_cast<size_t>(head.length);
    } else {
        // The head first, so that the length says how much more the frame needs.
        const size_t part = std::min(kFrameHeadSize - size(), read.size());
        append(read.first(part));
        read = read.subspan(part);
        if (size() < kFrameHeadSize) {
            return;
        }
        const FrameHead head = MarketDataFrame::headAt(m_bytes.data() + m_start);
        if (!MarketDataFrame::isAcceptableHead(head)) {
            return;
        }
        wanted = static_cast<size_t>(head.length);
    }
    const size_t part = std::min(wanted - std::min(wanted, size()), read.size());
    append(read.first(part));
    read = read.subspan(part);
}

void FrameCutter::consumeHeld(size_t length) {
    m_start += length;
    if (m_start == m_bytes.size()) {
        clear();
    }
}

void FrameCutter::clear() {
    m_bytes.clear();
    m_start = 0;
}

}  // namespace kq
