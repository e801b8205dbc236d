#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "marketdata/messages/base/VEZResponseClass.h"
#include "marketdata/transport/VEZRequestInvocation.h"
#include "marketdata/transport/VEZTurnstile.h"
#include "platform/Bytes.h"
#include "platform/Clock.h"

namespace kq {

class Communication;
class VEZBaseRequest;
class VEZBaseResponse;
class VEZWaitCondition;

// The legacy session's exchanges on the caller's thread: write a request, wait for the next frame of its
// (normalised) reply type. Frames carry no request id, so exchanges for one reply type run one at a time
// and whatever frame of that type comes first after the write answers. The reply path hands every frame
// over: a plain type's frame is kept as the latest, a joined type's frames are assembled into a reply of
// its class, which wakes its exchange once finished or refused.
//
// Reply classes are called on no lock: a reply being assembled is seen by the reply path alone until it
// wakes its exchange, and is never changed after that.
class VEZExchanges {
public:
    static constexpr double kMinimumExchangeWait = 3.0;  // a request's own time-out counts from here up

    // Waits count on `clock` (null: the system clock).
    VEZExchanges(std::shared_ptr<Communication> comm, std::shared_ptr<Clock> clock);
    VEZExchanges(const VEZExchanges&) = delete;
    VEZExchanges& operator=(const VEZExchanges&) = delete;

    // The frame, or nothing on time-out or with the link down. The frame stays as the type's latest.
    std::optional<Bytes> createSynOperationWithRequest(const VEZBaseRequest& request);
    // The finished (or refused) reply object for a joined type, the frame for a plain one; the entry is
    // taken.
    VEZRequestResult createSynUnpackOperationWithRequest2(const VEZBaseRequest& request);
    // A plain type's frames are joined here into a `responseClass` reply until it reports finished; null
    // when a frame is refused or the next one does not come in time.
    std::shared_ptr<VEZBaseResponse> createSynUnpackOperationWithRequest(
        const VEZBaseRequest& request, const VEZResponseClass& responseClass);

    // The reply path: a frame of `type` for the exchange of its type, if one ever waited for it.
    void deliver(const Bytes& frame, int16_t type);
    // The link went: nothing can answer the exchanges waiting now, so each fails at once rather than
    // after its whole wait (which would hold a quit, or a reconnection's first requests, for seconds).
    void linkDropped();

    // The latest frame (plain reply type) or the finished reply (joined type), by normalised type.
    std::map<int16_t, VEZRequestResult> receiveDataMap() const;
    // Reply classes for joined reply types that replace the registered ones.
    void setPackageClasses(std::map<int16_t, VEZResponseClass> classes);

private:
    int16_t normalisedPackageType(int16_t type, bool* package, VEZResponseClass* responseClass) const;
    std::shared_ptr<VEZWaitCondition> conditionFor(int16_t type);
    // Writes the request and waits on the condition of its reply type `type`; false on time-out or when
    // the link dropped meanwhile. `drops` gets the drop count it started at, `seen` the condition's signal
    // count at the wake-up.
    bool exchange(const VEZBaseRequest& request, int16_t type,
                  const std::shared_ptr<VEZWaitCondition>& condition, uint64_t* drops, uint64_t* seen);
    uint64_t dropCount() const;
    // Waits for the next signal after `seen`; false on time-out or a drop since `drops`.
    bool waitWhileLinked(const VEZWaitCondition& condition, uint64_t drops, uint64_t seen, double seconds,
                         uint64_t* now) const;
    static double exchangeWait(const VEZBaseRequest& request);
    std::optional<Bytes> latestFrame(int16_t type);
    VEZRequestResult takeEntry(int16_t type);
    // The joined reply of `rightType` takes `frame`; true when it woke its exchange.
    bool assemble(const Bytes& frame, int16_t type, int16_t rightType, const VEZResponseClass& responseClass);

    const std::shared_ptr<Communication> m_comm;
    const std::shared_ptr<Clock> m_clock;
    VEZTurnstile m_turns;  // one exchange per reply type

    mutable std::mutex m_mutex;
    std::map<int16_t, VEZResponseClass> m_packageClasses;               // guarded by m_mutex
    std::map<int16_t, std::shared_ptr<VEZWaitCondition>> m_semaphoreMap;  // guarded by m_mutex
    std::map<int16_t, VEZRequestResult> m_receiveDataMap;                 // guarded by m_mutex
    // Joined replies still taking frames, and how often each type's exchange started afresh: a frame
    // appended while an exchange started belongs to the exchange before, and its reply goes.
    std::map<int16_t, std::shared_ptr<VEZBaseResponse>> m_assembling;  // guarded by m_mutex
    std::map<int16_t, uint64_t> m_generation;                          // guarded by m_mutex
    uint64_t m_drops = 0;                                              // guarded by m_mutex
};

}  // namespace kq
