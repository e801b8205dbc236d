/*
 * Runs one TCP link at a time on a thread of its own and hands received frames to a delegate. A
 * connect starts a session whose thread opens the socket and runs the asio loop; reading and
 * writing go on in that loop's handlers, while other threads queue bytes or post a stop to it. A
 * lost link passes through stop, a pause and onDisconnect; a deliberate cut skips the pause. One
 * lock guards the shared state, and a second mutex guards the signal count a connect waits on.
 * Handlers compare their session with `current` to notice that a newer connect has replaced it.
 */
#include "marketdata/transport/XQCommunicator.h"

#include "foundation/ServerHost.h"
#include "marketdata/transport/XQRunLoopInputSource.h"
#include "net/FrameCutter.h"
#include "net/KQCommunicationDelegate.h"
#include "net/SocketConnector.h"
#include "net/StreamError.h"
#include "net/WaitDuration.h"
#include "platform/Bundle.h"
#include "platform/Log.h"

#include "platform/Asio.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace kq {

using asio::ip::tcp;

namespace {

// A write hands the loop at most this much of the queue at a time.
constexpr size_t kWriteSlice = 64 * 1024;

Error xqCommunicatorError(long long code, std::string_view text) {
    return Error{std::string(XQCommunicator::kErrorDomain), code, LocalizedString(text)};
}

}  // namespace

// One connect's thread and everything that lives on it: its loop, the socket and the wake-up source.
struct XQSession {
    asio::io_context io;
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work;
    tcp::socket socket{io};
    SocketConnector connector{socket};
    Bytes readChunk = Bytes(XQCommunicator::kReadChunk);
    // The slice being written. It must stay unchanged until asio completes the write, so it is
    // kept apart from writeBuf, which sendData may grow and move meanwhile.
    Bytes outgoing;
    std::atomic<bool> stillRun{false};
    // Guarded by the core's lock.
    std::thread::id threadId;
    bool running = false;  // the loop still takes posted tasks
    std::shared_ptr<XQRunLoopInputSource> source;
};

// Buffers, link state and settings are shared under `lock`, which is never held across a delegate call;
// the socket of a session is touched only on its thread, or once its loop has ended.
struct XQCommunicator::Core : std::enable_shared_from_this<Core> {
    explicit Core(std::string name) : queueName(std::move(name)) {}

    void threadEntry(const std::shared_ptr<XQSession>& session);
    bool play(const std::shared_ptr<XQSession>& session);
    void stop(const std::shared_ptr<XQSession>& session);
    // Runs `task` on the session's thread and waits for it; runs it here when that loop has ended.
    void runOnSession(const std::shared_ptr<XQSession>& session, const std::function<void()>& task);
    void opened(const std::shared_ptr<XQSession>& session);
    void readNext(const std::shared_ptr<XQSession>& session);
    void lost(const std::shared_ptr<XQSession>& session, const Error& error);
    void pumpLocked(const std::shared_ptr<XQSession>& session);
    void onDisconnect(const Error& error);
    void signal();
    bool isCurrent(const std::shared_ptr<XQSession>& session) const { return current == session; }
    std::shared_ptr<KQCommunicationDelegate> currentDelegate() const;

    const std::string queueName;

    mutable std::mutex lock;
    std::shared_ptr<ServerHost> serverHost;              // guarded by lock
    std::weak_ptr<KQCommunicationDelegate> delegate;     // guarded by lock
    std::shared_ptr<XQSession> current;                  // guarded by lock
    std::thread thread;                                  // guarded by lock; the current session's thread
    bool open = false;                                   // guarded by lock; the socket exists
    bool outputOpen = false;                             // guarded by lock; the server accepted
    bool writeInFlight = false;                          // guarded by lock
    bool writeScheduled = false;                         // guarded by lock
    FrameCutter readBuf;                                 // guarded by lock
    uint64_t receivedBytes = 0;                          // guarded by lock
    Bytes writeBuf;                                      // guarded by lock
    size_t seek = 0;                                     // guarded by lock; the first unsent byte
    std::optional<Error> error;                          // guarded by lock
    double connectWaitLimit = kDefaultConnectWaitLimit;  // guarded by lock
    double lossPause = kDefaultLossPause;                // guarded by lock

    // Separate from `lock`, so a connect can sleep on the outcome while the session's thread takes
    // `lock` to produce it.
    std::mutex conditionMutex;
    std::condition_variable condition;  // the outcome of a connect
    uint64_t signals = 0;               // guarded by conditionMutex
};

