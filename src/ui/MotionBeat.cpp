#include "ui/MotionBeat.h"

#include "ui/OwnerTimers.h"
#include "ui/QtOwnership.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>

#include <map>
#include <memory>
#include <vector>

namespace kq {
namespace {

struct Member {
    QPointer<QObject> owner;
    int everyBeats = 1;
    int beatsSince = 0;
    std::function<void()> fn;
    Clock::Duration beat{};
};

struct Beats {
    std::map<MotionBeat::Id, Member> members;
    MotionBeat::Id nextId = 1;
    QPointer<QObject> timerOwner;  // holds the beats' timers
    struct Running {
        OwnerTimers::Id timer = 0;
        std::shared_ptr<Clock> clock;  // the clock it was scheduled on
    };
    std::map<Clock::Duration, Running> timers;  // the beats that run, by period
};

Beats& beats() {
    static Beats state;
    return state;
}

void stopIfAlone(Clock::Duration beat) {
    Beats& b = beats();
    for (const auto& [id, member] : b.members) {
        if (member.beat == beat) {
            return;
        }
    }
    if (const auto found = b.timers.find(beat); found != b.timers.end()) {
        OwnerTimers::cancel(found->second.timer);
        b.timers.erase(found);
    }
}

void onBeat(Clock::Duration beat) {
    Beats& b = beats();
    std::vector<MotionBeat::Id> due;
    for (auto it = b.members.begin(); it != b.members.end();) {
        Member& member = it->second;
        if (!member.owner) {
            it = b.members.erase(it);
            continue;
        }
        if (member.beat == beat && ++member.beatsSince >= member.everyBeats) {
            member.beatsSince = 0;
            due.push_back(it->first);
        }
        ++it;
    }
    for (const MotionBeat::Id id : due) {
        // A call may leave or join members: each is looked up again.
        const auto found = b.members.find(id);
        if (found != b.members.end() && found->second.owner) {
            std::function<void()> fn = found->second.fn;
            fn();
        }
    }
    stopIfAlone(beat);
}

}  // namespace

MotionBeat::Id MotionBeat::join(QObject* owner, int everyBeats, std::function<void()> fn,
                                Clock::Duration beat) {
    if (!owner || !fn || everyBeats < 1 || beat <= Clock::Duration::zero()) {
        return 0;
    }
    Beats& b = beats();
    const Id id = b.nextId++;
    b.members.emplace(id, Member{owner, everyBeats, 0, std::move(fn), beat});
    if (!b.timerOwner) {
        // Parented to the application: it ends with it, and the timers with it.
        b.timerOwner = adoptByParent(std::make_unique<QObject>(), QCoreApplication::instance());
        b.timers.clear();
    }
    auto& running = b.timers[beat];
    // A beat still running on a clock the screens no longer use (a test's, set anew) starts again on theirs.
    if (running.timer == 0 || running.clock != OwnerTimers::clock()) {
        OwnerTimers::cancel(running.timer);
        running.clock = OwnerTimers::clock();
        running.timer = OwnerTimers::every(std::chrono::duration<double>(beat).count(), b.timerOwner.data(),
                                           [beat] { onBeat(beat); });
    }
    return id;
}

void MotionBeat::leave(Id id) {
    Beats& b = beats();
    const auto found = b.members.find(id);
    if (found == b.members.end()) {
        return;
    }
    const Clock::Duration beat = found->second.beat;
    b.members.erase(found);
    stopIfAlone(beat);
}

bool MotionBeat::isRunning() {
    for (const auto& [beat, running] : beats().timers) {
        if (OwnerTimers::isPending(running.timer)) {
            return true;
        }
    }
    return false;
}

size_t MotionBeat::memberCount() {
    return beats().members.size();
}

}  // namespace kq
