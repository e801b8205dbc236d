#include "marketdata/transport/Communication.h"

#include "foundation/ServerHost.h"
#include "marketdata/messages/base/TransportConstants.h"
#include "marketdata/transport/CommunicationDelegate.h"
#include "marketdata/transport/MarketDataPing.h"
#include "net/FramedLink.h"
#include "net/FramedLinkDelegate.h"
#include "net/MarketDataFrame.h"
#include "net/SocketConnector.h"
#include "net/SocketQueue.h"
#include "platform/DispatchQueue.h"
#include "platform/Log.h"
#include "platform/Timer.h"

#include "platform/Asio.h"
#include "platform/StopTrace.h"
#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>

namespace kq {
namespace {

long hashOf(const void* object) {
    return static_cast<long>(reinterpret_cast<intptr_t>(object));
}

// A timer that is done with goes away on the main queue, where its ticks run: its destruction waits out
// a running tick, and a tick may be waiting for the very thread that drops it.
void releaseOnMain(std::shared_ptr<Timer> timer) {
    if (!timer) {
        return;
    }
    const auto main = DispatchQueue::main();
    if (main->isCurrent()) {
        timer.reset();
        return;
    }
    main->async([timer = std::move(timer)]() mutable { timer.reset(); });
}

}  // namespace

// The link does the socket, the writing and the cutting; the core adds the drop state, the timers and the
// delegate's events, and hands frames over on its serial delivery queue. The link's events, the delivery
// queue and the timers reach the core weakly, and the Communication itself too, to hand it to the delegate.
struct Communication::Core : FramedLinkDelegate, std::enable_shared_from_this<Core> {
    Core(std::string name, std::shared_ptr<Clock> timerClock)
        : queueName(std::move(name)), clock(std::move(timerClock)) {}
    ~Core() override { link->shutdown(); }

    void shutdown();

    // --- socket queue only ---
    void startConnect(uint64_t attempt, const std::string& host, uint16_t port, double timeOut);
    void linkDidConnect(uint64_t attempt) override;
    void linkDidClose(uint64_t attempt, const std::optional<Error>& error) override;
    void didDisconnect();

    // --- the reader, off the socket queue ---
    void linkDidReceive(const Bytes& frame, const FrameHead& head) override;

    // --- any thread ---
    bool connect(double timeoutSeconds);
    void drop(int32_t dropState);
    void writeFrame(const Bytes& frame);
    void startReader();
    void deliver(Bytes frame, const std::shared_ptr<DispatchQueue>& queue);
    void startReconnecting(bool anyWay);
    void reconnectTick(uint64_t generation);
    void disposeReconnect();
    void startPing();
    void pingTick(uint64_t generation);
    void stopPing();
    std::shared_ptr<CommunicationDelegate> currentDelegate() const;
    std::shared_ptr<Communication> currentOwner() const;

    const std::string queueName;
    const std::shared_ptr<Clock> clock;  // null: the system clock
    std::weak_ptr<Communication> owner;  // set once by create()
    std::shared_ptr<FramedLink> link;    // set once, right after construction

    std::atomic<bool> connected{false};
    std::atomic<bool> connecting{false};  // an attempt is posted or under way
    std::atomic<bool> closing{false};     // the owner is gone: no more events
    std::atomic<uint64_t> lastAttempt{0};
    std::atomic<uint64_t> closedUpTo{0};  // attempts up to this one were dropped before they connected
    std::atomic<int32_t> userData{kDropRequested};

    mutable std::mutex settingsMutex;
    std::shared_ptr<ServerHost> serverHost;                         // guarded by settingsMutex
    std::weak_ptr<CommunicationDelegate> delegate;                  // guarded by settingsMutex
    Clock::Duration reconnectInterval = kDefaultReconnectInterval;  // guarded by settingsMutex
    int32_t reconnectAttempts = kDefaultReconnectAttempts;          // guarded by settingsMutex
    Clock::Duration pingInterval = kDefaultPingInterval;            // guarded by settingsMutex
    std::shared_ptr<DispatchQueue> deliveryQueue;                   // guarded by settingsMutex

