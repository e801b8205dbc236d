#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace kq {

class ReqOrderFee;
class ResQueryTradeFee;

// Opens the place-order confirmation for an order the ticket has checked. The ticket calls it once per
// submission and counts the submission as outstanding until it returns, so an opener runs its dialog modally.
class TradeOrderConfirmationOpener {
public:
    virtual ~TradeOrderConfirmationOpener() = default;
    // `fee` is the estimate that answered this order's own request; null when the estimate failed or timed
    // out and the user chose to go on. `currency` is the ticket's currency of the order; `accountType` the
    // ticket's account type (1 a margin account) from its last maximum-quantity answer.
    virtual void openConfirmation(const ReqOrderFee& order,
                                  const std::shared_ptr<const ResQueryTradeFee>& fee,
                                  const std::string& currency, int32_t accountType) = 0;
};

// The opener tickets use unless they are given one; the screens install theirs at start-up. Main thread.
void setTradeOrderConfirmationOpener(std::shared_ptr<TradeOrderConfirmationOpener> opener);
std::shared_ptr<TradeOrderConfirmationOpener> tradeOrderConfirmationOpener();

}  // namespace kq
