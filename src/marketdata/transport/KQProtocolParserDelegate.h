#pragma once

#include <cstdint>
#include <memory>

#include "platform/Bytes.h"

namespace kq {

class VEZBaseResponse;

// Receives what the protocol parser does not return to its caller. Called on the thread that parsed the
// frame (a receive queue), never under the parser's lock.
class KQProtocolParserDelegate {
public:
    virtual ~KQProtocolParserDelegate() = default;

    // A reply joined from several frames, complete.
    virtual void onParserPackagedResponse(const std::shared_ptr<VEZBaseResponse>& response) = 0;
    // A control frame (forced log-out 30004 and 11084, notices 11096 and 11102), whole and untouched.
    virtual void onParserSpecialData(const Bytes& frame, int16_t type) = 0;
};

}  // namespace kq
