#pragma once

#include "features/trade/core/TradeOrderTicketConfirmationOpener.h"

namespace kq {

// The confirmation the ticket opens until the place-order dialog of its own is installed: the order's summary
// in the question panel; OK sends the order to the broker and tells the broker's answer.
class TradeOrderTicketDefaultConfirmation : public TradeOrderConfirmationOpener {
public:
    void openConfirmation(const ReqOrderFee& order, const std::shared_ptr<const ResQueryTradeFee>& fee,
                          const std::string& currency) override;
};

}  // namespace kq
