#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace kq {

class ReqOrderFee;
class ResQueryTradeFee;
class TradeStuctData;

// How the screens that trade over a registry of sessions confirm an order with the user before it goes: the
// place-order confirmation of the tickets, the cancel-order and modify-order dialogs of today's orders. Each
// returns when its dialog has ended, so an opener runs its dialog modally; the opener places its dialogs
// where its screens are. Every one is the opener's to say: a confirmation nobody wrote would place nothing
// and tell nothing. Main thread.
class TradeOrderConfirmations {
public:
    virtual ~TradeOrderConfirmations() = default;
    // `fee` is the estimate that answered this order's own request; null when the estimate failed or timed
    // out and the user chose to go on. `currency` is the ticket's currency of the order; `accountType` the
    // ticket's account type (1 a margin account) from its last maximum-quantity answer. The ticket counts
    // the submission as outstanding until it returns.
    virtual void openConfirmation(const ReqOrderFee& order,
                                  const std::shared_ptr<const ResQueryTradeFee>& fee,
                                  const std::string& currency, int32_t accountType) = 0;
    virtual void QueryCanclePlaceOrder(const std::shared_ptr<TradeStuctData>& order) = 0;
    virtual void QueryModifyPlaceOrder(const std::shared_ptr<TradeStuctData>& order) = 0;
};

}  // namespace kq
