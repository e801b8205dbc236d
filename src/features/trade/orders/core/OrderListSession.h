#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace kq {

class TradeProxy;
class UserTradeAccountInfor;

// What the order lists need of the signed-in user and the trade links: the trading broker, its trade account
// and its link. The default reads the user object and the link registry; tests may put their own.
class OrderListSession {
public:
    virtual ~OrderListSession() = default;

    // The trading broker's organisation code; empty while none is chosen.
    virtual std::string currTradeOrg() const = 0;
    virtual std::shared_ptr<UserTradeAccountInfor> tradeAccount(std::string_view org) const = 0;
    virtual std::shared_ptr<TradeProxy> link(std::string_view org) const = 0;
    virtual bool isTradeSimulate() const = 0;

    static OrderListSession& app();
};

}  // namespace kq