void XQCommunicator::Core::threadEntry(const std::shared_ptr<XQSession>& session) {
    {
        std::lock_guard guard(lock);
        session->threadId = std::this_thread::get_id();
        session->running = true;
    }
    // Without this guard, run_one would return at once when no work is pending, and the loop below
    // would spin.
    session->work.emplace(asio::make_work_guard(session->io));
    if (!play(session)) {
        {
            std::lock_guard guard(lock);
            error = xqCommunicatorError(kErrorNoStream, kTextNoStream);
        }
        // No connect was started, so there is no link to report as lost: the waiting connect is
        // woken, and the delegate is not called.
        signal();
    } else {
        // Set before the first run_one: the connect handler runs inside the loop, and lost would
        // ignore a failure while this is still false.
        session->stillRun = true;
        auto source = XQRunLoopInputSource::create();
        source->addToRunLoop(session->io);
        {
            std::lock_guard guard(lock);
            session->source = source;
        }
        while (session->stillRun) {
            session->io.run_one();
        }
        stop(session);
    }
    {
        std::lock_guard guard(lock);
        session->running = false;
    }
    // Whatever was posted before the loop ended still runs, here.
    session->work.reset();
    session->io.restart();
    session->io.poll();
}

bool XQCommunicator::Core::play(const std::shared_ptr<XQSession>& session) {
    std::shared_ptr<ServerHost> server;
    {
        std::lock_guard guard(lock);
        readBuf.clear();
        writeBuf.clear();
        seek = 0;
        open = false;
        outputOpen = false;
        writeInFlight = false;
        writeScheduled = false;
        server = serverHost;
        if (!server || server->host().empty() || !isCurrent(session)) {
            return false;
        }
        // Open from here on, before the server has accepted, so sendData can already queue bytes
        // and a second connect is turned away.
        open = true;
    }
    session->connector.connect(server->host(), server->port(), SocketConnector::Order::AsResolved,
                               std::nullopt, nullptr, [this, session](std::error_code code) {
                                   if (code == asio::error::operation_aborted) {
                                       return;
                                   }
                                   if (code) {
                                       lost(session, StreamError::fromStreamError(code));
                                       return;
                                   }
                                   opened(session);
                               });
    return true;
}

// Ends a session without telling anyone; lost and disConnectServer add the report. It may run
// twice for one session, since threadEntry calls it again after the loop, so a repeat must stay
// harmless.
void XQCommunicator::Core::stop(const std::shared_ptr<XQSession>& session) {
    {
        std::lock_guard guard(lock);
        // The buffers and flags belong to the communicator, not to the session: if a delegate has
        // reconnected from its own callback, they are already the new link's.
        if (isCurrent(session)) {
            open = false;
            outputOpen = false;
            writeInFlight = false;
            writeScheduled = false;
            readBuf.clear();
            writeBuf.clear();
            seek = 0;
        }
    }
    session->connector.close();
    session->stillRun = false;
}

void XQCommunicator::Core::runOnSession(const std::shared_ptr<XQSession>& session,
                                        const std::function<void()>& task) {
    std::promise<void> done;
    auto finished = done.get_future();
    bool posted = false;
    {
        std::lock_guard guard(lock);
        // On the session's own thread, waiting for its loop would never end, so there the task
        // runs directly. The caller must not hold `lock`, which is taken here and again by stop.
        if (session->running && session->threadId != std::this_thread::get_id()) {
            // Posted under the lock: a loop on its way out clears `running` under it and then runs what
            // was posted before.
            asio::post(session->io, [&task, &done] {
                task();
                done.set_value();
            });
            posted = true;
        }
    }
    if (posted) {
        // The posted handler refers to `task` and `done` through this call's stack, so returning
        // earlier would leave it with dangling references.
        finished.wait();
    } else {
        task();
    }
}

void XQCommunicator::Core::opened(const std::shared_ptr<XQSession>& session) {
    {
        std::lock_guard guard(lock);
        if (!isCurrent(session) || !open) {
            return;
        }
        outputOpen = true;
        seek = 0;
    }
    std::error_code ignored;
    session->socket.set_option(tcp::no_delay(true), ignored);
    signal();
    if (const auto target = currentDelegate()) {
        target->onConnect();
    }
    if (!session->stillRun) {
        return;  // the delegate closed the link
    }
    readNext(session);
    std::lock_guard guard(lock);
    // Sends what was queued while connecting. If onConnect has already posted a pump, this one
    // takes the bytes, and the posted one later finds a write in flight or nothing left to send.
    pumpLocked(session);
}

