#pragma once

#include "features/tradelogin/core/DoubleAuthentication.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

class TradeProxy;
class UserTradeAccountInfor;

// The token panel's login: the one-time password of the broker's security-token application goes out with
// the account's pending login, as the SMS code does, but is neither cut nor filtered.
class JWX2faLogin {
public:
    static constexpr std::string_view kTextEnterToken = "请输入保安编码";

    // The prompt for a password that cannot be sent (empty); nothing when it can.
    static std::optional<std::string> refusalOf(const std::string& password);

    // Sends the pending login with the password (a login built anew in the language of `setting`); `done`
    // runs on the main queue with the outcome.
    static void verify(const std::shared_ptr<TradeProxy>& session,
                       const std::shared_ptr<UserTradeAccountInfor>& account, const std::string& password,
                       const AppSetting& setting, DoubleAuthentication::OutcomeDone done);
};

}  // namespace kq
