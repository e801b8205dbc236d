#include "marketdata/transport/VEZProxy.h"

#include "marketdata/transport/Communication.h"
#include "marketdata/transport/VEZFileWithTimeResponse.h"
#include "marketdata/transport/VEZLoginObjectProtocol.h"
#include "marketdata/transport/VEZOperationQueue.h"
#include "marketdata/transport/VEZProxyDelegate.h"
#include "marketdata/transport/VEZRequestQueue.h"
#include "platform/DispatchQueue.h"
#include "platform/Immortal.h"
#include "platform/MainQueue.h"
#include "platform/NotificationCenter.h"
#include "platform/SystemClock.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace kq {
namespace {

Clock::Duration toDuration(double seconds) {
    if (!(seconds > 0)) {
        return Clock::Duration::zero();
    }
    // Far beyond any wait of the session, and safe from overflow.
    return std::chrono::duration_cast<Clock::Duration>(std::chrono::duration<double>(std::min(seconds, 1e7)));
}

}  // namespace

std::shared_ptr<VEZProxy> VEZProxy::shareProxy() {
    // Never destroyed: its link's threads may still deliver while static destructors run at exit.
    static const std::shared_ptr<VEZProxy>& proxy = makeImmortal<std::shared_ptr<VEZProxy>>(create());
    return proxy;
}

std::shared_ptr<VEZProxy> VEZProxy::create(std::shared_ptr<Clock> clock) {
    auto proxy = std::make_shared<VEZProxy>(Private(), std::move(clock));
    proxy->m_comm->setDelegate(std::weak_ptr<CommunicationDelegate>(proxy));
    return proxy;
}

VEZProxy::VEZProxy(Private, std::shared_ptr<Clock> clock)
    : m_clock(std::move(clock)),
      m_comm(Communication::create(std::string(kCommQueueName), m_clock)),
      m_condition(std::make_shared<Condition>()),
      m_downloadFileCondition(std::make_shared<Condition>()),
      m_queue(std::make_shared<VEZOperationQueue>("VEZProxy", kMaxConcurrentOperations)),
      m_reqeustQueue(std::make_shared<VEZRequestQueue>()) {}

VEZProxy::~VEZProxy() {
    m_queue->cancelAllOperations();
    m_reqeustQueue->clean();
}

// --- Waiting ---------------------------------------------------------------------------------------

std::shared_ptr<Clock> VEZProxy::clock() const {
    if (m_clock) {
        return m_clock;
    }
    return SystemClock::shared();
}

bool VEZProxy::waitOn(std::unique_lock<std::mutex>& lock, const std::shared_ptr<Condition>& condition,
                      double seconds, const std::function<bool()>& done) const {
    if (done()) {
        return true;
    }
    const auto time = clock();
    // Set under the condition's mutex by the clock's call, so the waiter cannot miss it.
    auto expired = std::make_shared<bool>(false);
    const Clock::Id id = time->schedule(time->now() + toDuration(seconds), [condition, expired] {
        {
            std::lock_guard guard(condition->mutex);
            *expired = true;
        }
        condition->variable.notify_all();
    });
    condition->variable.wait(lock, [&] { return *expired || done(); });
    time->cancel(id);
    return done();
}

void VEZProxy::signal(const std::shared_ptr<Condition>& condition) {
    if (!condition) {
        return;
    }
    {
        std::lock_guard guard(condition->mutex);
        ++condition->signals;
    }
    condition->variable.notify_all();
}

void VEZProxy::pause(double seconds) const {
    const auto never = std::make_shared<Condition>();
    std::unique_lock lock(never->mutex);
    waitOn(lock, never, seconds, [] { return false; });
}

void VEZProxy::postOnMain(std::function<void()> task) const {
    MainQueue::shared().async(std::move(task));
}

void VEZProxy::post(std::string_view name, const std::optional<int64_t>& status) const {
    nlohmann::json userInfo = nlohmann::json::object();
    if (status) {
        userInfo[std::string(kUserInfoKey)] = *status;
    }
    NotificationCenter::defaultCenter().post(std::string(name), nullptr, std::move(userInfo));
}

