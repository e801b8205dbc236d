#pragma once

#include "net/KQCommunicationDelegate.h"
#include "platform/Bytes.h"

namespace kq {

// What the keep-alive and reconnect decorator tells its delegate beyond the plain connection events.
// Everything but pingDataForTag(), receiveShowingLife() and onReceiveData() arrives on the main queue.
class KQSmartCommunicationDelegate : public KQCommunicationDelegate {
public:
    // Reconnection starts; the first try follows at once.
    virtual void socketWillReConnnect() = 0;
    virtual void socketDidReconnectToHost() = 0;
    // The last allowed try failed; reconnection has stopped.
    virtual void socketReConnectToHostFailure() = 0;
    // The keep-alive frame, asked for on the timer queue at every tick; `tag` (0 on entry) receives the
    // tag it is sent with. An empty frame sends nothing.
    virtual Bytes pingDataForTag(int* tag) = 0;
    // Takes a frame on the reader, as onReceiveData() does, and says whether it showed that the server still
    // answers: a frame of an exchange that already ended does not, however many come, nor one wrapped in a
    // bundle, which only the delegate unwraps. No default: only the delegate knows what its frames are, and
    // a link kept alive by a stuck server's frames is never brought back.
    virtual bool receiveShowingLife(const Bytes& frame) = 0;
};

}  // namespace kq
