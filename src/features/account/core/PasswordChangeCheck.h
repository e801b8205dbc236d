#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

// The checks of the login-password form before it may send, in their order; the first that fails wins.
// Lengths count UTF-16 units, as the form's fields count characters; nothing is trimmed, comparisons are
// exact.
struct PasswordChangeCheck {
    enum class Field { kNone, kCurrent, kNew, kConfirmation };

    static constexpr size_t kMinLength = 6;
    static constexpr size_t kMaxLength = 15;
    static constexpr std::string_view kMsgNoCurrent = "请输入原始密码！";
    static constexpr std::string_view kMsgNoNew = "请输入新密码！";
    static constexpr std::string_view kMsgNoConfirmation = "请再次确认密码！";
    static constexpr std::string_view kMsgWrongCurrent = "原始密码不正确！";
    static constexpr std::string_view kMsgMismatch = "两次输入的新密码不相同！";
    static constexpr std::string_view kMsgLength = "请将密码位数控制在6-15位!";
    static constexpr std::string_view kMsgSameAsCurrent = "新密码不能与原密码相同!";

    // Empty when the change may be sent; otherwise the key of the message to show.
    std::string message;
    bool clearCurrent = false;
    bool clearNewAndConfirmation = false;
    Field focus = Field::kNone;

    bool passed() const { return message.empty(); }

    // `signedInPassword` is the password of this login; without one every current password is wrong.
    static PasswordChangeCheck check(std::string_view current, std::string_view newPassword,
                                     std::string_view confirmation,
                                     const std::optional<std::string>& signedInPassword);
    // UTF-16 units of UTF-8 text; a malformed byte counts as one unit.
    static size_t utf16Length(std::string_view text);
};

}  // namespace kq
