/*
 * Turns the link's asynchronous events into a blocking connect, a callback connect and the
 * delegate's events. A connect call takes a number under connectMutex and posts the work to the
 * socket queue; the link answers there with a connect or a close, and report() settles the callers
 * waiting for that number or an older one. Received frames take another path, from the link's
 * reader straight to the delegate. The owner and the posted tasks share the core, whose settings
 * sit behind settingsMutex, and the link is closed on its own queue, with the caller waiting until
 * that is done.
 */
#include "net/KQCommunicator.h"

#include "foundation/ServerHost.h"
#include "net/FrameCutter.h"
#include "net/FramedLink.h"
#include "net/FramedLinkDelegate.h"
#include "net/KQCommunicationDelegate.h"
#include "net/MarketDataFrame.h"
#include "net/SocketConnector.h"
#include "net/SocketQueue.h"
#include "net/StreamError.h"
#include "net/WaitDuration.h"
#include "platform/Bundle.h"
#include "platform/Log.h"

#include "platform/Asio.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace kq {
namespace {

Error communicatorError(long long code, std::string_view text) {
    return Error{std::string(KQCommunicator::kErrorDomain), code, LocalizedString(text)};
}

}  // namespace

// The link does the socket, the writing and the cutting; the core adds the blocking connect, the last error
// and the delegate's events. Its own socket-queue work reaches it weakly, so that a communicator dropped from
// inside one of its own events is let go once that event returns. Lock order: the link's locks are never
// taken under settingsMutex or connectMutex.
struct KQCommunicator::Core : FramedLinkDelegate, std::enable_shared_from_this<Core> {
    explicit Core(std::string name) : queueName(std::move(name)) {}
    // The core owns the link and the link knows the core weakly, so this is the last point at
    // which its threads can be ended. The owner's shutdown() has normally run before, so the link
    // gets this call more than once.
    ~Core() override { link->shutdown(); }

    void shutdown();

    // --- socket queue only ---
    void startConnect(uint64_t attempt, const std::string& host, uint16_t port, double socketTimeOut);
    void linkDidConnect(uint64_t attempt) override;
    void linkDidClose(uint64_t attempt, const std::optional<Error>& error) override;
    void didDisconnect(const std::optional<Error>& error);

    // --- the reader, off the socket queue ---
    void linkDidReceive(const Bytes& frame, const FrameHead& head) override;
    void linkDidFinishBatch() override;
    void linkDidFinishReading() override;

    // --- any thread ---
    void report(uint64_t attempt);
    std::shared_ptr<KQCommunicationDelegate> currentDelegate() const;

    const std::string queueName;
    std::shared_ptr<FramedLink> link;  // set once, right after construction

    // Written on the socket queue only, by linkDidConnect() and linkDidClose(); atomic because
    // isConnected() reads it from any thread without a lock.
    std::atomic<bool> connected{false};
    std::atomic<bool> closing{false};  // the owner is gone: no more events
    // The reader only: the delegate of the batch under way, looked up once for all its frames.
    std::shared_ptr<KQCommunicationDelegate> batchTarget;

    mutable std::mutex settingsMutex;
    std::string host;                                            // guarded by settingsMutex
    uint16_t port = 0;                                           // guarded by settingsMutex
    std::shared_ptr<ServerHost> serverHost;                      // guarded by settingsMutex
    std::weak_ptr<KQCommunicationDelegate> delegate;             // guarded by settingsMutex
    // Empty after a successful connect and after a close that was asked for, so it describes the
    // latest outcome and not the latest failure.
    std::optional<Error> lastError;                              // guarded by settingsMutex
    double connectWaitLimit = kDefaultConnectWaitLimit;          // guarded by settingsMutex
    double socketConnectTimeOut = kDefaultSocketConnectTimeOut;  // guarded by settingsMutex

    // The connect waiter's own condition.
    std::mutex connectMutex;
    std::condition_variable connectCondition;
    uint64_t nextAttempt = 0;      // guarded by connectMutex
    uint64_t reportedAttempt = 0;  // guarded by connectMutex; the newest attempt that connected or failed
    // Ordered by attempt, which lets report() take waiters from the front and stop at the first
    // newer one. Whoever removes an entry calls it, so each callback runs once.
    std::map<uint64_t, ConnectDone> connectWaiters;  // guarded by connectMutex; by attempt
    uint64_t cancelledAttempt = 0;                   // guarded by connectMutex; the newest abandoned
};

