#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace kq {

class AppUser;
class TradeInstancetype;
class TradeProxy;
class UserTradeAccountInfor;

// What the funds screens need of the signed-in user and the trade links: the trading broker, its trade
// account and its link. The application's reads the user object and the session registry it is given; tests
// put their own.
// The kinds of message the funds screens speak in.
enum class FundsMessageKind { Toast, Error, Alert, Progress };

class FundsSession {
public:
    virtual ~FundsSession() = default;

    // Where the screens' messages go instead of the screen: every message is handed over and nothing
    // blocks (tests catch them there). Null: on screen.
    using MessageCatcher = std::function<void(FundsMessageKind kind, const std::string& text)>;
    const MessageCatcher& messageCatcher() const { return m_messageCatcher; }
    void setMessageCatcher(MessageCatcher catcher) { m_messageCatcher = std::move(catcher); }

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

    // The application's: the broker and account of `user` (the signed-in one), and the broker's session in
    // `sessions`; both outlive it.
    static std::shared_ptr<FundsSession> app(TradeInstancetype& sessions, const AppUser& user);

private:
    MessageCatcher m_messageCatcher;
};

}  // namespace kq
