#pragma once

#include <cstdint>
#include <memory>

#include "net/KQCommunicationProtocol.h"

namespace kq {

class ServerHost;

// The market-data connection as the rest of the system drives it: a communicator that also keeps the
// link alive and brings it back.
class KQSmartCommunicationProtocol : public virtual KQCommunicationProtocol {
public:
    // Drops the link as a loss would, so that reconnection brings it back.
    virtual void simulateDisConnectServer() = 0;
    virtual void startPingTimer() = 0;
    virtual void stopPingTimer() = 0;
    // Moves the link to `server` through the reconnection path, unless it names the current site.
    virtual void changeServer(std::shared_ptr<ServerHost> server) = 0;
    // Starts reconnection when the link is down and was not given up on request.
    virtual void reconnectServer() = 0;
    // Starts reconnection when the link is down, whatever was requested before.
    virtual void reconnectServerAnyWay() = 0;
    // Losses of the link so far. It holds while one link stays up, so it names that link.
    virtual uint64_t lossCount() const = 0;
};

}  // namespace kq
