#pragma once

#include "peers/RelaySockets.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "peers/TradeLinkCipher.h"
#include "peers/TradeXml.h"

namespace kq::peers {

// A loopback relay between the terminal and a broker's trade server that breaks the link on cue. It cuts the
// byte streams into link frames (int32 length with the head, int16 type) and knows requests and replies only
// as data frames: the payloads are encrypted end to end. The handshake and heartbeats pass untouched.
//
// A fault is armed for the next request:
//   HoldReply        the request goes on; the first data frame back after it (its reply) is held until
//                    releaseHeld(); later frames pass.
//   CutAfterRequest  the request goes on, the first data frame back is swallowed and both links close: the
//                    broker acted, the terminal never hears.
//   CutBeforeBroker  the request is swallowed and both links close: the broker never saw it.
//   DropRequest      the request is swallowed and the links stay: the broker never saw it, and whatever it
//                    sends later (a kick-off) still reaches the terminal.
//   CorruptReply     the request goes on; its reply reaches the terminal with the padding of its last cipher
//                    block garbled, so that it no longer decrypts.
//   TruncateReply    the request goes on; the first half of its reply reaches the terminal, then both links
//                    close.
// inject() sends bytes of the test's own to the terminal on every open link, between whole frames.
// Blackhole (until switched off): every data frame either way and every heartbeat is swallowed, while the
// sockets stay open, as a link that accepts bytes and never answers.
// Paused (until switched off): as a broker process that is stopped. Every frame either way waits in the
// relay, and a link the terminal closes meanwhile keeps its side towards the broker, as the broker's kernel
// would keep what reached it. On resume the waiting frames go on in the order they came, and such a link
// then ends towards the broker after them.
// Stripping order numbers (until switched off): an accepted "place_order_response" reaches the terminal
// without its "order_id", as a broker that does not name the new order sends it. This one fault reads the
// payloads: the relay needs the broker's private key (setBrokerKey) to learn each link's keys from its
// handshake, and then decrypts the replies, drops the number and encrypts them again.
// With the broker's key too: a wire log told one line per data document either way (its name and, for an
// order's request and reply, its fields other than passwords), and arming a fault for the Nth request of a
// name (armForRequestNamed) instead of the next one of any, or holding that request's reply back for a time
// (holdReplyToRequestNamed) while every other frame passes.
class TradeFaultProxy {
public:
    enum class Fault {
        None,
        HoldReply,
        CutAfterRequest,
        CutBeforeBroker,
        CorruptReply,
        TruncateReply,
        DropRequest
    };

    TradeFaultProxy(std::string targetHost, uint16_t targetPort);
    ~TradeFaultProxy();
    TradeFaultProxy(const TradeFaultProxy&) = delete;
    TradeFaultProxy& operator=(const TradeFaultProxy&) = delete;

    bool start(std::string* error = nullptr);
    void stop();
    std::string host() const { return "127.0.0.1"; }
    uint16_t port() const { return m_sockets.port; }

    // The broker's RSA private key, as PEM; before start(). False when it is no key.
    bool setBrokerKey(const std::string& privatePem, std::string* error = nullptr);
    void setStripOrderNumbers(bool on);
    // Told on the proxy's thread.
    using WireLog = std::function<void(const std::string& line)>;
    void setWireLog(WireLog log);
    // Arms `fault` for the `nth` (from 1) request named `document` from now on, counted over every link, as
    // arm() does for the next request: DropRequest swallows it, CutAfterRequest lets the broker act on it and
    // swallows its reply. Its reply is the document named `document` + "_response"; pushes before it pass.
    void armForRequestNamed(std::string document, size_t nth, Fault fault = Fault::DropRequest);
    // Holds the reply to the `nth` request named `document` for `holdFor` from its arrival, then sends it on;
    // pushes and other replies pass meanwhile, and releaseHeld() sends it at once.
    void holdReplyToRequestNamed(std::string document, size_t nth, std::chrono::milliseconds holdFor);
    // Order numbers stripped so far.
    size_t orderNumbersStripped() const { return m_stripped.load(); }

