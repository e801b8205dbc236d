#pragma once

#include <cstdint>

#include "platform/Bytes.h"

namespace kq {

class Communication;

// Events of the legacy socket client. Connection events arrive on the client's socket queue, frames on
// its delivery queue, and the reconnect decisions (change2AnotherServer, socketReConnectToHostFailure)
// on the main queue, where its timers run. Only onReceiveData must be implemented.
class CommunicationDelegate {
public:
    virtual ~CommunicationDelegate() = default;

    virtual void socketDidConnectToHost(Communication& /*comm*/) {}
    // `state` is the drop state: 1 when the drop was asked for or reconnection gave up, 0 when the link
    // was lost (or the drop simulated).
    virtual void socketDidDisConnectWithStates(int32_t /*state*/, Communication& /*comm*/) {}
    virtual void socketWillReConnnectWithStates(int32_t /*state*/) {}
    // True when this delegate moves the link to another server once reconnection has used up its attempts;
    // the client then calls change2AnotherServer instead of socketReConnectToHostFailure.
    virtual bool offersServerChange() const { return false; }
    virtual void change2AnotherServer() {}
    virtual void socketDidReconnectToHost() {}
    virtual void socketReConnectToHostFailure() {}
    // One whole frame, head included, in arrival order.
    virtual void onReceiveData(const Bytes& frame) = 0;
};

}  // namespace kq
