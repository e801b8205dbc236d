/*
 * Wraps a communicator by passing each connection call straight to it and registering itself as
 * its delegate, while keeping a delegate of its own for subclasses to notify; without a wrapped
 * communicator the calls do nothing or answer false, empty, 0 or null.
 */
#include "marketdata/transport/KQAbstractCommunicator.h"

#include "foundation/ServerHost.h"

namespace kq {

std::shared_ptr<KQAbstractCommunicator> KQAbstractCommunicator::smartWithCommunicator(
    std::shared_ptr<KQCommunicationProtocol> comm) {
    auto decorator = std::make_shared<KQAbstractCommunicator>(Private{}, std::move(comm));
    // Attached only once make_shared has finished: shared_from_this() has no owner to refer to
    // inside the constructor and would throw there.
    decorator->attach();
    return decorator;
}

KQAbstractCommunicator::KQAbstractCommunicator(Private, std::shared_ptr<KQCommunicationProtocol> comm)
    : m_comm(std::move(comm)) {}

void KQAbstractCommunicator::attach() {
    if (m_comm) {
        m_comm->setDelegate(std::weak_ptr<KQCommunicationDelegate>(shared_from_this()));
    }
}

void KQAbstractCommunicator::setEndpoint(std::string host, uint16_t port) {
    if (m_comm) {
        m_comm->setEndpoint(std::move(host), port);
    }
}

std::string KQAbstractCommunicator::host() const {
    return m_comm ? m_comm->host() : std::string();
}

uint16_t KQAbstractCommunicator::port() const {
    return m_comm ? m_comm->port() : 0;
}

void KQAbstractCommunicator::setServerHost(std::shared_ptr<ServerHost> server) {
    if (m_comm) {
        m_comm->setServerHost(std::move(server));
    }
}

std::shared_ptr<ServerHost> KQAbstractCommunicator::serverHost() const {
    return m_comm ? m_comm->serverHost() : nullptr;
}

bool KQAbstractCommunicator::connectServerWithTimeOut(double timeoutSeconds, Error* error) {
    // With nothing wrapped this returns false and leaves `error` untouched.
    return m_comm && m_comm->connectServerWithTimeOut(timeoutSeconds, error);
}

bool KQAbstractCommunicator::isConnected() const {
    return m_comm && m_comm->isConnected();
}

bool KQAbstractCommunicator::disConnectServer() {
    return m_comm && m_comm->disConnectServer();
}

bool KQAbstractCommunicator::sendData(const Bytes& data, int tag) {
    return m_comm && m_comm->sendData(data, tag);
}

void KQAbstractCommunicator::stopWorking() {
    if (m_comm) {
        m_comm->stopWorking();
    }
}

std::shared_ptr<KQCommunicationDelegate> KQAbstractCommunicator::delegate() const {
    std::lock_guard lock(m_delegateMutex);
    // Locking the weak pointer gives the caller an owning reference, so the delegate cannot be
    // destroyed while an event is being passed to it; null once it is gone.
    return m_delegate.lock();
}

void KQAbstractCommunicator::setDelegate(std::weak_ptr<KQCommunicationDelegate> delegate) {
    std::lock_guard lock(m_delegateMutex);
    m_delegate = std::move(delegate);
}

}  // namespace kq
