/*
 * Runs one TCP link on an io thread and cuts what arrives into frames that a separate reader
 * thread hands to the delegate. A connect call posts startConnect() to the socket queue and blocks
 * until report() publishes its attempt number or the wait runs out. Received bytes go from
 * readNext() through didRead() into dataBuffer, where readFrames() takes them out; sent bytes pass
 * through enqueueWrite() and leave one buffer at a time. A close, asked for or not, goes through
 * closeWith(), which posts didDisconnect(). Attempt, write and generation numbers let late
 * handlers and old readers see that they are out of date.
 */
#include "marketdata/transport/KQCommunicator.h"

#include "foundation/ServerHost.h"
#include "marketdata/transport/FrameCutter.h"
#include "marketdata/transport/KQCommunicationDelegate.h"
#include "marketdata/transport/MarketDataFrame.h"
#include "marketdata/transport/SocketConnector.h"
#include "marketdata/transport/SocketQueue.h"
#include "marketdata/transport/StreamError.h"
#include "marketdata/transport/TransportConstants.h"
#include "marketdata/transport/WaitDuration.h"
#include "platform/Bundle.h"
#include "platform/Log.h"

#include "platform/Asio.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace kq {

using asio::ip::tcp;

namespace {

// One read rarely matches one frame: a frame of the largest size, 921600 bytes, takes at least 15
// reads of 65536 bytes, while a single read may hold many small frames.
constexpr size_t kReadChunk = 64 * 1024;

Error communicatorError(long long code, std::string_view text) {
    return Error{std::string(KQCommunicator::kErrorDomain), code, LocalizedString(text)};
}

}  // namespace

// The socket side lives on the io thread (the socket queue) and is touched nowhere else; the rest is
// shared with callers and the reader threads under the locks named beside it. The io thread and the
// reader threads keep the core alive, so a communicator dropped from inside one of its own events does
// not pull the ground from under it. Lock order: lock, then settingsMutex.
struct KQCommunicator::Core : std::enable_shared_from_this<Core> {
    enum class State { Idle, Connecting, Connected };

    explicit Core(std::string name) : queueName(std::move(name)) {}

    void shutdown();

    // --- socket queue only ---
    void startConnect(uint64_t attempt, std::string host, uint16_t port, double socketTimeOut);
    void didConnect();
    void readNext();
    void didRead(size_t count);
    void enqueueWrite(Bytes data);
    void writeNext();
    void closeWith(std::optional<Error> error);
    void didDisconnect(const std::optional<Error>& error);

    // --- any thread ---
    void report(uint64_t attempt);
    void stopWorking();
    void startReader();
    void readFrames(uint64_t generation);
    std::shared_ptr<KQCommunicationDelegate> currentDelegate() const;

    const std::string queueName;
    // Declared ahead of the socket, connector and timer because they are built on its io context
    // and, members being destroyed in reverse order, must go before it.
    SocketQueue queue;

    // Socket queue only.
    tcp::socket socket{queue.io()};
    SocketConnector connector{socket};
    asio::steady_timer writeTimer{queue.io()};
    Bytes readChunk = Bytes(kReadChunk);
    // The front buffer is the one being written. It stays here until its write has completed,
    // since the socket reads directly from its memory.
    std::deque<Bytes> writeQueue;
    bool writing = false;
    uint64_t writeId = 0;
    State state = State::Idle;
    uint64_t socketAttempt = 0;  // the connect attempt the socket belongs to

    // Mirrors `state == State::Connected` for callers on other threads, which may not read `state`
    // itself.
    std::atomic<bool> connected{false};
    std::atomic<bool> closing{false};  // the owner is gone: no more events
    std::atomic<bool> stopRead{true};

