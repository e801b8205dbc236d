#pragma once

#include "trade/messages/KQStockIOOrCashIORowInList.h"
#include "trade/messages/TradeListRes.h"

namespace kq {

// The money moved into or out of the account, in the order of the reply.
class KQCashIORes : public TradeListRes<KQCashIORes, KQStockIOOrCashIORowInList> {
public:
    static constexpr std::string_view kRoot = "cashio_response";

    std::string_view replyRoot() const override { return kRoot; }
    void parseXmlData(const TradeXmlElement& root) override;
};

}  // namespace kq
