#include "marketdata/transport/VEZSpeedTest.h"

#include "marketdata/messages/base/TransportConstants.h"
#include "marketdata/transport/VEZParser.h"
#include "marketdata/transport/VEZTestSpeed2Response.h"
#include "net/MarketDataFrame.h"
#include "platform/ByteWriter.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace kq {

Bytes VEZSpeedTest::probeFrame() {
    return MarketDataFrame::make(kFrameTypeSpeedProbe);
}

Bytes VEZSpeedTest::reportFrame(std::chrono::steady_clock::duration roundTrip) {
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(roundTrip).count();
    const auto clamped =
        std::clamp<decltype(milliseconds)>(milliseconds, 0, std::numeric_limits<int32_t>::max());
    ByteWriter body;
    body.writeInt32(static_cast<int32_t>(clamped));
    return MarketDataFrame::make(kFrameTypeSpeedReport, body.data());
}

std::shared_ptr<VEZTestSpeed2Response> VEZSpeedTest::run(VEZParser& parser, double waitSeconds,
                                                         std::chrono::milliseconds* roundTrip) {
    bool timedOut = true;
    const auto start = std::chrono::steady_clock::now();
    const auto echo = parser.writeDataWaitUntil(probeFrame(), waitSeconds, &timedOut);
    if (timedOut || !echo) {
        return nullptr;
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    if (roundTrip) {
        *roundTrip = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed);
    }
    const auto reply = parser.writeDataWaitUntil(reportFrame(elapsed), waitSeconds, &timedOut);
    if (timedOut || !reply) {
        return nullptr;
    }
    return VEZTestSpeed2Response::objectWithData(*reply);
}

}  // namespace kq
