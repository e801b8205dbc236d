#pragma once

#include "trade/messages/BaseRes.h"

namespace kq {

// The reply to a modification: the envelope only.
class ResModifyOrder : public BaseResOf<ResModifyOrder> {
public:
    static constexpr std::string_view kRoot = "modify_order_response";

    std::string_view replyRoot() const override { return kRoot; }
    void parseXmlData(const TradeXmlElement& root) override { readEnvelope(root, false); }
};

}  // namespace kq
