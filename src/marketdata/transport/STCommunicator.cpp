#include "marketdata/transport/STCommunicator.h"

#include "foundation/ServerHost.h"
#include "marketdata/transport/STCommunicatorDelegate.h"
#include "net/SocketConnector.h"
#include "net/StreamError.h"
#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "platform/Log.h"
#include "platform/SystemClock.h"

#include "platform/Asio.h"

#include <pthread.h>

#include <algorithm>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace kq {

using asio::ip::tcp;

namespace {

constexpr size_t kReadChunk = 64 * 1024;
// The sent front of the write buffer is given back once it is this large and at least half the buffer.
constexpr size_t kStreamCompactThreshold = 64 * 1024;

}  // namespace

// Named rather than anonymous: the communicator's core, a member class, holds these timers.
namespace communicator_timers {

// A repeating tick counted on a Clock and run on an event loop: the clock's call only hands the tick to
// the loop, so a test clock that jumps ahead runs every tick that fell due, in order, on the loop.
class LoopTimer : public std::enable_shared_from_this<LoopTimer> {
public:
    using Post = std::function<void(std::function<void()>)>;
    using Handler = std::function<void(Clock::TimePoint due)>;

    LoopTimer(std::shared_ptr<Clock> clock, Clock::Duration interval, Post post, Handler handler)
        : m_clock(std::move(clock)),
          m_interval(interval),
          m_post(std::move(post)),
          m_handler(std::move(handler)) {}

    void start() {
        std::lock_guard lock(m_mutex);
        scheduleLocked(m_clock->now() + m_interval);
    }
    // No tick is handed to the loop after this; one already handed over still runs, so the handler checks
    // its own state.
    void cancel() {
        std::lock_guard lock(m_mutex);
        m_cancelled = true;
        m_clock->cancel(m_id);
    }

private:
    void scheduleLocked(Clock::TimePoint due) {
        m_id = m_clock->schedule(due, [weak = weak_from_this(), due] {
            const auto self = weak.lock();
            if (!self) {
                return;
            }
            {
                std::lock_guard lock(self->m_mutex);
                if (self->m_cancelled) {
                    return;
                }
                self->scheduleLocked(due + self->m_interval);
            }
            self->m_post([weak, due] {
                const auto timer = weak.lock();
                if (timer && !timer->isCancelled()) {
                    timer->m_handler(due);
                }
            });
        });
    }
    bool isCancelled() const {
        std::lock_guard lock(m_mutex);
        return m_cancelled;
    }

    const std::shared_ptr<Clock> m_clock;
    const Clock::Duration m_interval;
    const Post m_post;
    const Handler m_handler;
    mutable std::mutex m_mutex;
    Clock::Id m_id = 0;        // guarded by m_mutex
    bool m_cancelled = false;  // guarded by m_mutex
};

}  // namespace communicator_timers

using communicator_timers::LoopTimer;

// The socket and the timers live on the communicator's thread (the loop). Buffers, counters and settings
// are shared with other threads under `lock` ("communicator_lock"); it is never held across a delegate
// call or a wait.
struct STCommunicator::Core : std::enable_shared_from_this<Core> {
    explicit Core(std::shared_ptr<Clock> c) : clock(std::move(c)) {}

    bool onLoop() const;
    // Runs `task` on the loop and returns its result; false when no loop runs.
    bool runOnLoop(const std::function<bool()>& task);
    void post(std::function<void()> task);

    // --- loop only ---
    // Makes the calling thread the loop; false when another thread is.
    bool claimLoop();
    void threadEntry();
    void finishLoop(uint64_t generation);
    bool playOnLoop();
    bool stopOnLoop();
    void opened(uint64_t link);
    void readNext(uint64_t link);
    bool consume(ByteView bytes);
    void pumpLocked();
    void inputFailed(const Error& error);
    void startReconnectTimer();
    void reconnectTick();
    void keepAliveTick(Clock::TimePoint due);

    // --- any thread ---
    bool sendData(ByteView data);
    void myPing(int64_t argument);
    void touch();
    std::shared_ptr<STCommunicatorDelegate> currentDelegate() const;

    const std::shared_ptr<Clock> clock;
    asio::io_context io;

