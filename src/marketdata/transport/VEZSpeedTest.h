#pragma once

#include <chrono>
#include <memory>

#include "platform/Bytes.h"

namespace kq {

class VEZParser;
class VEZTestSpeed2Response;

// The speed test that ranks server sites, over a connected legacy parser: the bodiless probe 19001, whose
// echo is timed, then the report 19002 carrying that round trip as an int32 count of milliseconds, which
// the server answers with its 19003 record. The report is in milliseconds as its wire format says: a
// count of whole seconds would rank every site of a healthy network at 0.
class VEZSpeedTest {
public:
    static constexpr double kDefaultWait = 1.0;

    // length 6, type 19001.
    static Bytes probeFrame();
    // length 10, type 19002, the round trip in whole milliseconds (negative as 0, capped at the int32 range).
    static Bytes reportFrame(std::chrono::steady_clock::duration roundTrip);
    // Null when either reply does not come within `waitSeconds` (at most the parser's 3 s) or the second
    // is not a 19003 record. `roundTrip`, when given, receives the round trip that was reported.
    static std::shared_ptr<VEZTestSpeed2Response> run(VEZParser& parser, double waitSeconds = kDefaultWait,
                                                      std::chrono::milliseconds* roundTrip = nullptr);
};

}  // namespace kq