    void arm(Fault fault);
    void setBlackhole(bool on);
    void setPaused(bool on);
    // Sends the held replies on, in the order they came.
    void releaseHeld();
    void inject(std::vector<uint8_t> bytes);
    size_t heldCount() const;
    // Data frames from the terminal that reached the broker.
    size_t requestsForwarded() const { return m_forwarded.load(); }
    // Requests DropRequest swallowed.
    size_t requestsDropped() const { return m_dropped.load(); }
    // Data frames from the terminal the blackhole swallowed: a test that lifts it waits for its request
    // here first, or a frame still in the relay's socket could go on to the broker once it is lifted.
    size_t requestsSwallowed() const { return m_swallowed.load(); }
    // Links accepted so far.
    size_t connections() const { return m_connections.load(); }

private:
    struct Link {
        int client = -1;
        int server = -1;
        std::vector<uint8_t> fromClient;
        std::vector<uint8_t> fromServer;
        // A request went on under an armed hold or cut: the next data frame back is its reply, or, armed by
        // the request's name, the document named as its reply (`awaitedReply`).
        Fault awaiting = Fault::None;
        std::string awaitedReply;
        // How long a reply armed to be held for a time is held; zero: until releaseHeld().
        std::chrono::milliseconds holdFor{0};
        bool closing = false;
        // Frames that came while paused, each way.
        std::vector<std::vector<uint8_t>> waitingToServer;
        std::vector<std::vector<uint8_t>> waitingToClient;
        // The terminal closed while paused: the broker's side stays until it has what waited.
        bool clientGone = false;
        // The link's keys as the handshake told them (with the broker's key only): the terminal's proposal,
        // then the broker's session key.
        std::string proposedKey;
        std::string sessionKey;
    };
    struct Held {
        int client;
        std::vector<uint8_t> frame;
        std::string document;
        // Sent on by itself then; nothing: only by releaseHeld().
        std::optional<std::chrono::steady_clock::time_point> releaseAt;
    };

    void run();
    void accept();
    // Reads what one side sent; false when that side closed.
    bool pump(Link& link, bool fromClient);
    void handleClientFrame(Link& link, std::vector<uint8_t> frame);
    void handleServerFrame(Link& link, std::vector<uint8_t> frame);
    static void close(Link& link);
    // Reads the keys of the link's handshake frames.
    void learnKeys(Link& link, const std::vector<uint8_t>& frame, bool fromClient);
    // The document a data frame carries, decrypted with the link's session key; nothing without it.
    std::optional<TradeXmlElement> documentOf(const Link& link, const std::vector<uint8_t>& frame) const;
    // The fault that meets a request: the one armed for it by name, else `armed`; logged with the frame's
    // document. A reply is logged with the fault `armed` that meets it.
    Fault watch(Link& link, const std::vector<uint8_t>& frame, bool fromClient, Fault armed = Fault::None);
    // The reply frame without the order number of an accepted new order; the frame itself otherwise.
    std::vector<uint8_t> withoutOrderNumber(const Link& link, std::vector<uint8_t> frame);
    // Sends on what waited while paused.
    void resume(Link& link);
    // Sends on the held frames given, to links still open, in the order they came.
    void sendHeld(const std::vector<Held>& held);
    // Milliseconds until the next held reply is due, for poll(): -1 when none is.
    int untilNextReleaseMs() const;

    const std::string m_targetHost;
    const uint16_t m_targetPort;
    RelaySockets m_sockets;
    std::thread m_thread;
    std::atomic<bool> m_stopping{false};
    std::atomic<size_t> m_forwarded{0};
    std::atomic<size_t> m_dropped{0};
    std::atomic<size_t> m_swallowed{0};
    std::atomic<size_t> m_connections{0};
    std::atomic<size_t> m_stripped{0};
    std::optional<TradeLinkCipher::KeyPair> m_brokerKey;  // set before start; proxy thread after

    mutable std::mutex m_mutex;
    Fault m_armed = Fault::None;                   // guarded by m_mutex
    bool m_blackhole = false;                      // guarded by m_mutex
    bool m_paused = false;                         // guarded by m_mutex
    bool m_strip = false;                          // guarded by m_mutex
    std::vector<Held> m_held;                      // guarded by m_mutex
    bool m_release = false;                        // guarded by m_mutex
    std::vector<std::vector<uint8_t>> m_injected;  // guarded by m_mutex
    WireLog m_wireLog;                             // guarded by m_mutex
    std::string m_namedRequest;                    // guarded by m_mutex
    size_t m_namedCountdown = 0;                   // guarded by m_mutex; 0: none armed
    Fault m_namedFault = Fault::None;              // guarded by m_mutex
    std::chrono::milliseconds m_namedHoldFor{0};   // guarded by m_mutex

    std::vector<Link> m_links;  // proxy thread only
};

}  // namespace kq::peers
