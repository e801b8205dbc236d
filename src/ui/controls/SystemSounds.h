#pragma once

#include <functional>
#include <string_view>

namespace kq {

// The desktop's named alert sounds ("Submarine", ...): our own recordings, "sounds/<name>.wav" of the bundle,
// played without waiting. A sound that cannot play (no audio output, no such recording) is the desktop's beep
// instead; nothing is reported. Tests put a recording player in its place. Main thread.
class SystemSounds {
public:
    static constexpr std::string_view kSubmarine = "Submarine";
    static constexpr std::string_view kFolder = "sounds";
    static constexpr std::string_view kType = "wav";

    static void play(std::string_view name);
    // Plays through `player` from now on; an empty function restores the recordings.
    static void setPlayer(std::function<void(std::string_view name)> player);
};

}  // namespace kq
