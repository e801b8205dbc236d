#pragma once

#include "trade/messages/KQStockIOOrCashIORowInList.h"
#include "trade/messages/TradeListRes.h"

namespace kq {

// The securities moved into or out of the account, in the order of the reply.
class KQStockIORes : public TradeListRes<KQStockIORes, KQStockIOOrCashIORowInList> {
public:
    static constexpr std::string_view kRoot = "stockio_response";

    std::string_view replyRoot() const override { return kRoot; }
    void parseXmlData(const TradeXmlElement& root) override;
};

}  // namespace kq
