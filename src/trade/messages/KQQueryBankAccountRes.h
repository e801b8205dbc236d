#pragma once

#include "trade/messages/KQBankAccount.h"
#include "trade/messages/TradeListRes.h"

namespace kq {

// The client's registered bank accounts, in the order of the reply.
class KQQueryBankAccountRes : public TradeListRes<KQQueryBankAccountRes, KQBankAccount> {
public:
    static constexpr std::string_view kRoot = "query_bank_account_response";

    std::string_view replyRoot() const override { return kRoot; }
    void parseXmlData(const TradeXmlElement& root) override;
};

}  // namespace kq
