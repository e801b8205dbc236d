#pragma once

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "peers/TradeLinkCipher.h"
#include "peers/TradeXml.h"
#include "platform/Bytes.h"

namespace kq::peers {

// A broker's trade server: the server end of the encrypted link, on its own io thread. Written from the
// byte tables with OpenSSL alone, never with the terminal's code.
//
// Link frames: int32 LE length (with the 6-byte head) | uint16 LE type | body.
//   31300 in, 134 bytes: one RSA block holding the 60-byte record
//         tag u32 | reserved i32 | nonce 24 | proposed key 24 | tail tag u32
//         with the common tag (or the "ZJQ" tag) at both ends
//   31301 out: a record under the proposed key: common tag, 0, the nonce echoed, the server's key, tag
//   31302 in, 70 bytes: the record just sent, under the server's key; anything else closes the link
//   31303 both ways: one inner frame under the server's key:
//         int32 LE n + 10 | uint16 LE type | int32 LE n | n bytes of XML
//         51000 requests in; 51001 replies out (the request's "msgnum" echoed); 51002 pushes out
//   10012 in, 6 bytes: heartbeat, never answered
// A link that sends nothing for three heartbeat periods is closed; so is one that breaks the order above.
class TradeServerPeer {
public:
    using SessionId = uint64_t;
    using Clock = std::chrono::steady_clock;

    static constexpr uint16_t kTypeChallenge = 31300;
    static constexpr uint16_t kTypeServerAnswer = 31301;
    static constexpr uint16_t kTypeChallengePass = 31302;
    static constexpr uint16_t kTypeData = 31303;
    static constexpr uint16_t kTypeHeartbeat = 10012;
    static constexpr uint16_t kInnerRequest = 51000;
    static constexpr uint16_t kInnerReply = 51001;
    static constexpr uint16_t kInnerPush = 51002;
    static constexpr size_t kHeadSize = 6;
    static constexpr size_t kInnerHeadSize = 10;
    static constexpr size_t kRecordSize = 60;
    static constexpr size_t kChallengeLength = 134;
    static constexpr size_t kChallengePassLength = 70;
    // The terminals cut frames of up to this size; a longer head is garbage.
    static constexpr size_t kMaxFrameLength = 921600;
    // The protocol tags, four bytes read as little-endian numbers: "KQEC" and "KQZJ".
    static constexpr uint32_t kDefaultCommonTag = 0x4345514B;
    static constexpr uint32_t kDefaultZjqTag = 0x4A5A514B;
    static constexpr std::chrono::milliseconds kDefaultHeartbeatPeriod{45000};
    static constexpr int kSilentPeriods = 3;

    struct Settings {
        std::string host = "127.0.0.1";
        uint16_t port = 0;  // 0: a free one
        uint32_t commonTag = kDefaultCommonTag;
        uint32_t zjqTag = kDefaultZjqTag;
        TradeLinkCipher::Iv iv = TradeLinkCipher::kDefaultIv;
        std::chrono::milliseconds heartbeatPeriod = kDefaultHeartbeatPeriod;
        // A client that sends but never reads would otherwise make the server hold its replies without
        // end: past this many bytes waiting to be written its link is closed.
        size_t maxQueuedBytes = 16u << 20;
        // The longest link frame taken from a client; a longer head closes the link.
        size_t maxFrameLength = kMaxFrameLength;
        // The key pair: this PEM when given, else the file (made at first run, mode 0600), else a fresh one.
        std::string privateKeyPem{};
        std::string keyFile{};
    };

    // What the fault switch can do to the link.
    enum class FaultKind {
        Delay,         // the reply goes out `value` ms late (3000 when 0)
        Silence,       // no reply
        Drop,          // the connection is closed instead of replying
        BadPadding,    // the 31303 body decrypts to a last block whose padding is wrong
        LengthLie,     // the link head claims `value` bytes (921601 when 0)
        InnerOverrun,  // the inner frame's document length is larger than the document
        NotXml,        // the document is not XML
        Doctype,       // the document carries a DOCTYPE with an external entity
        WrongNonce,    // the next 31301 echoes a changed nonce
        WrongTag,      // the next 31301 carries another tag
        Gb18030,       // the reply is encoded in GB 18030 and says so
        VaroKickOff,   // the reply's result is "VARO_110_00002"
        KickOff,       // a "kickoff" push and a closed link instead of the reply
        Hold,          // the reply waits until releaseHeld(): a late reply without a wait in real time
    };
    struct Fault {
        FaultKind kind = FaultKind::Silence;
        // Request or document root it applies to; empty: any.
        std::string root{};
        // How many frames it applies to; -1: until cleared.
        int count = 1;
        int64_t value = 0;
    };
    // "kind[:root[:count[:value]]]", kinds named as faultName gives them ("delay:place_order:1:5000").
    static std::optional<Fault> parseFault(std::string_view text);
    static std::string_view faultName(FaultKind kind);

