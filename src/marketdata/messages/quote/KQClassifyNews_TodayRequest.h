#pragma once

#include "marketdata/messages/base/VEZBaseRequest.h"

namespace kq {

// Asks for today's classified news; the reply comes as type 10025 in packets.
class KQClassifyNews_TodayRequest : public VEZBaseRequest {
public:
    static constexpr int16_t kType = 10023;
    static constexpr int16_t kResponseType = 10025;
    static constexpr size_t kFrameSize = 10;

    KQClassifyNews_TodayRequest();
    // Length, type and the -1 the server expects behind them.
    Bytes toData() const override;
};

}  // namespace kq
