#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

class AppUser;
class TradeInstancetype;

// The change-password form's rules: the checks of its three fields in their order, the change request over
// the broker's trade session, what a reply leads to, and the forced log-out after a change made in the
// account settings. Passwords travel as typed inside the encrypted trade link; nothing here keeps them.
class ModifyTradePassword {
public:
    static constexpr int kCreateTypePanel = 1;     // opened by the trade login in a modal panel
    static constexpr int kCreateTypeSettings = 3;  // a tab of the account settings
    static constexpr std::string_view kResetLogin = "0";
    static constexpr std::string_view kResetTrade = "1";

    static constexpr std::string_view kTextNoAccount = "未登录交易账户";
    static constexpr std::string_view kTextNoUser = "未找到用户信息";
    static constexpr std::string_view kTextTimedOut = "Network_qqcs";
    static constexpr std::string_view kTextTradePasswordChanged = "交易密码修改成功";
    static constexpr std::string_view kTextRelogin = "密码修改成功，请重新登录";

    enum class Field { Current, New, Confirm };
    struct Refusal {
        std::string message;  // localized
        Field focus = Field::Current;
        bool clearNew = false;  // both new-password fields are emptied
    };
    // The first check the three texts fail, in the form's order; nothing when they pass.
    static std::optional<Refusal> check(const std::string& current, const std::string& newPassword,
                                        const std::string& confirmation);

    struct Reply {
        enum class Kind {
            Changed,               // close with 1 (panel), or log out (settings)
            TradePasswordChanged,  // settings tab of JQW's trade password: the broker stays logged in
            Refused,               // alert `message`
            TimedOut,              // alert `message`
            Ignored,               // a reply of an older request
        };
        Kind kind = Kind::Ignored;
        std::string message;
    };

    // Checks and sends the change for `org`'s account of `user` over its session in `sessions`. The prompt to
    // show at once when nothing could be sent (no account or session, a check failed, link down); otherwise
    // nothing, and `done` runs later on the main queue exactly once.
    struct Submitted {
        std::optional<Refusal> refusal;
    };
    static Submitted submit(const TradeInstancetype& sessions, const AppUser& user, const std::string& org,
                            int createType, const std::string& resetType, const std::string& current,
                            const std::string& newPassword, const std::string& confirmation,
                            std::function<void(Reply)> done);

    // Ends `user`'s current trading broker's session in `sessions` after a change: disconnects it, marks the
    // account logged out, removes both and posts "tradeClean". The prompt when there was nothing to end.
    static std::optional<std::string> logOutCurrentBroker(TradeInstancetype& sessions, AppUser& user,
                                                          const void* sender);
};

}  // namespace kq
