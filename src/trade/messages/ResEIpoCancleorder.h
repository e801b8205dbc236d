#pragma once

#include "trade/messages/BaseRes.h"

namespace kq {

// Whether an IPO application was withdrawn and, if not, why.
class ResEIpoCancleorder : public BaseResOf<ResEIpoCancleorder> {
public:
    static constexpr std::string_view kRoot = "ipo_cancel_response";

    std::string_view replyRoot() const override { return kRoot; }
    void parseXmlData(const TradeXmlElement& root) override { readEnvelope(root, false); }
};

}  // namespace kq
