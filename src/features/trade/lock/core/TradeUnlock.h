#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kq {

class UserTradeAccountInfor;

// What the lock screen's unlock button does with the typed login password.
enum class TradeUnlockOutcome {
    EmptyPassword,  // prompt "请输入登录密码"
    NotLocked,      // no record, or the record is not locked: ignored without a word
    WrongPassword,  // prompt "登录密码错误,请重新输入", field emptied, still locked
    Unlocked,       // flag cleared, field emptied
};

inline constexpr std::string_view kTextEnterLoginPassword = "请输入登录密码";
inline constexpr std::string_view kTextWrongLoginPassword = "登录密码错误,请重新输入";
inline constexpr std::string_view kTextTradeLocked = "交易账户已锁定,请先解锁";

// Compares the typed password with the one typed at the broker login (exact and case-sensitive, in a time
// that does not tell where they differ) and clears the record's lock on a match. No request goes to the
// broker and attempts are not counted.
TradeUnlockOutcome unlockTrade(std::string_view typed, UserTradeAccountInfor* record);

// The lock screen's four contact lines from the broker's flat caption/value list: pair n takes items 2n and
// 2n+1 when the list has more than 2n+1 items. Unreached pairs are empty and keep their earlier text.
using ContactPair = std::optional<std::pair<std::string, std::string>>;
std::array<ContactPair, 4> lockContactPairs(const std::optional<std::vector<std::string>>& list);

}  // namespace kq