    // Loop only.
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work;
    tcp::socket socket{io};
    SocketConnector connector{socket};
    uint64_t link = 0;  // bumped by every play and stop, so the events of a closed link are ignored
    Bytes readChunk = Bytes(kReadChunk);
    Bytes outgoing;
    std::shared_ptr<LoopTimer> keepAliveTimer;
    std::shared_ptr<LoopTimer> reconnectTimer;

    std::mutex startMutex;  // one startThread() at a time
    mutable std::mutex lock;
    std::thread thread;                              // guarded by lock
    std::thread::id loopThread;                      // guarded by lock; empty while no loop runs
    uint64_t loopGeneration = 0;                     // guarded by lock; one per run of threadEntry()
    bool keepRunning = true;                         // guarded by lock
    bool open = false;                               // guarded by lock; the link exists
    bool outputOpen = false;                         // guarded by lock; the server accepted
    bool writeInFlight = false;                      // guarded by lock
    bool writeScheduled = false;                     // guarded by lock; a sendData() asked the loop to write
    Bytes readBuf;                                   // guarded by lock; the packet being read
    int32_t readPkgSize = 0;                         // guarded by lock
    int32_t readPkgLeft = 0;                         // guarded by lock
    Bytes writeBuf;                                  // guarded by lock
    size_t writeByteIndex = 0;                       // guarded by lock; the sent front of writeBuf
    double sendSize = 0;                             // guarded by lock
    double receiveSize = 0;                          // guarded by lock
    Clock::TimePoint lastEventDate;                  // guarded by lock
    std::shared_ptr<ServerHost> serverHost;          // guarded by lock
    std::weak_ptr<STCommunicatorDelegate> delegate;  // guarded by lock
    bool autoReconnect = false;                      // guarded by lock
    double replayPause = kDefaultReplayPause;        // guarded by lock
};

bool STCommunicator::Core::onLoop() const {
    std::lock_guard guard(lock);
    return loopThread == std::this_thread::get_id();
}

bool STCommunicator::Core::runOnLoop(const std::function<bool()>& task) {
    std::promise<bool> done;
    auto result = done.get_future();
    bool here;
    {
        std::lock_guard guard(lock);
        if (loopThread == std::thread::id()) {
            return false;
        }
        here = loopThread == std::this_thread::get_id();
        if (!here) {
            // Posted under the lock: a loop on its way out clears loopThread under it too and then runs
            // what was posted before, so the task is always answered.
            asio::post(io, [this, &task, &done] { done.set_value(onLoop() ? task() : false); });
        }
    }
    return here ? task() : result.get();
}

void STCommunicator::Core::post(std::function<void()> task) {
    asio::post(io, [weak = weak_from_this(), task = std::move(task)] {
        const auto self = weak.lock();
        if (self && self->onLoop()) {
            task();
        }
    });
}

bool STCommunicator::Core::claimLoop() {
    std::lock_guard guard(lock);
    if (loopThread == std::this_thread::get_id()) {
        return true;
    }
    if (loopThread != std::thread::id()) {
        return false;
    }
    loopThread = std::this_thread::get_id();
    ++loopGeneration;
    keepRunning = true;
    return true;
}

void STCommunicator::Core::threadEntry() {
    if (!claimLoop()) {
        return;
    }
    touch();
    io.restart();
    work.emplace(asio::make_work_guard(io));
    playOnLoop();
    keepAliveTimer = std::make_shared<LoopTimer>(
        clock, kDefaultKeepAliveInterval, [this](std::function<void()> task) { post(std::move(task)); },
        [this](Clock::TimePoint due) { keepAliveTick(due); });
    keepAliveTimer->start();
    {
        std::lock_guard guard(lock);
        if (!keepRunning) {
            asio::post(io, [this, generation = loopGeneration] { finishLoop(generation); });
        }
    }
    io.run();
    {
        std::lock_guard guard(lock);
        loopThread = std::thread::id();
    }
    // Answers whatever was posted before the loop ended, as "no loop".
    io.restart();
    io.poll();
}

void STCommunicator::Core::finishLoop(uint64_t generation) {
    {
        std::lock_guard guard(lock);
        if (generation != loopGeneration || loopThread != std::this_thread::get_id()) {
            return;
        }
    }
    if (keepAliveTimer) {
        keepAliveTimer->cancel();
        keepAliveTimer.reset();
    }
    if (reconnectTimer) {
        reconnectTimer->cancel();
        reconnectTimer.reset();
    }
    stopOnLoop();
    work.reset();
}

