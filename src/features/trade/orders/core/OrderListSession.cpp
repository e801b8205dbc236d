#include "features/trade/orders/core/OrderListSession.h"

#include "foundation/AppUser.h"
#include "trade/link/TradeInstancetype.h"

namespace kq {

namespace {

class AppOrderListSession final : public OrderListSession {
public:
    explicit AppOrderListSession(TradeInstancetype& sessions) : m_sessions(sessions) {}

    std::string currTradeOrg() const override { return AppUser::defaultUser().currTradeOrg().value_or(""); }
    std::shared_ptr<UserTradeAccountInfor> tradeAccount(std::string_view org) const override {
        return org.empty() ? nullptr : AppUser::defaultUser().findTradeUser(org);
    }
    std::shared_ptr<TradeProxy> link(std::string_view org) const override {
        return org.empty() ? nullptr : m_sessions.getTradeComObject(std::string(org));
    }
    bool isTradeSimulate() const override { return AppUser::defaultUser().isTradeSimulate(); }
    std::shared_ptr<TradeOrderConfirmations> orderConfirmations() const override {
        return m_sessions.orderConfirmations();
    }

private:
    TradeInstancetype& m_sessions;
};

}  // namespace

std::shared_ptr<OrderListSession> OrderListSession::app(TradeInstancetype& sessions) {
    return std::make_shared<AppOrderListSession>(sessions);
}

}  // namespace kq
