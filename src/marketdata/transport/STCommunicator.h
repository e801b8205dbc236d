#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/Bytes.h"
#include "platform/Clock.h"

namespace kq {

class ServerHost;
class STCommunicatorDelegate;

// A small traffic client for trying out a server link (the developer console keeps one beside its
// market-data chain). On a thread of its own, around a per-thread asio io_context, it writes queued bytes
// in chunks of at most 1024, reads length-prefixed packets (int32 LE total length, its own 4 bytes
// included, valid from 5 to 1048576) and only counts them, counts the bytes sent and received, pings when
// the link has been silent for a minute, and can reconnect by itself. It carries no encryption.
//
// The link counts as connected from the moment play() opens the socket, before the server has accepted.
// sendData() and the counters may be used from any thread; the delegate hears everything on the
// communicator's thread.
class STCommunicator {
public:
    static constexpr int32_t kMinPacketLength = 5;
    static constexpr int32_t kMaxPacketLength = 1048576;
    static constexpr size_t kWriteChunk = 1024;
    static constexpr int16_t kPingType = 10012;
    static constexpr int32_t kTimerPing = -1;  // the keep-alive's ping argument
    static constexpr Clock::Duration kDefaultKeepAliveInterval = std::chrono::seconds(10);
    static constexpr Clock::Duration kDefaultIdleBeforePing = std::chrono::seconds(60);
    static constexpr Clock::Duration kDefaultReconnectInterval = std::chrono::seconds(10);
    // play() lets a dropped server settle before opening again.
    static constexpr double kDefaultReplayPause = 0.5;
    static constexpr std::string_view kErrorDomain = "myDomain";
    static constexpr long long kErrorEnded = 54;

    // Timers count on `clock` (null: the system clock).
    explicit STCommunicator(std::shared_ptr<Clock> clock = nullptr);
    // Ends the thread, which closes the link.
    ~STCommunicator();
    STCommunicator(const STCommunicator&) = delete;
    STCommunicator& operator=(const STCommunicator&) = delete;

    // Runs threadEntry() on a new thread named "STCommunicator". False while one runs.
    bool startThread();
    // The thread's body: play(), a 10 s keep-alive, then the event loop until keepRunning is cleared;
    // on the way out the keep-alive stops and the link closes.
    void threadEntry();
    bool keepRunning() const;
    // Clearing it ends the thread after its current event.
    void setKeepRunning(bool keepRunning);

    // Closes any link, pauses, and opens a new one to the endpoint; the outcome arrives as events. False
    // without an endpoint or while the thread does not run.
    bool play();
    // Closes the link and empties both buffers; true.
    bool stop();
    bool isConnected() const;
    // False for no bytes or while not connected (nothing queued). The bytes are queued; true when writing
    // began at once, which counts them as sent; false when they wait for the link to take more.
    bool sendData(ByteView data);
    // A 10-byte packet: length 10, type 10012, the argument's low 32 bits. Only while connected.
    void myPing(int64_t argument);
    void getCountReceive(double* receive, double* send) const;
    void resetCount();

    std::shared_ptr<ServerHost> serverHost() const;
    void setServerHost(std::shared_ptr<ServerHost> server);
    std::shared_ptr<STCommunicatorDelegate> delegate() const;
    void setDelegate(std::weak_ptr<STCommunicatorDelegate> delegate);
    bool autoReconnect() const;
    void setAutoReconnect(bool autoReconnect);
    Clock::TimePoint lastEventDate() const;

    double replayPause() const;
    void setReplayPause(double seconds);

private:
    struct Core;
    std::shared_ptr<Core> m_core;
};

}  // namespace kq