bool STCommunicator::Core::playOnLoop() {
    stopOnLoop();
    std::shared_ptr<ServerHost> server;
    double pause;
    {
        std::lock_guard guard(lock);
        // A loop told to end opens nothing more: the link would outlive the loop that owns it.
        if (!keepRunning) {
            return false;
        }
        server = serverHost;
        pause = replayPause;
    }
    // The pause holds up the loop itself, as the server is given time to let go of the old link.
    if (pause > 0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(pause));
    }
    if (!server || server->host().empty()) {
        return false;
    }
    {
        std::lock_guard guard(lock);
        open = true;
    }
    const uint64_t current = ++link;
    connector.connect(server->host(), server->port(), SocketConnector::Order::AsResolved, std::nullopt,
                      [this, current] { return current == link; },
                      [this, current](std::error_code code) {
                          touch();
                          if (code) {
                              inputFailed(StreamError::fromStreamError(code));
                              return;
                          }
                          opened(current);
                      });
    return true;
}

bool STCommunicator::Core::stopOnLoop() {
    ++link;
    connector.close();
    std::lock_guard guard(lock);
    open = false;
    outputOpen = false;
    writeInFlight = false;
    writeScheduled = false;
    readBuf.clear();
    readPkgSize = 0;
    readPkgLeft = 0;
    writeBuf.clear();
    writeByteIndex = 0;
    return true;
}

void STCommunicator::Core::opened(uint64_t current) {
    {
        std::lock_guard guard(lock);
        outputOpen = true;
    }
    if (auto target = currentDelegate()) {
        target->onStepOver(5);
        target->onStepOver(1);
    }
    if (current != link) {
        return;  // the delegate closed the link
    }
    if (auto target = currentDelegate()) {
        target->onConnect();
    }
    if (current != link) {
        return;
    }
    readNext(current);
    std::lock_guard guard(lock);
    pumpLocked();
}

void STCommunicator::Core::readNext(uint64_t current) {
    socket.async_read_some(asio::buffer(readChunk), [this, current](std::error_code code, size_t count) {
        if (current != link) {
            return;
        }
        touch();
        if (code == asio::error::eof) {
            inputFailed(StreamError::endOfStream(code));
            return;
        }
        if (code) {
            inputFailed(StreamError::fromStreamError(code));
            return;
        }
        if (!consume(ByteView(readChunk).first(count))) {
            KQ_LOG_WARN("STCommunicator: bad packet length, opening the link again");
            playOnLoop();
            return;
        }
        readNext(current);
    });
}

bool STCommunicator::Core::consume(ByteView bytes) {
    std::lock_guard guard(lock);
    while (!bytes.empty()) {
        if (readBuf.size() < 4) {
            const size_t take = std::min(4 - readBuf.size(), bytes.size());
            readBuf.insert(readBuf.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(take));
            bytes = bytes.subspan(take);
            if (readBuf.size() < 4) {
                break;
            }
            readPkgSize = ByteReader(readBuf).readInt32();
            readPkgLeft = readPkgSize - 4;
            if (readPkgSize < 1 || readPkgSize > kMaxPacketLength || readPkgLeft < 1) {
                readBuf.clear();
                readPkgSize = 0;
                readPkgLeft = 0;
                return false;
            }
            continue;
        }
        const size_t take = std::min(static_cast<size_t>(readPkgLeft), bytes.size());
        readBuf.insert(readBuf.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(take));
        bytes = bytes.subspan(take);
        readPkgLeft -= static_cast<int32_t>(take);
        if (readPkgLeft == 0) {
            // Packets are counted, not delivered.
            receiveSize += readPkgSize;
            readBuf.clear();
            readPkgSize = 0;
        }
    }
    return true;
}

