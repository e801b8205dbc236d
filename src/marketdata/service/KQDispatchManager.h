#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "marketdata/service/KQDispatchProtocol.h"
#include "marketdata/service/KQSubscription.h"

namespace kq {

// The subscribers of the market-data manager. The manager relays every parsed reply, push and raw frame to
// this set on the main queue, and the set passes it on to each member; members filter by type and code
// themselves. A member is held weakly and stays one while the token it got lives: a screen that drops its
// token on the main thread is never called again, and one that goes away without doing so is skipped.
//
// Members come and go from any thread (the blocking exchanges subscribe around each exchange), so the set is
// guarded by a lock; the members are called outside it, from a snapshot, so a member may subscribe or
// unsubscribe itself or others from inside its callback with effect from the next relay.
class KQDispatchManager : public KQDispatchProtocol, public std::enable_shared_from_this<KQDispatchManager> {
public:
    // A token whose end removes the member; an empty token for a missing object. An object subscribed
    // twice is a member once, until either token ends.
    [[nodiscard]] KQSubscription addDispatchObject(std::weak_ptr<KQDispatchProtocol> object);
    // False for a missing object or one that is not a member.
    bool removeDispatchObject(const KQDispatchProtocol* object);
    void removeAllObjects();
    size_t count() const;

    void onReceiveResponse(const std::shared_ptr<VEZBaseResponse>& response) override;
    bool onReceiveRowData(const Bytes& frame) override;

private:
    using Members = std::vector<std::weak_ptr<KQDispatchProtocol>>;

    // The members as they stand, in address order. Made again only after a change: a relay per frame must not
    // copy the set per frame.
    std::shared_ptr<const Members> snapshot() const;

    mutable std::mutex m_mutex;
    // Keyed by address; the generation tells a token of an earlier membership from the current one.
    struct Member {
        std::weak_ptr<KQDispatchProtocol> object;
        uint64_t generation = 0;
    };
    std::map<const KQDispatchProtocol*, Member> m_dispatchObjects;  // guarded by m_mutex
    uint64_t m_nextGeneration = 1;                                   // guarded by m_mutex
    // Guarded by m_mutex; null after a change.
    mutable std::shared_ptr<const Members> m_snapshot;
};

}  // namespace kq
