#pragma once

#include "trade/messages/BaseRes.h"

namespace kq {

// Whether the back office accepted a withdrawal notice and, if not, why.
class KQQueryCashOutRes : public BaseResOf<KQQueryCashOutRes> {
public:
    static constexpr std::string_view kRoot = "cash_out_response";

    std::string_view replyRoot() const override { return kRoot; }
    void parseXmlData(const TradeXmlElement& root) override { readEnvelope(root, false); }
};

}  // namespace kq
