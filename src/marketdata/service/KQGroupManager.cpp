/*
 * Requests wait in one deque, and a worker on a serial queue takes them from the back and has the
 * delegate write them. Adding a request may replace or join a pending one, and starts the worker
 * when none is running. Holders of item channels are recorded so that further opens of a channel
 * already held stay local. During a log-in hold, item-channel requests change a held list and the
 * worker takes nothing from the queue until the held channels are taken. One mutex guards this
 * state, and one condition wakes the worker for requests, stops, the end of a hold and its own
 * pauses.
 */
#include "marketdata/service/KQGroupManager.h"

#include "marketdata/messages/quote/RDSREQUEST_ITEM_CHANNELRequest.h"
#include "marketdata/service/KQGroupManagerDelegate.h"
#include "marketdata/service/KQRequestPackage.h"
#include "platform/DispatchQueue.h"
#include "platform/StopTrace.h"
#include "platform/SystemClock.h"
#include "platform/ThreadPool.h"

#include <algorithm>
#include <utility>

namespace kq {
namespace {

using ChannelRequest = RDSREQUEST_ITEM_CHANNELRequest;

// News-channel requests count as channels here but are not throttle-exempt. They are never
// deferred either, so one that shares a key with a request written within the interval is dropped.
bool isChannelType(int16_t type) {
    return type == ChannelRequest::kTypeItemChannel || type == ChannelRequest::kTypeMarketChannel ||
           type == ChannelRequest::kTypeNewsChannel;
}

// Subscription changes go out back to back: screens wait on them for their pushes.
bool isThrottleExempt(int16_t type) {
    return type == ChannelRequest::kTypeItemChannel || type == ChannelRequest::kTypeMarketChannel;
}

}  // namespace

// One worker run. A run told to stop ends at its next check even when a newer run has started meanwhile.
struct KQGroupManager::Run {
    bool stopped = false;  // guarded by the manager's m_mutex
};

KQGroupManager::KQGroupManager(std::shared_ptr<Clock> clock)
    : m_clock(clock ? std::move(clock) : SystemClock::shared()) {}

KQGroupManager::~KQGroupManager() {
    std::lock_guard lock(m_mutex);
    if (m_run) {
        m_run->stopped = true;
    }
    m_condition.notify_all();
}

// Item-channel requests pass the hold, the permission and the holder records before they are
// queued; market and news channels are queued directly; the rest go through the cancel and merge
// keys. May be called from several threads, and never waits for the socket.
void KQGroupManager::addRequest(const std::shared_ptr<KQRequestPackage>& package) {
    if (!package || !package->request()) {
        return;
    }
    const auto& request = package->request();
    const int16_t type = request->type();
    bool startWorker = false;
    {
        std::unique_lock lock(m_mutex);
        if (isChannelType(type)) {
            if (type == ChannelRequest::kTypeItemChannel) {
                const auto channel = std::dynamic_pointer_cast<ChannelRequest>(request);
                if (!channel) {
                    return;
                }
                const std::string code = channel->itemcode();
                const auto channelType = static_cast<int16_t>(channel->channelType());
                // Only the sender's record is changed here; the request itself is not kept.
                // takeHeldChannels() later hands the surviving records to its caller.
                if (m_holding) {
                    holdLocked(request->sender(), code, channelType,
                               channel->actionType() != ChannelRequest::kActionClose);
                    return;
                }
                // The permission look-up reaches other components: not under the lock.
                lock.unlock();
                if (!isChannelAllowed(code)) {
                    return;
                }
                // Both calls take m_mutex themselves, so the lock stays released until they have
                // returned.
                const bool goesOut = channel->actionType() != ChannelRequest::kActionClose
                                         ? addObject(request->sender(), code, channelType)
                                         : removeObject(request->sender(), code, channelType);
                if (!goesOut) {
                    return;
                }
                lock.lock();
            }
            pushChannelLocked(package);
        } else {
            bool merged = false;
            const int64_t cancelID = package->cancelID();
            const int64_t mergeID = package->mergeID();
            // An equal cancel key removes the pending request in favour of the new one; an equal
            // merge key keeps the pending one and drops the new one. The cancel key is tested
            // first: with cancel 7 and merge 1 pending, a new request with cancel 7 replaces it
            // whether its merge key is 1 or 2.
            std::erase_if(m_FIFO, [&](const std::shared_ptr<KQRequestPackage>& pending) {
                // A queued channel request is counted with its holders: only its own close undoes it.
                if (isChannelType(pending->request()->type())) {
                    return false;
                }
                if (cancelID != KQRequestPackage::kNoCancelID && pending->cancelID() == cancelID) {
                    return true;
                }
                if (mergeID != KQRequestPackage::kNoMergeID && pending->mergeID() == mergeID) {
                    merged = true;
                }
                return false;
            });
            if (!merged) {
                // The worker takes from the back, so the front is the end of the line: A added
                // before B goes out before B.
                m_FIFO.push_front(package);
            }
        }
        if (m_FIFO.empty()) {
            return;
        }
        // m_stop is true while no run is active. The start has to wait until this scope ends,
        // because fetchRequest() takes the same mutex.
        startWorker = m_stop;
        if (!startWorker) {
            m_condition.notify_all();
        }
    }
    if (startWorker) {
        fetchRequest();
    }
}

void KQGroupManager::pushChannelLocked(const std::shared_ptr<KQRequestPackage>& package) {
    // Channel requests go out before the others, the newest first, except after a pending request of the
    // same code and channel: a close and the open that follows it (a screen hidden and shown again) must reach
    // the server in that order, or the channel ends closed while the screen shows.
    const auto sameChannel = [&](const std::shared_ptr<KQRequestPackage>& pending) {
        const auto a = std::dynamic_pointer_cast<ChannelRequest>(pending->request());
        const auto b = std::dynamic_pointer_cast<ChannelRequest>(package->request());
        return a && b && a->itemcode() == b->itemcode() && a->channelType() == b->channelType();
    };
    const auto pending = std::find_if(m_FIFO.rbegin(), m_FIFO.rend(), sameChannel);
    if (pending == m_FIFO.rend()) {
        m_FIFO.push_back(package);
    } else {
        m_FIFO.insert(std::prev(pending.base()), package);  // taken from the back: just after the pending one
    }
}

void KQGroupManager::fetchRequest() {
    auto run = std::make_shared<Run>();
    {
        std::lock_guard lock(m_mutex);
        // Tested again under the lock: two callers may both have seen m_stop true, and only the
        // first may start a run.
        if (!m_stop) {
            return;
        }
        m_stop = false;
        // Each run has its own flag because m_stop turns false again on a restart, and an older
        // run that tested m_stop would then carry on.
        m_run = run;
    }
    // The task turns its weak reference into a strong one for as long as workerLoop() runs, so the
    // manager stays alive until stopWorking() ends the run.
    DispatchQueue::serial("fetchQueue")->async([weak = weak_from_this(), run] {
        if (const auto self = weak.lock()) {
            self->workerLoop(run);
        }
    });
}

// Each round takes one request under the lock, drops or defers it if throttled, writes it with the
// lock released, records the time of the write and then paces. It returns only when its run has
// been stopped.
void KQGroupManager::workerLoop(const std::shared_ptr<Run>& run) {
    for (;;) {
        std::shared_ptr<KQRequestPackage> package;
        std::shared_ptr<KQGroupManagerDelegate> writer;
        bool subject = false;
        Clock::Duration pace{};
        Clock::Duration deferral{};
        {
            std::unique_lock lock(m_mutex);
            // A link that is not logged in drops what it is sent: requests wait here for the log-in.
            const auto writable = [&] { return !m_FIFO.empty() && !m_holding; };
            if (!writable() && !run->stopped) {
                // Decided and waited under the lock addRequest() signals under: no wake-up is lost.
                ThreadPool::BlockingScope blocking;
                m_condition.wait(lock, [&] { return run->stopped || writable(); });
            }
            // Tested before anything is taken: after a stop, the queue may already hold requests
            // meant for a newer run.
            if (run->stopped) {
                return;
            }
            package = m_FIFO.back();
            m_FIFO.pop_back();
            subject = !isThrottleExempt(package->request()->type());
            if (subject && isThrottledLocked(*package, m_clock->now())) {
                // A request of the same sender and kind that differs (another page of a list) is the newest
                // of its key, since a newer one replaces it while queued: it waits out the interval instead
                // of being lost. A repeat of the same request, and channel requests, are dropped.
                deferral = deferralLocked(*package, m_clock->now());
                if (deferral <= Clock::Duration::zero()) {
                    continue;
                }
            }
            // Locked to a strong reference here, so the delegate stays alive through the write
            // even if its owner lets go meanwhile.
            writer = m_delegate.lock();
            const bool keyed = package->cancelID() != KQRequestPackage::kNoCancelID ||
                               package->mergeID() != KQRequestPackage::kNoMergeID;
            // Only requests that are subject to the throttle and carry a key are followed by a
            // gap; the others let the next request go at once.
            pace = subject && keyed ? m_paceInterval : Clock::Duration::zero();
        }
        if (deferral > Clock::Duration::zero()) {
            if (!pause(run, deferral)) {
                return;
            }
            std::lock_guard lock(m_mutex);
            // While deferred, the package is outside m_FIFO, where addRequest() cannot replace it,
            // so a newer request with its cancel key is looked for here and wins. A deferred
            // package has a cancel key in every case, so two requests without one cannot match.
            const bool replaced = std::any_of(m_FIFO.begin(), m_FIFO.end(), [&](const auto& pending) {
                return !isChannelType(pending->request()->type()) && pending->cancelID() == package->cancelID();
            });
            if (replaced) {
                continue;
            }
        }
        // Without a delegate the request is dropped, and no throttle time is recorded for it.
        if (!writer) {
            continue;
        }
        // The socket may be slow: callers of addRequest() are never held up by it.
        const bool written = writer->writeToComm(package);
        // Let go before the pause, so that the worker does not keep the delegate alive while it
        // merely waits.
        writer.reset();
        // A failed write leaves no time behind, so the same request may be tried again at once.
        // The time is read after the write, so a slow socket does not use up the interval.
        if (written && subject) {
            std::lock_guard lock(m_mutex);
            const auto now = m_clock->now();
            if (package->cancelID() != KQRequestPackage::kNoCancelID) {
                m_throttleCancelID[package->cancelID()] = now;
            }
            if (package->mergeID() != KQRequestPackage::kNoMergeID) {
                m_throttleMergeID[package->mergeID()] = now;
            }
        }
        if (pace > Clock::Duration::zero() && !pause(run, pace)) {
            return;
        }
    }
}

// Waits for `duration` on m_clock and returns false if the run was stopped, even when the alarm
// rang as well. It shares m_condition, so stopWorking() cuts the wait short, while a wake-up meant
// for a new request finds the predicate false and the wait goes on.
bool KQGroupManager::pause(const std::shared_ptr<Run>& run, Clock::Duration duration) {
    // The clock calls back on its own thread, possibly after this run has gone: the flag outlives both.
    struct Alarm {
        bool rang = false;  // guarded by the manager's m_mutex
    };
    auto alarm = std::make_shared<Alarm>();
    // If the alarm rings before the wait below begins, the flag is already set and the predicate
    // sees it, so the wake-up is not lost.
    const Clock::Id id = m_clock->schedule(m_clock->now() + duration, [weak = weak_from_this(), alarm] {
        if (const auto self = weak.lock()) {
            std::lock_guard lock(self->m_mutex);
            alarm->rang = true;
            self->m_condition.notify_all();
        }
    });
    bool stopped = false;
    {
        std::unique_lock lock(m_mutex);
        ThreadPool::BlockingScope blocking;
        m_condition.wait(lock, [&] { return alarm->rang || run->stopped; });
        stopped = run->stopped;
    }
    // Cancelled with m_mutex released, since the callback takes that mutex.
    m_clock->cancel(id);
    return !stopped;
}

// Either key is enough to throttle. The comparison is strict, so a request exactly one interval
// after the last write goes out.
bool KQGroupManager::isThrottledLocked(const KQRequestPackage& package, Clock::TimePoint now) const {
    const auto recent = [&](const std::map<int64_t, Clock::TimePoint>& times, int64_t key) {
        const auto it = times.find(key);
        return it != times.end() && now - it->second < m_throttleInterval;
    };
    return (package.cancelID() != KQRequestPackage::kNoCancelID && recent(m_throttleCancelID, package.cancelID())) ||
           (package.mergeID() != KQRequestPackage::kNoMergeID && recent(m_throttleMergeID, package.mergeID()));
}

// For a throttled package, gives the time left to wait; zero tells workerLoop() to drop it. With
// an interval of 500 ms and cancel 7, merge 1 written 200 ms ago, cancel 7 with merge 2 waits 300
// ms, while cancel 7 with merge 1 is a repeat and gets zero.
Clock::Duration KQGroupManager::deferralLocked(const KQRequestPackage& package, Clock::TimePoint now) const {
    if (isChannelType(package.request()->type()) || package.cancelID() == KQRequestPackage::kNoCancelID) {
        return Clock::Duration::zero();
    }
    const auto merged = package.mergeID() == KQRequestPackage::kNoMergeID
                            ? m_throttleMergeID.end()
                            : m_throttleMergeID.find(package.mergeID());
    if (merged != m_throttleMergeID.end() && now - merged->second < m_throttleInterval) {
        return Clock::Duration::zero();  // the same request went out a moment ago
    }
    const auto written = m_throttleCancelID.find(package.cancelID());
    return written == m_throttleCancelID.end() ? Clock::Duration::zero()
                                               : m_throttleInterval - (now - written->second);
}

// The callbacks are copied under the lock and called without it, so they may take their time or
// call back into this manager. With no permission set every code is allowed; with no look-up the
// permission gets an empty type.
bool KQGroupManager::isChannelAllowed(const std::string& stockCode) const {
    ChannelPermission permission;
    SecurityTypeLookup lookup;
    {
        std::lock_guard lock(m_mutex);
        permission = m_channelPermission;
        lookup = m_securityTypeLookup;
    }
    if (!permission) {
        return true;
    }
    return permission(stockCode, lookup ? lookup(stockCode) : std::string());
}

// Pending requests are discarded, and the throttle times go with them, so the first requests after
// a restart are not held back by earlier writes. Holder records, held channels and the hold itself
// are left as they are.
void KQGroupManager::stopWorking() {
    StopTrace::note("KQGroupManager::stopWorking");
    std::lock_guard lock(m_mutex);
    m_throttleMergeID.clear();
    m_throttleCancelID.clear();
    m_FIFO.clear();
    m_stop = true;
    if (m_run) {
        // The worker keeps its own reference to the run, so it still sees the flag after m_run is
        // reset.
        m_run->stopped = true;
        m_run.reset();
    }
    m_condition.notify_all();
}

// Forgets the holders without sending any close; the queue and the hold are untouched.
void KQGroupManager::cleanChannelCache() {
    std::lock_guard lock(m_mutex);
    m_dispatchObjects.clear();
    m_heldObjects.clear();
}

// Moves the subscriptions to the held list. With m_dispatchObjects empty, the first open of a
// channel after the hold counts as its first holder again and goes out to the server.
void KQGroupManager::holdChannelsForLogin() {
    std::lock_guard lock(m_mutex);
    for (DispatchObject& record : m_dispatchObjects) {
        // Records whose sender no longer exists are not carried over.
        if (record.sender()) {
            m_heldObjects.push_back(std::move(record));
        }
    }
    m_dispatchObjects.clear();
    m_holding = true;
}

// Called with m_mutex held. Applies an open or close to the held list alone: a repeated open adds
// no second record, and a close of a channel that is not held changes nothing.
void KQGroupManager::holdLocked(std::weak_ptr<void> sender, const std::string& stockCode,
                                int16_t protocolType, bool open) {
    if (stockCode.empty()) {
        return;
    }
    auto record = DispatchObject::objectWithSender(std::move(sender), stockCode, protocolType);
    const bool listed = std::any_of(m_heldObjects.begin(), m_heldObjects.end(),
                                    [&](const DispatchObject& held) { return held.isEqual(record); });
    if (!open) {
        std::erase_if(m_heldObjects, [&](const DispatchObject& held) { return held.isEqual(record); });
    } else if (!listed) {
        m_heldObjects.push_back(std::move(record));
    }
}

// Ends the hold and hands over the held records whose senders still live. They are not put back
// into m_dispatchObjects, so the caller has to open the channels again. `wasHolding` may be null.
std::vector<DispatchObject> KQGroupManager::takeHeldChannels(bool* wasHolding) {
    std::lock_guard lock(m_mutex);
    if (wasHolding) {
        *wasHolding = m_holding;
    }
    if (m_holding) {
        // Market and news requests still queued from before or during the hold are dropped;
        // item-channel and ordinary requests stay and go out once the worker wakes.
        std::erase_if(m_FIFO, [](const std::shared_ptr<KQRequestPackage>& pending) {
            const int16_t type = pending->request()->type();
            return type == ChannelRequest::kTypeMarketChannel || type == ChannelRequest::kTypeNewsChannel;
        });
    }
    m_holding = false;
    m_condition.notify_all();  // what was asked for meanwhile goes out
    // The exchange leaves the member empty, so a second call does not return the same records.
    std::vector<DispatchObject> held = std::exchange(m_heldObjects, {});
    std::erase_if(held, [](const DispatchObject& record) { return !record.sender(); });
    return held;
}

bool KQGroupManager::isHoldingChannels() const {
    std::lock_guard lock(m_mutex);
    return m_holding;
}

// True when the caller should send the open. Senders A and B opening the same code and type get
// true, then false; A opening it again gets false and no second record.
bool KQGroupManager::addObject(std::weak_ptr<void> sender, const std::string& stockCode, int16_t protocolType) {
    if (stockCode.empty()) {
        return false;
    }
    const auto record = DispatchObject::objectWithSender(std::move(sender), stockCode, protocolType);
    std::lock_guard lock(m_mutex);
    const auto sameChannel = [&](const DispatchObject& held) {
        return held.stockCode() == stockCode && held.protocolType() == protocolType;
    };
    // Worked out before the record is added, or the new holder would find itself and no open would
    // ever go out.
    const bool first = std::none_of(m_dispatchObjects.begin(), m_dispatchObjects.end(), sameChannel);
    const bool listed = std::any_of(m_dispatchObjects.begin(), m_dispatchObjects.end(),
                                    [&](const DispatchObject& held) { return held.isEqual(record); });
    if (!listed) {
        m_dispatchObjects.push_back(record);
    }
    return first;
}

// Removes the sender's record and tells whether the close should be sent. With A and B holding a
// channel, A's close gives false and B's then gives true; with no records at all the answer is
// false.
bool KQGroupManager::removeObject(std::weak_ptr<void> sender, const std::string& stockCode,
                                  int16_t protocolType) {
    if (stockCode.empty()) {
        return false;
    }
    const auto record = DispatchObject::objectWithSender(std::move(sender), stockCode, protocolType);
    std::lock_guard lock(m_mutex);
    if (m_dispatchObjects.empty()) {
        return false;
    }
    std::erase_if(m_dispatchObjects, [&](const DispatchObject& held) { return held.isEqual(record); });
    return std::none_of(m_dispatchObjects.begin(), m_dispatchObjects.end(), [&](const DispatchObject& held) {
        return held.stockCode() == stockCode && held.protocolType() == protocolType;
    });
}

// Looks only at active subscriptions: a channel moved to the held list answers false until it is
// opened again.
bool KQGroupManager::hasSubscribleChannel(int16_t protocolType, const std::string& stockCode) const {
    std::lock_guard lock(m_mutex);
    return std::any_of(m_dispatchObjects.begin(), m_dispatchObjects.end(), [&](const DispatchObject& held) {
        return held.stockCode() == stockCode && held.protocolType() == protocolType;
    });
}

std::shared_ptr<KQGroupManagerDelegate> KQGroupManager::delegate() const {
    std::lock_guard lock(m_mutex);
    return m_delegate.lock();
}

// Held weakly, so the delegate's owner must keep it alive; once it is gone, delegate() returns
// null.
void KQGroupManager::setDelegate(std::weak_ptr<KQGroupManagerDelegate> delegate) {
    std::lock_guard lock(m_mutex);
    m_delegate = std::move(delegate);
}

void KQGroupManager::setChannelPermission(ChannelPermission permission) {
    std::lock_guard lock(m_mutex);
    m_channelPermission = std::move(permission);
}

void KQGroupManager::setSecurityTypeLookup(SecurityTypeLookup lookup) {
    std::lock_guard lock(m_mutex);
    m_securityTypeLookup = std::move(lookup);
}

Clock::Duration KQGroupManager::throttleInterval() const {
    std::lock_guard lock(m_mutex);
    return m_throttleInterval;
}

// Read at each check, so a new interval also applies to keys whose last write is already recorded.
void KQGroupManager::setThrottleInterval(Clock::Duration interval) {
    std::lock_guard lock(m_mutex);
    m_throttleInterval = interval;
}

Clock::Duration KQGroupManager::paceInterval() const {
    std::lock_guard lock(m_mutex);
    return m_paceInterval;
}

// Read when a request is taken, so a pause already under way keeps its length.
void KQGroupManager::setPaceInterval(Clock::Duration interval) {
    std::lock_guard lock(m_mutex);
    m_paceInterval = interval;
}

bool KQGroupManager::isStopped() const {
    std::lock_guard lock(m_mutex);
    return m_stop;
}

// Leaves out the package the worker has taken, including one that is waiting out a deferral.
size_t KQGroupManager::pendingCount() const {
    std::lock_guard lock(m_mutex);
    return m_FIFO.size();
}

// Counts holder records, not channels: two senders on one channel count as two, and held records
// are not included.
size_t KQGroupManager::dispatchObjectCount() const {
    std::lock_guard lock(m_mutex);
    return m_dispatchObjects.size();
}

}  // namespace kq
