#pragma once

#include "trade/messages/BaseRes.h"

namespace kq {

// The reply to a new order: whether it was accepted and, if not, why.
class ResPlaceOrder : public BaseResOf<ResPlaceOrder> {
public:
    static constexpr std::string_view kRoot = "place_order_response";

    std::string_view replyRoot() const override { return kRoot; }
    void parseXmlData(const TradeXmlElement& root) override { readEnvelope(root, false); }
};

}  // namespace kq
