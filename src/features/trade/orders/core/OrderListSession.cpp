/*
 * Adapts the user object and the session registry to the interface the order lists read. Nothing
 * is cached: each call asks the user or the registry again, so a change of broker shows at the
 * next call. The confirmations are co-owned, unlike the two references.
 */
#include "features/trade/orders/core/OrderListSession.h"

#include "foundation/AppUser.h"
#include "trade/link/TradeInstancetype.h"

namespace kq {

namespace {

class AppOrderListSession final : public OrderListSession {
public:
    AppOrderListSession(TradeInstancetype& sessions, const AppUser& user,
                        std::shared_ptr<TradeOrderConfirmations> confirmations)
        : m_sessions(sessions), m_user(user), m_confirmations(std::move(confirmations)) {}

    std::string currTradeOrg() const override { return m_user.currTradeOrg().value_or(""); }
    std::shared_ptr<UserTradeAccountInfor> tradeAccount(std::string_view org) const override {
        // An empty code means no broker is chosen and gives null without a search, so the result
        // of currTradeOrg() can be passed on unchecked.
        return org.empty() ? nullptr : m_user.findTradeUser(org);
    }
    std::shared_ptr<TradeProxy> link(std::string_view org) const override {
        return org.empty() ? nullptr : m_sessions.getTradeComObject(std::string(org));
    }
    bool isTradeSimulate() const override { return m_user.isTradeSimulate(); }
    std::shared_ptr<TradeOrderConfirmations> orderConfirmations() const override { return m_confirmations; }

private:
    TradeInstancetype& m_sessions;
    const AppUser& m_user;
    const std::shared_ptr<TradeOrderConfirmations> m_confirmations;
};

}  // namespace

std::shared_ptr<OrderListSession> OrderListSession::app(
    TradeInstancetype& sessions, const AppUser& user,
    std::shared_ptr<TradeOrderConfirmations> confirmations) {
    return std::make_shared<AppOrderListSession>(sessions, user, std::move(confirmations));
}

}  // namespace kq
