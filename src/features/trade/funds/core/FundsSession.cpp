#include "features/trade/funds/core/FundsSession.h"

#include "foundation/AppUser.h"
#include "foundation/UserTradeAccountInfor.h"
#include "trade/link/TradeInstancetype.h"

namespace kq {

namespace {

class AppFundsSession final : public FundsSession {
public:
    std::string currTradeOrg() const override { return AppUser::defaultUser().currTradeOrg().value_or(""); }
    std::shared_ptr<UserTradeAccountInfor> tradeAccount(std::string_view org) const override {
        return org.empty() ? nullptr : AppUser::defaultUser().findTradeUser(org);
    }
    std::shared_ptr<TradeProxy> link(std::string_view org) const override {
        return org.empty() ? nullptr : TradeInstancetype::shareProxy().getTradeComObject(std::string(org));
    }
};

}  // namespace

bool FundsSession::ready(Ready& out) const {
    out.org = currTradeOrg();
    out.account = tradeAccount(out.org);
    if (!out.account || !out.account->isTradeLogin()) {
        return false;
    }
    out.link = link(out.org);
    return out.link != nullptr;
}

FundsSession& FundsSession::app() {
    static AppFundsSession session;
    return session;
}

}  // namespace kq
