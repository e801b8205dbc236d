#include "features/trade/funds/core/FundsSession.h"

#include "foundation/AppUser.h"
#include "foundation/UserTradeAccountInfor.h"
#include "trade/link/TradeInstancetype.h"

namespace kq {

namespace {

class AppFundsSession final : public FundsSession {
public:
    AppFundsSession(TradeInstancetype& sessions, const AppUser& user) : m_sessions(sessions), m_user(user) {}

    std::string currTradeOrg() const override { return m_user.currTradeOrg().value_or(""); }
    std::shared_ptr<UserTradeAccountInfor> tradeAccount(std::string_view org) const override {
        return org.empty() ? nullptr : m_user.findTradeUser(org);
    }
    std::shared_ptr<TradeProxy> link(std::string_view org) const override {
        return org.empty() ? nullptr : m_sessions.getTradeComObject(std::string(org));
    }

private:
    TradeInstancetype& m_sessions;
    const AppUser& m_user;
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

std::shared_ptr<FundsSession> FundsSession::app(TradeInstancetype& sessions, const AppUser& user) {
    return std::make_shared<AppFundsSession>(sessions, user);
}

}  // namespace kq
