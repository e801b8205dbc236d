#include "marketdata/transport/KQSmartCommunicator.h"

#include "foundation/ServerHost.h"
#include "marketdata/transport/KQSmartCommunicationDelegate.h"
#include "net/KQCommunicator.h"
#include "net/StreamError.h"
#include "platform/DispatchQueue.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"
#include "platform/SystemClock.h"
#include "platform/Timer.h"

#include <algorithm>
#include <thread>
#include <utility>

namespace kq {
namespace {

std::atomic<bool> g_simulateReconnectTimeOut{false};

std::chrono::duration<double> seconds(double value) {
    return std::chrono::duration<double>(std::max(value, 0.0));
}

// A failed connect that reaches the socket ends with a loss event of its own; one refused before it
// reached the socket (no endpoint, called on the wrong thread) has none.
bool expectsLossEvent(const Error& error) {
    return error.domain != KQCommunicator::kErrorDomain ||
           error.code == KQCommunicator::kErrorConnectTimedOut ||
           error.code == KQCommunicator::kErrorAlreadyConnected;
}

}  // namespace

std::shared_ptr<KQSmartCommunicator> KQSmartCommunicator::smartWithCommunicator(
    std::shared_ptr<KQCommunicationProtocol> comm, std::shared_ptr<Clock> clock) {
    auto smart = std::make_shared<KQSmartCommunicator>(Private{}, std::move(comm), std::move(clock));
    smart->attach();
    return smart;
}

KQSmartCommunicator::KQSmartCommunicator(Private tag, std::shared_ptr<KQCommunicationProtocol> comm,
                                         std::shared_ptr<Clock> clock)
    : KQAbstractCommunicator(tag, std::move(comm)),
      m_clock(clock ? std::move(clock) : SystemClock::shared()),
      m_timerQueue(DispatchQueue::serial("smartCommunicator.timer")) {}

KQSmartCommunicator::~KQSmartCommunicator() {
    std::shared_ptr<Timer> timer;
    std::shared_ptr<Timer> pingTimer;
    {
        std::lock_guard lock(m_timersMutex);
        timer = std::move(m_timer);
        pingTimer = std::move(m_pingTimer);
    }
}

bool KQSmartCommunicator::connectServerWithTimeOut(double timeoutSeconds, Error* error) {
    const bool connected = KQAbstractCommunicator::connectServerWithTimeOut(timeoutSeconds, error);
    if (connected) {
        // Read before stopTimer clears it: a try that came up carries the tries before it, and itself.
        m_triesBehindLink = isReconnecting() ? m_reconnectCount + 1 : 0;
        m_cameUpAt = m_clock->now().time_since_epoch().count();
        m_offLine = 1;
        stopTimer();
    }
    return connected;
}

bool KQSmartCommunicator::disConnectServer() {
    // Off-line first: a failed try's loss event can still be on its way after the try has been waited out,
    // and it must not find the link wanted and start reconnecting again. A try under way could bring the link
    // back after the request; it is waited out before the link is closed.
    m_offLine = 0;
    m_triesBehindLink = 0;
    stopTimer();
    return KQAbstractCommunicator::disConnectServer();
}

void KQSmartCommunicator::onConnect() {
    noteArrival();
    toMain([](KQCommunicationDelegate& delegate) { delegate.onConnect(); });
}

void KQSmartCommunicator::onDisconnect(const std::optional<Error>& error) {
    // Judged before the count moves: the try that waits for this loss may go on at once and end the cycle,
    // and its own loss would then pass for the link's and start another.
    const bool ofAFailedTry = isReconnecting();
    {
        std::lock_guard lock(m_lossMutex);
        ++m_lossCount;
    }
    m_lossChanged.notify_all();
    if (ofAFailedTry) {
        return;
    }
    stopPingTimer();
    toMain([error](KQCommunicationDelegate& delegate) { delegate.onDisconnect(error); });
    const int64_t triesBehind = m_triesBehindLink.exchange(0);
    const Clock::Duration stood = m_clock->now().time_since_epoch() - Clock::Duration(m_cameUpAt.load());
    if (m_offLine == 1) {
        if (triesBehind > 0 && stood < kMinLinkLifetime) {
            KQ_LOG_WARN("VEZ: the link reconnection brought back was lost after {} ms; reconnecting goes on",
                        std::chrono::duration_cast<std::chrono::milliseconds>(stood).count());
            startTimer(triesBehind);
        } else {
            startTimer();
        }
    }
}

void KQSmartCommunicator::onReceiveData(const Bytes& frame) {
    const auto target = delegate();
    if (!target) {
        noteArrival();
        return;
    }
    // A server stuck in a transfer its requester gave up on still sends: those frames keep no link alive.
    if (const auto smart = std::dynamic_pointer_cast<KQSmartCommunicationDelegate>(target)) {
        if (smart->receiveShowingLife(frame)) {
            noteArrival();
        }
        return;
    }
    noteArrival();
    target->onReceiveData(frame);
}

void KQSmartCommunicator::onReceiveBatchEnd() {
    if (const auto target = delegate()) {
        target->onReceiveBatchEnd();
    }
}

void KQSmartCommunicator::simulateDisConnectServer() {
    m_offLine = 1;
    if (isConnected()) {
        // The wrapped communicator's own disconnect, so that the loss counts as unexpected.
        comm()->disConnectServer();
    } else if (!isReconnecting()) {
        reconnectServer();
    }
}

void KQSmartCommunicator::startPingTimer() {
    auto timer = std::make_shared<Timer>(m_timerQueue, m_clock);
    timer->setInterval(pingInterval());
    timer->setHandler([weak = std::weak_ptr<KQSmartCommunicator>(
                           std::static_pointer_cast<KQSmartCommunicator>(shared_from_this()))] {
        if (const auto self = weak.lock()) {
            self->onPingTimer();
        }
    });
    noteArrival();
    std::shared_ptr<Timer> previous;  // dropped outside the lock: that waits for a ping under way
    {
        std::lock_guard lock(m_timersMutex);
        previous = std::exchange(m_pingTimer, std::move(timer));
        m_pingTimer->start(Timer::FirstTick::Now);
    }
}

void KQSmartCommunicator::stopPingTimer() {
    std::shared_ptr<Timer> previous;
    {
        std::lock_guard lock(m_timersMutex);
        previous = std::move(m_pingTimer);
    }
}

void KQSmartCommunicator::changeServer(std::shared_ptr<ServerHost> server) {
    const auto current = serverHost();
    if (server && current && server->key() == current->key()) {
        return;
    }
    if (server) {
        KQ_LOG_INFO("VEZ: change server to {}", server->description());
    }
    setServerHost(std::move(server));
    simulateDisConnectServer();
}

void KQSmartCommunicator::reconnectServer() {
    if (!isConnected() && m_offLine != 0) {
        startTimer();
    }
}

void KQSmartCommunicator::reconnectServerAnyWay() {
    if (!isConnected()) {
        startTimer();
    }
}

void KQSmartCommunicator::startTimer(int64_t triesSoFar) {
    auto timer = std::make_shared<Timer>(m_timerQueue, m_clock);
    timer->setInterval(reconnectInterval());
    timer->setHandler([weak = std::weak_ptr<KQSmartCommunicator>(
                           std::static_pointer_cast<KQSmartCommunicator>(shared_from_this()))] {
        if (const auto self = weak.lock()) {
            self->onReconnectTimer();
        }
    });
    {
        std::lock_guard lock(m_timersMutex);
        if (m_timer) {
            return;  // `timer` never started: dropping it waits for nothing
        }
        m_timer = std::move(timer);
        m_reconnectCount = triesSoFar;
        // Queued before the first try can report its outcome there.
        toMainSmart([](KQSmartCommunicationDelegate& delegate) { delegate.socketWillReConnnect(); });
        // Started under the lock so that only the field owns it: whoever drops the last reference waits
        // for a try under way, and this may be the socket queue, which that try needs.
        m_timer->start(triesSoFar > 0 ? Timer::FirstTick::AfterInterval : Timer::FirstTick::Now);
    }
    KQ_LOG_INFO("VEZ: reconnecting, {} tries behind", triesSoFar);
}

void KQSmartCommunicator::stopTimer() {
    std::shared_ptr<Timer> previous;
    {
        std::lock_guard lock(m_timersMutex);
        previous = std::move(m_timer);
    }
    // Waits for a try under way on the timer queue, unless this is that try.
    previous.reset();
    m_reconnectCount = 0;
}

bool KQSmartCommunicator::isReconnecting() const {
    std::lock_guard lock(m_timersMutex);
    return m_timer != nullptr;
}

bool KQSmartCommunicator::isPinging() const {
    std::lock_guard lock(m_timersMutex);
    return m_pingTimer != nullptr;
}

Clock::Duration KQSmartCommunicator::silence() const {
    return m_clock->now().time_since_epoch() - Clock::Duration(m_lastArrival.load());
}

void KQSmartCommunicator::onReconnectTimer() {
    if (m_reconnectCount >= maxReconnectTries()) {
        KQ_LOG_WARN("VEZ: reconnecting gave up after {} tries", m_reconnectCount.load());
        g_simulateReconnectTimeOut = false;
        stopTimer();
        toMainSmart([](KQSmartCommunicationDelegate& delegate) { delegate.socketReConnectToHostFailure(); });
        return;
    }
    const double tryTimeOut = reconnectTryTimeOut();
    bool connected = false;
    Error error;
    if (g_simulateReconnectTimeOut) {
        std::this_thread::sleep_for(seconds(tryTimeOut));
    } else {
        const uint64_t losses = lossCount();
        connected = connectServerWithTimeOut(tryTimeOut, &error);
        if (!connected && expectsLossEvent(error)) {
            waitForLossAfter(losses);
        }
    }
    const auto server = serverHost();
    const std::string where = server ? server->description() : std::string("no server");
    if (connected) {
        KQ_LOG_INFO("VEZ: reconnected to {}", where);
        stopTimer();
        toMainSmart([](KQSmartCommunicationDelegate& delegate) { delegate.socketDidReconnectToHost(); });
        return;
    }
    const int64_t tries = ++m_reconnectCount;
    KQ_LOG_INFO("VEZ: reconnect try {} of {} to {} failed: {}", tries, maxReconnectTries(), where,
                error.isSet() ? error.description : std::string("no answer"));
}

void KQSmartCommunicator::onPingTimer() {
    if (dropIfSilent()) {
        return;
    }
    const auto target = smartDelegate();
    if (!target) {
        return;
    }
    int tag = 0;
    const Bytes ping = target->pingDataForTag(&tag);
    if (!ping.empty()) {
        // Refused while the link is down; reconnection is the loss event's business.
        sendData(ping, tag);
    }
}

void KQSmartCommunicator::noteArrival() {
    m_lastArrival = m_clock->now().time_since_epoch().count();
}

bool KQSmartCommunicator::dropIfSilent() {
    const int64_t intervals = receiveWatchdogIntervals();
    if (intervals <= 0 || !isConnected()) {
        return false;
    }
    if (silence() < pingInterval() * intervals) {
        return false;
    }
    KQ_LOG_WARN("VEZ: nothing received for {} ping intervals; the link is taken as lost", intervals);
    noteArrival();
    // Dropped as a loss, so that the loss event starts reconnection.
    m_offLine = 1;
    if (const auto socket = std::dynamic_pointer_cast<KQCommunicator>(comm())) {
        socket->loseConnection(StreamError::fromSocketError(std::make_error_code(std::errc::timed_out)));
    } else {
        comm()->disConnectServer();
    }
    return true;
}

std::shared_ptr<KQSmartCommunicationDelegate> KQSmartCommunicator::smartDelegate() const {
    return std::dynamic_pointer_cast<KQSmartCommunicationDelegate>(delegate());
}

void KQSmartCommunicator::toMain(std::function<void(KQCommunicationDelegate&)> call) {
    MainQueue::shared().async([weak = weak_from_this(), call = std::move(call)] {
        const auto self = weak.lock();
        if (!self) {
            return;
        }
        if (const auto target = self->delegate()) {
            call(*target);
        }
    });
}

void KQSmartCommunicator::toMainSmart(std::function<void(KQSmartCommunicationDelegate&)> call) {
    toMain([call = std::move(call)](KQCommunicationDelegate& target) {
        if (auto* smart = dynamic_cast<KQSmartCommunicationDelegate*>(&target)) {
            call(*smart);
        }
    });
}

uint64_t KQSmartCommunicator::lossCount() const {
    std::lock_guard lock(m_lossMutex);
    return m_lossCount;
}

void KQSmartCommunicator::waitForLossAfter(uint64_t count) const {
    std::unique_lock lock(m_lossMutex);
    m_lossChanged.wait_for(lock, kLossEventWait, [&] { return m_lossCount > count; });
}

void KQSmartCommunicator::setSimulateReconnectTimeOut(bool on) {
    g_simulateReconnectTimeOut = on;
}

bool KQSmartCommunicator::simulateReconnectTimeOut() {
    return g_simulateReconnectTimeOut;
}

Clock::Duration KQSmartCommunicator::pingInterval() const {
    std::lock_guard lock(m_settingsMutex);
    return m_pingInterval;
}

void KQSmartCommunicator::setPingInterval(Clock::Duration interval) {
    std::lock_guard lock(m_settingsMutex);
    m_pingInterval = interval;
}

Clock::Duration KQSmartCommunicator::reconnectInterval() const {
    std::lock_guard lock(m_settingsMutex);
    return m_reconnectInterval;
}

void KQSmartCommunicator::setReconnectInterval(Clock::Duration interval) {
    std::lock_guard lock(m_settingsMutex);
    m_reconnectInterval = interval;
}

double KQSmartCommunicator::reconnectTryTimeOut() const {
    std::lock_guard lock(m_settingsMutex);
    return m_reconnectTryTimeOut;
}

void KQSmartCommunicator::setReconnectTryTimeOut(double seconds) {
    std::lock_guard lock(m_settingsMutex);
    m_reconnectTryTimeOut = seconds;
}

int64_t KQSmartCommunicator::maxReconnectTries() const {
    std::lock_guard lock(m_settingsMutex);
    return m_maxReconnectTries;
}

void KQSmartCommunicator::setMaxReconnectTries(int64_t tries) {
    std::lock_guard lock(m_settingsMutex);
    m_maxReconnectTries = tries;
}

int64_t KQSmartCommunicator::receiveWatchdogIntervals() const {
    std::lock_guard lock(m_settingsMutex);
    return m_receiveWatchdogIntervals;
}

void KQSmartCommunicator::setReceiveWatchdogIntervals(int64_t intervals) {
    std::lock_guard lock(m_settingsMutex);
    m_receiveWatchdogIntervals = intervals;
}

}  // namespace kq
