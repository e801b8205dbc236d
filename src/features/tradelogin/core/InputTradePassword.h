#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

class AppUser;
class TradeInstancetype;

// The trade-password prompt's exchange: the typed password goes to the back office in a query of type
// "get_encrpt_channel", which answers the password in its own encrypted form for the broker's funds page.
// The password travels as typed inside the encrypted trade link; nothing here keeps it.
class InputTradePassword {
public:
    static constexpr std::string_view kQueryType = "get_encrpt_channel";
    static constexpr std::string_view kCodeNoTradePassword = "VARO_000_00007";
    static constexpr std::string_view kTextEnterPassword = "请输入交易密码";
    static constexpr std::string_view kTextNoAccount = "未登录交易账户";
    static constexpr std::string_view kTextFailed = "请求失败";

    // Modal responses of the prompt.
    static constexpr int kResponseDone = 1;
    static constexpr int kResponseClosed = 0;
    static constexpr int kResponseNoTradePassword = -1001;

    struct Reply {
        enum class Kind {
            Encrypted,        // `value` is the encrypted trade password
            NoTradePassword,  // the account has none yet: the set-password panel comes next
            Refused,          // alert `value`
            Ignored,          // an answer of an older request or of another query
        };
        Kind kind = Kind::Ignored;
        std::string value;
    };

    // Sends the query for `org`'s account of `user` over its session in `sessions`. The alert to show at once
    // when nothing could be sent (empty password, no account or session, link down); otherwise nothing, and
    // `done` runs once on the main queue.
    static std::optional<std::string> submit(const TradeInstancetype& sessions, const AppUser& user,
                                             const std::string& org, const std::string& password,
                                             std::function<void(Reply)> done);
};

}  // namespace kq
