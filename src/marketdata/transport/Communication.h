#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Bytes.h"
#include "platform/Clock.h"

namespace kq {

class CommunicationDelegate;
class ServerHost;

// The socket client of the legacy market-data path: one TCP link to a ServerHost. It writes whole frames,
// cuts the received bytes into frames off its socket queue and hands them, in arrival order, to its
// delegate. It keeps a ping timer (45 s) and a reconnect timer (every 4 s, 15 attempts, then the
// delegate is asked to change server), and a drop state that tells a requested drop (1) from a lost link
// (0); whether to reconnect after a drop is the delegate's decision.
//
// Threads: socket events run on the socket queue (a thread named after the queue), frames are handed over
// on the serial delivery queue "readData<hash>", the timers tick on the main queue. Every operation may be
// called from any thread. Only the drops wait, for the socket queue to report them: never call them
// holding a lock that the delegate's disconnect event takes.
//
// A consumer that falls behind loses nothing: the socket is not read while the reader is a buffer's worth
// behind. A head with a length outside 6..921600 or a type below 100 (types of 0x8000 and above are negative)
// leaves no way to find the next frame: the buffer goes and the link ends as a loss would, for the delegate
// to reconnect to a clean stream.
class Communication : public std::enable_shared_from_this<Communication> {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr std::string_view kDefaultQueueName = "socketQueue";
    static constexpr int32_t kDropLost = 0;
    static constexpr int32_t kDropRequested = 1;
    // The socket keeps trying for the larger of a connect's time-out and this.
    static constexpr double kMinimumConnectTimeOut = 3.0;
    static constexpr Clock::Duration kDefaultReconnectInterval = std::chrono::seconds(4);
    static constexpr int32_t kDefaultReconnectAttempts = 15;
    static constexpr Clock::Duration kDefaultPingInterval = std::chrono::seconds(45);
    // The legacy reader also refuses types above this (doAction only).
    static constexpr int16_t kDoActionMaxType = 32000;

    // `queueName` names the socket queue ("mainComm" for the session proxy's link). The timers count on
    // `clock` (null: the system clock). The reader runs from creation.
    static std::shared_ptr<Communication> create(std::string queueName = std::string(kDefaultQueueName),
                                                 std::shared_ptr<Clock> clock = nullptr);
    Communication(Private, std::string queueName, std::shared_ptr<Clock> clock);
    // Ends the reader and the timers and closes the link; no event follows.
    ~Communication();
    Communication(const Communication&) = delete;
    Communication& operator=(const Communication&) = delete;

    // Starts connecting to the endpoint; the outcome arrives as a connect or disconnect event. False when
    // the link is up (it is dropped: call again), there is no endpoint, or a connect is under way. The
    // socket tries for the larger of `timeoutSeconds` and 3 s (3 s when not a number).
    bool connectServer(double timeoutSeconds);
    bool isConnected() const;
    // One whole frame; ignored while not connected.
    void writeData(const Bytes& frame);
    // Pings every 45 s while connected, from now until the next disconnect event.
    void ping();
    // Reconnects every 4 s, the first attempt at once on this thread; nothing when connected, when the
    // last drop was requested (drop state 1) or when reconnecting already. After 15 failed attempts: drop
    // state 1 and change2AnotherServer when the delegate offers it, else socketReConnectToHostFailure.
    void reconnectServer();
    // As reconnectServer(), whatever the drop state.
    void reconnectServerAnyWay();
    void disposeReConnectServer();
    // Drop state 1, then drops the link: no attempt made before this call can still connect. Returns once
    // the disconnect event (when there is one) has been delivered.
    void disconnectServer();
    // Ends the link for good: no reconnection or keep-alive follows and the socket queue's threads are joined
    // (from a thread of the link, once they have wound down). At exit; the communication is not used again.
    void shutdown();
    // Drop state 0, then drops the link, as a loss would; returns as disconnectServer() does.
    void simulateDisConnectServer();
    // Nothing when `server` names the current site (same key); else takes it and drops the link as lost,
    // leaving the delegate to reconnect to it.
    void changeServer(std::shared_ptr<ServerHost> server);
    // Drop state 0.
    void reset();
    void cleanBuffer();
    // Ends the reader; frames arriving meanwhile are dropped. makeCommLive() starts a new one.
    void killComm();
    void makeCommLive();
    // Kept for the session proxy's calls; the legacy server checks nothing.
    void addCheckNumber(int16_t number);
    // Cuts the buffer on the calling thread until no whole frame is left, handing each frame over on the
    // global queue; it also refuses types above 32000. Not used by the reader.
    void doAction();

    const std::string& queueName() const;
    std::shared_ptr<ServerHost> serverHost() const;
    void setServerHost(std::shared_ptr<ServerHost> server);
    std::shared_ptr<CommunicationDelegate> delegate() const;
    void setDelegate(std::weak_ptr<CommunicationDelegate> delegate);
    // The drop state.
    int32_t userData() const;
    int32_t reconnectCount() const;
    bool isStopRead() const;
    bool isReconnecting() const;
    bool isPinging() const;
    // The bytes received and not yet cut.
    Bytes dataBuffer() const;
    // Every byte read from the socket since creation, dropped ones included.
    uint64_t receivedByteCount() const;

    Clock::Duration reconnectInterval() const;
    void setReconnectInterval(Clock::Duration interval);
    int32_t reconnectAttempts() const;
    void setReconnectAttempts(int32_t attempts);
    Clock::Duration pingInterval() const;
    void setPingInterval(Clock::Duration interval);

private:
    struct Core;
    std::shared_ptr<Core> m_core;
};

}  // namespace kq
