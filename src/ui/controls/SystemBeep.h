#pragma once

#include <functional>

namespace kq {

// The desktop's alert sound, for controls that refuse a keystroke. What beeps takes it as a player, which a
// test replaces with a counting one. Main thread.
class SystemBeep {
public:
    using Player = std::function<void()>;
    static void beep();
};

}  // namespace kq
