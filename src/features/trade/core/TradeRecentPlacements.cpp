/*
 * Keeps a time-stamped list of accepted orders and searches it for a twin of the order about to
 * go. Old entries are pruned only when a new one is noted.
 */
#include "features/trade/core/TradeRecentPlacements.h"

#include "trade/link/TradeOrderLedger.h"

#include <algorithm>

namespace kq {

namespace {

bool same(const TradeRecentPlacements::Order& a, const TradeRecentPlacements::Order& b) {
    // Identifiers must match exactly, while price and quantity go through sameNumber rather than a
    // text comparison.
    return a.org == b.org && a.account == b.account && a.stockCode == b.stockCode && a.side == b.side &&
           TradeOrderLedger::sameNumber(a.price, b.price) &&
           TradeOrderLedger::sameNumber(a.quantity, b.quantity);
}

}  // namespace

std::chrono::steady_clock::time_point TradeRecentPlacements::now() const {
    return m_clock ? m_clock() : std::chrono::steady_clock::now();
}

void TradeRecentPlacements::noteAccepted(const Order& order) {
    const auto at = now();
    // What fell out of the window is of no more use.
    std::erase_if(m_accepted, [&](const Accepted& kept) { return at - kept.at > kWindow; });
    m_accepted.push_back({order, at});
}

bool TradeRecentPlacements::acceptedJustNow(const Order& order) const {
    const auto at = now();
    return std::any_of(m_accepted.begin(), m_accepted.end(), [&](const Accepted& kept) {
        // The age is tested again here because expired entries stay in the list until the next
        // noteAccepted.
        return at - kept.at <= kWindow && same(kept.order, order);
    });
}

}  // namespace kq
