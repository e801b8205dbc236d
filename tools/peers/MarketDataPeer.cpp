/*
 * Runs a scripted server on one io thread. A received chunk goes from readNext() to consume(),
 * which cuts out frames, logs them and looks up their reaction; answer() and send() turn that into
 * queue entries, and pump() writes them one at a time. Connections and their queues belong to the
 * io thread, and control calls reach them through runOnIo(). The script, log and counters are
 * shared with the test's threads under m_mutex, and m_changed wakes the waits when they change.
 */
#include "peers/MarketDataPeer.h"

#include "peers/FrameBuilder.h"
#include "platform/Asio.h"

#include <algorithm>
#include <deque>
#include <future>

namespace kq::peers {

using asio::ip::tcp;

struct MarketDataPeer::Io {
    asio::io_context context;
    // Keeps run() from returning when nothing is pending, as when the listener is closed and no
    // connection is open.
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work;
    tcp::acceptor acceptor{context};
    // Holds the port while the listener is closed.
    tcp::socket portHold{context};
};

// One step of a connection's output: bytes to write, or with closeAfter the order to close. The
// delay counts from the moment the entry reaches the front of the queue, whereas due is a fixed
// point in time.
struct MarketDataPeer::Outgoing {
    Bytes bytes;
    std::chrono::milliseconds delay{0};
    bool closeAfter = false;
    Clock::time_point due{};  // not written before
};

// Lives on the io thread only.
struct MarketDataPeer::Connection {
    Connection(tcp::socket s, ConnectionId connectionId)
        : socket(std::move(s)), timer(socket.get_executor()), id(connectionId), readBuffer(64 * 1024) {}

    tcp::socket socket;
    asio::steady_timer timer;
    ConnectionId id;
    Bytes readBuffer;
    Bytes pending;  // received, not yet a whole frame
    std::deque<Outgoing> queue;
    // True from the moment pump() takes up the front entry, its waiting time included, until that
    // entry is written.
    bool writing = false;
    // False only while no read is outstanding because of a pause; setReadPaused(false) uses it to
    // find the connections to restart.
    bool reading = false;
    bool closed = false;
};

MarketDataPeer::MarketDataPeer() : m_io(std::make_unique<Io>()) {}

MarketDataPeer::~MarketDataPeer() {
    stop();
}

bool MarketDataPeer::start(std::string* error) {
    return start(0, error);
}

bool MarketDataPeer::start(uint16_t port, std::string* error) {
    if (m_thread.joinable()) {
        if (error) *error = "already started";
        return false;
    }
    // Listening before the thread exists means port() is valid as soon as start() returns, and the
    // first accept is already queued when run() begins.
    if (!listen(port, error)) return false;
    m_io->work.emplace(asio::make_work_guard(m_io->context));
    m_thread = std::thread([this] { m_io->context.run(); });
    return true;
}

// Must come from a thread other than the io thread, which it joins. A second call finds no
// joinable thread and does nothing, so the destructor may follow an explicit stop().
void MarketDataPeer::stop() {
    if (!m_thread.joinable()) return;
    runOnIo([this] {
        std::error_code ec;
        m_io->acceptor.close(ec);
        // close() erases from m_connections, so the loop walks a copy.
        auto connections = m_connections;
        for (auto& [id, connection] : connections) close(connection);
    });
    m_io->work.reset();
    m_io->context.stop();
    m_thread.join();
}

uint16_t MarketDataPeer::port() const {
    return m_port;
}

void MarketDataPeer::runOnIo(const std::function<void()>& task) {
    // Before start() and after stop() no other thread uses the sockets, so the task can run here.
    // On the io thread itself, waiting for a posted task would block the very thread that has to
    // run it.
    if (!m_thread.joinable() || std::this_thread::get_id() == m_thread.get_id()) {
        task();
        return;
    }
    std::promise<void> done;
    asio::post(m_io->context, [&] {
        task();
        done.set_value();
    });
    // Callers must not hold m_mutex here: tasks such as close() lock it on the io thread, and both
    // sides would wait for each other.
    done.get_future().wait();
}

bool MarketDataPeer::listen(uint16_t port, std::string* error) {
    const tcp::endpoint endpoint(asio::ip::make_address_v4("127.0.0.1"), port);
    std::error_code ec;
    m_io->acceptor.open(endpoint.protocol(), ec);
    // Lets reopenListener take the same port back while old connections linger in TIME_WAIT.
    if (!ec) m_io->acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
    // Each step runs only if the ones before it succeeded, so ec keeps the first error for the
    // message.
    if (!ec) m_io->acceptor.bind(endpoint, ec);
    if (!ec) m_io->acceptor.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
        if (error) *error = "cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + ec.message();
        std::error_code ignored;
        m_io->acceptor.close(ignored);
        return false;
    }
    // With port 0 the system has picked the port; reading it back lets closeListener() and
    // reopenListener() use the same one.
    m_port = m_io->acceptor.local_endpoint(ec).port();
    acceptNext();
    return true;
}

