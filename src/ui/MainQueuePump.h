#pragma once

namespace kq {

// Drains the process's main queue inside the Qt event loop.
class MainQueuePump {
public:
    static void install();
};

}  // namespace kq