// One read at a time: the next is requested after the frames of this one were delivered, so
// readChunk is not overwritten while in use, frames keep their order, and a slow delegate slows
// the reading.
void XQCommunicator::Core::readNext(const std::shared_ptr<XQSession>& session) {
    session->socket.async_read_some(
        asio::buffer(session->readChunk), [this, session](std::error_code code, size_t count) {
            if (code == asio::error::operation_aborted || !session->stillRun) {
                return;
            }
            if (code == asio::error::eof) {
                lost(session, StreamError::endOfStream(code));
                return;
            }
            if (code) {
                lost(session, StreamError::fromStreamError(code));
                return;
            }
            std::vector<Bytes> frames;
            {
                std::lock_guard guard(lock);
                if (!isCurrent(session)) {
                    return;
                }
                // play and stop leave this total alone, so it adds up over successive links: 1000
                // bytes on one and 500 on the next give 1500.
                receivedBytes += count;
                // Cut in place: each frame is copied once, out of the read, for the delegate.
                FrameHead head;
                const FrameCutter::Result result = readBuf.cut(
                    ByteView(session->readChunk).first(count),
                    [&](ByteView frame, const FrameHead&) {
                        frames.emplace_back(frame.begin(), frame.end());
                    },
                    &head);
                if (result == FrameCutter::Result::Discarded) {
                    KQ_LOG_WARN("XQCommunicator: dropped the receive buffer at a head of length {} type {}",
                                head.length, head.type);
                }
            }
            // Handed over without the lock, so a delegate may send or close from here.
            for (const Bytes& frame : frames) {
                if (const auto target = currentDelegate()) {
                    target->onReceiveData(frame);
                }
            }
            if (session->stillRun) {
                readNext(session);
            }
        });
}

void XQCommunicator::Core::lost(const std::shared_ptr<XQSession>& session, const Error& lossError) {
    if (!session->stillRun) {
        return;  // closed on purpose meanwhile
    }
    // Stopped before the pause, so isConnected is already false and sendData takes no more bytes
    // while the delegate has yet to be told.
    stop(session);
    double pause;
    {
        std::lock_guard guard(lock);
        pause = lossPause;
    }
    // Sleeps on the session's thread with no lock held. The delay also holds up onDisconnect, the
    // signal to a waiting connect and any join of this thread.
    std::this_thread::sleep_for(waitDuration(pause));
    onDisconnect(lossError);
}

// Starts at most one write and continues from its completion handler until the queue is empty.
// With 150000 bytes queued and slices written in full, it sends 65536, 65536 and 18928 bytes; a
// partial write moves `seek` by the bytes written, and the next slice starts there.
void XQCommunicator::Core::pumpLocked(const std::shared_ptr<XQSession>& session) {
    writeScheduled = false;
    if (!isCurrent(session) || !outputOpen || writeInFlight || seek >= writeBuf.size()) {
        return;
    }
    const auto first = writeBuf.begin() + static_cast<std::ptrdiff_t>(seek);
    session->outgoing.assign(
        first, first + static_cast<std::ptrdiff_t>(std::min(kWriteSlice, writeBuf.size() - seek)));
    writeInFlight = true;
    session->socket.async_write_some(asio::buffer(session->outgoing),
                                     [this, session](std::error_code code, size_t written) {
                                         std::lock_guard guard(lock);
                                         if (!isCurrent(session)) {
                                             return;
                                         }
                                         writeInFlight = false;
                                         if (code) {
                                             return;  // the input side reports a lost link
                                         }
                                         seek += written;
                                         if (seek >= writeBuf.size()) {
                                             seek = 0;
                                             writeBuf.clear();
                                             return;
                                         }
                                         pumpLocked(session);
                                     });
}

void XQCommunicator::Core::onDisconnect(const Error& disconnectError) {
    {
        std::lock_guard guard(lock);
        error = disconnectError;
    }
    signal();
    if (const auto target = currentDelegate()) {
        target->onDisconnect(disconnectError);
    }
}

void XQCommunicator::Core::signal() {
    {
        std::lock_guard guard(conditionMutex);
        ++signals;
    }
    condition.notify_all();
}

