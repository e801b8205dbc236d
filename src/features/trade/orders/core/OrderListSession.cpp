#include "features/trade/orders/core/OrderListSession.h"

#include "foundation/AppUser.h"
#include "trade/link/TradeInstancetype.h"

namespace kq {

namespace {

class AppOrderListSession final : public OrderListSession {
public:
    std::string currTradeOrg() const override { return AppUser::defaultUser().currTradeOrg().value_or(""); }
    std::shared_ptr<UserTradeAccountInfor> tradeAccount(std::string_view org) const override {
        return org.empty() ? nullptr : AppUser::defaultUser().findTradeUser(org);
    }
    std::shared_ptr<TradeProxy> link(std::string_view org) const override {
        return org.empty() ? nullptr : TradeInstancetype::shareProxy().getTradeComObject(std::string(org));
    }
    bool isTradeSimulate() const override { return AppUser::defaultUser().isTradeSimulate(); }
};

}  // namespace

OrderListSession& OrderListSession::app() {
    static AppOrderListSession session;
    return session;
}

}  // namespace kq
