#pragma once

#include "trade/messages/KQHistoryTransfer.h"
#include "trade/messages/TradeListRes.h"

namespace kq {

// The transfers between bank accounts and the trading account, in the order of the reply. "result" is
// also kept as text (strresult): the back office answers with codes that are not numbers.
class KQQueryHisTransferRes : public TradeListRes<KQQueryHisTransferRes, KQHistoryTransfer> {
public:
    static constexpr std::string_view kRoot = "query_his_transfer_response";

    std::string_view replyRoot() const override { return kRoot; }
    void parseXmlData(const TradeXmlElement& root) override;
};

}  // namespace kq