void KQCommunicator::Core::shutdown() {
    // Set before the link is ended, so that an event already on its way finds the flag and does
    // not reach the delegate.
    closing = true;
    link->shutdown();
}

void KQCommunicator::Core::startConnect(uint64_t attempt, const std::string& toHost, uint16_t toPort,
                                        double socketTimeOut) {
    {
        // Abandoned before it began: it never starts.
        std::lock_guard guard(connectMutex);
        // With 7 as the newest abandoned attempt, 7 and below are refused here and 8 goes on. The
        // lock must be released before link->connect(), which may close an open link and so enter
        // report(), where connectMutex is taken again.
        if (attempt <= cancelledAttempt) {
            return;
        }
    }
    if (!closing) {
        link->connect(attempt, toHost, toPort, socketTimeOut);
    }
}

void KQCommunicator::Core::linkDidConnect(uint64_t attempt) {
    // The flag and the cleared error must be in place before report(), which reads both to tell
    // the waiters how the connect went.
    connected = true;
    {
        std::lock_guard settings(settingsMutex);
        lastError.reset();
    }
    // The reader runs before the connect call returns, so that a stopWorking() right after it holds.
    link->startReading();
    // Waiting callers are settled before the delegate hears onConnect, so a connect callback runs
    // ahead of that event.
    report(attempt);
    if (auto target = currentDelegate(); target && !closing) {
        target->onConnect();
    }
}

// Serves a failed connect as well as a lost or closed link: either way the waiters are settled now
// and the delegate gets onDisconnect from a later task.
void KQCommunicator::Core::linkDidClose(uint64_t attempt, const std::optional<Error>& error) {
    connected = false;
    {
        std::lock_guard settings(settingsMutex);
        lastError = error;
    }
    report(attempt);
    // The event comes after whatever closed the link has returned, as its caller may be blocked on us.
    link->post([weak = weak_from_this(), error] {
        if (const auto self = weak.lock()) {
            self->didDisconnect(error);
        }
    });
}

void KQCommunicator::Core::didDisconnect(const std::optional<Error>& error) {
    // Frames that arrived whole before the end are still the delegate's.
    link->finishReading();
    if (error) {
        KQ_LOG_INFO("{}: disconnected: {} {} {}", queueName, error->domain, error->code, error->description);
    }
    if (auto target = currentDelegate(); target && !closing) {
        target->onDisconnect(error);
    }
}

void KQCommunicator::Core::linkDidReceive(const Bytes& frame, const FrameHead& /*head*/) {
    // The strong reference keeps the delegate alive for the rest of the batch. While there is no
    // delegate the lookup is repeated for each frame, and those frames are dropped.
    if (!batchTarget) {
        batchTarget = currentDelegate();
    }
    if (batchTarget && !closing) {
        batchTarget->onReceiveData(frame);
    }
}

void KQCommunicator::Core::linkDidFinishBatch() {
    // A delegate set meanwhile hears from the next batch on.
    auto target = batchTarget ? std::exchange(batchTarget, nullptr) : currentDelegate();
    if (target && !closing) {
        target->onReceiveBatchEnd();
    }
}

void KQCommunicator::Core::linkDidFinishReading() {
    if (auto target = currentDelegate(); target && !closing) {
        target->onReceiveEnd();
    }
}

void KQCommunicator::Core::report(uint64_t attempt) {
    std::vector<ConnectDone> waiters;
    {
        std::lock_guard guard(connectMutex);
        // The maximum keeps a late report of an older attempt from moving the number back, which
        // would leave a blocked caller waiting for an outcome already given.
        reportedAttempt = std::max(reportedAttempt, attempt);
        // An older attempt that never reported was replaced by this one: it is over as well.
        for (auto at = connectWaiters.begin(); at != connectWaiters.end() && at->first <= attempt;) {
            waiters.push_back(std::move(at->second));
            at = connectWaiters.erase(at);
        }
    }
    connectCondition.notify_all();
    if (waiters.empty()) {
        return;
    }
    const bool isUp = connected.load();
    Error error;
    {
        std::lock_guard settings(settingsMutex);
        error = lastError.value_or(Error{});
    }
    // Called with no lock held, so a callback may itself start or cancel a connect. It runs on the
    // socket queue, where a blocking connect is refused.
    for (auto& done : waiters) {
        done(isUp, error);
    }
}