void STCommunicator::Core::pumpLocked() {
    writeScheduled = false;
    if (!outputOpen || writeInFlight || writeByteIndex == writeBuf.size()) {
        return;
    }
    const size_t count = std::min(kWriteChunk, writeBuf.size() - writeByteIndex);
    const auto first = writeBuf.begin() + static_cast<std::ptrdiff_t>(writeByteIndex);
    outgoing.assign(first, first + static_cast<std::ptrdiff_t>(count));
    writeInFlight = true;
    const uint64_t current = link;
    socket.async_write_some(asio::buffer(outgoing), [this, current](std::error_code code, size_t written) {
        if (current != link) {
            return;
        }
        touch();
        std::lock_guard guard(lock);
        writeInFlight = false;
        if (code) {
            return;  // the input side reports a lost link
        }
        writeByteIndex += written;
        if (writeByteIndex == writeBuf.size()) {
            writeBuf.clear();
            writeByteIndex = 0;
        } else if (writeByteIndex >= kStreamCompactThreshold && writeByteIndex * 2 >= writeBuf.size()) {
            writeBuf.erase(writeBuf.begin(), writeBuf.begin() + static_cast<std::ptrdiff_t>(writeByteIndex));
            writeByteIndex = 0;
        }
        pumpLocked();
    });
}

void STCommunicator::Core::inputFailed(const Error& error) {
    KQ_LOG_INFO("STCommunicator: link ended: {} {} {}", error.domain, error.code, error.description);
    if (auto target = currentDelegate()) {
        target->onDisconnect(error);
    }
    stopOnLoop();
    bool reconnect;
    {
        std::lock_guard guard(lock);
        reconnect = autoReconnect;
    }
    if (reconnect) {
        startReconnectTimer();
    }
}

void STCommunicator::Core::startReconnectTimer() {
    if (reconnectTimer) {
        reconnectTimer->cancel();
    }
    reconnectTimer = std::make_shared<LoopTimer>(
        clock, kDefaultReconnectInterval, [this](std::function<void()> task) { post(std::move(task)); },
        [this](Clock::TimePoint) { reconnectTick(); });
    reconnectTimer->start();
}

void STCommunicator::Core::reconnectTick() {
    if (!reconnectTimer) {
        return;
    }
    const auto timer = reconnectTimer;
    playOnLoop();
    bool connected;
    {
        std::lock_guard guard(lock);
        connected = open;
    }
    // A failed attempt ends in an error, which starts a timer of its own.
    if (connected && reconnectTimer == timer) {
        timer->cancel();
        reconnectTimer.reset();
    }
}

void STCommunicator::Core::keepAliveTick(Clock::TimePoint due) {
    Clock::TimePoint last;
    {
        std::lock_guard guard(lock);
        last = lastEventDate;
    }
    if (due - last >= kDefaultIdleBeforePing) {
        myPing(kTimerPing);
    }
}

bool STCommunicator::Core::sendData(ByteView data) {
    if (data.empty()) {
        return false;
    }
    bool writeNow;
    {
        std::lock_guard guard(lock);
        if (!open) {
            return false;
        }
        writeNow = outputOpen && !writeInFlight && !writeScheduled;
        writeBuf.insert(writeBuf.end(), data.begin(), data.end());
        if (!writeNow) {
            return false;
        }
        sendSize += static_cast<double>(data.size());
        writeScheduled = true;
    }
    post([this] {
        std::lock_guard guard(lock);
        pumpLocked();
    });
    return true;
}

void STCommunicator::Core::myPing(int64_t argument) {
    ByteWriter packet(10);
    packet.writeInt32(10);
    packet.writeInt16(kPingType);
    packet.writeInt32(static_cast<int32_t>(static_cast<uint32_t>(argument & 0xffffffff)));
    sendData(packet.data());
}

void STCommunicator::Core::touch() {
    const auto now = clock->now();
    std::lock_guard guard(lock);
    lastEventDate = now;
}

std::shared_ptr<STCommunicatorDelegate> STCommunicator::Core::currentDelegate() const {
    std::lock_guard guard(lock);
    return delegate.lock();
}

// ---------------------------------------------------------------------------------------------------

STCommunicator::STCommunicator(std::shared_ptr<Clock> clock)
    : m_core(std::make_shared<Core>(clock ? std::move(clock) : SystemClock::shared())) {
    std::lock_guard guard(m_core->lock);
    m_core->lastEventDate = m_core->clock->now();
}