std::shared_ptr<KQCommunicationDelegate> XQCommunicator::Core::currentDelegate() const {
    std::lock_guard guard(lock);
    // The returned pointer keeps the delegate alive through the call made on it, though the
    // communicator holds it weakly. It is null once the delegate is gone or unset.
    return delegate.lock();
}

// ---------------------------------------------------------------------------------------------------

XQCommunicator::XQCommunicator(std::string queueName)
    : m_core(std::make_shared<Core>(std::move(queueName))) {}

XQCommunicator::~XQCommunicator() {
    {
        std::lock_guard guard(m_core->lock);
        m_core->delegate.reset();
    }
    stopWorking();
    std::thread thread;
    {
        std::lock_guard guard(m_core->lock);
        thread = std::move(m_core->thread);
    }
    if (thread.joinable()) {
        // The last owner may let go inside a callback on the session's own thread, which cannot
        // join itself. Detached, it finishes alone, and its shared Core outlives this object.
        if (thread.get_id() == std::this_thread::get_id()) {
            thread.detach();
        } else {
            thread.join();
        }
    }
}

void XQCommunicator::setEndpoint(std::string host, uint16_t port) {
    // An empty host clears the server, and the next connect then fails with kErrorNoStream. play
    // reads the server when a session starts, so a link already open is unaffected.
    setServerHost(host.empty() ? nullptr : ServerHost::serverWithHost(std::move(host), port));
}

std::string XQCommunicator::host() const {
    std::lock_guard guard(m_core->lock);
    return m_core->serverHost ? m_core->serverHost->host() : std::string();
}

uint16_t XQCommunicator::port() const {
    std::lock_guard guard(m_core->lock);
    return m_core->serverHost ? static_cast<uint16_t>(m_core->serverHost->port()) : 0;
}

void XQCommunicator::setServerHost(std::shared_ptr<ServerHost> server) {
    std::lock_guard guard(m_core->lock);
    m_core->serverHost = std::move(server);
}

std::shared_ptr<ServerHost> XQCommunicator::serverHost() const {
    std::lock_guard guard(m_core->lock);
    return m_core->serverHost;
}

// Starts a session and blocks until it reports an outcome or the wait ends. It also returns false
// when a link is already open or connecting, and then `*error` is not touched.
bool XQCommunicator::connectServerWithTimeOut(double timeoutSeconds, Error* error) {
    Core& core = *m_core;
    if (isConnected()) {
        return false;
    }
    std::thread previous;
    double waitLimit;
    {
        std::lock_guard guard(core.lock);
        core.error.reset();
        previous = std::move(core.thread);
        waitLimit = core.connectWaitLimit;
    }
    // The thread of an earlier link has ended, or is about to.
    if (previous.joinable()) {
        // A connect made from a delegate callback may run on the old session's thread, which
        // cannot join itself. Detached, that thread leaves its loop once the callback returns.
        if (previous.get_id() == std::this_thread::get_id()) {
            previous.detach();
        } else {
            previous.join();
        }
    }
    uint64_t seen;
    {
        std::lock_guard guard(core.conditionMutex);
        // Read before the thread starts, so an outcome that arrives before the wait below still
        // counts.
        seen = core.signals;
    }
    auto session = std::make_shared<XQSession>();
    {
        std::lock_guard guard(core.lock);
        core.current = session;
        // Started under `lock`, so threadEntry's first step waits until `current` and `thread` are
        // both set. The thread's own reference to Core keeps it alive even after a detach.
        core.thread = std::thread([core = m_core, session] {
            pthread_setname_np(pthread_self(), "XQCommunicator");
            core->threadEntry(session);
        });
    }
    // The limit caps the caller's value: with a limit of 10, a timeout of 30 waits 10 and one of 3
    // waits 3. NaN is tested apart because std::min would hand it through.
    const double wait = std::isnan(timeoutSeconds) ? waitLimit : std::min(timeoutSeconds, waitLimit);
    bool reported;
    {
        std::unique_lock guard(core.conditionMutex);
        reported = core.condition.wait_for(guard, waitDuration(wait),
                                           [&] { return core.signals != seen; });
    }
    if (reported) {
        std::lock_guard guard(core.lock);
        if (core.error && error) {
            *error = *core.error;
        }
    } else {
        KQ_LOG_WARN("XQCommunicator: connect timed out");
        disConnectServer();
    }
    // `open` has been set since the attempt began, so it tells success only now, after a failure
    // or timeout has had its chance to clear it.
    return isConnected();
}

