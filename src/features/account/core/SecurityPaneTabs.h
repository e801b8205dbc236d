#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace kq {

// The tabs of the security pane for a login: a broker-account user has no passport password to change, and
// the trade-password tab shows only where the broker asks for a password in orders.
struct SecurityPaneTabs {
    enum class Tab { kLoginPassword, kTradeLoginPassword, kTradePassword };

    static constexpr std::string_view kTitleLoginPassword = "行情密码";
    static constexpr std::string_view kTitleTradePassword = "交易密码";
    static constexpr std::string_view kTitleTradeLoginPassword = "交易登录密码";
    static constexpr std::string_view kTitleBrokerLoginPassword = "登录密码";
    static constexpr std::string_view kMsgThirdPartyLocked = "第三方登录不可修改密码";

    static std::vector<Tab> tabsFor(int16_t loginType, bool needPasswordInOrder);
    // The key of a tab's title.
    static std::string_view titleOf(Tab tab, int16_t loginType);
    // Only passport and phone users have a login password of their own to change.
    static bool canChangeLoginPassword(int16_t loginType);
};

}  // namespace kq
