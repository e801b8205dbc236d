#include "marketdata/transport/VEZProxy.h"

#include "marketdata/transport/Communication.h"
#include "marketdata/transport/VEZFileWithTimeResponse.h"
#include "marketdata/transport/VEZLoginObjectProtocol.h"
#include "marketdata/transport/VEZProxyDelegate.h"
#include "platform/Immortal.h"

namespace kq {

std::shared_ptr<VEZProxy> VEZProxy::shareProxy() {
    // Never destroyed: its link's threads may still deliver while static destructors run at exit.
    static const std::shared_ptr<VEZProxy>& proxy = makeImmortal<std::shared_ptr<VEZProxy>>(create());
    return proxy;
}

std::shared_ptr<VEZProxy> VEZProxy::create(std::shared_ptr<Clock> clock) {
    auto proxy = std::make_shared<VEZProxy>(Private(), std::move(clock));
    proxy->m_comm->setDelegate(std::weak_ptr<CommunicationDelegate>(proxy));
    // The link's events reach the delegate too, when it hears them.
    proxy->m_session->setEventsDelegate([weak = std::weak_ptr<VEZProxy>(proxy)] {
        const auto self = weak.lock();
        return std::dynamic_pointer_cast<CommunicationDelegate>(self ? self->delegate() : nullptr);
    });
    proxy->m_files->setResponseDelegate(std::weak_ptr<VEZFileWithTimeResponseDelegate>(proxy));
    return proxy;
}

VEZProxy::VEZProxy(Private, std::shared_ptr<Clock> clock)
    : m_clock(std::move(clock)),
      m_comm(Communication::create(std::string(kCommQueueName), m_clock)),
      m_flows(std::make_shared<VEZLoginFlows>(m_comm)),
      m_session(std::make_shared<VEZSession>(m_comm, m_clock, m_flows)),
      m_speedTest(std::make_unique<VEZSpeedTestLink>(m_clock)),
      m_exchanges(std::make_shared<VEZExchanges>(m_comm, m_clock)),
      m_asyncExchanges(std::make_shared<VEZAsyncExchanges>(m_comm, m_exchanges, m_clock)),
      m_files(std::make_unique<VEZFileTransfer>(m_comm, m_clock)) {}

VEZProxy::~VEZProxy() = default;

// --- State -----------------------------------------------------------------------------------------

std::shared_ptr<Communication> VEZProxy::testSpeedComm() const {
    return m_speedTest->comm();
}

void VEZProxy::setTestSpeedComm(std::shared_ptr<Communication> comm) {
    if (comm) {
        comm->setDelegate(std::weak_ptr<CommunicationDelegate>(weak_from_this()));
    }
    m_speedTest->setComm(std::move(comm));
}

std::shared_ptr<VEZProxyDelegate> VEZProxy::delegate() const {
    std::lock_guard guard(m_mutex);
    return m_delegate.lock();
}

void VEZProxy::setDelegate(std::weak_ptr<VEZProxyDelegate> delegate) {
    std::lock_guard guard(m_mutex);
    m_delegate = std::move(delegate);
}

std::shared_ptr<VEZLoginObjectProtocol> VEZProxy::loginObj() const {
    return m_flows->loginObj();
}

void VEZProxy::setLoginObj(std::shared_ptr<VEZLoginObjectProtocol> loginObj) {
    m_flows->setLoginObj(std::move(loginObj));
}

int64_t VEZProxy::networkStatus() const {
    return m_session->networkStatus();
}

void VEZProxy::setNetworkStatus(int64_t status) {
    m_session->setNetworkStatus(status);
}

int64_t VEZProxy::failureCount() const {
    return m_files->failureCount();
}

void VEZProxy::setFailureCount(int64_t count) {
    m_files->setFailureCount(count);
}

bool VEZProxy::shouldDisconnect() const {
    return m_files->shouldDisconnect();
}

void VEZProxy::setShouldDisconnect(bool value) {
    m_files->setShouldDisconnect(value);
}

bool VEZProxy::shouldPrompt() const {
    return m_files->shouldPrompt();
}

void VEZProxy::setShouldPrompt(bool value) {
    m_files->setShouldPrompt(value);
}

bool VEZProxy::isDisConnect() const {
    return m_speedTest->isDisConnect();
}

Bytes VEZProxy::receiveData() const {
    return m_session->receiveData();
}

Bytes VEZProxy::tsReceiveData() const {
    return m_speedTest->receiveData();
}

std::shared_ptr<VEZFileWithTimeResponse> VEZProxy::fileResponse() {
    return m_files->fileResponse();
}

std::map<int16_t, VEZRequestResult> VEZProxy::receiveDataMap() const {
    return m_exchanges->receiveDataMap();
}

void VEZProxy::setPackageClasses(std::map<int16_t, VEZResponseClass> classes) {
    m_exchanges->setPackageClasses(std::move(classes));
}

}  // namespace kq
