/*
 * Keeps one process-wide opener in a function-local static: the setter replaces it, the getter
 * hands out shared ownership, and until the first set the getter returns null.
 */
#include "features/trade/core/TradeOrderTicketConfirmationOpener.h"

namespace kq {

namespace {
std::shared_ptr<TradeOrderConfirmationOpener>& installedOpener() {
    static std::shared_ptr<TradeOrderConfirmationOpener> opener;
    return opener;
}
}  // namespace

void setTradeOrderConfirmationOpener(std::shared_ptr<TradeOrderConfirmationOpener> opener) {
    installedOpener() = std::move(opener);
}

std::shared_ptr<TradeOrderConfirmationOpener> tradeOrderConfirmationOpener() {
    return installedOpener();
}

}  // namespace kq
