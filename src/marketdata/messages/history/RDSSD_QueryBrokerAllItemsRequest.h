#pragma once

#include <cstdint>

#include "marketdata/messages/base/VEZBaseRequest.h"

namespace kq {

// Asks for today's broker turnover ranking: every broker's bought and sold amounts. The frame is the head
// alone.
class RDSSD_QueryBrokerAllItemsRequest : public VEZBaseRequest {
public:
    static constexpr int16_t kMessageType = 12110;
    static constexpr int16_t kReplyType = 12111;

    RDSSD_QueryBrokerAllItemsRequest();

    Bytes toData() const override;
};

}  // namespace kq
