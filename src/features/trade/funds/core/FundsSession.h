#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace kq {

class TradeProxy;
class UserTradeAccountInfor;

// What the funds screens need of the signed-in user and the trade links: the trading broker, its trade
// account and its link. The default reads the user object and the link registry; tests put their own.
class FundsSession {
public:
    virtual ~FundsSession() = default;

    // The trading broker's organisation code; empty while none is chosen.
    virtual std::string currTradeOrg() const = 0;
    virtual std::shared_ptr<UserTradeAccountInfor> tradeAccount(std::string_view org) const = 0;
    virtual std::shared_ptr<TradeProxy> link(std::string_view org) const = 0;

    // The account of the current broker when it is logged in and its link exists; else nothing (the
    // screens then send nothing and show nothing).
    struct Ready {
        std::string org;
        std::shared_ptr<UserTradeAccountInfor> account;
        std::shared_ptr<TradeProxy> link;
    };
    bool ready(Ready& out) const;

    static FundsSession& app();
};

}  // namespace kq