void MarketDataPeer::acceptNext() {
    m_io->acceptor.async_accept([this](std::error_code ec, tcp::socket socket) {
        // Closing the acceptor ends the accept chain here; listen() starts a new one.
        if (ec == asio::error::operation_aborted || !m_io->acceptor.is_open()) return;
        if (!ec) {
            const ConnectionId id = m_nextId++;
            bool closeNow;
            {
                std::lock_guard lock(m_mutex);
                ++m_accepted;
                closeNow = m_closeOnAccept;
                if (!closeNow) {
                    ++m_open;
                    // Another thread may see this id before the connection is in m_connections,
                    // but push() and dropConnection() run as later tasks on this thread and will
                    // find it.
                    m_openIds.push_back(id);
                }
            }
            if (closeNow) {
                std::error_code ignored;
                socket.shutdown(tcp::socket::shutdown_both, ignored);
                socket.close(ignored);
            } else {
                auto connection = std::make_shared<Connection>(std::move(socket), id);
                m_connections[id] = connection;
                readNext(connection);
            }
            m_changed.notify_all();
        }
        acceptNext();
    });
}

// Keeps at most one read outstanding per connection. A pause takes effect here, before the next
// read: one already under way still completes and its frames are handled.
void MarketDataPeer::readNext(const std::shared_ptr<Connection>& connection) {
    {
        std::lock_guard lock(m_mutex);
        connection->reading = !m_readPaused;
    }
    if (!connection->reading) return;
    connection->socket.async_read_some(
        asio::buffer(connection->readBuffer), [this, connection](std::error_code ec, size_t n) {
            // The handler can run after close(), even with data, so the flag decides rather than
            // the error code. The captured pointer keeps the buffer alive until then.
            if (connection->closed) return;
            if (ec) {
                close(connection);
                return;
            }
            {
                std::lock_guard lock(m_mutex);
                m_bytesReceived += n;
            }
            m_changed.notify_all();
            connection->pending.insert(connection->pending.end(), connection->readBuffer.begin(),
                                       connection->readBuffer.begin() + static_cast<std::ptrdiff_t>(n));
            consume(connection);
            if (!connection->closed) readNext(connection);
        });
}

// Takes whole frames off the front of pending until less than one is left. With 26 bytes pending
// and a first length of 16, one frame is handled and 10 bytes stay for the next read.
void MarketDataPeer::consume(const std::shared_ptr<Connection>& connection) {
    // answer() can close the connection at once, when a reaction has dropAfter and nothing to
    // send; the frames behind it are then neither logged nor answered.
    while (!connection->closed) {
        const auto head = FrameBuilder::readHead(connection->pending);
        if (!head) return;
        // As unsigned, a negative length becomes huge and fails the upper limit: -1 turns into
        // 4294967295.
        const auto length = static_cast<uint32_t>(head->length);
        // The lower limit matters for the loop too: a length of 0 would remove nothing from
        // pending and never end.
        if (length < FrameBuilder::kHeadSize || length > kMaxFrameLength) {
            // No way to find the next frame boundary: a real server hangs up too.
            close(connection);
            return;
        }
        if (connection->pending.size() < length) return;
        const auto begin = connection->pending.begin();
        // The frame copies its bytes, since the erase below moves what is left in pending.
        Frame frame{connection->id, head->type, Bytes(begin + FrameBuilder::kHeadSize, begin + length),
                    Clock::now(), Bytes(begin, begin + length)};
        connection->pending.erase(begin, begin + length);
        std::optional<Reaction> reaction;
        Clock::time_point due;
        {
            // Logged and judged at once, by the stall and the script as they stand: a frame a waiter saw
            // logged keeps that judgement, whatever the test changes once it has seen it (a frame logged
            // while nothing answered it stays unanswered after a reply is scripted).
            std::lock_guard lock(m_mutex);
            if (m_logging) m_frames.push_back(frame);
            if (const auto it = m_script.find(frame.type); !m_stalled && it != m_script.end()) {
                // A copy, so that the responder runs after the lock is released. It may then call
                // on() or reply(), which take the same mutex.
                reaction = it->second;
                // Counted from arrival: with a delay of 100 ms and a responder that takes 30 ms,
                // about 70 ms of waiting remain. Left unset, due lies in the clock's past and
                // holds nothing back.
                if (m_replyDelay.count() > 0) due = frame.time + m_replyDelay;
            }
        }
        m_changed.notify_all();
        if (reaction) answer(connection, frame, std::move(*reaction), due);
    }
}