std::shared_ptr<KQCommunicationDelegate> KQCommunicator::Core::currentDelegate() const {
    std::lock_guard settings(settingsMutex);
    // The result is a strong reference, or null once the delegate is gone, so the caller can use
    // it after the lock is released.
    return delegate.lock();
}

// ---------------------------------------------------------------------------------------------------

KQCommunicator::KQCommunicator(std::string queueName) : m_core(std::make_shared<Core>(std::move(queueName))) {
    // The link needs a weak reference to the core, so it can only be made once a shared pointer
    // owns the core, not in the core's own constructor.
    m_core->link = FramedLink::create(m_core->queueName, m_core);
    m_core->link->setWriteTimeOut(kDefaultWriteTimeOut);
}

KQCommunicator::~KQCommunicator() {
    m_core->shutdown();
}

void KQCommunicator::setEndpoint(std::string host, uint16_t port) {
    // Must come before the move below, which leaves `host` without its text.
    auto server = ServerHost::serverWithHost(host, port);
    std::lock_guard settings(m_core->settingsMutex);
    m_core->host = std::move(host);
    m_core->port = port;
    m_core->serverHost = std::move(server);
}

void KQCommunicator::setServerHost(std::shared_ptr<ServerHost> server) {
    // Host and port are copied out of the record, so a later change to the record does not move
    // the endpoint until it is set again.
    std::string toHost;
    uint16_t toPort = 0;
    if (server) {
        toHost = server->host();
        // A port no socket can have is no endpoint either.
        if (server->port() > 0 && server->port() <= 0xffff) {
            toPort = static_cast<uint16_t>(server->port());
        } else {
            toHost.clear();
        }
    }
    std::lock_guard settings(m_core->settingsMutex);
    m_core->host = std::move(toHost);
    m_core->port = toPort;
    m_core->serverHost = std::move(server);
}

std::shared_ptr<ServerHost> KQCommunicator::serverHost() const {
    std::lock_guard settings(m_core->settingsMutex);
    return m_core->serverHost;
}

std::string KQCommunicator::host() const {
    // host() and port() lock separately, so a setEndpoint() between the two calls can give a pair
    // that never belonged together. The connect calls copy both under one lock for this reason.
    std::lock_guard settings(m_core->settingsMutex);
    return m_core->host;
}

uint16_t KQCommunicator::port() const {
    std::lock_guard settings(m_core->settingsMutex);
    return m_core->port;
}

