#pragma once

#include "ui/controls/SystemBeep.h"

#include <functional>
#include <string_view>

namespace kq {

// The desktop's named alert sounds ("Submarine", ...): our own recordings, "sounds/<name>.wav" of the bundle,
// played without waiting. A sound that cannot play (no audio output, no such recording) is `beep` instead;
// nothing is reported. What plays a sound takes it as a player, which a test replaces with a recording one.
// Main thread.
class SystemSounds {
public:
    static constexpr std::string_view kSubmarine = "Submarine";
    static constexpr std::string_view kFolder = "sounds";
    static constexpr std::string_view kType = "wav";

    using Player = std::function<void(std::string_view name)>;

    static void play(std::string_view name, const SystemBeep::Player& beep = SystemBeep::beep);
};

}  // namespace kq