void MarketDataPeer::answer(const std::shared_ptr<Connection>& connection, const Frame& frame,
                            Reaction reaction, Clock::time_point due) {
    std::vector<Bytes> replies = std::move(reaction.replies);
    if (reaction.responder) {
        for (auto& more : reaction.responder(frame)) replies.push_back(std::move(more));
    }
    send(connection, std::move(replies), reaction.cuts, reaction.pause, reaction.merge, reaction.dropAfter,
         due);
}

// Turns replies into queue entries: one per reply, or with cuts or merge, slices of all replies
// joined. Replies of 10 and 20 bytes with cuts 5 and 10 become slices of 5, 5 and 20 bytes, with
// the pause before the second and third.
void MarketDataPeer::send(const std::shared_ptr<Connection>& connection, std::vector<Bytes> replies,
                          const std::vector<size_t>& cuts, std::chrono::milliseconds pause, bool merge,
                          bool dropAfter, Clock::time_point due) {
    if (connection->closed) return;
    auto& queue = connection->queue;
    if (!cuts.empty() || merge) {
        Bytes all;
        for (const auto& reply : replies) all.insert(all.end(), reply.begin(), reply.end());
        std::vector<size_t> points;
        for (const size_t cut : cuts) {
            // Cuts at 0 or at or past the end would make empty slices, as would duplicates, which
            // are removed after sorting.
            if (cut > 0 && cut < all.size()) points.push_back(cut);
        }
        std::sort(points.begin(), points.end());
        points.erase(std::unique(points.begin(), points.end()), points.end());
        // The end is the last cut, so merge without cuts gives a single slice holding everything.
        points.push_back(all.size());
        size_t from = 0;
        for (const size_t to : points) {
            const auto first = all.begin();
            queue.push_back(
                {Bytes(first + static_cast<std::ptrdiff_t>(from), first + static_cast<std::ptrdiff_t>(to)),
                 from == 0 ? std::chrono::milliseconds(0) : pause, false, due});
            from = to;
        }
    } else {
        for (auto& reply : replies)
            queue.push_back({std::move(reply), std::chrono::milliseconds(0), false, due});
    }
    // Queued last, so the connection closes only after the replies ahead of it have been written.
    if (dropAfter) queue.push_back({{}, std::chrono::milliseconds(0), true, due});
    pump(connection);
}

// Starts the front entry if none is in progress; each finished write calls it again until the
// queue is empty. Entries leave strictly in order, so one that waits holds back those behind it.
void MarketDataPeer::pump(const std::shared_ptr<Connection>& connection) {
    if (connection->writing || connection->closed || connection->queue.empty()) return;
    // Set before any waiting, so that a send() during the timer only adds to the queue. Two
    // overlapping async_write calls on one socket could mix their bytes.
    connection->writing = true;
    auto write = [this, connection] {
        // The timer may already have expired when close() cancels it, and this then still runs
        // without an error.
        if (connection->closed) return;
        // The buffer points into the front entry. Adding to the back of a deque leaves references
        // to its elements valid, so replies can be queued during the write; the entry is removed
        // only once it completes.
        Outgoing& item = connection->queue.front();
        if (item.closeAfter) {
            close(connection);
            return;
        }
        asio::async_write(connection->socket, asio::buffer(item.bytes),
                          [this, connection](std::error_code ec, size_t) {
                              if (connection->closed) return;
                              if (ec) {
                                  close(connection);
                                  return;
                              }
                              connection->queue.pop_front();
                              connection->writing = false;
                              pump(connection);
                          });
    };
    const Outgoing& next = connection->queue.front();
    // The later of the two limits wins: a pause of 20 ms with due 50.4 ms away waits 51 ms.
    // Rounding up keeps the timer from expiring before due.
    const auto wait =
        std::max(next.delay, std::chrono::ceil<std::chrono::milliseconds>(next.due - Clock::now()));
    if (wait.count() > 0) {
        connection->timer.expires_after(wait);
        connection->timer.async_wait([write](std::error_code ec) {
            if (!ec) write();
        });
    } else {
        write();
    }
}

