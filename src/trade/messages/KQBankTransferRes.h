#pragma once

#include "trade/messages/BaseRes.h"

namespace kq {

// Whether the back office accepted a bank transfer and, if not, why.
class KQBankTransferRes : public BaseResOf<KQBankTransferRes> {
public:
    static constexpr std::string_view kRoot = "bank_transfer_response";

    std::string_view replyRoot() const override { return kRoot; }
    void parseXmlData(const TradeXmlElement& root) override { readEnvelope(root, false); }
};

}  // namespace kq
