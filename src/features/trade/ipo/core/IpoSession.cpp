/*
 * Connects the IPO code to the signed-in user and the trade links. Screens ask ready for a broker,
 * account and link in one step, and it calls the virtual lookups in that order, each using the
 * broker code found first. The implementation made by app keeps only references and looks
 * everything up anew on each call, so a switch of broker shows at the next call.
 */
#include "features/trade/ipo/core/IpoSession.h"

#include "foundation/AppUser.h"
#include "foundation/JQWIPOInfo.h"
#include "foundation/JQWTradeConfig.h"
#include "foundation/UserTradeAccountInfor.h"
#include "trade/link/TradeInstancetype.h"

namespace kq {

namespace {

std::shared_ptr<JQWIPOInfo> ipoInfoOf(const AppUser& user, std::string_view org) {
    const auto config = user.tradeConfigForOrg(org);
    return config ? config->ipoInfo() : nullptr;
}

class AppIpoSession final : public IpoSession {
public:
    AppIpoSession(TradeInstancetype& sessions, const AppUser& user) : m_sessions(sessions), m_user(user) {}

    std::string currTradeOrg() const override { return m_user.currTradeOrg().value_or(""); }
    std::string editionOrg() const override { return m_user.org().value_or(""); }
    std::shared_ptr<UserTradeAccountInfor> tradeAccount(std::string_view org) const override {
        return org.empty() ? nullptr : m_user.findTradeUser(org);
    }
    std::shared_ptr<TradeProxy> link(std::string_view org) const override {
        return org.empty() ? nullptr : m_sessions.getTradeComObject(std::string(org));
    }
    std::string disclaimerUrl(std::string_view org) const override {
        const auto info = ipoInfoOf(m_user, org);
        return info ? info->IPO_disclaimer_URL() : std::string();
    }
    std::string userConfirmationUrl(std::string_view org) const override {
        const auto info = ipoInfoOf(m_user, org);
        return info ? info->IPO_user_confirmation_URL() : std::string();
    }

private:
    TradeInstancetype& m_sessions;
    const AppUser& m_user;
};

}  // namespace

// Use out only when this returns true: on failure org and account have already been overwritten,
// while link may still hold what the caller passed in. With no current broker the code is empty,
// tradeAccount gives null and the result is false.
bool IpoSession::ready(Ready& out) const {
    out.org = currTradeOrg();
    out.account = tradeAccount(out.org);
    // The login is tested before the link is asked for, so a logged-out account never reaches the
    // session registry.
    if (!out.account || !out.account->isTradeLogin()) return false;
    out.link = link(out.org);
    return out.link != nullptr;
}

std::shared_ptr<IpoSession> IpoSession::app(TradeInstancetype& sessions, const AppUser& user) {
    return std::make_shared<AppIpoSession>(sessions, user);
}

}  // namespace kq
