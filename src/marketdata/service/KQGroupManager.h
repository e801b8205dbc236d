#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "marketdata/service/DispatchObject.h"
#include "platform/Clock.h"

namespace kq {

class DispatchQueue;
class KQGroupManagerDelegate;
class KQRequestPackage;

// The send queue of the market-data manager. It decides what reaches the server:
//  - channel requests (11005) are counted per holder, security and channel, so that only the first open and
//    the last close go out, and only for securities the user may receive pushes for; channel 7 (10005) and
//    the news channel (10019) go out uncounted (their holders are counted above the queue, in
//    MarketChannelLeases);
//  - a newer ordinary request with the same cancel key replaces a pending one; one with the merge key of a
//    pending request is dropped, since every subscriber hears the pending one's reply;
//  - a package whose key was written less than the throttle interval ago is dropped, and each ordinary write
//    is followed by the pace pause, so that scrolling screens cannot flood the server.
// One worker on the serial queue "fetchQueue" writes, taking from the tail: channel packages, put at the
// tail, overtake pending ordinary ones. Times count on the clock given (the system clock in the terminal).
class KQGroupManager : public std::enable_shared_from_this<KQGroupManager> {
public:
    static constexpr Clock::Duration kThrottleInterval = std::chrono::milliseconds(150);
    static constexpr Clock::Duration kPaceInterval = std::chrono::milliseconds(50);

    // Whether pushes for a security of this type may be asked for; the user's rights decide.
    using ChannelPermission = std::function<bool(const std::string& stockCode, const std::string& securityType)>;
    // The security-master type text of a code; empty for a code the master lacks.
    using SecurityTypeLookup = std::function<std::string(const std::string& stockCode)>;

    // `clock` null: the system clock.
    explicit KQGroupManager(std::shared_ptr<Clock> clock = nullptr);
    ~KQGroupManager();
    KQGroupManager(const KQGroupManager&) = delete;
    KQGroupManager& operator=(const KQGroupManager&) = delete;

    // Takes the package into the queue or drops it; never waits beyond the lock.
    void addRequest(const std::shared_ptr<KQRequestPackage>& package);
    // Starts a worker unless one runs.
    void fetchRequest();
    // Empties the queue and the throttle times and ends the worker after the write under way.
    void stopWorking();
    // Forgets every channel record: each first open goes out again.
    void cleanChannelCache();
    // The link is lost: the server has forgotten every channel. The records of live holders are kept for
    // the next log-in, and until then opens and closes only change what is kept, and every other request
    // waits in the queue (the server drops requests of a connection that has not logged in).
    void holdChannelsForLogin();
    // Logged in again: the kept records of live holders, to be sent again as opens (the first of each code
    // and channel goes out, as ever); from now on channel requests go out as before, and what waited goes
    // out, but for the opens and closes of the channels that name no security: their holders' count, kept
    // above the queue, opens them again. `wasHolding` (when given) tells whether the link had been held.
    std::vector<DispatchObject> takeHeldChannels(bool* wasHolding = nullptr);
    bool isHoldingChannels() const;

    // True when this is the first record of (code, channel).
    bool addObject(std::weak_ptr<void> sender, const std::string& stockCode, int16_t protocolType);
    // True when no record of (code, channel) is left.
    bool removeObject(std::weak_ptr<void> sender, const std::string& stockCode, int16_t protocolType);
    bool hasSubscribleChannel(int16_t protocolType, const std::string& stockCode) const;

    std::shared_ptr<KQGroupManagerDelegate> delegate() const;
    void setDelegate(std::weak_ptr<KQGroupManagerDelegate> delegate);
    void setChannelPermission(ChannelPermission permission);
    // The master the service answers from (its reference tables'); unset: every type empty.
    void setSecurityTypeLookup(SecurityTypeLookup lookup);
    Clock::Duration throttleInterval() const;
    void setThrottleInterval(Clock::Duration interval);
    Clock::Duration paceInterval() const;
    void setPaceInterval(Clock::Duration interval);

    bool isStopped() const;
    size_t pendingCount() const;
    size_t dispatchObjectCount() const;

private:
    void pushChannelLocked(const std::shared_ptr<KQRequestPackage>& package);
    // Records (or, for a close, drops) a channel request heard while the link is held for the next log-in.
    void holdLocked(std::weak_ptr<void> sender, const std::string& stockCode, int16_t protocolType,
                    bool open);
    struct Run;

    void workerLoop(const std::shared_ptr<Run>& run);
    // Waits on the clock; false when the run was told to stop meanwhile.
    bool pause(const std::shared_ptr<Run>& run, Clock::Duration duration);
    // How long a throttled package waits before it goes out; zero when it is dropped instead.
    Clock::Duration deferralLocked(const KQRequestPackage& package, Clock::TimePoint now) const;
    bool isThrottledLocked(const KQRequestPackage& package, Clock::TimePoint now) const;
    bool isChannelAllowed(const std::string& stockCode) const;

    const std::shared_ptr<Clock> m_clock;

    mutable std::mutex m_mutex;
    std::condition_variable m_condition;  // new work or a stop, under m_mutex
    bool m_stop = true;                                           // guarded by m_mutex
    std::shared_ptr<Run> m_run;                                   // guarded by m_mutex
    std::deque<std::shared_ptr<KQRequestPackage>> m_FIFO;         // guarded by m_mutex; head at the front
    std::map<int64_t, Clock::TimePoint> m_throttleCancelID;       // guarded by m_mutex
    std::map<int64_t, Clock::TimePoint> m_throttleMergeID;        // guarded by m_mutex
    std::vector<DispatchObject> m_dispatchObjects;                // guarded by m_mutex
    std::vector<DispatchObject> m_heldObjects;                    // guarded by m_mutex
    bool m_holding = false;                                       // guarded by m_mutex
    std::weak_ptr<KQGroupManagerDelegate> m_delegate;             // guarded by m_mutex
    ChannelPermission m_channelPermission;                        // guarded by m_mutex
    SecurityTypeLookup m_securityTypeLookup;                      // guarded by m_mutex
    Clock::Duration m_throttleInterval = kThrottleInterval;       // guarded by m_mutex
    Clock::Duration m_paceInterval = kPaceInterval;               // guarded by m_mutex
};

}  // namespace kq