    // The reply to a request; nothing sends no reply. The peer sets the reply root's "msgnum". Called on
    // the io thread; it may call push and kickOff.
    using RequestHandler =
        std::function<std::optional<TradeXmlElement>(SessionId session, const TradeXmlElement& request)>;
    using CloseHandler = std::function<void(SessionId session)>;

    TradeServerPeer();
    explicit TradeServerPeer(Settings settings);
    ~TradeServerPeer();
    TradeServerPeer(const TradeServerPeer&) = delete;
    TradeServerPeer& operator=(const TradeServerPeer&) = delete;

    // Sets up the key pair and listens. Once only.
    bool start(std::string* error = nullptr);
    void stop();
    uint16_t port() const { return m_port; }
    std::string host() const { return m_settings.host; }
    std::string modulusHex() const;
    std::string exponentHex() const;
    const Settings& settings() const { return m_settings; }

    // Set before start().
    void setRequestHandler(RequestHandler handler);
    void setCloseHandler(CloseHandler handler);

    // A 51002 push; false when the session is not open (past its challenge pass).
    bool push(SessionId session, const TradeXmlElement& document);
    // A "kickoff" push carrying `message`, then the link is closed.
    bool kickOff(SessionId session, const std::string& message);
    void kickOffAll(const std::string& message);
    bool closeSession(SessionId session);

    void addFault(Fault fault);
    void clearFaults();
    // Sends the replies a Hold fault kept, in the order they were held, on links still open.
    void releaseHeld();
    // Replies a Hold fault keeps now.
    size_t heldCount() const;

    // --- what happened (any thread) ---
    size_t acceptedCount() const;
    size_t openConnectionCount() const;
    // Sessions past their challenge pass. A session is numbered from 1 in the order its connection was
    // accepted.
    std::vector<SessionId> sessions() const;
    bool waitForSessions(size_t count, std::chrono::milliseconds timeout) const;
    // The first session past its challenge pass whose connection came after the first `accepted` ones (an
    // earlier acceptedCount()): a client's own session, never one an earlier client left that the server
    // has not yet seen end. Nothing by the timeout.
    std::optional<SessionId> waitForSessionAfter(size_t accepted, std::chrono::milliseconds timeout) const;
    bool waitForOpenConnectionsAtMost(size_t count, std::chrono::milliseconds timeout) const;
    // Roots of the last requests received (at most 1000), oldest first.
    std::vector<std::string> requestRoots() const;

private:
    struct Connection;

    void acceptNext();
    void readNext(const std::shared_ptr<Connection>& connection);
    void consume(const std::shared_ptr<Connection>& connection);
    bool handleFrame(const std::shared_ptr<Connection>& connection, uint16_t type, ByteView body);
    bool answerChallenge(const std::shared_ptr<Connection>& connection, ByteView body);
    bool checkPass(const std::shared_ptr<Connection>& connection, ByteView body);
    bool handleData(const std::shared_ptr<Connection>& connection, ByteView body);
    void sendDocument(const std::shared_ptr<Connection>& connection, uint16_t innerType,
                      TradeXmlElement document, const std::string& requestRoot);
    Bytes dataFrame(const Connection& connection, ByteView inner) const;
    Bytes kickOffFrame(const Connection& connection, const std::string& message) const;
    void write(const std::shared_ptr<Connection>& connection, Bytes bytes, bool closeAfter = false);
    void pump(const std::shared_ptr<Connection>& connection);
    void armSilence(const std::shared_ptr<Connection>& connection);
    void close(std::shared_ptr<Connection> connection);
    std::optional<Fault> takeFault(const std::string& requestRoot, const std::string& documentRoot,
                                   bool handshake);
    std::shared_ptr<Connection> openSession(SessionId session) const;  // io thread only

    Settings m_settings;
    std::optional<TradeLinkCipher::KeyPair> m_keys;  // set by start(), then read only
    RequestHandler m_handler;
    CloseHandler m_closeHandler;

    // The io context and its sockets live in the source file: asio is a large parse, and every test that
    // starts a peer includes this header.
    struct Io;
    std::unique_ptr<Io> m_io;
    std::thread m_thread;
    uint16_t m_port = 0;
    std::map<SessionId, std::shared_ptr<Connection>> m_connections;  // io thread only
    SessionId m_nextId = 1;                                          // io thread only
    std::vector<std::pair<std::shared_ptr<Connection>, Bytes>> m_held;  // io thread only

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::deque<Fault> m_faults;             // guarded by m_mutex
    size_t m_accepted = 0;                  // guarded by m_mutex
    size_t m_open = 0;                      // guarded by m_mutex
    std::vector<SessionId> m_sessions;      // guarded by m_mutex
    std::deque<std::string> m_requestRoots; // guarded by m_mutex
    size_t m_heldCount = 0;                 // guarded by m_mutex
};

}  // namespace kq::peers