    mutable std::mutex settingsMutex;
    std::string host;                                            // guarded by settingsMutex
    uint16_t port = 0;                                           // guarded by settingsMutex
    std::shared_ptr<ServerHost> serverHost;                      // guarded by settingsMutex
    std::weak_ptr<KQCommunicationDelegate> delegate;             // guarded by settingsMutex
    std::optional<Error> lastError;                              // guarded by settingsMutex
    double connectWaitLimit = kDefaultConnectWaitLimit;          // guarded by settingsMutex
    double socketConnectTimeOut = kDefaultSocketConnectTimeOut;  // guarded by settingsMutex
    double writeTimeOut = kDefaultWriteTimeOut;                  // guarded by settingsMutex

    // The connect waiter's own condition: the reader's wakes it for nothing.
    std::mutex connectMutex;
    std::condition_variable connectCondition;
    uint64_t nextAttempt = 0;      // guarded by connectMutex
    uint64_t reportedAttempt = 0;  // guarded by connectMutex; the newest attempt that connected or failed

    mutable std::mutex lock;
    std::condition_variable condition;  // bytes arrived, or the reader is told to stop
    FrameCutter dataBuffer;             // guarded by lock
    uint64_t readerGeneration = 0;      // guarded by lock; a reader runs while its generation is current
    uint64_t receivedBytes = 0;         // guarded by lock
};

void KQCommunicator::Core::shutdown() {
    // Set before anything is closed, so that the didDisconnect() posted by the close below tells
    // the delegate nothing and a connect still waiting in the queue does not start.
    closing = true;
    stopWorking();
    queue.run([this] { closeWith(std::nullopt); });
    queue.stop();
}

void KQCommunicator::Core::startConnect(uint64_t attempt, std::string toHost, uint16_t toPort,
                                        double socketTimeOut) {
    if (closing) {
        return;
    }
    // The old attempt is closed before socketAttempt changes: closeWith() reports the number it
    // finds there, which wakes the caller still waiting for the old one.
    if (state != State::Idle) {
        closeWith(std::nullopt);
    }
    socketAttempt = attempt;
    state = State::Connecting;
    connector.connect(
        toHost, toPort, SocketConnector::Order::IPv6First, socketTimeOut,
        [this, attempt] { return socketAttempt == attempt && state == State::Connecting; },
        [this](std::error_code code) {
            if (code) {
                closeWith(StreamError::fromSocketError(code));
                return;
            }
            didConnect();
        });
}

void KQCommunicator::Core::didConnect() {
    state = State::Connected;
    // Set before report(), because the caller it wakes reads isConnected() for its result.
    // lastError is cleared ahead of report() for the same reason.
    connected = true;
    std::error_code ignored;
    // Small requests go out at once instead of being held back to be merged with later ones. A
    // failure costs only delay, so it does not fail the connect.
    socket.set_option(tcp::no_delay(true), ignored);
    {
        std::lock_guard settings(settingsMutex);
        lastError.reset();
    }
    // The reader runs before the connect call returns, so that a stopWorking() right after it holds.
    startReader();
    // Read from the start, so that a peer that speaks first or hangs up at once is heard.
    readNext();
    report(socketAttempt);
    if (auto target = currentDelegate(); target && !closing) {
        target->onConnect();
    }
}

void KQCommunicator::Core::readNext() {
    const uint64_t attempt = socketAttempt;
    socket.async_read_some(asio::buffer(readChunk), [this, attempt](std::error_code code, size_t count) {
        // A completion can still arrive after its link was closed, even when the next attempt is
        // already under way. Without this check the old link's error would close the new one.
        if (socketAttempt != attempt || state != State::Connected) {
            return;
        }
        if (code) {
            closeWith(StreamError::fromSocketError(code));
            return;
        }
        didRead(count);
        // Asked for only after didRead() is done with the bytes, as every read fills the same
        // readChunk.
        readNext();
    });
}

void KQCommunicator::Core::didRead(size_t count) {
    {
        std::lock_guard guard(lock);
        // Counted even when reading is stopped. After stopWorking() the socket is still read and
        // the bytes dropped, so a hang-up by the peer is noticed all the same.
        receivedBytes += count;
        if (!stopRead) {
            dataBuffer.append(ByteView(readChunk).first(count));
        }
    }
    condition.notify_all();
}

