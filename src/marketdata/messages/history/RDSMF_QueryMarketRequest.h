#pragma once

#include "marketdata/messages/history/ConsoleMoneyFlowRequest.h"

namespace kq {

// Market-wide money flow as the developer console asks for it: a bare 6-byte head of message type 1.
class RDSMF_QueryMarketRequest : public ConsoleMoneyFlowRequest {
public:
    Bytes toData() const override;
};

}  // namespace kq