// Runs on the io thread and may be called repeatedly; only the first call counts. The argument
// must not refer to the pointer stored in m_connections: the erase below would destroy it while it
// is still in use here. Entries left in the queue are never sent.
void MarketDataPeer::close(const std::shared_ptr<Connection>& connection) {
    if (connection->closed) return;
    connection->closed = true;
    std::error_code ignored;
    connection->socket.shutdown(tcp::socket::shutdown_both, ignored);
    connection->socket.close(ignored);
    connection->timer.cancel();
    m_connections.erase(connection->id);
    {
        std::lock_guard lock(m_mutex);
        // Balances the count and id added on accept; connections closed at once on accept never
        // get here.
        --m_open;
        std::erase(m_openIds, connection->id);
    }
    m_changed.notify_all();
}

// Replaces the whole reaction, whereas reply(), respond() and dropAfter() each change one part and
// keep the rest.
void MarketDataPeer::on(int16_t type, Reaction reaction) {
    std::lock_guard lock(m_mutex);
    m_script[type] = std::move(reaction);
}

void MarketDataPeer::reply(int16_t type, Bytes bytes) {
    std::lock_guard lock(m_mutex);
    m_script[type].replies.push_back(std::move(bytes));
}

void MarketDataPeer::respond(int16_t type, Responder responder) {
    std::lock_guard lock(m_mutex);
    m_script[type].responder = std::move(responder);
}

void MarketDataPeer::dropAfter(int16_t type) {
    std::lock_guard lock(m_mutex);
    // For a type with no reaction yet this creates one without replies, so the connection closes
    // as soon as such a frame arrives.
    m_script[type].dropAfter = true;
}

void MarketDataPeer::clearScript() {
    std::lock_guard lock(m_mutex);
    m_script.clear();
}

// Judged as each frame arrives: replies already queued still go out, and frames that came during
// the stall stay unanswered after it ends.
void MarketDataPeer::setStalled(bool stalled) {
    std::lock_guard lock(m_mutex);
    m_stalled = stalled;
}

void MarketDataPeer::setCloseOnAccept(bool close) {
    std::lock_guard lock(m_mutex);
    m_closeOnAccept = close;
}

// With logging off, bytes are still counted and the script still answers, but waitForFrames()
// cannot see the frames that arrive.
void MarketDataPeer::setLogging(bool logging) {
    std::lock_guard lock(m_mutex);
    m_logging = logging;
}

void MarketDataPeer::setReplyDelay(std::chrono::milliseconds delay) {
    std::lock_guard lock(m_mutex);
    m_replyDelay = delay;
}

void MarketDataPeer::setReadPaused(bool paused) {
    {
        std::lock_guard lock(m_mutex);
        m_readPaused = paused;
    }
    if (paused) return;
    runOnIo([this] {
        for (auto& [id, connection] : m_connections) {
            // Skips connections whose read never stopped, as when the pause ends before any data
            // came; a second read would share the same buffer.
            if (!connection->reading && !connection->closed) readNext(connection);
        }
    });
}

void MarketDataPeer::serveSpeedTest(const SpeedTestRecord& record) {
    // reply() appends, so a second call would send two answers to each probe; clearScript() first
    // to serve another record.
    reply(19001, FrameBuilder::frame(19001, {}));
    reply(19002, speedTestReply(record));
}

Bytes MarketDataPeer::speedTestReply(const SpeedTestRecord& record) {
    // The fields take 2 + 5 x 4 = 22 bytes, 28 with the head.
    return FrameBuilder(19003)
        .i16(record.netType)
        .i32(record.userCount)
        .i32(record.respTime)
        .i32(record.total)
        .f32(record.cpuRate)
        .f32(record.memRate)
        .build();
}

