#pragma once

#include <memory>
#include <string_view>

namespace kq {

class TradeInstancetype;
class TradeOrderConfirmations;

// What the trading window trades with, made by the shell and handed down whole: the registry of the
// brokers' links (links and sessions only; it outlives every screen given it) and how the screens confirm an
// order with the user. A piece left out is its maker's fault, told when the window is made rather than found
// when an order goes without its confirmation.
struct TradeEnvironment {
    TradeInstancetype* sessions = nullptr;
    std::shared_ptr<TradeOrderConfirmations> confirmations;

    // Throws std::invalid_argument naming `who` and the first piece missing.
    const TradeEnvironment& require(std::string_view who) const;
};

}  // namespace kq
