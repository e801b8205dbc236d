#include "ui/OwnerTimers.h"

#include "platform/MainQueue.h"
#include "platform/SystemClock.h"

#include <QObject>
#include <QPointer>

#include <chrono>
#include <cmath>
#include <map>
#include <unordered_map>
#include <utility>

namespace kq {

namespace {

struct Call {
    QPointer<QObject> owner;
    const QObject* ownerKey = nullptr;  // the owner's address, for cancelAll() once the owner is half gone
    std::function<void()> fn;
    Clock::Duration interval{};  // zero: one-shot
    Clock::TimePoint due;
    std::shared_ptr<Clock> clock;
    Clock::Id clockId = 0;
};

// Main thread only: the clock's thread never touches these, it only posts ids.
struct Registry {
    std::shared_ptr<Clock> clock;
    OwnerTimers::Id nextId = 1;
    std::map<OwnerTimers::Id, Call> calls;
    std::unordered_map<const QObject*, QMetaObject::Connection> watched;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

void fire(OwnerTimers::Id id);

// Repeating calls of one period started within a frame of each other keep the first one's phase: they fall
// due together and the clock's thread hands them over in one wake of the main thread (a screen's panels
// started in one pass), where a few milliseconds apart each would wake it.
constexpr Clock::Duration kSharedPhaseWindow = std::chrono::milliseconds(16);

Clock::TimePoint sharedPhase(const Registry& r, const std::shared_ptr<Clock>& clock, Clock::Duration interval,
                             Clock::TimePoint due) {
    for (const auto& [id, call] : r.calls) {
        if (call.interval == interval && call.clock == clock && call.owner &&
            call.due - due <= kSharedPhaseWindow && due - call.due <= kSharedPhaseWindow) {
            return call.due;
        }
    }
    return due;
}

// One schedule on the clock at a time per call: the next is armed only when this one has fired.
void arm(OwnerTimers::Id id, Call& call) {
    call.clockId = call.clock->schedule(call.due, [id] {
        if (MainQueue::isMainThread()) {
            fire(id);
        } else {
            MainQueue::shared().async([id] { fire(id); });
        }
    });
}

void fire(OwnerTimers::Id id) {
    Registry& r = registry();
    auto it = r.calls.find(id);
    if (it == r.calls.end()) {
        return;
    }
    Call& call = it->second;
    if (!call.owner) {
        r.calls.erase(it);
        return;
    }
    std::function<void()> fn = call.fn;  // the call may cancel itself
    if (call.interval > Clock::Duration::zero()) {
        call.due = std::max(call.due + call.interval, call.clock->now());
        arm(id, call);
    } else {
        r.calls.erase(it);
    }
    fn();
}

OwnerTimers::Id add(Clock::Duration delay, Clock::Duration interval, QObject* owner,
                    std::function<void()> fn) {
    if (!owner || !fn) {
        return 0;
    }
    Registry& r = registry();
    const OwnerTimers::Id id = r.nextId++;
    Call call;
    call.owner = owner;
    call.ownerKey = owner;
    call.fn = std::move(fn);
    call.interval = interval;
    call.clock = OwnerTimers::clock();
    call.due = call.clock->now() + std::max(delay, Clock::Duration::zero());
    if (interval > Clock::Duration::zero()) {
        call.due = sharedPhase(r, call.clock, interval, call.due);
    }
    if (!r.watched.contains(owner)) {
        r.watched.emplace(
            owner, QObject::connect(owner, &QObject::destroyed, [owner] { OwnerTimers::cancelAll(owner); }));
    }
    auto [it, inserted] = r.calls.emplace(id, std::move(call));
    arm(id, it->second);
    return id;
}

}  // namespace

void OwnerTimers::setClock(std::shared_ptr<Clock> clock) {
    registry().clock = std::move(clock);
}

std::shared_ptr<Clock> OwnerTimers::clock() {
    Registry& r = registry();
    return r.clock ? r.clock : SystemClock::shared();
}

Clock::Duration OwnerTimers::durationFromSeconds(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) {
        return Clock::Duration::zero();
    }
    return std::chrono::duration_cast<Clock::Duration>(std::chrono::duration<double>(seconds));
}

OwnerTimers::Id OwnerTimers::after(double seconds, QObject* owner, std::function<void()> fn) {
    return add(durationFromSeconds(seconds), Clock::Duration::zero(), owner, std::move(fn));
}

OwnerTimers::Id OwnerTimers::every(double seconds, QObject* owner, std::function<void()> fn) {
    const Clock::Duration interval = std::max(durationFromSeconds(seconds), Clock::Duration(1));
    return add(interval, interval, owner, std::move(fn));
}

void OwnerTimers::cancel(Id id) {
    Registry& r = registry();
    auto it = r.calls.find(id);
    if (it == r.calls.end()) {
        return;
    }
    Call call = std::move(it->second);
    r.calls.erase(it);
    call.clock->cancel(call.clockId);
}

void OwnerTimers::cancelAll(const QObject* owner) {
    Registry& r = registry();
    std::vector<Call> dropped;
    for (auto it = r.calls.begin(); it != r.calls.end();) {
        if (it->second.ownerKey == owner) {
            dropped.push_back(std::move(it->second));
            it = r.calls.erase(it);
        } else {
            ++it;
        }
    }
    if (auto w = r.watched.find(owner); w != r.watched.end()) {
        QObject::disconnect(w->second);
        r.watched.erase(w);
    }
    for (Call& call : dropped) {
        call.clock->cancel(call.clockId);
    }
}

size_t OwnerTimers::pendingCount(const QObject* owner) {
    size_t count = 0;
    for (const auto& [id, call] : registry().calls) {
        count += call.ownerKey == owner ? 1 : 0;
    }
    return count;
}

bool OwnerTimers::isPending(Id id) {
    return registry().calls.contains(id);
}

}  // namespace kq