void KQCommunicator::Core::enqueueWrite(Bytes data) {
    // The link may have closed between sendData() and this point; the data is then dropped, not
    // kept for the next connection.
    if (state != State::Connected) {
        return;
    }
    writeQueue.push_back(std::move(data));
    if (!writing) {
        writeNext();
    }
}

// Starts the write of the front buffer and is called again by its completion, so at most one write
// is in progress and buffers leave in the order they were queued. An empty queue ends the chain,
// and the next enqueueWrite() starts it anew.
void KQCommunicator::Core::writeNext() {
    if (writeQueue.empty()) {
        writing = false;
        return;
    }
    writing = true;
    const uint64_t attempt = socketAttempt;
    const uint64_t id = ++writeId;
    double timeOut;
    {
        std::lock_guard settings(settingsMutex);
        timeOut = writeTimeOut;
    }
    writeTimer.expires_after(waitDuration(timeOut));
    writeTimer.async_wait([this, attempt, id](std::error_code code) {
        // Cancelling a timer cannot recall a handler that is already queued with a success code.
        // The write number tells such a handler from that of the current write: if write 7 has
        // finished and 8 is running, the timer of 7 finds writeId 8 and does nothing.
        if (!code && socketAttempt == attempt && state == State::Connected && writing && writeId == id) {
            KQ_LOG_WARN("{}: write timed out", queueName);
            closeWith(StreamError::fromSocketError(asio::error::timed_out));
        }
    });
    auto written = [this, attempt](std::error_code code, size_t) {
        if (socketAttempt != attempt || state != State::Connected) {
            return;
        }
        writeTimer.cancel();
        if (code) {
            closeWith(StreamError::fromSocketError(code));
            return;
        }
        writeQueue.pop_front();
        writeNext();
    };
    asio::async_write(socket, asio::buffer(writeQueue.front()), std::move(written));
}

void KQCommunicator::Core::closeWith(std::optional<Error> error) {
    // A second close finds Idle and stops here, so one connection or attempt yields one report and
    // one disconnect event however many handlers fail with it.
    if (state == State::Idle) {
        return;
    }
    state = State::Idle;
    connected = false;
    writeTimer.cancel();
    connector.close();
    writeQueue.clear();
    writing = false;
    {
        std::lock_guard settings(settingsMutex);
        // An empty error records a close that was asked for; the connect caller and the delegate
        // can tell it from a failure by that.
        lastError = error;
    }
    report(socketAttempt);
    // The event comes after whatever closed the socket has returned, as its caller may be blocked on us.
    queue.post([this, error = std::move(error)] { didDisconnect(error); });
}

void KQCommunicator::Core::didDisconnect(const std::optional<Error>& error) {
    // Ends the reader and empties the buffer, so that half a frame from this connection is not
    // joined to the first bytes of the next.
    stopWorking();
    if (error) {
        KQ_LOG_INFO("{}: disconnected: {} {} {}", queueName, error->domain, error->code, error->description);
    }
    if (auto target = currentDelegate(); target && !closing) {
        target->onDisconnect(error);
    }
}

void KQCommunicator::Core::report(uint64_t attempt) {
    {
        std::lock_guard guard(connectMutex);
        // The number only grows. If attempt 4 has been reported before the caller of attempt 3
        // gets to look, 4 >= 3 still ends its wait.
        reportedAttempt = std::max(reportedAttempt, attempt);
    }
    connectCondition.notify_all();
}

void KQCommunicator::Core::stopWorking() {
    {
        std::lock_guard guard(lock);
        dataBuffer.clear();
        stopRead = true;
        // Makes the running reader's generation stale. Testing stopRead alone would not do: a
        // reconnect could clear it before the old reader woke, and two readers would then share
        // the buffer.
        ++readerGeneration;
    }
    condition.notify_all();
}

