#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/Bytes.h"

namespace kq::peers {

// A market-data server on 127.0.0.1 for tests, on its own io_context thread. It cuts what arrives into
// frames (head: int32 LE total length with the 6-byte head, int16 LE type; see FrameBuilder), logs each
// one, and follows the script the test gives it. Every control call is finished when it returns.
class MarketDataPeer {
public:
    using ConnectionId = uint64_t;
    using Clock = std::chrono::steady_clock;
    // A head claiming more than this is taken as garbage and the connection is dropped.
    static constexpr uint32_t kMaxFrameLength = 64u << 20;
    static constexpr std::chrono::milliseconds kDefaultPause{20};

    struct Frame {
        ConnectionId connection = 0;
        int16_t type = 0;
        Bytes body;  // without the head
        Clock::time_point time;
        Bytes wire{};  // the whole frame as it arrived, head included
    };
    using Responder = std::function<std::vector<Bytes>(const Frame&)>;

    // How the peer answers one frame type.
    struct Reaction {
        std::vector<Bytes> replies{};  // in order, one write each
        Responder responder{};         // further replies made from the received frame, after `replies`
        bool merge = false;            // all replies in a single write
        // Offsets into all replies joined together: one write per slice, `pause` between them.
        std::vector<size_t> cuts{};
        std::chrono::milliseconds pause = kDefaultPause;
        bool dropAfter = false;  // close the connection once the replies are out
    };

    MarketDataPeer();
    ~MarketDataPeer();
    MarketDataPeer(const MarketDataPeer&) = delete;
    MarketDataPeer& operator=(const MarketDataPeer&) = delete;

    // Listens on 127.0.0.1 at a free port. Once only.
    bool start(std::string* error = nullptr);
    // Listens on 127.0.0.1 at `port` (0: a free one). Once only.
    bool start(uint16_t port, std::string* error);
    void stop();
    uint16_t port() const;
    std::string host() const { return "127.0.0.1"; }

    // --- script ---
    void on(int16_t type, Reaction reaction);
    void reply(int16_t type, Bytes bytes);
    void respond(int16_t type, Responder responder);
    void dropAfter(int16_t type);
    void clearScript();

    // The speed test of a server site: the probe 19001 (6 bytes) is echoed; the report 19002 (int32 round
    // trip in milliseconds) is answered with this 28-byte 19003 record.
    struct SpeedTestRecord {
        int16_t netType = 0;
        int32_t userCount = 0;
        int32_t respTime = 0;
        int32_t total = 0;
        float cpuRate = 0;
        float memRate = 0;
    };
    void serveSpeedTest(const SpeedTestRecord& record);
    static Bytes speedTestReply(const SpeedTestRecord& record);
    // Accepts and reads (frames are still logged) but never writes a byte.
    void setStalled(bool stalled);
    // Accepts and closes at once.
    void setCloseOnAccept(bool close);
    // Whether arriving frames are kept for frames() and the waits (the default). A long-running server
    // turns it off, or its log would grow without end.
    void setLogging(bool logging);
    // The replies to a frame go out no sooner than this long after it arrived, in their order, as over a
    // distant network; pushes are not held. Zero (the default): at once.
    void setReplyDelay(std::chrono::milliseconds delay);
    // Stops reading from every connection (frames already read stay logged), so that a client's writes
    // back up in the socket buffers; false reads on.
    void setReadPaused(bool paused);
    // Stops listening: connects are refused. Open connections stay. The port stays this peer's meanwhile,
    // bound without a listener, so that no other server of a parallel test run takes it before the reopen.
    void closeListener();
    // Listens again on the same port.
    bool reopenListener(std::string* error = nullptr);

    // --- on demand ---
    // False when no such connection is open.
    bool push(ConnectionId connection, Bytes bytes, std::vector<size_t> cuts = {},
              std::chrono::milliseconds pause = kDefaultPause);
    void pushToAll(Bytes bytes, std::vector<size_t> cuts = {},
                   std::chrono::milliseconds pause = kDefaultPause);
    bool dropConnection(ConnectionId connection);
    void dropAllConnections();

    // --- what happened (any thread) ---
    std::vector<Frame> frames() const;
    std::vector<Frame> frames(int16_t type) const;
    bool waitForFrames(int16_t type, size_t count, std::chrono::milliseconds timeout) const;
    // Counts every accepted connection since start, including ones closed at once.
    bool waitForConnections(size_t count, std::chrono::milliseconds timeout) const;
    // Waits until no more than `count` connections are open.
    bool waitForOpenConnectionsAtMost(size_t count, std::chrono::milliseconds timeout) const;
    bool waitForBytesReceived(uint64_t count, std::chrono::milliseconds timeout) const;
    size_t openConnectionCount() const;
    size_t acceptedCount() const;
    std::vector<ConnectionId> openConnections() const;
    uint64_t bytesReceived() const;
    void clearLog();

private:
    struct Connection;
    struct Outgoing;

    // Runs `task` on the io thread and waits for it; runs it inline when called from there.
    void runOnIo(const std::function<void()>& task);
    bool listen(uint16_t port, std::string* error);
    void acceptNext();
    void readNext(const std::shared_ptr<Connection>& connection);
    void consume(const std::shared_ptr<Connection>& connection);
    void answer(const std::shared_ptr<Connection>& connection, const Frame& frame, Reaction reaction,
                Clock::time_point due);
    void send(const std::shared_ptr<Connection>& connection, std::vector<Bytes> replies,
              const std::vector<size_t>& cuts, std::chrono::milliseconds pause, bool merge, bool dropAfter,
              Clock::time_point due = {});
    void pump(const std::shared_ptr<Connection>& connection);
    void close(const std::shared_ptr<Connection>& connection);

    // The io context and its sockets live in the source file: asio is a large parse, and every test that
    // starts a peer includes this header.
    struct Io;
    std::unique_ptr<Io> m_io;
    std::thread m_thread;
    uint16_t m_port = 0;
    // Only touched on the io thread.
    std::map<ConnectionId, std::shared_ptr<Connection>> m_connections;
    ConnectionId m_nextId = 1;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::map<int16_t, Reaction> m_script;  // guarded by m_mutex
    bool m_stalled = false;                // guarded by m_mutex
    bool m_closeOnAccept = false;          // guarded by m_mutex
    bool m_readPaused = false;             // guarded by m_mutex
    bool m_logging = true;                 // guarded by m_mutex
    std::chrono::milliseconds m_replyDelay{0};  // guarded by m_mutex
    std::vector<Frame> m_frames;           // guarded by m_mutex
    size_t m_accepted = 0;                 // guarded by m_mutex
    size_t m_open = 0;                     // guarded by m_mutex
    uint64_t m_bytesReceived = 0;          // guarded by m_mutex
    std::vector<ConnectionId> m_openIds;   // guarded by m_mutex
};

}  // namespace kq::peers
