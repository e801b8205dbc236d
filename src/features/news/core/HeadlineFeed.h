#pragma once

#include "features/news/core/MarqueeRules.h"
#include "marketdata/port/KQSubscription.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kq {

class Clock;
class FilesPort;
class KQClassifyNews_TodayResponse;
class KQMSG;
class KQMSGNewsManager;
class MarketDataPort;
class Timer;

// The headline line's data: today's list over the market-data link, the pushes of the news channel while
// it is open, the line's records and the alerts for headlines about watched securities and the IPO columns.
// The screen gives the hooks: the line, the notice, the desktop notification. Main thread only.
class HeadlineFeed : public std::enable_shared_from_this<HeadlineFeed> {
    struct Private {
        explicit Private() = default;
    };

public:
    using Records = MarqueeRules::Records;
    using Record = std::shared_ptr<KQMSG>;
    static constexpr double kUpdateDelaySeconds = 2.0;

    struct Hooks {
        // The line's records; `modify` set: show them at once.
        std::function<void(const Records&, bool modify)> showList;
        std::function<void(const Record&)> addNotice;
        std::function<void(const Record&)> pushMessage;
        // The security master's code for a bracket's code; the port's security master unless set.
        std::function<std::optional<std::string>(const std::string&)> resolve;
        std::function<bool(const std::string&)> isWatched;
        // The signed-in user's passport id; the shared user's unless set.
        std::function<std::string()> userID;
    };

    // Over the market-data port (required).
    static std::shared_ptr<HeadlineFeed> create(std::shared_ptr<MarketDataPort> port, KQMSGNewsManager& store,
                                                std::shared_ptr<Clock> clock = nullptr);
    HeadlineFeed(Private, std::shared_ptr<MarketDataPort> port, KQMSGNewsManager& store,
                 std::shared_ptr<Clock> clock);
    ~HeadlineFeed();

    void setHooks(Hooks hooks);
    void setUpdateDelay(double seconds) { m_updateDelay = seconds; }

    // On screen: hear the news replies and pushes, then onUpdateCmd. Off screen: close the channel, hear
    // nothing.
    void appear();
    void disappear();
    // The list and the channel after the delay; a pending delayed update is replaced by the new one.
    void onUpdateCmd();
    void requestFromServer();
    void openChannel();
    // Also when the link went down: the next open is sent again.
    void closeChannel();

    void onReceive(const KQClassifyNews_TodayResponse& reply);
    // The alert rule; `isPush` for a pushed headline.
    void pickSomeNewsToPush(const Record& record, bool isPush);
    // A notice or notification activated: the headline is read.
    void markRead(const KQMSG& record);

    const Records& dataSource() const { return m_dataSource; }
    bool isChannelOpen() const { return static_cast<bool>(m_channel); }
    bool isUpdatePending() const;

    // The body file of a headline: its server name (backslashes) and its local path under the data folder.
    static std::string serverNameOf(const KQMSG& record);
    static std::string localPathOf(const KQMSG& record);
    // Fetches the body file over the market-data file transfer, waiting up to kFetchTimeOut. Blocks: off the
    // main thread.
    static void requestMsg(FilesPort& port, const KQMSG& record);
    static constexpr double kFetchTimeOut = 3.0;

    // The line's text of a headline: "HH:mm [source] headline" and two tabs.
    static std::string itemTextOf(const KQMSG& record);
    static std::string titleOf(const KQMSG& record);

    // What a notice and a desktop notification of a headline show: its id as identifier, its source as title.
    struct Alert {
        std::string identifier;
        std::string source;
        std::string headline;
    };
    static Alert alertOf(const KQMSG& record);

private:
    bool qualifies(const KQMSG& record) const;
    std::string userID() const;

    std::shared_ptr<MarketDataPort> m_port;
    KQMSGNewsManager& m_store;
    std::shared_ptr<Clock> m_clock;
    Hooks m_hooks;
    double m_updateDelay = kUpdateDelaySeconds;
    Records m_dataSource;
    KQSubscription m_subscription;
    std::unique_ptr<Timer> m_pendingUpdate;
    // The news channel's lease, while the line holds it.
    KQSubscription m_channel;
};

}  // namespace kq