// --- State -----------------------------------------------------------------------------------------

std::shared_ptr<Communication> VEZProxy::testSpeedComm() const {
    std::lock_guard guard(m_settingsMutex);
    return m_testSpeedComm;
}

void VEZProxy::setTestSpeedComm(std::shared_ptr<Communication> comm) {
    if (comm) {
        comm->setDelegate(std::weak_ptr<CommunicationDelegate>(weak_from_this()));
    }
    std::lock_guard guard(m_settingsMutex);
    m_testSpeedComm = std::move(comm);
    m_tsCondition = m_testSpeedComm ? std::make_shared<Condition>() : nullptr;
}

std::shared_ptr<VEZProxy::Condition> VEZProxy::tsCondition() const {
    std::lock_guard guard(m_settingsMutex);
    return m_tsCondition;
}

std::shared_ptr<VEZProxyDelegate> VEZProxy::delegate() const {
    std::lock_guard guard(m_settingsMutex);
    return m_delegate.lock();
}

void VEZProxy::setDelegate(std::weak_ptr<VEZProxyDelegate> delegate) {
    std::lock_guard guard(m_settingsMutex);
    m_delegate = std::move(delegate);
}

std::shared_ptr<VEZLoginObjectProtocol> VEZProxy::loginObj() const {
    std::lock_guard guard(m_settingsMutex);
    return m_loginObj;
}

void VEZProxy::setLoginObj(std::shared_ptr<VEZLoginObjectProtocol> loginObj) {
    std::lock_guard guard(m_settingsMutex);
    m_loginObj = std::move(loginObj);
}

int64_t VEZProxy::networkStatus() const {
    std::lock_guard guard(m_settingsMutex);
    return m_networkStatus;
}

void VEZProxy::setNetworkStatus(int64_t status) {
    std::lock_guard guard(m_settingsMutex);
    m_networkStatus = status;
}

int64_t VEZProxy::failureCount() const {
    std::lock_guard guard(m_settingsMutex);
    return m_failureCount;
}

void VEZProxy::setFailureCount(int64_t count) {
    std::lock_guard guard(m_settingsMutex);
    m_failureCount = count;
}

bool VEZProxy::shouldDisconnect() const {
    std::lock_guard guard(m_settingsMutex);
    return m_shouldDisconnect;
}

void VEZProxy::setShouldDisconnect(bool value) {
    std::lock_guard guard(m_settingsMutex);
    m_shouldDisconnect = value;
}

bool VEZProxy::shouldPrompt() const {
    std::lock_guard guard(m_settingsMutex);
    return m_shouldPrompt;
}

void VEZProxy::setShouldPrompt(bool value) {
    std::lock_guard guard(m_settingsMutex);
    m_shouldPrompt = value;
}

bool VEZProxy::isDisConnect() const {
    const auto condition = tsCondition();
    if (!condition) {
        return false;
    }
    std::lock_guard guard(condition->mutex);
    return m_isDisConnect;
}

Bytes VEZProxy::receiveData() const {
    std::lock_guard guard(m_condition->mutex);
    return m_receiveData;
}

Bytes VEZProxy::tsReceiveData() const {
    const auto condition = tsCondition();
    if (!condition) {
        return {};
    }
    std::lock_guard guard(condition->mutex);
    return m_tsReceiveData;
}

std::shared_ptr<VEZFileWithTimeResponse> VEZProxy::fileResponse() {
    std::lock_guard guard(m_settingsMutex);
    if (!m_fileResponse) {
        m_fileResponse = std::make_shared<VEZFileWithTimeResponse>();
        m_fileResponse->setDelegate(std::weak_ptr<VEZFileWithTimeResponseDelegate>(weak_from_this()));
    }
    return m_fileResponse;
}

std::map<int16_t, VEZRequestResult> VEZProxy::receiveDataMap() const {
    std::lock_guard guard(m_lock);
    return m_receiveDataMap;
}

void VEZProxy::setPackageClasses(std::map<int16_t, VEZResponseClass> classes) {
    std::lock_guard guard(m_settingsMutex);
    m_packageClasses = std::move(classes);
}

}  // namespace kq
