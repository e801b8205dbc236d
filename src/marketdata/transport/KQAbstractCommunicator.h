#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "net/KQCommunicationDelegate.h"
#include "net/KQCommunicationProtocol.h"

namespace kq {

// A decorator that stands where a communicator does: it forwards every connection operation to the
// communicator it wraps and is that communicator's delegate. The base passes no events on; subclasses
// decide what their own delegate hears.
class KQAbstractCommunicator : public virtual KQCommunicationProtocol,
                               public KQCommunicationDelegate,
                               public std::enable_shared_from_this<KQAbstractCommunicator> {
protected:
    struct Private {
        explicit Private() = default;
    };

public:
    // A decorator around `comm`, which gets it as its delegate.
    static std::shared_ptr<KQAbstractCommunicator> smartWithCommunicator(
        std::shared_ptr<KQCommunicationProtocol> comm);

    KQAbstractCommunicator(Private, std::shared_ptr<KQCommunicationProtocol> comm);
    ~KQAbstractCommunicator() override = default;
    KQAbstractCommunicator(const KQAbstractCommunicator&) = delete;
    KQAbstractCommunicator& operator=(const KQAbstractCommunicator&) = delete;

    void setEndpoint(std::string host, uint16_t port) override;
    std::string host() const override;
    uint16_t port() const override;
    void setServerHost(std::shared_ptr<ServerHost> server) override;
    std::shared_ptr<ServerHost> serverHost() const override;
    bool connectServerWithTimeOut(double timeoutSeconds, Error* error = nullptr) override;
    bool isConnected() const override;
    bool disConnectServer() override;
    bool sendData(const Bytes& data, int tag) override;
    void stopWorking() override;

    void onConnect() override {}
    void onDisconnect(const std::optional<Error>& /*error*/) override {}
    void onReceiveData(const Bytes& /*frame*/) override {}
    void onReceiveBatchEnd() override {}

    std::shared_ptr<KQCommunicationDelegate> delegate() const override;
    void setDelegate(std::weak_ptr<KQCommunicationDelegate> delegate) override;
    // The wrapped communicator.
    const std::shared_ptr<KQCommunicationProtocol>& comm() const { return m_comm; }

protected:
    // Makes this object the wrapped communicator's delegate; part of making one.
    void attach();

private:
    const std::shared_ptr<KQCommunicationProtocol> m_comm;

    mutable std::mutex m_delegateMutex;
    std::weak_ptr<KQCommunicationDelegate> m_delegate;  // guarded by m_delegateMutex
};

}  // namespace kq
