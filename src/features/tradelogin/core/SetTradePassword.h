#pragma once

#include <functional>
#include <optional>
#include <string>

namespace kq {

class AppUser;
class TradeInstancetype;

// Sets the trade password of an account that has none yet, over the broker's trade session: a change-password
// request of reset type "2" with the new password only. The password travels as typed inside the encrypted
// trade link; nothing here keeps or logs it.
class SetTradePassword {
public:
    static constexpr const char* kTextMismatch = "两次输入的新密码不一致";
    static constexpr const char* kTextNoAccount = "未登录交易账户";

    struct Reply {
        enum class Kind {
            Accepted,  // the back office set the password
            Refused,   // it refused: `message` says why
            Ignored,   // a reply of another request (a time-out among them): the form goes back to idle
        };
        Kind kind = Kind::Ignored;
        std::string message;
    };

    // Checks the two inputs and sends the request for `org`'s account of `user` over its session in
    // `sessions`. Answers the text to alert at once when nothing could be sent (inputs differ, no account or
    // session, link down); otherwise nothing, and `done` runs later on the main queue.
    static std::optional<std::string> submit(const TradeInstancetype& sessions, const AppUser& user,
                                             const std::string& org, const std::string& password,
                                             const std::string& confirmation,
                                             std::function<void(Reply)> done);
};

}  // namespace kq
