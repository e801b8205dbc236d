#pragma once

#include "platform/Clock.h"

#include <chrono>
#include <cstdint>
#include <functional>

class QObject;

namespace kq {

// Shared beats for the screens' self-drawn motion: the headline row's steps, the price marker's halo and the
// price flashes of every view on one. Views that move on the same beat change in the same pass
// of the event loop, so their window repaints once for all of them and the main thread wakes once a beat,
// where timers of their own would each wake it and each ask for a repaint of its own. A beat runs on
// OwnerTimers' clock, and only while someone listens; it ticks only when a member is due (members all called
// every other beat: a tick every other beat), and members that join or leave move no one else's calls.
// Main thread only.
class MotionBeat {
public:
    using Id = uint64_t;
    static constexpr Clock::Duration kBeat = std::chrono::milliseconds(50);
    static constexpr double kBeatSeconds = 0.05;
    static_assert(std::chrono::duration<double>(kBeat).count() == kBeatSeconds);

    // Calls `fn` on every `everyBeats`-th tick (1: each) of the beat of period `beat`, from now on, while
    // `owner` lives, until left. The first call comes with a tick, never from inside join itself. Returns 0
    // and joins nothing for a null owner, an empty function, a count below 1 or a period of 0.
    static Id join(QObject* owner, int everyBeats, std::function<void()> fn, Clock::Duration beat = kBeat);
    // Unknown ids and 0 are ignored; safe from inside a call of a beat.
    static void leave(Id id);
    // Whether any beat runs.
    static bool isRunning();
    // Whether the beat of kBeat runs on a timer of the main thread's own event loop (the steady clock, not a
    // clock a test moves): what waits for its next tick surely gets it.
    static bool beatsOnTheMainLoop();
    // Beats from one tick of the beat of kBeat to the next (its members' common count); 0 when it does not
    // run.
    static int runningStep();
    // How many ticks the beat of kBeat has made so far (a tick may span beats its members skip); it counts
    // up before the tick's calls.
    static uint64_t ticks();
    // One listener (the main queue's pump) told whether the beat of kBeat ticks on every beat on the main
    // loop (`ticking`), on each change, and called at the start of each of those ticks (`onTick`); it keeps
    // no beat running. Null functions end it.
    static void setTickListener(std::function<void(bool ticking)> onTicking, std::function<void()> onTick);
    static size_t memberCount();
};

}  // namespace kq