void KQCommunicator::Core::startReader() {
    uint64_t generation;
    {
        std::lock_guard guard(lock);
        // A reader is already running, and a second one would deliver frames out of order.
        if (!stopRead) {
            return;
        }
        // Cleared here, not by the new thread: a thread that started late would otherwise clear it after
        // a disconnect had set it again.
        stopRead = false;
        generation = ++readerGeneration;
    }
    std::thread([self = shared_from_this(), generation] {
        // Linux refuses a thread name above 15 characters, so the name is cut: "marketdata-quotes"
        // becomes "r.marketdata-qu".
        pthread_setname_np(pthread_self(), ("r." + self->queueName).substr(0, 15).c_str());
        self->readFrames(generation);
    }).detach();
}

void KQCommunicator::Core::readFrames(uint64_t generation) {
    std::unique_lock guard(lock);
    Bytes frame;
    while (readerGeneration == generation) {
        FrameHead head;
        const size_t before = dataBuffer.size();
        const FrameCutter::Result result = dataBuffer.next(frame, &head);
        if (result == FrameCutter::Result::Frame) {
            auto target = currentDelegate();
            // Released for the delegate's sake: it may call stopWorking(), which takes this lock,
            // and the socket queue can go on appending meanwhile. stopWorking() does not wait for
            // the delegate to return, so a frame already taken may still be in its hands
            // afterwards.
            guard.unlock();
            if (target && !closing) {
                target->onReceiveData(frame);
            }
            guard.lock();
            continue;
        }
        if (result == FrameCutter::Result::Discarded) {
            KQ_LOG_WARN("{}: dropped {} received bytes at a head of length {} type {}", queueName, before,
                        head.length, head.type);
        }
        // Measured after the cut, because a discard changes the size. Only a size other than this
        // one means new bytes; waiting for a non-empty buffer instead would spin on half a frame.
        const size_t measured = dataBuffer.size();
        condition.wait(guard,
                       [&] { return readerGeneration != generation || dataBuffer.size() != measured; });
    }
}

std::shared_ptr<KQCommunicationDelegate> KQCommunicator::Core::currentDelegate() const {
    std::lock_guard settings(settingsMutex);
    return delegate.lock();
}

// ---------------------------------------------------------------------------------------------------

KQCommunicator::KQCommunicator(std::string queueName) : m_core(std::make_shared<Core>(std::move(queueName))) {
    m_core->queue.start(m_core->queueName, m_core);
}

KQCommunicator::~KQCommunicator() {
    m_core->shutdown();
}

void KQCommunicator::setEndpoint(std::string host, uint16_t port) {
    // Built before the lock is taken and before `host` is moved from.
    auto server = ServerHost::serverWithHost(host, port);
    std::lock_guard settings(m_core->settingsMutex);
    m_core->host = std::move(host);
    m_core->port = port;
    m_core->serverHost = std::move(server);
}

