#pragma once

#include "trade/messages/BaseRes.h"

namespace kq {

// Whether an IPO application was changed and, if not, why.
class ResEIpoModifyOrder : public BaseResOf<ResEIpoModifyOrder> {
public:
    static constexpr std::string_view kRoot = "ipo_update_response";

    std::string_view replyRoot() const override { return kRoot; }
    void parseXmlData(const TradeXmlElement& root) override { readEnvelope(root, false); }
};

}  // namespace kq
