#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Bytes.h"
#include "platform/Error.h"

namespace kq {

class KQCommunicationDelegate;
class ServerHost;

// What the socket communicator and the decorators around it share, so that a decorator can stand
// wherever a communicator does. The optional operations answer "not connected" in the base.
class KQCommunicationProtocol {
public:
    virtual ~KQCommunicationProtocol() = default;

    // The endpoint to connect to. An empty host means none.
    virtual void setEndpoint(std::string host, uint16_t port) = 0;
    virtual std::string host() const = 0;
    virtual uint16_t port() const = 0;
    // The endpoint as a server record: its host and port become the endpoint when it is set (null: none).
    // After setEndpoint() the record is a new one holding just that host and port.
    virtual void setServerHost(std::shared_ptr<ServerHost> server) = 0;
    virtual std::shared_ptr<ServerHost> serverHost() const = 0;

    virtual bool connectServerWithTimeOut(double /*timeoutSeconds*/, Error* /*error*/ = nullptr) {
        return false;
    }
    virtual bool isConnected() const { return false; }
    virtual bool disConnectServer() { return false; }
    // True means queued, not delivered. The tag is the frame's message type by custom.
    virtual bool sendData(const Bytes& /*data*/, int /*tag*/) { return false; }
    virtual void stopWorking() {}
    virtual std::shared_ptr<KQCommunicationDelegate> delegate() const { return nullptr; }
    virtual void setDelegate(std::weak_ptr<KQCommunicationDelegate> /*delegate*/) {}
};

}  // namespace kq
