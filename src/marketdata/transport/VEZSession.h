#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/MarketLinkNotifications.h"
#include "platform/Bytes.h"
#include "platform/Clock.h"

namespace kq {

class Communication;
class CommunicationDelegate;
class RDSUAP_VerifyAccountRequest;
class RDSUAP_VerifyAccountResponse;
class ServerHost;
class VEZLoginFlows;
class VEZLoginRequest;
class VEZLoginResponse;
class VEZWaitCondition;
struct Notification;

// The market-data link of the legacy session and what keeps it alive: connecting, the drop state,
// reconnection after a loss while the network is there, re-login after a reconnect, the network changes
// the shell reports, and the single-reply calls (log-in, verification) whose replies the receive dispatch
// hands over. It tells its owner's delegate of link events and posts them as notifications on the main
// queue.
class VEZSession : public std::enable_shared_from_this<VEZSession> {
public:
    // Posted on the default centre with no object, beside the link events of MarketLinkNotifications.h.
    static constexpr std::string_view kNotificationDidReConnect = "kNotificationDidReConnect";
    // kNotificationDidDisconnect and kNotificationWillReConnect carry the network status under this key.
    static constexpr std::string_view kUserInfoKey = "userInfo";
    // The shell's network-change notification carries the new status under this key.
    static constexpr std::string_view kNetworkInfoKey = "info";

    static constexpr std::string_view kCommQueueName = "mainComm";
    static constexpr int64_t kNetworkUnknown = -1;
    static constexpr int64_t kNetworkNone = 0;
    static constexpr int64_t kNetworkMobile = 1;
    static constexpr int64_t kNetworkWiFi = 2;

    static constexpr double kConnectTimeOut = 2.5;  // asked of the link, which tries for at least 3 s
    static constexpr double kConnectWait = 3.0;
    static constexpr double kConnectFailurePause = 1.0;
    static constexpr double kLoginWait = 6.0;
    static constexpr double kLoginAsyncWait = 3.0;
    static constexpr double kVerifyAccountWait = 3.0;
    static constexpr double kWriteWait = 3.0;
    static constexpr double kReloginDelay = 0.3;

    // The owner's delegate when it hears link events; null when it does not.
    using EventsDelegate = std::function<std::shared_ptr<CommunicationDelegate>()>;

    // The link's owner makes the session's owner its delegate. The waits count on `clock` (null: the system
    // clock). `flows` runs the re-login and reaches the log-in object.
    VEZSession(std::shared_ptr<Communication> comm, std::shared_ptr<Clock> clock,
               std::shared_ptr<VEZLoginFlows> flows);
    VEZSession(const VEZSession&) = delete;
    VEZSession& operator=(const VEZSession&) = delete;

    const std::shared_ptr<Communication>& comm() const { return m_comm; }
    void setEventsDelegate(EventsDelegate events);

    // Drops the link (a requested drop), connects to `server` and waits up to 3 s for the outcome of this
    // attempt; a link not up by then is dropped and the thread pauses 1 s. Whether the link is up now.
    bool connectToHost(std::shared_ptr<ServerHost> server);
    // 0 drops the link as lost without reconnecting, 2 after 0 reconnects, 1 and -1 are only recorded,
    // other values ignored.
    void networkHasChanged(const Notification& notification);
    void networkHasChanged(int64_t status);
    int64_t networkStatus() const;
    void setNetworkStatus(int64_t status);

    // Link events, as the link reports them.
    void linkDidConnect();
    void linkDidDrop(int32_t state);
    void linkWillReconnect(int32_t state);
    void linkDidReconnect();
    void linkReconnectFailed();
    // Reconnection used up its attempts: the log-in chooses another server.
    void change2AnotherServer();

    // A requested drop, then, 0.3 s later on the main queue, reloginAfterDelay().
    void relogin();
    // The product log-in: on success ping, allow reconnection again and post "kNotificationDidReLogin"; on
    // failure drop the link.
    void reloginAfterDelay();
    // The server logged the session out: a requested drop, after the notification.
    void didLogout();

    // Single-reply calls: null at once when the link is down (nothing sent).
    std::shared_ptr<VEZLoginResponse> login(const VEZLoginRequest& request);
    // On a background queue; the completion runs on the main queue, null on time-out. Not called at all when
    // the link is down.
    void login(const VEZLoginRequest& request,
               std::function<void(std::shared_ptr<VEZLoginResponse>)> completion);
    std::shared_ptr<RDSUAP_VerifyAccountResponse> requestUAP_VerifyAccount(
        const RDSUAP_VerifyAccountRequest& request);
    // Writes and waits for a log-in or verification reply or a link event; true when woken in time.
    bool writeData(const Bytes& frame, double timeoutSeconds);
    // A log-in or verification reply: it answers the single-reply call that waits.
    void takeSingleReply(const Bytes& frame);
    // The last log-in or verification reply frame.
    Bytes receiveData() const;

private:
    // The frame in `receiveData` when woken in time.
    std::optional<Bytes> singleReply(const Bytes& frame, double seconds, bool clearAfter);
    void post(std::string_view name, const std::optional<int64_t>& status) const;
    void tellDelegate(const std::function<void(CommunicationDelegate&)>& event) const;

    const std::shared_ptr<Clock> m_clock;  // null: the system clock
    const std::shared_ptr<Communication> m_comm;
    const std::shared_ptr<VEZLoginFlows> m_flows;
    // Wakes the connect and the single-reply calls; guards what follows.
    const std::shared_ptr<VEZWaitCondition> m_condition;
    Bytes m_receiveData;
    uint64_t m_connectEvents = 0;
    uint64_t m_dropEvents = 0;

    mutable std::mutex m_mutex;
    int64_t m_networkStatus = kNetworkWiFi;  // guarded by m_mutex
    EventsDelegate m_events;                 // guarded by m_mutex
};

}  // namespace kq
