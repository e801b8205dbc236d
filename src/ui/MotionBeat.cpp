#include "ui/MotionBeat.h"

#include "platform/SystemClock.h"
#include "ui/OwnerTimers.h"
#include "ui/QtOwnership.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numeric>
#include <utility>
#include <vector>

namespace kq {
namespace {

struct Member {
    QPointer<QObject> owner;
    int everyBeats = 1;
    int dueIn = 0;  // beats from the beat's last tick to the member's next call
    std::function<void()> fn;
    Clock::Duration beat{};
};

struct Beats {
    std::map<MotionBeat::Id, Member> members;
    MotionBeat::Id nextId = 1;
    QPointer<QObject> timerOwner;  // holds the beats' timers
    // A beat ticks when its next member is due, on the grid of its ticks: a member that joins between two
    // ticks takes the grid of the pending one, so members of counts that share a factor keep sharing ticks
    // whoever joins or leaves (a slide on every other beat lands each second frame on a halo's tick).
    struct Running {
        OwnerTimers::Id timer = 0;     // the pending tick, on a clock a test set
        QPointer<QTimer> steadyTimer;  // on the steady clock: one single-shot timer, started for each tick
        std::shared_ptr<Clock> clock;  // the clock it was scheduled on
        Clock::TimePoint lastTick{};   // when the last tick was due (the start, before the first)
        int span = 1;                  // beats from lastTick to the pending tick
        int step = 0;                  // the members' greatest common count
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

bool isPending(const Beats::Running& running) {
    return (running.steadyTimer && running.steadyTimer->isActive()) || OwnerTimers::isPending(running.timer);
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

// Arms the pending tick, `span` beats after the last. On the steady clock it is a timer of the main thread's
// own event loop: the owner timers' clock thread would wake to hand each beat over through the main queue,
// two wake-ups a beat where one does.
void schedule(Beats::Running& running, Clock::Duration beat, int span, QObject* timerOwner) {
    OwnerTimers::cancel(std::exchange(running.timer, 0));
    running.span = span;
    const Clock::Duration wait =
        std::max(Clock::Duration::zero(), running.lastTick + beat * span - running.clock->now());
    if (running.clock == SystemClock::shared()) {
        if (!running.steadyTimer) {
            QTimer* timer = adoptByParent(std::make_unique<QTimer>(), timerOwner);
            timer->setTimerType(Qt::PreciseTimer);
            timer->setSingleShot(true);
            QObject::connect(timer, &QTimer::timeout, timer, [beat] { onBeat(beat); });
            running.steadyTimer = timer;
        }
        running.steadyTimer->start(std::chrono::ceil<std::chrono::milliseconds>(wait));
        return;
    }
    running.timer =
        OwnerTimers::after(std::chrono::duration<double>(wait).count(), timerOwner, [beat] { onBeat(beat); });
}

// Moves the pending tick to the first member's call, or stops the beat when nobody listens.
void retime(Clock::Duration beat) {
    Beats& b = beats();
    const auto found = b.timers.find(beat);
    if (found == b.timers.end()) {
        return;
    }
    // Beats from the last tick until the first member is due, and the members' common count.
    int span = 0;
    int step = 0;
    for (const auto& [id, member] : b.members) {
        if (member.beat == beat && member.owner) {
            span = span == 0 ? member.dueIn : std::min(span, member.dueIn);
            step = std::gcd(step, member.everyBeats);
        }
    }
    found->second.step = step;
    if (span == 0) {
        stopRunning(found->second);
        b.timers.erase(found);
    } else if (span != found->second.span || !isPending(found->second)) {
        schedule(found->second, beat, span, b.timerOwner.data());
    }
}

void onBeat(Clock::Duration beat) {
    Beats& b = beats();
    const auto running = b.timers.find(beat);
    if (running == b.timers.end()) {
        return;
    }
    const int span = running->second.span;
    const Clock::TimePoint due = running->second.lastTick + beat * span;
    const Clock::TimePoint now = running->second.clock->now();
    // A tick held up for more than a beat (a busy or suspended thread) starts the grid again: late ticks are
    // not caught up in a burst.
    running->second.lastTick = now - due > beat ? now : due;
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
    std::vector<MotionBeat::Id> called;
    for (auto it = b.members.begin(); it != b.members.end();) {
        Member& member = it->second;
        if (!member.owner) {
            it = b.members.erase(it);
            continue;
        }
        if (member.beat == beat && (member.dueIn -= span) <= 0) {
            member.dueIn = member.everyBeats;
            called.push_back(it->first);
        }
        ++it;
    }
    for (const MotionBeat::Id id : called) {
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
    if (!b.timerOwner) {
        // Parented to the application: it ends with it, and the timers with it.
        b.timerOwner = adoptByParent(std::make_unique<QObject>(), QCoreApplication::instance());
        b.timers.clear();
    }
    auto& running = b.timers[beat];
    int dueIn = everyBeats;
    // Live: a tick pending, or one being made (a member joining from inside its call).
    const bool live =
        running.clock && running.clock == OwnerTimers::clock() && (running.steadyTimer || running.timer != 0);
    if (live) {
        // On the pending tick's grid: the latest of its beats a whole count of the member's before it that
        // is still to come.
        const double since = std::chrono::duration<double>(running.clock->now() - running.lastTick) /
                             std::chrono::duration<double>(beat);
        const int counts = static_cast<int>(std::ceil((running.span - since) / everyBeats)) - 1;
        dueIn = running.span - std::max(0, counts) * everyBeats;
    } else {
        // A beat still running on a clock the screens no longer use (a test's, set anew) starts again on
        // theirs.
        stopRunning(running);
        running.clock = OwnerTimers::clock();
        running.lastTick = running.clock->now();
        running.span = 0;
    }
    const Id id = b.nextId++;
    b.members.emplace(id, Member{owner, everyBeats, dueIn, std::move(fn), beat});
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
        if (isPending(running)) {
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
    return found != beats().timers.end() && isPending(found->second) ? found->second.step : 0;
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
