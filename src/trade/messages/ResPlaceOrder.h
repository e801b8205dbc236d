#pragma once

#include "trade/messages/BaseRes.h"
#include "trade/messages/TradeXmlElement.h"

namespace kq {

// The reply to a new order: whether it was accepted and, if not, why; the order's number where the broker
// tells it.
class ResPlaceOrder : public BaseResOf<ResPlaceOrder> {
public:
    static constexpr std::string_view kRoot = "place_order_response";

    std::string_view replyRoot() const override { return kRoot; }
    void parseXmlData(const TradeXmlElement& root) override {
        if (readEnvelope(root, false)) m_order_id = root.childText("order_id");
    }
    const std::optional<std::string>& order_id() const { return m_order_id; }

private:
    std::optional<std::string> m_order_id;
};

}  // namespace kq
