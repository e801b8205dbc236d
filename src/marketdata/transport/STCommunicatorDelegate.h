#pragma once

#include "platform/Error.h"

namespace kq {

// Events of the stream test client, all on its own thread.
class STCommunicatorDelegate {
public:
    virtual ~STCommunicatorDelegate() = default;

    virtual void onConnect() {}
    virtual void onDisconnect(const Error& /*error*/) {}
    // Progress of an opening link: 5 when the output side has opened, 1 when the input side has.
    virtual void onStepOver(double /*step*/) {}
};

}  // namespace kq
