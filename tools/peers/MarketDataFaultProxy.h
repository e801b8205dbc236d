#pragma once

#include "peers/RelaySockets.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kq::peers {

// A loopback relay between the terminal and a market-data server that turns the server hostile on cue. It
// cuts both byte streams into market-data frames (int32 length with the 6-byte head, int16 type) and passes
// them on unchanged, but for the faults switched on:
//   body copies (n > 1)     every file-transfer body frame (10016) the server sends reaches the terminal n
//                           times, the copies numbered on after it, so that a transfer carries n times the
//                           bytes its head (10015) announced; the server's later frames are numbered on too.
//   first body frame last   a transfer's body frames are held until its end frame (10017), then sent with
//                           the first after all the others: every other one arrives ahead of its turn.
//   break after log-in      once a log-in reply (10002) has reached the terminal, both sides of its link
//                           close: a server that takes each log-in and drops the link right after.
//   stall after a head      once a file head (10015) has reached the terminal, nothing more the server sends
//                           on that link does: a server stuck inside a transfer, which sends only what
//                           injectEmptyBodies() asks for.
//   frames ahead            after a file head, frames numbered far ahead of their turn, each declaring 0
//                           bytes and padded to the size asked, then the server's own frames.
// Faults apply from the next frame on. The relay's own thread sends and reads one frame at a time, so a
// terminal that reads slowly slows the server down rather than filling the relay.
class MarketDataFaultProxy {
public:
    static constexpr int16_t kTypeLoginReply = 10002;
    static constexpr int16_t kTypeFileHead = 10015;
    static constexpr int16_t kTypeFileBody = 10016;
    static constexpr int16_t kTypeFileEnd = 10017;
    static constexpr int16_t kTypeBundle = 100;

    MarketDataFaultProxy(std::string targetHost, uint16_t targetPort);
    ~MarketDataFaultProxy();
    MarketDataFaultProxy(const MarketDataFaultProxy&) = delete;
    MarketDataFaultProxy& operator=(const MarketDataFaultProxy&) = delete;

    bool start(std::string* error = nullptr);
    void stop();
    std::string host() const { return "127.0.0.1"; }
    uint16_t port() const { return m_sockets.port; }

    void setBodyCopies(size_t copies);
    void setFirstBodyFrameLast(bool on);
    void setBreakAfterLogin(bool on);
    void setStallAfterHead(bool on);
    void setFramesAheadAfterHead(size_t count, size_t frameBytes);
    // Sends `count` body frames of `frameBytes` bytes that declare 0 bytes, numbered on from the transfer's
    // last, on every stalled link, each `bundled` or not in a zlib bundle (100); bodyFramesSent() tells when
    // they have gone.
    void injectEmptyBodies(size_t count, size_t frameBytes, bool bundled = false);

    // Links accepted so far.
    size_t connections() const { return m_connections.load(); }
    // Links the relay closed after their log-in reply.
    size_t linksBroken() const { return m_broken.load(); }
    // Body frames that reached the terminal, copies included.
    size_t bodyFramesSent() const { return m_bodies.load(); }
    // Bytes that reached the terminal.
    uint64_t bytesToTerminal() const { return m_bytesToClient.load(); }
    // File heads that reached the terminal.
    size_t headsSent() const { return m_heads.load(); }

private:
    struct Link {
        int client = -1;
        int server = -1;
        std::vector<uint8_t> fromClient;
        std::vector<uint8_t> fromServer;
        bool closing = false;
        // Of the transfer under way: how far the sequence numbers moved, the frames held back.
        int32_t shift = 0;
        std::vector<std::vector<uint8_t>> heldBodies;
        // Stuck inside a transfer: the server's frames go no further, the injected ones are numbered from
        // here.
        bool stalled = false;
        int32_t nextSequence = 0;
    };
    struct Injection {
        size_t count;
        size_t frameBytes;
        bool bundled = false;
    };

    void run();
    void accept();
    // Reads what one side sent; false when that side closed or broke the framing.
    bool pump(Link& link, bool fromClient);
    void handleServerFrame(Link& link, std::vector<uint8_t> frame);
    void toClient(Link& link, const std::vector<uint8_t>& frame);
    // The frames injectEmptyBodies() asked for, on the stalled links.
    void inject();
    static void close(Link& link);

    const std::string m_targetHost;
    const uint16_t m_targetPort;
    RelaySockets m_sockets;
    std::thread m_thread;
    std::atomic<bool> m_stopping{false};
    std::atomic<size_t> m_connections{0};
    std::atomic<size_t> m_broken{0};
    std::atomic<size_t> m_bodies{0};
    std::atomic<uint64_t> m_bytesToClient{0};
    std::atomic<size_t> m_heads{0};
    std::vector<Link> m_links;  // the relay's thread only, once started

    mutable std::mutex m_mutex;
    size_t m_copies = 1;        // guarded by m_mutex
    bool m_firstLast = false;   // guarded by m_mutex
    bool m_breakAfter = false;  // guarded by m_mutex
    bool m_stallAfterHead = false;        // guarded by m_mutex
    Injection m_ahead{0, 0};              // guarded by m_mutex
    std::vector<Injection> m_injections;  // guarded by m_mutex
};

}  // namespace kq::peers
