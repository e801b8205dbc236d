#pragma once

#include "marketdata/messages/quote/RDSTTFRAME_DATA_LadderResponse.h"
#include "platform/ByteReader.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kq {

// The five-level order book as the 11022 push carries it: a packed record of 119 bytes laid out like the
// ten-level ladder with five entries per array. Level 1, the best price, is index 0.
struct BidAskLadder5 {
    static constexpr size_t kSize = 119;
    static constexpr size_t kLevels = 5;
    static constexpr size_t kCodeSize = 11;

    int32_t date = 0;
    int32_t time = 0;
    std::array<uint8_t, kCodeSize> ItemCode{};
    std::array<float, kLevels> bid{};
    std::array<float, kLevels> BidQunlity{};
    std::array<float, kLevels> ask{};
    std::array<float, kLevels> AskQunlity{};
    std::array<int16_t, kLevels> BidBrokerSize{};
    std::array<int16_t, kLevels> AskBrokerSize{};

    // One record from the reader's position; a short record fails the reader (sticky) and gives all zeros.
    static BidAskLadder5 readFrom(ByteReader& reader);

    bool operator==(const BidAskLadder5&) const = default;
};

// Five levels a side with quantities and broker counts, type 11022 (125 bytes).
class RDSTTFRAME_DATA_BID_ASK_5_EXTResponse
    : public RDSTTFRAME_DATA_LadderResponse<RDSTTFRAME_DATA_BID_ASK_5_EXTResponse, BidAskLadder5> {
public:
    static constexpr std::string_view kClassName = "RDSTTFRAME_DATA_BID_ASK_5_EXTResponse";
    static constexpr int16_t kType = 11022;
};

static_assert(RDSTTFRAME_DATA_BID_ASK_5_EXTResponse::kFrameSize == 125);

}  // namespace kq
