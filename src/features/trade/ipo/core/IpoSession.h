#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace kq {

class AppUser;
class TradeInstancetype;
class TradeProxy;
class UserTradeAccountInfor;

// What the IPO screens need of the signed-in user and the trade links: the trading broker, its trade account
// and its link, and the broker's configured pages. The application's reads the user object and the session
// registry it is given; tests put their own.
class IpoSession {
public:
    virtual ~IpoSession() = default;

    virtual std::string currTradeOrg() const = 0;
    // The edition's own organisation (it picks only the confirmation panel).
    virtual std::string editionOrg() const = 0;
    virtual std::shared_ptr<UserTradeAccountInfor> tradeAccount(std::string_view org) const = 0;
    virtual std::shared_ptr<TradeProxy> link(std::string_view org) const = 0;
    // The broker's risk-disclosure and user-confirmation pages as configured; empty for none.
    virtual std::string disclaimerUrl(std::string_view org) const = 0;
    virtual std::string userConfirmationUrl(std::string_view org) const = 0;

    struct Ready {
        std::string org;
        std::shared_ptr<UserTradeAccountInfor> account;
        std::shared_ptr<TradeProxy> link;
    };
    // The current broker's logged-in account and its link; false when either is missing.
    bool ready(Ready& out) const;

    // The application's: the broker and account of `user` (the signed-in one), and the broker's session in
    // `sessions`; both outlive it.
    static std::shared_ptr<IpoSession> app(TradeInstancetype& sessions, const AppUser& user);
};

}  // namespace kq