bool XQCommunicator::isConnected() const {
    std::lock_guard guard(m_core->lock);
    // True while connecting too, not just once the server has accepted.
    return m_core->open;
}

bool XQCommunicator::disConnectServer() {
    std::shared_ptr<XQSession> session;
    {
        std::lock_guard guard(m_core->lock);
        if (!m_core->open) {
            return false;
        }
        session = m_core->current;
    }
    m_core->runOnSession(session, [core = m_core.get(), session] { core->stop(session); });
    std::shared_ptr<XQRunLoopInputSource> source;
    {
        std::lock_guard guard(m_core->lock);
        source = session->source;
    }
    if (source) {
        source->fire();
        source->invalidate();
    }
    // Runs the delegate on the calling thread, and wakes a connect that is waiting on another one.
    m_core->onDisconnect(xqCommunicatorError(kErrorCut, kTextCut));
    return true;
}

// False does not mean the bytes were dropped, only that this call scheduled no write: on an open
// link they are queued, and the pump takes them once the server accepts or the current write
// completes. Empty data or a closed link queues nothing.
bool XQCommunicator::sendData(const Bytes& data, int /*tag*/) {
    if (data.empty()) {
        return false;
    }
    Core& core = *m_core;
    std::lock_guard guard(core.lock);
    if (!core.open) {
        return false;
    }
    core.writeBuf.insert(core.writeBuf.end(), data.begin(), data.end());
    if (!core.outputOpen || core.writeInFlight || core.writeScheduled) {
        return false;
    }
    core.writeScheduled = true;
    // Posted because the socket may be touched only on the session's thread. The weak pointer
    // keeps a queued task from holding Core alive.
    asio::post(core.current->io, [weak = std::weak_ptr<Core>(m_core), session = core.current] {
        if (const auto self = weak.lock()) {
            std::lock_guard inner(self->lock);
            self->pumpLocked(session);
        }
    });
    return true;
}

// Ends the session silently: unlike disConnectServer it neither calls onDisconnect nor signals,
// and it does not look at `open`, so it also reaches a session whose link is down.
void XQCommunicator::stopWorking() {
    std::shared_ptr<XQSession> session;
    {
        std::lock_guard guard(m_core->lock);
        session = m_core->current;
    }
    if (!session) {
        return;
    }
    m_core->runOnSession(session, [core = m_core.get(), session] { core->stop(session); });
    std::lock_guard guard(m_core->lock);
    if (session->source) {
        session->source->fire();
    }
}

std::shared_ptr<KQCommunicationDelegate> XQCommunicator::delegate() const {
    return m_core->currentDelegate();
}

void XQCommunicator::setDelegate(std::weak_ptr<KQCommunicationDelegate> delegate) {
    std::lock_guard guard(m_core->lock);
    m_core->delegate = std::move(delegate);
}

const std::string& XQCommunicator::queueName() const {
    return m_core->queueName;
}

uint64_t XQCommunicator::receivedByteCount() const {
    std::lock_guard guard(m_core->lock);
    return m_core->receivedBytes;
}

Bytes XQCommunicator::readBuf() const {
    std::lock_guard guard(m_core->lock);
    const ByteView view = m_core->readBuf.view();
    return Bytes(view.begin(), view.end());
}

std::optional<Error> XQCommunicator::error() const {
    std::lock_guard guard(m_core->lock);
    return m_core->error;
}

bool XQCommunicator::isThreadRunning() const {
    std::lock_guard guard(m_core->lock);
    // Differs from isConnected: during the pause after a loss the thread still runs while the link
    // is closed.
    return m_core->current && m_core->current->running;
}

std::shared_ptr<XQRunLoopInputSource> XQCommunicator::source() const {
    std::lock_guard guard(m_core->lock);
    return m_core->current ? m_core->current->source : nullptr;
}

double XQCommunicator::connectWaitLimit() const {
    std::lock_guard guard(m_core->lock);
    return m_core->connectWaitLimit;
}

void XQCommunicator::setConnectWaitLimit(double seconds) {
    std::lock_guard guard(m_core->lock);
    m_core->connectWaitLimit = seconds;
}

double XQCommunicator::lossPause() const {
    std::lock_guard guard(m_core->lock);
    return m_core->lossPause;
}

// The pause is read at the moment of a loss, so a change applies even to the link now open.
void XQCommunicator::setLossPause(double seconds) {
    std::lock_guard guard(m_core->lock);
    m_core->lossPause = seconds;
}

}  // namespace kq
