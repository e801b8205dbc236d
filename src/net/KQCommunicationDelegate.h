#pragma once

#include <optional>

#include "platform/Bytes.h"
#include "platform/Error.h"

namespace kq {

// Events of a market-data or trade connection. Which thread calls each is the communicator's to say:
// KQCommunicator calls onConnect and onDisconnect on its socket queue and onReceiveData on its reader, off
// that queue, so a delegate that touches the screens moves to the main queue itself.
class KQCommunicationDelegate {
public:
    virtual ~KQCommunicationDelegate() = default;

    virtual void onConnect() = 0;
    // `error` is empty when the disconnect was asked for.
    virtual void onDisconnect(const std::optional<Error>& error) = 0;
    // One whole frame, head included, in arrival order.
    virtual void onReceiveData(const Bytes& frame) = 0;
    // The frames that arrived together (those of one read, or more when the delegate fell behind) have all
    // gone to onReceiveData. A delegate that gathers frames for another thread hands them over here: one
    // hand-over and one wake-up for the lot, not one per frame. KQCommunicator calls it after every batch.
    virtual void onReceiveBatchEnd() {}
    // After a disconnect: every whole frame that arrived before it has gone to onReceiveData. It may come
    // before or after onDisconnect, on the reader or on the socket queue.
    virtual void onReceiveEnd() {}
};

}  // namespace kq
