#include "marketdata/transport/VEZSession.h"

#include "foundation/JsonValue.h"
#include "marketdata/transport/Communication.h"
#include "marketdata/transport/CommunicationDelegate.h"
#include "marketdata/transport/RDSUAP_VerifyAccountRequest.h"
#include "marketdata/transport/RDSUAP_VerifyAccountResponse.h"
#include "foundation/ServerHost.h"
#include "marketdata/transport/VEZLoginFlows.h"
#include "marketdata/transport/VEZLoginObjectProtocol.h"
#include "marketdata/transport/VEZLoginRequest.h"
#include "marketdata/transport/VEZLoginResponse.h"
#include "marketdata/transport/VEZWaitCondition.h"
#include "platform/DispatchQueue.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"
#include "platform/NotificationCenter.h"

#include <limits>

namespace kq {

VEZSession::VEZSession(std::shared_ptr<Communication> comm, std::shared_ptr<Clock> clock,
                       std::shared_ptr<VEZLoginFlows> flows)
    : m_clock(clock),
      m_comm(std::move(comm)),
      m_flows(std::move(flows)),
      m_condition(std::make_shared<VEZWaitCondition>(clock)) {}

void VEZSession::setEventsDelegate(EventsDelegate events) {
    std::lock_guard guard(m_mutex);
    m_events = std::move(events);
}

// --- Connection ------------------------------------------------------------------------------------

bool VEZSession::connectToHost(std::shared_ptr<ServerHost> server) {
    // Even with the link down: the drop of the link before may not have been heard yet, and it must not end
    // this attempt's wait. The drop returns once every event of the links before has been delivered.
    m_comm->disconnectServer();
    // Retries still running would report this attempt's connect as theirs, and no connect event would come.
    m_comm->disposeReConnectServer();
    uint64_t connects = 0;
    uint64_t drops = 0;
    m_condition->guarded([&] {
        connects = m_connectEvents;
        drops = m_dropEvents;
    });
    m_comm->setServerHost(std::move(server));
    m_comm->connectServer(kConnectTimeOut);
    // Only a link event ends the wait, not a reply a single-reply call left behind.
    const bool heard = m_condition->waitUntil(
        [&] { return m_connectEvents != connects || m_dropEvents != drops; }, kConnectWait);
    if (!heard) {
        m_comm->disconnectServer();
        VEZWaitCondition::pause(m_clock, kConnectFailurePause);
    }
    return m_comm->isConnected();
}

void VEZSession::networkHasChanged(const Notification& notification) {
    if (!notification.userInfo.is_object() || !notification.userInfo.contains(kNetworkInfoKey)) {
        return;
    }
    // A value that reads as no number falls outside the known statuses and is ignored.
    networkHasChanged(JsonValue::intValue(notification.userInfo.at(std::string(kNetworkInfoKey)),
                                          std::numeric_limits<int64_t>::min()));
}

void VEZSession::networkHasChanged(int64_t status) {
    int64_t was;
    {
        std::lock_guard guard(m_mutex);
        was = m_networkStatus;
        switch (status) {
        case kNetworkNone:
        case kNetworkMobile:
        case kNetworkWiFi:
        case kNetworkUnknown:
            m_networkStatus = status;
            break;
        default:
            return;
        }
    }
    if (status == kNetworkNone) {
        // The drop that follows sees status 0 and does not reconnect.
        m_comm->simulateDisConnectServer();
    } else if (status == kNetworkWiFi && was == kNetworkNone) {
        m_comm->reconnectServer();
    }
}

int64_t VEZSession::networkStatus() const {
    std::lock_guard guard(m_mutex);
    return m_networkStatus;
}

void VEZSession::setNetworkStatus(int64_t status) {
    std::lock_guard guard(m_mutex);
    m_networkStatus = status;
}

// --- Link events -----------------------------------------------------------------------------------

void VEZSession::post(std::string_view name, const std::optional<int64_t>& status) const {
    nlohmann::json userInfo = nlohmann::json::object();
    if (status) {
        userInfo[std::string(kUserInfoKey)] = *status;
    }
    NotificationCenter::defaultCenter().post(std::string(name), nullptr, std::move(userInfo));
}

void VEZSession::tellDelegate(const std::function<void(CommunicationDelegate&)>& event) const {
    EventsDelegate find;
    {
        std::lock_guard guard(m_mutex);
        find = m_events;
    }
    if (const auto events = find ? find() : nullptr) {
        event(*events);
    }
}

void VEZSession::linkDidConnect() {
    m_condition->signal([&] { ++m_connectEvents; });
}

void VEZSession::linkDidDrop(int32_t state) {
    m_condition->signal([&] { ++m_dropEvents; });
    MainQueue::shared().async([weak = weak_from_this(), state] {
        const auto self = weak.lock();
        if (!self) {
            return;
        }
        const int64_t status = self->networkStatus();
        self->tellDelegate([&](CommunicationDelegate& events) {
            events.socketDidDisConnectWithStates(static_cast<int32_t>(status), *self->m_comm);
        });
        if (state == Communication::kDropLost && status != kNetworkNone) {
            self->m_comm->reconnectServer();
        }
        self->post(kNotificationDidDisconnect, status);
    });
}

void VEZSession::linkWillReconnect(int32_t state) {
    MainQueue::shared().async([weak = weak_from_this(), state] {
        if (const auto self = weak.lock()) {
            self->tellDelegate(
                [&](CommunicationDelegate& events) { events.socketWillReConnnectWithStates(state); });
            self->post(kNotificationWillReConnect, self->networkStatus());
        }
    });
}

void VEZSession::linkDidReconnect() {
    MainQueue::shared().async([weak = weak_from_this()] {
        const auto self = weak.lock();
        if (!self) {
            return;
        }
        self->tellDelegate([](CommunicationDelegate& events) { events.socketDidReconnectToHost(); });
        self->post(kNotificationDidReConnect, std::nullopt);
        if (const auto login = self->m_flows->loginObj()) {
            login->reLogin(false);
        } else {
            KQ_LOG_WARN("VEZSession: no log-in object installed");
        }
    });
}

void VEZSession::change2AnotherServer() {
    if (const auto login = m_flows->loginObj()) {
        login->reLogin(true);
    } else {
        KQ_LOG_WARN("VEZSession: no log-in object installed");
    }
}

void VEZSession::linkReconnectFailed() {
    MainQueue::shared().async([weak = weak_from_this()] {
        if (const auto self = weak.lock()) {
            self->post(kNotificationReConnectFailure, std::nullopt);
        }
    });
}

// --- Re-login and log-out --------------------------------------------------------------------------

void VEZSession::relogin() {
    m_comm->disconnectServer();
    DispatchQueue::main()->asyncAfter(
        VEZWaitCondition::durationOf(kReloginDelay),
        [weak = weak_from_this()] {
            if (const auto self = weak.lock()) {
                self->reloginAfterDelay();
            }
        },
        m_clock);
}

void VEZSession::reloginAfterDelay() {
    auto done = [weak = weak_from_this()](bool success, const std::string&) {
        const auto self = weak.lock();
        if (!self) {
            return;
        }
        if (!success) {
            self->m_comm->disconnectServer();
            return;
        }
        if (self->m_comm->isConnected()) {
            self->m_comm->ping();
        }
        self->m_comm->reset();
        self->post(kNotificationDidReLogin, std::nullopt);
    };
    m_flows->loginWithServer(m_flows->bestRealSite(), std::move(done));
}

void VEZSession::didLogout() {
    post(kNotificationLogout, std::nullopt);
    // Asked for, so no reconnection follows.
    m_comm->disconnectServer();
}

// --- Single-reply calls ----------------------------------------------------------------------------

std::optional<Bytes> VEZSession::singleReply(const Bytes& frame, double seconds, bool clearAfter) {
    // A drop also ends the wait: an old reply must not answer this call.
    const uint64_t seen = m_condition->guarded([&] { m_receiveData.clear(); });
    m_comm->writeData(frame);
    if (!m_condition->waitForSignalAfter(seen, seconds)) {
        return std::nullopt;
    }
    Bytes reply;
    m_condition->guarded([&] {
        reply = m_receiveData;
        if (clearAfter) {
            m_receiveData.clear();
        }
    });
    return reply;
}

std::shared_ptr<VEZLoginResponse> VEZSession::login(const VEZLoginRequest& request) {
    if (!m_comm->isConnected()) {
        return nullptr;
    }
    const auto reply = singleReply(request.toData(), kLoginWait, false);
    return reply ? VEZLoginResponse::objectWithData(*reply) : nullptr;
}

void VEZSession::login(const VEZLoginRequest& request,
                       std::function<void(std::shared_ptr<VEZLoginResponse>)> completion) {
    if (!m_comm->isConnected()) {
        return;
    }
    DispatchQueue::blocking()->async([weak = weak_from_this(), frame = request.toData(), completion] {
        const auto self = weak.lock();
        const auto reply = self ? self->singleReply(frame, kLoginAsyncWait, false) : std::nullopt;
        auto response = reply ? VEZLoginResponse::objectWithData(*reply) : nullptr;
        MainQueue::shared().async([completion, response = std::move(response)] {
            if (completion) completion(response);
        });
    });
}

std::shared_ptr<RDSUAP_VerifyAccountResponse> VEZSession::requestUAP_VerifyAccount(
    const RDSUAP_VerifyAccountRequest& request) {
    if (!m_comm->isConnected()) {
        return nullptr;
    }
    const auto reply = singleReply(request.toData(), kVerifyAccountWait, true);
    return reply ? RDSUAP_VerifyAccountResponse::objectWithData(*reply) : nullptr;
}

bool VEZSession::writeData(const Bytes& frame, double timeoutSeconds) {
    const uint64_t seen = m_condition->signals();
    m_comm->writeData(frame);
    return m_condition->waitForSignalAfter(seen, timeoutSeconds);
}

void VEZSession::takeSingleReply(const Bytes& frame) {
    m_condition->signal([&] { m_receiveData = frame; });
}

Bytes VEZSession::receiveData() const {
    Bytes data;
    m_condition->guarded([&] { data = m_receiveData; });
    return data;
}

}  // namespace kq
