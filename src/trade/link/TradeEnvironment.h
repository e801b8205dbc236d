#pragma once

#include <memory>
#include <string_view>

namespace kq {

class AppSetting;
class AppUser;
class KQBrokerDifferencePresenter;
class KQTradeAccountStore;
class KQTradeLoginPresenter;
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

// What the trade log-in works with, made by the shell and handed down whole to its screens and its core:
// the registry of the brokers' links (links and sessions only), where the log-in remembers its accounts, its
// password panels, the browser and panels of the brokers' difference objects, the signed-in user it logs in
// and the settings it reads. A piece left out is its maker's fault, told when the log-in is made rather than
// found as a panel that never opens. The user and the settings outlive every screen given them and are read
// at each use, as both change while the screens stand.
struct TradeLoginEnvironment {
    TradeInstancetype* sessions = nullptr;
    std::shared_ptr<KQTradeAccountStore> accounts;
    std::shared_ptr<KQTradeLoginPresenter> loginPanels;
    std::shared_ptr<KQBrokerDifferencePresenter> differencePanels;
    AppUser* user = nullptr;
    AppSetting* setting = nullptr;

    // Throws std::invalid_argument naming `who` and the first piece missing.
    const TradeLoginEnvironment& require(std::string_view who) const;
};

}  // namespace kq