void MarketDataPeer::closeListener() {
    runOnIo([this] {
        std::error_code ignored;
        // Goes first, to free the port for the bind below. The pending accept ends with
        // operation_aborted.
        m_io->acceptor.close(ignored);
        // Bound, never listening: a connect is refused as with no socket at all.
        std::error_code ec;
        m_io->portHold.open(tcp::v4(), ec);
        if (!ec) m_io->portHold.set_option(tcp::socket::reuse_address(true), ec);
        if (!ec) m_io->portHold.bind(tcp::endpoint(asio::ip::make_address_v4("127.0.0.1"), m_port), ec);
        if (ec) m_io->portHold.close(ignored);
    });
}

bool MarketDataPeer::reopenListener(std::string* error) {
    bool ok = true;
    runOnIo([&] {
        std::error_code ignored;
        // The hold gives up the port before listen() binds it again. If that fails, the listener
        // stays closed and error has the reason.
        m_io->portHold.close(ignored);
        if (!m_io->acceptor.is_open()) ok = listen(m_port, error);
    });
    return ok;
}

// True means the bytes were queued on an open connection, not that they were written.
bool MarketDataPeer::push(ConnectionId connection, Bytes bytes, std::vector<size_t> cuts,
                          std::chrono::milliseconds pause) {
    bool found = false;
    runOnIo([&] {
        const auto it = m_connections.find(connection);
        if (it == m_connections.end()) return;
        found = true;
        std::vector<Bytes> replies;
        replies.push_back(std::move(bytes));
        send(it->second, std::move(replies), cuts, pause, false, false);
    });
    return found;
}

void MarketDataPeer::pushToAll(Bytes bytes, std::vector<size_t> cuts, std::chrono::milliseconds pause) {
    runOnIo([&] {
        // Sending without dropAfter never closes a connection on the spot, so m_connections can be
        // walked directly. Each connection gets its own copy of the bytes.
        for (auto& [id, connection] : m_connections) send(connection, {bytes}, cuts, pause, false, false);
    });
}

bool MarketDataPeer::dropConnection(ConnectionId connection) {
    bool found = false;
    runOnIo([&] {
        const auto it = m_connections.find(connection);
        if (it == m_connections.end()) return;
        found = true;
        // Passes a copy of the pointer, because close() erases the map's own.
        close(std::shared_ptr<Connection>(it->second));
    });
    return found;
}

void MarketDataPeer::dropAllConnections() {
    runOnIo([this] {
        auto connections = m_connections;
        for (auto& [id, connection] : connections) close(connection);
    });
}

std::vector<MarketDataPeer::Frame> MarketDataPeer::frames() const {
    std::lock_guard lock(m_mutex);
    return m_frames;
}

std::vector<MarketDataPeer::Frame> MarketDataPeer::frames(int16_t type) const {
    std::lock_guard lock(m_mutex);
    std::vector<Frame> out;
    std::copy_if(m_frames.begin(), m_frames.end(), std::back_inserter(out),
                 [type](const Frame& frame) { return frame.type == type; });
    return out;
}

// Counts the frames in the log, so those that arrived before the call count as well and clearLog()
// starts over. False means the time ran out.
bool MarketDataPeer::waitForFrames(int16_t type, size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] {
        return static_cast<size_t>(
                   std::count_if(m_frames.begin(), m_frames.end(),
                                 [type](const Frame& frame) { return frame.type == type; })) >= count;
    });
}

bool MarketDataPeer::waitForConnections(size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] { return m_accepted >= count; });
}

// True at once if few enough are open already, even before a client has connected; wait for the
// connection first when the test is about its end.
bool MarketDataPeer::waitForOpenConnectionsAtMost(size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] { return m_open <= count; });
}

// Counts raw bytes, including those of a frame still incomplete.
bool MarketDataPeer::waitForBytesReceived(uint64_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] { return m_bytesReceived >= count; });
}

size_t MarketDataPeer::openConnectionCount() const {
    std::lock_guard lock(m_mutex);
    return m_open;
}

size_t MarketDataPeer::acceptedCount() const {
    std::lock_guard lock(m_mutex);
    return m_accepted;
}

std::vector<MarketDataPeer::ConnectionId> MarketDataPeer::openConnections() const {
    std::lock_guard lock(m_mutex);
    return m_openIds;
}

uint64_t MarketDataPeer::bytesReceived() const {
    std::lock_guard lock(m_mutex);
    return m_bytesReceived;
}

// The accepted and open counts stay as they are, so waitForConnections() goes on counting from the
// start.
void MarketDataPeer::clearLog() {
    std::lock_guard lock(m_mutex);
    m_frames.clear();
    m_bytesReceived = 0;
}

}  // namespace kq::peers
