#pragma once

#include <functional>

namespace kq {

// The desktop's alert sound, for controls that refuse a keystroke. Tests put a counting player in its place.
// Main thread.
class SystemBeep {
public:
    static void beep();
    // Plays `player` instead of the desktop's beep from now on; an empty function restores it.
    static void setPlayer(std::function<void()> player);
};

}  // namespace kq
