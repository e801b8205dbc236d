#pragma once

#include "features/trade/orders/core/TradeListCells.h"

#include <memory>
#include <string>
#include <string_view>

namespace kq {

class AppUser;
class TradeInstancetype;
class TradeOrderConfirmations;
class TradeProxy;
class UserTradeAccountInfor;

// What the order lists need of the signed-in user and the trade links: the trading broker, its trade account
// and its link. The application's reads the user object and the session registry it is given; tests may put
// their own.
class OrderListSession {
public:
    virtual ~OrderListSession() = default;

    // The trading broker's organisation code; empty while none is chosen.
    virtual std::string currTradeOrg() const = 0;
    virtual std::shared_ptr<UserTradeAccountInfor> tradeAccount(std::string_view org) const = 0;
    virtual std::shared_ptr<TradeProxy> link(std::string_view org) const = 0;
    virtual bool isTradeSimulate() const = 0;
    // How the lists name a record's security when the broker sent no name; the owner hands over the
    // security master.
    const TradeNameLookup& names() const { return m_names; }
    void setNames(TradeNameLookup names) { m_names = std::move(names); }
    // The cancel and modify dialogs of today's orders; null: the rows' buttons open nothing.
    virtual std::shared_ptr<TradeOrderConfirmations> orderConfirmations() const { return nullptr; }

    // The application's: the broker and account of `user` (the signed-in one), the broker's session in
    // `sessions`, both outliving it, and the trading window's `confirmations`.
    static std::shared_ptr<OrderListSession> app(TradeInstancetype& sessions, const AppUser& user,
                                                 std::shared_ptr<TradeOrderConfirmations> confirmations);

private:
    TradeNameLookup m_names = TradeNameLookup::withoutSecurities();
};

}  // namespace kq