// Blocks until the attempt is reported or the wait runs out. `error` may be null; on success it
// receives an empty Error.
bool KQCommunicator::connectServerWithTimeOut(double timeoutSeconds, Error* error) {
    Core& core = *m_core;
    if (core.link->isSocketQueue()) {
        // The wait could never end: the outcome is reported on this very thread.
        KQ_LOG_ERROR("{}: connect called on the socket queue", core.queueName);
        if (error) {
            *error = communicatorError(kErrorConnectTimedOut, kTextConnectTimedOut);
        }
        return false;
    }
    // A connect on an open link closes that link and fails; the caller has to call again to get a
    // new one. Capturing by reference works because run() returns only after the task has.
    if (isConnected()) {
        core.link->run([&core] { core.link->close(std::nullopt); });
        if (error) {
            *error = communicatorError(kErrorAlreadyConnected, kTextAlreadyConnected);
        }
        return false;
    }
    std::string toHost;
    uint16_t toPort;
    double waitLimit;
    double socketTimeOut;
    {
        std::lock_guard settings(core.settingsMutex);
        toHost = core.host;
        toPort = core.port;
        waitLimit = core.connectWaitLimit;
        socketTimeOut = core.socketConnectTimeOut;
    }
    if (toHost.empty()) {
        if (error) {
            *error = communicatorError(kErrorNoServer, kTextNoServer);
        }
        return false;
    }

    uint64_t attempt;
    {
        std::lock_guard guard(core.connectMutex);
        // Counting starts at 1, which leaves 0 free to mean "no attempt" and keeps a new number
        // above the initial reportedAttempt.
        attempt = ++core.nextAttempt;
    }
    KQ_LOG_INFO("{}: connecting to port {}", core.queueName, toPort);
    // The socket gets the longer of its two times and the caller waits the shorter of its own.
    // With a timeout of 5, a socket time-out of 10 and a wait limit of 3, the socket may try for
    // 10 seconds but the caller gives up after 3 and closes the attempt below.
    core.link->post([weak = core.weak_from_this(), attempt, toHost, toPort,
                     timeOut = std::max(timeoutSeconds, socketTimeOut)] {
        if (const auto self = weak.lock()) {
            self->startConnect(attempt, toHost, toPort, timeOut);
        }
    });

    bool reported;
    {
        std::unique_lock guard(core.connectMutex);
        // The condition is tested before sleeping, so an outcome reported before this line is not
        // missed. A report for a newer attempt ends the wait too, as it has replaced this one.
        reported = core.connectCondition.wait_for(guard, waitDuration(std::min(timeoutSeconds, waitLimit)),
                                                  [&] { return core.reportedAttempt >= attempt; });
    }
    if (!reported) {
        core.link->run([&core, attempt] {
            // A newer attempt may own the socket by now and must not be closed. If this attempt
            // connected just after the wait ran out, it is closed all the same, in keeping with
            // the false returned.
            if (core.link->attempt() == attempt) {
                core.link->close(std::nullopt);
            }
        });
        KQ_LOG_WARN("{}: connect timed out", core.queueName);
        if (error) {
            *error = communicatorError(kErrorConnectTimedOut, kTextConnectTimedOut);
        }
        return false;
    }
    if (error) {
        *error = lastError().value_or(Error{});
    }
    // Tells the state at this moment, so a link that connected and was lost again already gives
    // false.
    return isConnected();
}

// A refusal calls `done` on the calling thread before returning 0. Otherwise `done` runs later, on
// the socket queue or in cancelConnect(), possibly before the caller has stored the returned
// number. The wait limit plays no part here; a caller that wants to give up sooner cancels.
uint64_t KQCommunicator::connectServerAsync(double timeoutSeconds, ConnectDone done) {
    Core& core = *m_core;
    if (isConnected()) {
        core.link->run([&core] { core.link->close(std::nullopt); });
        done(false, communicatorError(kErrorAlreadyConnected, kTextAlreadyConnected));
        return 0;
    }
    std::string toHost;
    uint16_t toPort;
    double socketTimeOut;
    {
        std::lock_guard settings(core.settingsMutex);
        toHost = core.host;
        toPort = core.port;
        socketTimeOut = core.socketConnectTimeOut;
    }
    if (toHost.empty()) {
        done(false, communicatorError(kErrorNoServer, kTextNoServer));
        return 0;
    }
    uint64_t attempt;
    {
        std::lock_guard guard(core.connectMutex);
        attempt = ++core.nextAttempt;
        // Registered before the task is posted, as the outcome could otherwise be reported while
        // no waiter is there to hear it.
        core.connectWaiters.emplace(attempt, std::move(done));
    }
    KQ_LOG_INFO("{}: connecting to port {}", core.queueName, toPort);
    core.link->post([weak = core.weak_from_this(), attempt, toHost, toPort,
                     timeOut = std::max(timeoutSeconds, socketTimeOut)] {
        if (const auto self = weak.lock()) {
            self->startConnect(attempt, toHost, toPort, timeOut);
        }
    });
    return attempt;
}

