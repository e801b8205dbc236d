// VEZProxy: the link, its events, network changes, the speed test, the log-in flows and the single-reply
// calls.
#include "marketdata/transport/VEZProxy.h"

#include "foundation/AlertPresenter.h"
#include "foundation/JsonValue.h"
#include "foundation/ServerHost.h"
#include "marketdata/transport/Communication.h"
#include "marketdata/transport/VEZAccountInfoRequest.h"
#include "marketdata/transport/VEZAccountInfoResponse.h"
#include "marketdata/transport/VEZLoginObjectProtocol.h"
#include "marketdata/transport/VEZLoginRequest.h"
#include "marketdata/transport/VEZLoginResponse.h"
#include "marketdata/transport/VEZProxyDelegate.h"
#include "marketdata/transport/VEZSpeedTest.h"
#include "marketdata/transport/VEZTestSpeed2Response.h"
#include "marketdata/transport/RDSUAP_VerifyAccountRequest.h"
#include "marketdata/transport/RDSUAP_VerifyAccountResponse.h"
#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"
#include "platform/NotificationCenter.h"

#include <chrono>
#include <limits>

namespace kq {
namespace {

// A log-in flow with no log-in object installed reports what a flow that reached no server reports.
constexpr int16_t kLoginStateNoServer = -1000;
constexpr int32_t kVerifyStateBasicQuoteOnly = -9;
constexpr std::string_view kBasicQuoteMessage = "BMP";
constexpr std::string_view kFailedFilesText = "将影响系统正常运行,请退出重新登录";
constexpr std::string_view kFailedFilesTitle = "部分文件下载失败";

}  // namespace

// --- Connection ------------------------------------------------------------------------------------

bool VEZProxy::connectToHost(std::shared_ptr<ServerHost> server) {
    if (m_comm->isConnected()) {
        m_comm->disconnectServer();
    }
    bool signalled;
    {
        std::unique_lock lock(m_condition->mutex);
        const uint64_t seen = m_condition->signals;
        m_comm->setServerHost(std::move(server));
        m_comm->connectServer(kConnectTimeOut);
        signalled = waitOn(lock, m_condition, kConnectWait, [&] { return m_condition->signals != seen; });
    }
    if (!signalled) {
        // The drop waits for its own event, which takes the condition: never under it.
        m_comm->disconnectServer();
        pause(kConnectFailurePause);
    }
    return m_comm->isConnected();
}

void VEZProxy::disconnectServer() {
    m_comm->disconnectServer();
}

void VEZProxy::simulateDisConnectServer() {
    m_comm->simulateDisConnectServer();
}

void VEZProxy::resetServer() {
    m_comm->reset();
}

void VEZProxy::reconnectServer() {
    m_comm->reconnectServer();
}

void VEZProxy::reconnectServerAnyWay() {
    m_comm->reconnectServerAnyWay();
}

void VEZProxy::changeServer(std::shared_ptr<ServerHost> server) {
    m_comm->changeServer(std::move(server));
}

void VEZProxy::ping() {
    if (m_comm->isConnected()) {
        m_comm->ping();
    }
}

void VEZProxy::networkHasChanged(const Notification& notification) {
    if (!notification.userInfo.is_object() || !notification.userInfo.contains(kNetworkInfoKey)) {
        return;
    }
    // A value that reads as no number falls outside the known statuses and is ignored.
    networkHasChanged(JsonValue::intValue(notification.userInfo.at(std::string(kNetworkInfoKey)),
                                          std::numeric_limits<int64_t>::min()));
}

void VEZProxy::networkHasChanged(int64_t status) {
    int64_t was;
    {
        std::lock_guard guard(m_settingsMutex);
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

// --- Speed test ------------------------------------------------------------------------------------

bool VEZProxy::testSpeedConnectToHost(std::shared_ptr<ServerHost> server) {
    const auto link = testSpeedComm();
    const auto condition = tsCondition();
    if (!link || !condition) {
        return false;
    }
    if (link->isConnected()) {
        return true;
    }
    std::unique_lock lock(condition->mutex);
    m_isDisConnect = false;
    const uint64_t seen = condition->signals;
    link->setServerHost(std::move(server));
    link->connectServer(kTestSpeedConnectTimeOut);
    return waitOn(lock, condition, kTestSpeedConnectTimeOut, [&] { return condition->signals != seen; });
}

std::shared_ptr<VEZTestSpeed2Response> VEZProxy::testSpeed() {
    const auto link = testSpeedComm();
    const auto condition = tsCondition();
    if (!link || !condition || !link->isConnected()) {
        return nullptr;
    }
    std::lock_guard oneAtATime(m_tsLock);
    const auto time = clock();
    const auto start = time->now();
    {
        std::unique_lock lock(condition->mutex);
        const uint64_t seen = condition->signals;
        link->writeData(VEZSpeedTest::probeFrame());
        const bool answered =
            waitOn(lock, condition, kTestSpeedWait, [&] { return condition->signals != seen; });
        if (!answered || m_isDisConnect) {
            return nullptr;
        }
    }
    // The report carries the round trip in milliseconds, as the wire format and the site chooser's own test
    // have it: whole seconds would rate every site that answers within the 1 s wait at 0.
    const auto elapsed = time->now() - start;
    Bytes record;
    {
        std::unique_lock lock(condition->mutex);
        const uint64_t seen = condition->signals;
        link->writeData(VEZSpeedTest::reportFrame(elapsed));
        if (!waitOn(lock, condition, kTestSpeedWait, [&] { return condition->signals != seen; })) {
            return nullptr;
        }
        record = m_tsReceiveData;
    }
    return VEZTestSpeed2Response::objectWithData(record);
}

void VEZProxy::testSpeedDisconnectServer() {
    if (const auto link = testSpeedComm()) {
        link->disconnectServer();
    }
}

void VEZProxy::killTestSpeedComm() {
    if (const auto link = testSpeedComm()) {
        link->killComm();
    }
}

void VEZProxy::makeTestSpeedCommLive() {
    if (const auto link = testSpeedComm()) {
        link->makeCommLive();
    }
}

// --- Link events -----------------------------------------------------------------------------------

void VEZProxy::tellDelegate(const std::function<void(CommunicationDelegate&)>& event) const {
    if (const auto events = std::dynamic_pointer_cast<CommunicationDelegate>(delegate())) {
        event(*events);
    }
}

void VEZProxy::socketDidConnectToHost(Communication& comm) {
    if (&comm == m_comm.get()) {
        signal(m_condition);
    } else if (const auto link = testSpeedComm(); link && &comm == link.get()) {
        signal(tsCondition());
    }
}

void VEZProxy::socketDidDisConnectWithStates(int32_t state, Communication& comm) {
    if (&comm == m_comm.get()) {
        signal(m_condition);
        clean();
        postOnMain([weak = weak_from_this(), state] {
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
        return;
    }
    const auto link = testSpeedComm();
    const auto condition = tsCondition();
    if (link && condition && &comm == link.get()) {
        {
            std::lock_guard guard(condition->mutex);
            m_isDisConnect = true;
            ++condition->signals;
        }
        condition->variable.notify_all();
    }
}

void VEZProxy::socketWillReConnnectWithStates(int32_t state) {
    postOnMain([weak = weak_from_this(), state] {
        if (const auto self = weak.lock()) {
            self->tellDelegate(
                [&](CommunicationDelegate& events) { events.socketWillReConnnectWithStates(state); });
            self->post(kNotificationWillReConnect, self->networkStatus());
        }
    });
}

void VEZProxy::socketDidReconnectToHost() {
    postOnMain([weak = weak_from_this()] {
        if (const auto self = weak.lock()) {
            self->tellDelegate([](CommunicationDelegate& events) { events.socketDidReconnectToHost(); });
            self->post(kNotificationDidReConnect, std::nullopt);
            self->withLoginObj([](VEZLoginObjectProtocol& login) { login.reLogin(false); });
        }
    });
}

void VEZProxy::change2AnotherServer() {
    withLoginObj([](VEZLoginObjectProtocol& login) { login.reLogin(true); });
}

void VEZProxy::socketReConnectToHostFailure() {
    postOnMain([weak = weak_from_this()] {
        if (const auto self = weak.lock()) {
            self->post(kNotificationReConnectFailure, std::nullopt);
        }
    });
}

// --- Log-in flows ----------------------------------------------------------------------------------

void VEZProxy::withLoginObj(const std::function<void(VEZLoginObjectProtocol&)>& step) const {
    if (const auto login = loginObj()) {
        step(*login);
    } else {
        KQ_LOG_WARN("VEZProxy: no log-in object installed");
    }
}

std::shared_ptr<ServerHost> VEZProxy::bestRealSite(const std::shared_ptr<VEZLoginObjectProtocol>& loginObj) {
    return loginObj ? loginObj->bestRealSite() : nullptr;
}

void VEZProxy::loginByOneStepWithCompletion(LoginStateCompletion completion) {
    loginByOneStepWithServer(bestRealSite(loginObj()), std::move(completion));
}

void VEZProxy::loginByOneStepWithServer(std::shared_ptr<ServerHost> server, LoginStateCompletion completion) {
    loginFallingBackToDelay(std::move(server), LoginRoute::OneStep, std::move(completion));
}

void VEZProxy::loginByOnlyVEZWithCompletion(LoginStateCompletion completion) {
    loginByOnlyVEZWithServer(bestRealSite(loginObj()), std::move(completion));
}

void VEZProxy::loginByOnlyVEZWithServer(std::shared_ptr<ServerHost> server, LoginStateCompletion completion) {
    loginFallingBackToDelay(std::move(server), LoginRoute::OnlyVEZ, std::move(completion));
}

void VEZProxy::loginFallingBackToDelay(std::shared_ptr<ServerHost> server, LoginRoute route,
                                       LoginStateCompletion completion) {
    const auto login = loginObj();
    if (!login) {
        postOnMain([completion] {
            if (completion) completion(kLoginStateNoServer, {});
        });
        return;
    }
    auto realDone = [weak = weak_from_this(), route, completion](int16_t state, bool fallBack,
                                                                 const std::string& message) {
        if (state == 1) {
            if (completion) completion(1, {});
            return;
        }
        if (!fallBack) {
            if (completion) completion(state, message);
            return;
        }
        const auto self = weak.lock();
        const auto again = self ? self->loginObj() : nullptr;
        if (!again) {
            return;
        }
        auto delayDone = [completion](int16_t delayState, const std::string& text) {
            if (completion) completion(delayState, text);
        };
        if (route == LoginRoute::OnlyVEZ) {
            again->loginDelayOnlyVEZWithBestServer(again->bestDelaySite(), again->delaySites(),
                                                   std::move(delayDone));
        } else {
            again->loginDelayByOneStepWithBestServer(again->bestDelaySite(), again->delaySites(),
                                                     std::move(delayDone));
        }
    };
    if (route == LoginRoute::OnlyVEZ) {
        login->loginOnlyVEZWithBestServer(std::move(server), login->realSites(), std::move(realDone));
    } else {
        login->loginByOneStepWithBestServer(std::move(server), login->realSites(), std::move(realDone));
    }
}

void VEZProxy::loginWithCompletion(LoginCompletion completion) {
    loginWithServer(bestRealSite(loginObj()), std::move(completion));
}

void VEZProxy::loginWithServer(std::shared_ptr<ServerHost> server, LoginCompletion completion) {
    const auto login = loginObj();
    if (!login) {
        postOnMain([completion] {
            if (completion) completion(false, {});
        });
        return;
    }
    login->loginBestProductServerWithServer(server, [weak = weak_from_this(), server, completion](
                                                        bool success, bool tryOthers,
                                                        const std::string& message,
                                                        std::shared_ptr<VEZBaseResponse> verify,
                                                        int32_t verifyState) {
        if (success) {
            if (completion) completion(true, {});
            return;
        }
        const auto self = weak.lock();
        if (!self) {
            return;
        }
        if (!tryOthers) {
            if (verifyState == kVerifyStateBasicQuoteOnly) {
                self->m_loginBMPWithVerify(std::move(verify), message, completion);
            } else {
                self->giveUpLogin(completion, message);
            }
            return;
        }
        const auto again = self->loginObj();
        if (!again) {
            return;
        }
        again->loginByAutoChooseServiceWithServersProduct(
            again->realSites(), server,
            [weak, completion](bool found, const std::string& text, std::shared_ptr<VEZBaseResponse> reply) {
                if (found) {
                    if (completion) completion(true, {});
                    return;
                }
                const auto proxy = weak.lock();
                if (!proxy) {
                    return;
                }
                if (text == kBasicQuoteMessage) {
                    proxy->m_loginBMPWithVerify(std::move(reply), text, completion);
                } else {
                    proxy->giveUpLogin(completion, text);
                }
            });
    });
}

void VEZProxy::m_loginBMPWithVerify(std::shared_ptr<VEZBaseResponse> verify, const std::string& errorMsg,
                                    LoginCompletion completion) {
    const auto login = loginObj();
    if (!login) {
        postOnMain([completion, errorMsg] {
            if (completion) completion(false, errorMsg);
        });
        return;
    }
    login->loginBestBMPServerWithServer(
        login->bestBmpSite(), verify,
        [weak = weak_from_this(), verify, errorMsg, completion](bool success, bool tryOthers) {
            if (success) {
                if (completion) completion(true, {});
                return;
            }
            const auto self = weak.lock();
            if (!self) {
                return;
            }
            if (!tryOthers) {
                self->giveUpLogin(completion, errorMsg);
                return;
            }
            const auto again = self->loginObj();
            if (!again) {
                return;
            }
            again->loginByAutoChooseServiceBMP(again->bmpSites(), verify, again->bestBmpSite(),
                                               [weak, completion](bool found, const std::string& text) {
                                                   if (found) {
                                                       if (completion) completion(true, {});
                                                       return;
                                                   }
                                                   if (const auto proxy = weak.lock()) {
                                                       proxy->giveUpLogin(completion, text);
                                                   }
                                               });
        });
}

void VEZProxy::giveUpLogin(const LoginCompletion& completion, const std::string& message) {
    // Nobody waiting for the outcome: the link stays as it is.
    if (!completion) {
        return;
    }
    disconnectServer();
    completion(false, message);
}

void VEZProxy::relogin() {
    disconnectServer();
    DispatchQueue::main()->asyncAfter(
        std::chrono::duration_cast<Clock::Duration>(std::chrono::duration<double>(kReloginDelay)),
        [weak = weak_from_this()] {
            if (const auto self = weak.lock()) {
                self->reloginAfterDelay();
            }
        },
        m_clock);
}

void VEZProxy::reloginAfterDelay() {
    loginWithCompletion([weak = weak_from_this()](bool success, const std::string&) {
        const auto self = weak.lock();
        if (!self) {
            return;
        }
        if (!success) {
            self->disconnectServer();
            return;
        }
        self->ping();
        self->resetServer();
        self->post(kNotificationDidReLogin, std::nullopt);
    });
}

// --- Single-reply calls ----------------------------------------------------------------------------

std::optional<Bytes> VEZProxy::singleReply(const Bytes& frame, double seconds, bool clearAfter) {
    std::unique_lock lock(m_condition->mutex);
    // A drop also ends the wait: an old reply must not answer this call.
    m_receiveData.clear();
    const uint64_t seen = m_condition->signals;
    m_comm->writeData(frame);
    if (!waitOn(lock, m_condition, seconds, [&] { return m_condition->signals != seen; })) {
        return std::nullopt;
    }
    Bytes reply = m_receiveData;
    if (clearAfter) {
        m_receiveData.clear();
    }
    return reply;
}

std::shared_ptr<VEZLoginResponse> VEZProxy::login(const VEZLoginRequest& request) {
    if (!m_comm->isConnected()) {
        return nullptr;
    }
    const auto reply = singleReply(request.toData(), kLoginWait, false);
    return reply ? VEZLoginResponse::objectWithData(*reply) : nullptr;
}

void VEZProxy::login(const VEZLoginRequest& request,
                     std::function<void(std::shared_ptr<VEZLoginResponse>)> completion) {
    if (!m_comm->isConnected()) {
        return;
    }
    DispatchQueue::global()->async([weak = weak_from_this(), frame = request.toData(), completion] {
        const auto self = weak.lock();
        const auto reply = self ? self->singleReply(frame, kLoginAsyncWait, false) : std::nullopt;
        auto response = reply ? VEZLoginResponse::objectWithData(*reply) : nullptr;
        MainQueue::shared().async([completion, response = std::move(response)] {
            if (completion) completion(response);
        });
    });
}

std::shared_ptr<RDSUAP_VerifyAccountResponse> VEZProxy::requestUAP_VerifyAccount(
    const RDSUAP_VerifyAccountRequest& request) {
    if (!m_comm->isConnected()) {
        return nullptr;
    }
    const auto reply = singleReply(request.toData(), kVerifyAccountWait, true);
    return reply ? RDSUAP_VerifyAccountResponse::objectWithData(*reply) : nullptr;
}

std::shared_ptr<VEZAccountInfoResponse> VEZProxy::requestAccountInfo(const VEZAccountInfoRequest& request) {
    return requestSync<VEZAccountInfoResponse>(request);
}

void VEZProxy::requestAccountInfo(RequestPtr request, ReplyHandler<VEZAccountInfoResponse> completion) {
    requestAsync<VEZAccountInfoResponse>(std::move(request), std::move(completion));
}

// --- End of start-up -------------------------------------------------------------------------------

void VEZProxy::initSystemSuccess() {
    bool prompt;
    {
        std::lock_guard guard(m_settingsMutex);
        m_failureCount = 0;
        if (!m_shouldDisconnect) {
            return;
        }
        m_shouldDisconnect = false;
        prompt = m_shouldPrompt;
    }
    simulateDisConnectServer();
    if (!prompt) {
        return;
    }
    postOnMain([] {
        const std::string text = LocalizedString(kFailedFilesText);
        const std::string title = LocalizedString(kFailedFilesTitle);
        if (const auto presenter = AlertPresenter::shared()) {
            presenter->showError(text, title);
        } else {
            KQ_LOG_WARN("{}: {}", title, text);
        }
    });
}

}  // namespace kq
