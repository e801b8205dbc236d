#include "ui/MotionBeat.h"

#include "platform/SystemClock.h"
#include "ui/OwnerTimers.h"
#include "ui/QtOwnership.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <map>
#include <memory>
#include <numeric>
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
        OwnerTimers::Id timer = 0;     // on a clock a test set
        QPointer<QTimer> steadyTimer;  // on the steady clock
        std::shared_ptr<Clock> clock;  // the clock it was scheduled on
        int step = 1;                  // beats a tick: the members' greatest common count
    };
    std::map<Clock::Duration, Running> timers;  // the beats that run, by period
    uint64_t ticks = 0;                         // of kBeat
    std::function<void(bool)> onTicking;
    std::function<void()> onTick;
    bool toldTicking = false;
};

Beats& beats() {
    static Beats state;
    return state;
}

void stopRunning(Beats::Running& running) {
    OwnerTimers::cancel(running.timer);
    running.timer = 0;
    if (running.steadyTimer) {
        running.steadyTimer->stop();
        running.steadyTimer->deleteLater();  // it may be the one whose beat is running now
        running.steadyTimer = nullptr;
    }
}

void onBeat(Clock::Duration beat);

// Whether the beat of kBeat ticks on every beat on the main loop: what the listener may wait for.
bool ticksEveryBeatOnTheMainLoop() {
    return MotionBeat::beatsOnTheMainLoop() && MotionBeat::runningStep() == 1;
}

void tellListener() {
    Beats& b = beats();
    const bool ticking = ticksEveryBeatOnTheMainLoop();
    if (ticking == b.toldTicking) {
        return;
    }
    b.toldTicking = ticking;
    if (b.onTicking) {
        std::function<void(bool)> told = b.onTicking;
        told(ticking);
    }
}

// On the steady clock a beat is a timer of the main thread's own event loop: the owner timers' clock thread
// would wake to hand each beat over through the main queue, two wake-ups a beat where one does. The timer
// ticks once every `step` beats.
void startRunning(Beats::Running& running, Clock::Duration beat, QObject* timerOwner) {
    running.clock = OwnerTimers::clock();
    const Clock::Duration period = beat * running.step;
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(period);
    if (running.clock == SystemClock::shared() && milliseconds == period) {
        QTimer* timer = adoptByParent(std::make_unique<QTimer>(), timerOwner);
        timer->setTimerType(Qt::PreciseTimer);
        timer->setInterval(milliseconds);
        QObject::connect(timer, &QTimer::timeout, timer, [beat] { onBeat(beat); });
        timer->start();
        running.steadyTimer = timer;
        return;
    }
    running.timer = OwnerTimers::every(std::chrono::duration<double>(period).count(), timerOwner,
                                       [beat] { onBeat(beat); });
}

// The members of one beat that are due only on every other (third, ...) beat need no tick in between: the
// timer ticks on the greatest count they share, so a lone marker halo wakes the thread on its frames only.
// Stops the beat when nobody listens.
void retime(Clock::Duration beat) {
    Beats& b = beats();
    int step = 0;
    for (const auto& [id, member] : b.members) {
        if (member.beat == beat) {
            step = std::gcd(step, member.everyBeats);
        }
    }
    const auto found = b.timers.find(beat);
    if (found == b.timers.end()) {
        return;
    }
    if (step == 0) {
        stopRunning(found->second);
        b.timers.erase(found);
    } else if (step != found->second.step) {
        stopRunning(found->second);
        found->second.step = step;
        startRunning(found->second, beat, b.timerOwner.data());
    }
}

void onBeat(Clock::Duration beat) {
    Beats& b = beats();
    if (beat == MotionBeat::kBeat) {
        ++b.ticks;
        if (b.onTick && b.toldTicking) {
            // Posted, not run inside the timer's own call: Qt fires no timer again inside its timeout, so a
            // modal loop the listener's work opens would hold back every later tick, and with them the work
            // and the repaints that wait for one. Posted at normal priority, it still runs before the tick's
            // repaints.
            QObject* receiver = b.timerOwner ? b.timerOwner.data() : QCoreApplication::instance();
            QMetaObject::invokeMethod(
                receiver,
                [] {
                    Beats& now = beats();
                    if (now.onTick && now.toldTicking) {
                        std::function<void()> tick = now.onTick;
                        tick();
                    }
                },
                Qt::QueuedConnection);
        }
    }
    const auto running = b.timers.find(beat);
    const int step = running != b.timers.end() ? running->second.step : 1;
    std::vector<MotionBeat::Id> due;
    for (auto it = b.members.begin(); it != b.members.end();) {
        Member& member = it->second;
        if (!member.owner) {
            it = b.members.erase(it);
            continue;
        }
        if (member.beat == beat && (member.beatsSince += step) >= member.everyBeats) {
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
    retime(beat);
    tellListener();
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
    if ((running.timer == 0 && !running.steadyTimer) || running.clock != OwnerTimers::clock()) {
        stopRunning(running);
        running.step = everyBeats;
        startRunning(running, beat, b.timerOwner.data());
    }
    retime(beat);
    tellListener();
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
    retime(beat);
    tellListener();
}

bool MotionBeat::isRunning() {
    for (const auto& [beat, running] : beats().timers) {
        if (OwnerTimers::isPending(running.timer) ||
            (running.steadyTimer && running.steadyTimer->isActive())) {
            return true;
        }
    }
    return false;
}

bool MotionBeat::beatsOnTheMainLoop() {
    const auto found = beats().timers.find(kBeat);
    return found != beats().timers.end() && found->second.steadyTimer &&
           found->second.steadyTimer->isActive();
}

int MotionBeat::runningStep() {
    const auto found = beats().timers.find(kBeat);
    if (found == beats().timers.end()) {
        return 0;
    }
    const Beats::Running& running = found->second;
    const bool ticking =
        OwnerTimers::isPending(running.timer) || (running.steadyTimer && running.steadyTimer->isActive());
    return ticking ? running.step : 0;
}

void MotionBeat::setTickListener(std::function<void(bool)> onTicking, std::function<void()> onTick) {
    Beats& b = beats();
    b.onTicking = std::move(onTicking);
    b.onTick = std::move(onTick);
    b.toldTicking = false;
    tellListener();
}

uint64_t MotionBeat::ticks() {
    return beats().ticks;
}

size_t MotionBeat::memberCount() {
    return beats().members.size();
}

}  // namespace kq