    mutable std::mutex timerMutex;
    std::shared_ptr<Timer> reConnectTimer;  // guarded by timerMutex
    uint64_t reconnectGeneration = 0;       // guarded by timerMutex
    int32_t reconnectCount = 0;             // guarded by timerMutex
    std::shared_ptr<Timer> pingTimer;       // guarded by timerMutex
    uint64_t pingGeneration = 0;            // guarded by timerMutex
};

void Communication::Core::shutdown() {
    closing = true;
    link->stopReading();
    disposeReconnect();
    stopPing();
    link->shutdown();
}

void Communication::Core::startConnect(uint64_t attempt, const std::string& toHost, uint16_t toPort,
                                       double timeOut) {
    if (closing || attempt <= closedUpTo) {
        connecting = false;
        return;
    }
    link->connect(attempt, toHost, toPort, timeOut);
}

void Communication::Core::linkDidConnect(uint64_t attempt) {
    if (attempt <= closedUpTo) {
        link->close(std::nullopt);
        return;
    }
    connected = true;
    connecting = false;

    bool reconnecting;
    {
        std::lock_guard guard(timerMutex);
        reconnecting = reConnectTimer != nullptr;
    }
    const auto target = currentDelegate();
    const auto self = currentOwner();
    if (target && self) {
        if (reconnecting) {
            target->socketDidReconnectToHost();
        } else {
            target->socketDidConnectToHost(*self);
        }
    }
    disposeReconnect();
}

void Communication::Core::linkDidClose(uint64_t /*attempt*/, const std::optional<Error>& /*error*/) {
    connected = false;
    connecting = false;
    // The event comes after whatever closed the link has returned.
    link->post([weak = weak_from_this()] {
        if (const auto self = weak.lock()) {
            self->didDisconnect();
        }
    });
}

void Communication::Core::didDisconnect() {
    // Frames that arrived whole before the end are still cut and handed over; the next connect starts
    // from an empty buffer.
    stopPing();
    const auto target = currentDelegate();
    const auto self = currentOwner();
    if (target && self) {
        target->socketDidDisConnectWithStates(userData, *self);
    }
}

void Communication::Core::linkDidReceive(const Bytes& frame, const FrameHead& /*head*/) {
    std::shared_ptr<DispatchQueue> queue;
    {
        std::lock_guard settings(settingsMutex);
        queue = deliveryQueue;
    }
    deliver(frame, queue);
}

bool Communication::Core::connect(double timeoutSeconds) {
    if (connected) {
        link->post([weak = weak_from_this()] {
            if (const auto self = weak.lock()) {
                self->link->close(std::nullopt);
            }
        });
        return false;
    }
    std::shared_ptr<ServerHost> server;
    {
        std::lock_guard settings(settingsMutex);
        server = serverHost;
    }
    if (!server || server->host().empty()) {
        return false;
    }
    bool idle = false;
    if (!connecting.compare_exchange_strong(idle, true)) {
        return false;
    }
    const uint64_t attempt = ++lastAttempt;
    const double timeOut = std::isnan(timeoutSeconds) ? kMinimumConnectTimeOut
                                                      : std::max(timeoutSeconds, kMinimumConnectTimeOut);
    KQ_LOG_INFO("{}: connecting to {}:{}", queueName, ServerHost::maskedHost(server->host()), server->port());
    link->post([weak = weak_from_this(), attempt, host = server->host(),
                port = static_cast<uint16_t>(server->port()), timeOut] {
        if (const auto self = weak.lock()) {
            self->startConnect(attempt, host, port, timeOut);
        }
    });
    return true;
}

void Communication::Core::drop(int32_t dropState) {
    userData = dropState;
    closedUpTo = lastAttempt.load();
    connected = false;
    if (link->isSocketQueue()) {
        link->close(std::nullopt);
        return;
    }
    link->run([this] { link->close(std::nullopt); });
    // Once more, so that the disconnect event the close posted has gone out: a connect made next never hears
    // the end of the link before it.
    link->run([] {});
}

void Communication::Core::writeFrame(const Bytes& frame) {
    if (!connected) {
        return;
    }
    const FrameHead head = MarketDataFrame::readHeadPadded(frame);
    KQ_LOG_DEBUG("{}: write {} bytes, tag {}", queueName, frame.size(), head.type);
    link->send(frame);
}

void Communication::Core::startReader() {
    {
        std::lock_guard settings(settingsMutex);
        deliveryQueue = DispatchQueue::serial(fmt::format("readData{}", hashOf(this)));
    }
    link->startReading();
}

void Communication::Core::deliver(Bytes frame, const std::shared_ptr<DispatchQueue>& queue) {
    queue->async([weak = weak_from_this(), frame = std::move(frame)] {
        const auto self = weak.lock();
        if (!self || self->closing) {
            return;
        }
        if (const auto target = self->currentDelegate()) {
            target->onReceiveData(frame);
        }
    });
}

void Communication::Core::startReconnecting(bool anyWay) {
    uint64_t generation;
    {
        std::lock_guard guard(timerMutex);
        if (connected || (!anyWay && userData == kDropRequested) || reConnectTimer) {
            return;
        }
        generation = ++reconnectGeneration;
        reconnectCount = 0;
        Clock::Duration interval;
        {
            std::lock_guard settings(settingsMutex);
            interval = reconnectInterval;
        }
        reConnectTimer = std::make_shared<Timer>(DispatchQueue::main(), clock);
        reConnectTimer->setInterval(interval);
        reConnectTimer->setHandler([weak = weak_from_this(), generation] {
            if (const auto self = weak.lock()) {
                self->reconnectTick(generation);
            }
        });
        reConnectTimer->start();
    }
    if (const auto target = currentDelegate()) {
        target->socketWillReConnnectWithStates(kDropLost);
    }
    reconnectTick(generation);
}

void Communication::Core::reconnectTick(uint64_t generation) {
    bool attempt;
    {
        std::lock_guard guard(timerMutex);
        if (generation != reconnectGeneration || !reConnectTimer || closing) {
            return;
        }
        int32_t attempts;
        {
            std::lock_guard settings(settingsMutex);
            attempts = reconnectAttempts;
        }
        attempt = reconnectCount < attempts;
        if (attempt) {
            ++reconnectCount;
        }
    }
    if (attempt) {
        connect(kMinimumConnectTimeOut);
        return;
    }
    KQ_LOG_WARN("{}: reconnection gave up", queueName);
    const auto target = currentDelegate();
    if (target && target->offersServerChange()) {
        userData = kDropRequested;
        disposeReconnect();
        target->change2AnotherServer();
        return;
    }
    disposeReconnect();
    if (target) {
        target->socketReConnectToHostFailure();
    }
}

void Communication::Core::disposeReconnect() {
    std::shared_ptr<Timer> old;
    {
        std::lock_guard guard(timerMutex);
        old = std::move(reConnectTimer);
        ++reconnectGeneration;
        reconnectCount = 0;
    }
    releaseOnMain(std::move(old));
}

void Communication::Core::startPing() {
    std::lock_guard guard(timerMutex);
    if (!connected || pingTimer) {
        return;
    }
    const uint64_t generation = ++pingGeneration;
    Clock::Duration interval;
    {
        std::lock_guard settings(settingsMutex);
        interval = pingInterval;
    }
    pingTimer = std::make_shared<Timer>(DispatchQueue::main(), clock);
    pingTimer->setInterval(interval);
    pingTimer->setHandler([weak = weak_from_this(), generation] {
        if (const auto self = weak.lock()) {
            self->pingTick(generation);
        }
    });
    pingTimer->start();
}

void Communication::Core::pingTick(uint64_t generation) {
    {
        std::lock_guard guard(timerMutex);
        if (generation != pingGeneration || !pingTimer) {
            return;
        }
    }
    writeFrame(MarketDataPing::frame());
}

void Communication::Core::stopPing() {
    std::shared_ptr<Timer> old;
    {
        std::lock_guard guard(timerMutex);
        old = std::move(pingTimer);
        ++pingGeneration;
    }
    releaseOnMain(std::move(old));
}

std::shared_ptr<CommunicationDelegate> Communication::Core::currentDelegate() const {
    if (closing) {
        return nullptr;
    }
    std::lock_guard settings(settingsMutex);
    return delegate.lock();
}

std::shared_ptr<Communication> Communication::Core::currentOwner() const {
    std::lock_guard settings(settingsMutex);
    return owner.lock();
}

// ---------------------------------------------------------------------------------------------------

std::shared_ptr<Communication> Communication::create(std::string queueName, std::shared_ptr<Clock> clock) {
    auto comm = std::make_shared<Communication>(Private(), std::move(queueName), std::move(clock));
    {
        std::lock_guard settings(comm->m_core->settingsMutex);
        comm->m_core->owner = comm;
    }
    comm->m_core->startReader();
    return comm;
}

Communication::Communication(Private, std::string queueName, std::shared_ptr<Clock> clock)
    : m_core(std::make_shared<Core>(std::move(queueName), std::move(clock))) {
    m_core->link = FramedLink::create(m_core->queueName, m_core);
}

Communication::~Communication() {
    m_core->shutdown();
}

void Communication::shutdown() {
    StopTrace::note("Communication::shutdown");
    m_core->shutdown();
}

bool Communication::connectServer(double timeoutSeconds) {
    return m_core->connect(timeoutSeconds);
}

bool Communication::isConnected() const {
    return m_core->connected;
}

void Communication::writeData(const Bytes& frame) {
    m_core->writeFrame(frame);
}

void Communication::ping() {
    m_core->startPing();
}

void Communication::reconnectServer() {
    m_core->startReconnecting(false);
}

void Communication::reconnectServerAnyWay() {
    m_core->startReconnecting(true);
}

void Communication::disposeReConnectServer() {
    m_core->disposeReconnect();
}

void Communication::disconnectServer() {
    m_core->drop(kDropRequested);
}

void Communication::simulateDisConnectServer() {
    m_core->drop(kDropLost);
}

void Communication::changeServer(std::shared_ptr<ServerHost> server) {
    if (!server) {
        return;
    }
    {
        std::lock_guard settings(m_core->settingsMutex);
        if (m_core->serverHost && m_core->serverHost->key() == server->key()) {
            return;
        }
        m_core->serverHost = std::move(server);
    }
    simulateDisConnectServer();
}

void Communication::reset() {
    m_core->userData = kDropLost;
}

void Communication::cleanBuffer() {
    m_core->link->clearBuffer();
}

void Communication::killComm() {
    m_core->link->stopReading();
}

void Communication::makeCommLive() {
    m_core->startReader();
}

void Communication::addCheckNumber(int16_t /*number*/) {}

void Communication::doAction() {
    auto frames =
        m_core->link->cutBuffered([](const FrameHead& head) { return head.type <= kDoActionMaxType; });
    for (auto& frame : frames) {
        m_core->deliver(std::move(frame), DispatchQueue::global());
    }
}

const std::string& Communication::queueName() const {
    return m_core->queueName;
}

std::shared_ptr<ServerHost> Communication::serverHost() const {
    std::lock_guard settings(m_core->settingsMutex);
    return m_core->serverHost;
}

void Communication::setServerHost(std::shared_ptr<ServerHost> server) {
    std::lock_guard settings(m_core->settingsMutex);
    m_core->serverHost = std::move(server);
}

std::shared_ptr<CommunicationDelegate> Communication::delegate() const {
    std::lock_guard settings(m_core->settingsMutex);
    return m_core->delegate.lock();
}

void Communication::setDelegate(std::weak_ptr<CommunicationDelegate> delegate) {
    std::lock_guard settings(m_core->settingsMutex);
    m_core->delegate = std::move(delegate);
}

int32_t Communication::userData() const {
    return m_core->userData;
}

int32_t Communication::reconnectCount() const {
    std::lock_guard guard(m_core->timerMutex);
    return m_core->reconnectCount;
}

bool Communication::isStopRead() const {
    return m_core->link->isStopRead();
}

bool Communication::isReconnecting() const {
    std::lock_guard guard(m_core->timerMutex);
    return m_core->reConnectTimer != nullptr;
}

bool Communication::isPinging() const {
    std::lock_guard guard(m_core->timerMutex);
    return m_core->pingTimer != nullptr;
}

Bytes Communication::dataBuffer() const {
    return m_core->link->bufferedBytes();
}

uint64_t Communication::receivedByteCount() const {
    return m_core->link->receivedByteCount();
}

Clock::Duration Communication::reconnectInterval() const {
    std::lock_guard settings(m_core->settingsMutex);
    return m_core->reconnectInterval;
}

void Communication::setReconnectInterval(Clock::Duration interval) {
    std::lock_guard settings(m_core->settingsMutex);
    m_core->reconnectInterval = interval;
}

int32_t Communication::reconnectAttempts() const {
    std::lock_guard settings(m_core->settingsMutex);
    return m_core->reconnectAttempts;
}

void Communication::setReconnectAttempts(int32_t attempts) {
    std::lock_guard settings(m_core->settingsMutex);
    m_core->reconnectAttempts = attempts;
}

Clock::Duration Communication::pingInterval() const {
    std::lock_guard settings(m_core->settingsMutex);
    return m_core->pingInterval;
}

void Communication::setPingInterval(Clock::Duration interval) {
    std::lock_guard settings(m_core->settingsMutex);
    m_core->pingInterval = interval;
}

}  // namespace kq
