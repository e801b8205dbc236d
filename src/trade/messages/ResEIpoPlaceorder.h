#pragma once

#include "trade/messages/BaseRes.h"

namespace kq {

// Whether an IPO application was accepted and the number the server gave it (order_id, unset when the
// reply has none).
class ResEIpoPlaceorder : public BaseResOf<ResEIpoPlaceorder> {
public:
    static constexpr std::string_view kRoot = "ipo_apply_response";

    std::string_view replyRoot() const override { return kRoot; }
    void parseXmlData(const TradeXmlElement& root) override {
        if (readEnvelope(root, false)) {
            setOrder_id(root.childText("order_id"));
        }
    }
};

}  // namespace kq
