#pragma once

#include <memory>
#include <mutex>

#include "marketdata/transport/VEZTurnstile.h"
#include "platform/Bytes.h"
#include "platform/Clock.h"

namespace kq {

class Communication;
class ServerHost;
class VEZTestSpeed2Response;
class VEZWaitCondition;

// The legacy session's speed test, on a link its owner supplies: connect, the probe (19001) and the report
// with the round trip (19002), answered by the server's record (19003). Without a link every call fails.
class VEZSpeedTestLink {
public:
    static constexpr double kTestSpeedConnectTimeOut = 3.0;
    static constexpr double kTestSpeedWait = 1.0;  // each of the two speed-test replies

    // Waits count on `clock` (null: the system clock).
    explicit VEZSpeedTestLink(std::shared_ptr<Clock> clock);
    VEZSpeedTestLink(const VEZSpeedTestLink&) = delete;
    VEZSpeedTestLink& operator=(const VEZSpeedTestLink&) = delete;

    std::shared_ptr<Communication> comm() const;
    // The owner makes the session the link's delegate.
    void setComm(std::shared_ptr<Communication> comm);

    // True when the link is up, or comes up (or drops) within 3 s.
    bool connectToHost(std::shared_ptr<ServerHost> server);
    // The server's 19003 record, or null when either reply takes more than 1 s or the link drops.
    std::shared_ptr<VEZTestSpeed2Response> testSpeed();
    void disconnectServer();
    void killComm();
    void makeCommLive();

    // Link events and replies; `comm` tells whether they are this link's.
    bool isLink(const Communication& comm) const;
    void linkDidConnect();
    void linkDidDrop();
    void takeReply(const Bytes& frame);

    // The link has dropped since its last connect.
    bool isDisConnect() const;
    // The last speed-test reply frame.
    Bytes receiveData() const;

private:
    // The link with its condition, replaced together.
    struct Link {
        std::shared_ptr<Communication> comm;
        std::shared_ptr<VEZWaitCondition> condition;  // guards the fields below
        bool isDisConnect = false;
        Bytes receiveData;
    };
    std::shared_ptr<Link> link() const;

    const std::shared_ptr<Clock> m_clock;
    VEZTurnstile m_turnstile;  // one speed test at a time
    mutable std::mutex m_mutex;
    std::shared_ptr<Link> m_link;  // guarded by m_mutex
};

}  // namespace kq