void KQCommunicator::cancelConnect(uint64_t attempt) {
    Core& core = *m_core;
    if (attempt == 0) {
        return;
    }
    ConnectDone done;
    {
        std::lock_guard guard(core.connectMutex);
        // Stops an attempt whose startConnect() is still queued; one that has begun is closed by
        // the task below.
        core.cancelledAttempt = std::max(core.cancelledAttempt, attempt);
        if (const auto found = core.connectWaiters.find(attempt); found != core.connectWaiters.end()) {
            // Taking the callback out under the lock decides the race with report(): whichever
            // finds it calls it, and the other finds nothing.
            done = std::move(found->second);
            core.connectWaiters.erase(found);
        }
    }
    if (!done) {
        return;  // it has reported: the caller closes a link that connected
    }
    core.link->run([&core, attempt] {
        if (core.link->attempt() == attempt) {
            core.link->close(std::nullopt);
        }
    });
    // Comes after the link has been closed and outside the lock, so the callback may start the
    // next connect at once.
    done(false, communicatorError(kErrorConnectTimedOut, kTextConnectTimedOut));
}

bool KQCommunicator::isConnected() const {
    return m_core->connected;
}

bool KQCommunicator::disConnectServer() {
    Core& core = *m_core;
    // Waits for the close, but onDisconnect is posted from inside it and may reach the delegate
    // after this call has returned. The result is true even if no link was open.
    core.link->run([&core] { core.link->close(std::nullopt); });
    std::this_thread::yield();
    return true;
}

void KQCommunicator::loseConnection(Error error) {
    Core& core = *m_core;
    // The error makes this look like a loss to the delegate and in lastError(), unlike
    // disConnectServer(), which leaves both empty.
    core.link->run([&core, &error] { core.link->close(std::move(error)); });
}

bool KQCommunicator::sendData(const Bytes& data, int tag) {
    if (!isConnected()) {
        return false;
    }
    KQ_LOG_DEBUG("{}: send {} bytes, tag {}", m_core->queueName, data.size(), tag);
    // The link may end between the check above and this call; it then queues nothing and the
    // result is still true. The tag goes into the log only, not to the link.
    m_core->link->send(data);
    return true;
}

void KQCommunicator::shutdown() {
    m_core->shutdown();
}

void KQCommunicator::stopWorking() {
    // Stops the reader and leaves the socket connected. The next successful connect starts reading
    // again.
    m_core->link->stopReading();
}

std::shared_ptr<KQCommunicationDelegate> KQCommunicator::delegate() const {
    return m_core->currentDelegate();
}

void KQCommunicator::setDelegate(std::weak_ptr<KQCommunicationDelegate> delegate) {
    std::lock_guard settings(m_core->settingsMutex);
    // A batch under way goes on with the delegate it has already looked up.
    m_core->delegate = std::move(delegate);
}

const std::string& KQCommunicator::queueName() const {
    return m_core->queueName;
}

bool KQCommunicator::isStopRead() const {
    return m_core->link->isStopRead();
}

Bytes KQCommunicator::dataBuffer() const {
    return m_core->link->bufferedBytes();
}

uint64_t KQCommunicator::receivedByteCount() const {
    return m_core->link->receivedByteCount();
}

std::optional<Error> KQCommunicator::lastError() const {
    std::lock_guard settings(m_core->settingsMutex);
    return m_core->lastError;
}

double KQCommunicator::connectWaitLimit() const {
    std::lock_guard settings(m_core->settingsMutex);
    return m_core->connectWaitLimit;
}

void KQCommunicator::setConnectWaitLimit(double seconds) {
    std::lock_guard settings(m_core->settingsMutex);
    // A connect call copies the limit when it starts, so a change affects later calls and not one
    // already waiting.
    m_core->connectWaitLimit = seconds;
}

double KQCommunicator::socketConnectTimeOut() const {
    std::lock_guard settings(m_core->settingsMutex);
    return m_core->socketConnectTimeOut;
}

void KQCommunicator::setSocketConnectTimeOut(double seconds) {
    std::lock_guard settings(m_core->settingsMutex);
    m_core->socketConnectTimeOut = seconds;
}

double KQCommunicator::writeTimeOut() const {
    // The link can be without a time-out, which this interface cannot express, so the default
    // stands in for it.
    return m_core->link->writeTimeOut().value_or(kDefaultWriteTimeOut);
}

void KQCommunicator::setWriteTimeOut(double seconds) {
    m_core->link->setWriteTimeOut(seconds);
}

}  // namespace kq
