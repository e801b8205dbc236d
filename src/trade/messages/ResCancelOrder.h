#pragma once

#include "trade/messages/BaseRes.h"

namespace kq {

// The reply to a cancellation: the envelope only.
class ResCancelOrder : public BaseResOf<ResCancelOrder> {
public:
    static constexpr std::string_view kRoot = "cancel_order_response";

    std::string_view replyRoot() const override { return kRoot; }
    void parseXmlData(const TradeXmlElement& root) override { readEnvelope(root, false); }
};

}  // namespace kq
