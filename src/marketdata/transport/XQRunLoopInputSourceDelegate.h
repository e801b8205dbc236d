#pragma once

#include <cstdint>

namespace kq {

class XQRunLoopInputSource;

// Hears the commands queued on a run-loop input source, one per firing, on the source's loop thread.
class XQRunLoopInputSourceDelegate {
public:
    virtual ~XQRunLoopInputSourceDelegate() = default;

    virtual void source(XQRunLoopInputSource& source, int64_t command) = 0;
};

}  // namespace kq
