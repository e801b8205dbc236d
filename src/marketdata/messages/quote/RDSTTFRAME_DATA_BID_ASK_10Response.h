#pragma once

#include "marketdata/messages/quote/RDSTTFRAME_DATA_LadderResponse.h"
#include "marketdata/model/records/BidAskLadder.h"

#include <cstdint>
#include <string_view>

namespace kq {

// Ten levels a side with quantities and broker counts, type 11041 (225 bytes). The body is the quote
// report's 219-byte ladder record.
class RDSTTFRAME_DATA_BID_ASK_10Response
    : public RDSTTFRAME_DATA_LadderResponse<RDSTTFRAME_DATA_BID_ASK_10Response, BidAskLadder> {
public:
    static constexpr std::string_view kClassName = "RDSTTFRAME_DATA_BID_ASK_10Response";
    static constexpr int16_t kType = 11041;
    // One of the busiest pushes: taken from the parsing thread's reused replies (see ReusedReplies).
    static constexpr bool kReusedBetweenFrames = true;

    // User-provided, so that make_shared runs the member initialisers alone instead of zero-filling the
    // whole object first, as it does for a class whose constructor is implicit: one is made for every push.
    RDSTTFRAME_DATA_BID_ASK_10Response() {}
};

static_assert(RDSTTFRAME_DATA_BID_ASK_10Response::kFrameSize == 225);

}  // namespace kq
