#pragma once

#include <cstdint>
#include <functional>

class QObject;

namespace kq {

// One beat for the screens' self-drawn motion (the headline row's steps, the price marker's halo). Views that
// move on the same beat change in the same pass of the event loop, so their window repaints once for all of
// them and the main thread wakes once a beat, where timers of their own would each wake it and each ask for
// a repaint of its own. The beat runs on OwnerTimers' clock, and only while someone listens. Main thread
// only.
class MotionBeat {
public:
    using Id = uint64_t;
    static constexpr double kBeatSeconds = 0.05;

    // Calls `fn` on every `everyBeats`-th beat from now on (1: each beat), while `owner` lives, until left.
    // The first call comes with a beat, never from inside join itself. Returns 0 and joins nothing for a null
    // owner, an empty function or a count below 1.
    static Id join(QObject* owner, int everyBeats, std::function<void()> fn);
    // Unknown ids and 0 are ignored; safe from inside a call of the beat.
    static void leave(Id id);
    static bool isRunning();
    static size_t memberCount();
};

}  // namespace kq
