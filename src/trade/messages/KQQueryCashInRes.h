#pragma once

#include "trade/messages/BaseRes.h"

namespace kq {

// Whether the back office accepted a deposit notice and, if not, why.
class KQQueryCashInRes : public BaseResOf<KQQueryCashInRes> {
public:
    static constexpr std::string_view kRoot = "cash_in_response";

    std::string_view replyRoot() const override { return kRoot; }
    void parseXmlData(const TradeXmlElement& root) override { readEnvelope(root, false); }
};

}  // namespace kq
