#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

// The checks of the phone and password forms, apart from their widgets.
class PhoneBindRules {
public:
    static constexpr size_t kMainlandLength = 11;
    static constexpr size_t kHongKongLength = 8;

    static constexpr std::string_view kMsgEmptyPassword = "新密码不能为空";
    static constexpr std::string_view kMsgEmptyConfirmation = "确认密码不能为空";
    static constexpr std::string_view kMsgPasswordsDiffer = "两次输入密码不一致";

    // The number fits the area code (index 0 or less: 11 characters, above 0: 8), is a mobile number and no
    // countdown is running.
    static bool isValidPhoneNumber(std::string_view text, int64_t areaIndex, bool isCounting);
    // Any text that is not empty.
    static bool isValidVerifyCode(std::string_view text) { return !text.empty(); }
    // The message key of the first fault of an independent password and its confirmation, as typed; none
    // when both may be sent.
    static std::optional<std::string_view> passwordProblem(std::string_view password,
                                                           std::string_view confirm);
    // The already-bound question: the four texts (looked up already) around the other account's id twice.
    static std::string alreadyBoundQuestion(std::string_view lead, std::string_view outUid,
                                            std::string_view longSuffix, std::string_view shortSuffix);
};

}  // namespace kq