void KQCommunicator::setServerHost(std::shared_ptr<ServerHost> server) {
    std::string toHost;
    uint16_t toPort = 0;
    if (server) {
        toHost = server->host();
        // A port no socket can have is no endpoint either.
        if (server->port() > 0 && server->port() <= 0xffff) {
            toPort = static_cast<uint16_t>(server->port());
        } else {
            // The empty host makes a later connect fail with kErrorNoServer. A server with port
            // 70000 thus leaves host "" and port 0, while serverHost() still returns the object
            // given.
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
    std::lock_guard settings(m_core->settingsMutex);
    return m_core->host;
}

uint16_t KQCommunicator::port() const {
    std::lock_guard settings(m_core->settingsMutex);
    return m_core->port;
}

bool KQCommunicator::connectServerWithTimeOut(double timeoutSeconds, Error* error) {
    Core& core = *m_core;
    if (core.queue.isCurrent()) {
        // The wait could never end: the outcome is reported on this very thread.
        KQ_LOG_ERROR("{}: connect called on the socket queue", core.queueName);
        if (error) {
            *error = communicatorError(kErrorConnectTimedOut, kTextConnectTimedOut);
        }
        return false;
    }
    if (isConnected()) {
        // A connect on an open link closes it and fails; the caller has to call again to get a new
        // connection.
        core.queue.run([&core] { core.closeWith(std::nullopt); });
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
        // Numbers start at 1, so the initial 0 in socketAttempt and reportedAttempt stands for no
        // attempt.
        attempt = ++core.nextAttempt;
    }
    KQ_LOG_INFO("{}: connecting to port {}", core.queueName, toPort);
    // The socket gets the longer of its two limits and the caller waits the shorter of its own.
    // With timeoutSeconds 5, a socket limit of 10 and a wait limit of 8, the socket has 10 seconds
    // and the caller waits 5, so the socket's limit is never below the caller's wait.
    core.queue.post([&core, attempt, toHost, toPort, timeOut = std::max(timeoutSeconds, socketTimeOut)] {
        core.startConnect(attempt, toHost, toPort, timeOut);
    });

    bool reported;
    {
        std::unique_lock guard(core.connectMutex);
        reported = core.connectCondition.wait_for(
            guard, waitDuration(std::min(timeoutSeconds, waitLimit)),
            [&] { return core.reportedAttempt >= attempt; });
    }
    if (!reported) {
        core.queue.run([&core, attempt] {
            // Another thread may have started a newer attempt since; that one must not be closed
            // because this one ran out of time.
            if (core.socketAttempt == attempt) {
                core.closeWith(std::nullopt);
            }
        });
        KQ_LOG_WARN("{}: connect timed out", core.queueName);
        if (error) {
            *error = communicatorError(kErrorConnectTimedOut, kTextConnectTimedOut);
        }
        return false;
    }
    // After a successful connect, or a close that was asked for, there is no last error and the
    // caller receives a default Error.
    if (error) {
        *error = lastError().value_or(Error{});
    }
    // A report means decided, not connected: the attempt may have failed, or the link may have
    // dropped again already.
    return isConnected();
}

bool KQCommunicator::isConnected() const {
    return m_core->connected;
}

bool KQCommunicator::disConnectServer() {
    Core& core = *m_core;
    core.queue.run([&core] { core.closeWith(std::nullopt); });
    std::this_thread::yield();
    return true;
}

// True means queued, not sent. A write that fails or times out later shows up as a disconnect
// event with its error, and `tag` serves the log alone.
bool KQCommunicator::sendData(const Bytes& data, int tag) {
    if (!isConnected()) {
        return false;
    }
    KQ_LOG_DEBUG("{}: send {} bytes, tag {}", m_core->queueName, data.size(), tag);
    m_core->queue.post([core = m_core.get(), data] { core->enqueueWrite(data); });
    return true;
}

void KQCommunicator::stopWorking() {
    m_core->stopWorking();
}

std::shared_ptr<KQCommunicationDelegate> KQCommunicator::delegate() const {
    return m_core->currentDelegate();
}

void KQCommunicator::setDelegate(std::weak_ptr<KQCommunicationDelegate> delegate) {
    std::lock_guard settings(m_core->settingsMutex);
    m_core->delegate = std::move(delegate);
}

const std::string& KQCommunicator::queueName() const {
    return m_core->queueName;
}

bool KQCommunicator::isStopRead() const {
    return m_core->stopRead;
}

Bytes KQCommunicator::dataBuffer() const {
    std::lock_guard guard(m_core->lock);
    const ByteView view = m_core->dataBuffer.view();
    // Copied under the lock, because the view points into a buffer that the socket queue and the
    // reader keep changing.
    return Bytes(view.begin(), view.end());
}

uint64_t KQCommunicator::receivedByteCount() const {
    std::lock_guard guard(m_core->lock);
    return m_core->receivedBytes;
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
    // Takes effect at the next connect call, which copies the limits before it starts.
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
    std::lock_guard settings(m_core->settingsMutex);
    return m_core->writeTimeOut;
}

void KQCommunicator::setWriteTimeOut(double seconds) {
    std::lock_guard settings(m_core->settingsMutex);
    m_core->writeTimeOut = seconds;
}

}  // namespace kq
