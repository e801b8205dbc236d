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
};

struct Beat {
    std::map<MotionBeat::Id, Member> members;
    MotionBeat::Id nextId = 1;
    QPointer<QObject> timerOwner;  // holds the beat's timer
    OwnerTimers::Id timer = 0;     // 0 while nobody listens
};

Beat& beat() {
    static Beat state;
    return state;
}

void stopIfAlone() {
    Beat& b = beat();
    if (b.members.empty() && b.timer != 0) {
        OwnerTimers::cancel(b.timer);
        b.timer = 0;
    }
}

void onBeat() {
    Beat& b = beat();
    std::vector<MotionBeat::Id> due;
    for (auto it = b.members.begin(); it != b.members.end();) {
        if (!it->second.owner) {
            it = b.members.erase(it);
            continue;
        }
        if (++it->second.beatsSince >= it->second.everyBeats) {
            it->second.beatsSince = 0;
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
    stopIfAlone();
}

}  // namespace

MotionBeat::Id MotionBeat::join(QObject* owner, int everyBeats, std::function<void()> fn) {
    if (!owner || !fn || everyBeats < 1) {
        return 0;
    }
    Beat& b = beat();
    const Id id = b.nextId++;
    b.members.emplace(id, Member{owner, everyBeats, 0, std::move(fn)});
    if (!b.timerOwner) {
        // Parented to the application: it ends with it, and its timer with it.
        b.timerOwner = adoptByParent(std::make_unique<QObject>(), QCoreApplication::instance());
        b.timer = 0;
    }
    if (b.timer == 0) {
        b.timer = OwnerTimers::every(kBeatSeconds, b.timerOwner.data(), [] { onBeat(); });
    }
    return id;
}

void MotionBeat::leave(Id id) {
    Beat& b = beat();
    if (b.members.erase(id) > 0) {
        stopIfAlone();
    }
}

bool MotionBeat::isRunning() {
    return beat().timer != 0 && OwnerTimers::isPending(beat().timer);
}

size_t MotionBeat::memberCount() {
    return beat().members.size();
}

}  // namespace kq