STCommunicator::~STCommunicator() {
    setKeepRunning(false);
    std::thread thread;
    {
        std::lock_guard guard(m_core->lock);
        thread = std::move(m_core->thread);
    }
    if (!thread.joinable()) {
        return;
    }
    if (thread.get_id() == std::this_thread::get_id()) {
        thread.detach();  // dropped from inside one of its own events: the loop ends once that returns
    } else {
        thread.join();
    }
}

bool STCommunicator::startThread() {
    std::lock_guard starting(m_core->startMutex);
    std::thread previous;
    {
        std::lock_guard guard(m_core->lock);
        if (m_core->loopThread != std::thread::id()) {
            return false;
        }
        previous = std::move(m_core->thread);
    }
    if (previous.joinable()) {
        previous.join();
    }
    std::promise<void> started;
    auto running = started.get_future();
    std::thread thread([core = m_core, &started] {
        pthread_setname_np(pthread_self(), "STCommunicator");
        // Claimed before startThread() returns, so that a stop right after it reaches this loop.
        core->claimLoop();
        started.set_value();
        core->threadEntry();
    });
    running.wait();
    std::lock_guard guard(m_core->lock);
    m_core->thread = std::move(thread);
    return true;
}

void STCommunicator::threadEntry() {
    m_core->threadEntry();
}

bool STCommunicator::keepRunning() const {
    std::lock_guard guard(m_core->lock);
    return m_core->keepRunning;
}

void STCommunicator::setKeepRunning(bool keepRunning) {
    std::lock_guard guard(m_core->lock);
    m_core->keepRunning = keepRunning;
    if (!keepRunning && m_core->loopThread != std::thread::id()) {
        asio::post(m_core->io, [core = m_core.get(), generation = m_core->loopGeneration] {
            core->finishLoop(generation);
        });
    }
}

bool STCommunicator::play() {
    return m_core->runOnLoop([core = m_core.get()] { return core->playOnLoop(); });
}

bool STCommunicator::stop() {
    if (!m_core->runOnLoop([core = m_core.get()] { return core->stopOnLoop(); })) {
        std::lock_guard guard(m_core->lock);
        m_core->writeBuf.clear();
        m_core->writeByteIndex = 0;
        m_core->readBuf.clear();
    }
    return true;
}

bool STCommunicator::isConnected() const {
    std::lock_guard guard(m_core->lock);
    return m_core->open;
}

bool STCommunicator::sendData(ByteView data) {
    return m_core->sendData(data);
}

void STCommunicator::myPing(int64_t argument) {
    m_core->myPing(argument);
}

void STCommunicator::getCountReceive(double* receive, double* send) const {
    std::lock_guard guard(m_core->lock);
    if (receive) {
        *receive = m_core->receiveSize;
    }
    if (send) {
        *send = m_core->sendSize;
    }
}

void STCommunicator::resetCount() {
    std::lock_guard guard(m_core->lock);
    m_core->receiveSize = 0;
    m_core->sendSize = 0;
}

std::shared_ptr<ServerHost> STCommunicator::serverHost() const {
    std::lock_guard guard(m_core->lock);
    return m_core->serverHost;
}

void STCommunicator::setServerHost(std::shared_ptr<ServerHost> server) {
    std::lock_guard guard(m_core->lock);
    m_core->serverHost = std::move(server);
}

std::shared_ptr<STCommunicatorDelegate> STCommunicator::delegate() const {
    return m_core->currentDelegate();
}

void STCommunicator::setDelegate(std::weak_ptr<STCommunicatorDelegate> delegate) {
    std::lock_guard guard(m_core->lock);
    m_core->delegate = std::move(delegate);
}

bool STCommunicator::autoReconnect() const {
    std::lock_guard guard(m_core->lock);
    return m_core->autoReconnect;
}

void STCommunicator::setAutoReconnect(bool autoReconnect) {
    std::lock_guard guard(m_core->lock);
    m_core->autoReconnect = autoReconnect;
}

Clock::TimePoint STCommunicator::lastEventDate() const {
    std::lock_guard guard(m_core->lock);
    return m_core->lastEventDate;
}

double STCommunicator::replayPause() const {
    std::lock_guard guard(m_core->lock);
    return m_core->replayPause;
}

void STCommunicator::setReplayPause(double seconds) {
    std::lock_guard guard(m_core->lock);
    m_core->replayPause = seconds;
}

}  // namespace kq
