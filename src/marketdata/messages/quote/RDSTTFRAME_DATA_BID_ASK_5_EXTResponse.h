#pragma once

#include "marketdata/messages/quote/RDSTTFRAME_DATA_LadderResponse.h"
#include "marketdata/model/records/BidAskLadder.h"

#include <cstdint>
#include <string_view>

namespace kq {

// Five levels a side with quantities and broker counts, type 11022 (125 bytes).
class RDSTTFRAME_DATA_BID_ASK_5_EXTResponse
    : public RDSTTFRAME_DATA_LadderResponse<RDSTTFRAME_DATA_BID_ASK_5_EXTResponse, BidAskLadder5> {
public:
    static constexpr std::string_view kClassName = "RDSTTFRAME_DATA_BID_ASK_5_EXTResponse";
    static constexpr int16_t kType = 11022;
};

static_assert(RDSTTFRAME_DATA_BID_ASK_5_EXTResponse::kFrameSize == 125);

}  // namespace kq
