#pragma once

#include <cstdint>
#include <optional>

#include "net/MarketDataFrame.h"
#include "platform/Bytes.h"
#include "platform/Error.h"

namespace kq {

// What a framed link tells the socket client above it. The client decides what its own delegate hears and on
// which thread: that is the only difference between the clients' delivery.
class FramedLinkDelegate {
public:
    virtual ~FramedLinkDelegate() = default;

    // Socket queue: the connect of `attempt` succeeded and reading has begun.
    virtual void linkDidConnect(uint64_t attempt) = 0;
    // Socket queue, from inside whatever ended it: the link of `attempt` is over (a failed connect, a loss, a
    // stream that could not be trusted, a time-out or close()). `error` is empty when asked for.
    virtual void linkDidClose(uint64_t attempt, const std::optional<Error>& error) = 0;
    // The reader, off the socket queue: one whole frame, head included, in arrival order, with its head
    // already read.
    virtual void linkDidReceive(const Bytes& frame, const FrameHead& head) = 0;
    // The reader: the frames that were in together have all gone to linkDidReceive.
    virtual void linkDidFinishBatch() {}
    // After finishReading(): every whole frame that arrived before the end has gone to linkDidReceive. On the
    // reader, or on the caller of whatever ended the reading first.
    virtual void linkDidFinishReading() {}
};

}  // namespace kq
