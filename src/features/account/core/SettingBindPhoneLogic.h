#pragma once

#include "features/account/core/AccountExchange.h"
#include "http/BaseLogic.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

// The one road of the phone screens to the binding service: captcha, SMS code, binding and the independent
// password. Every operation returns at once and later runs exactly one of its blocks on the main queue (the
// success block for result 1); nothing is kept, cancelled or retried. Called on the main thread.
//
// The send-code reply is a ResponseBindMobile, except on the phone-message road (an other account's id is
// known), which answers a plain Response.
class SettingBindPhoneLogic : public BaseLogic {
public:
    using CaptchaCompletion = std::function<void(bool success, const std::optional<std::string>& imgUrl,
                                                 const std::optional<std::string>& msg)>;

    static constexpr std::string_view kMsgTestFailed = "请求数据失败，请稍后再试";
    static constexpr std::chrono::seconds kTestDelay{2};

    // sendCode with no captcha text and no other account.
    static void setPhone(const std::string& phone, AccountBlock successBlock, AccountBlock failedBlock);
    // An empty `outUid` sends the bind-phone sendCode with the captcha text; any other the phone-message
    // request, which carries no captcha.
    static void setPhone(const std::string& phone, const std::optional<std::string>& captchecode,
                         const std::optional<std::string>& outUid, AccountBlock successBlock,
                         AccountBlock failedBlock);
    // checkCode with no captcha text and no other account.
    static void setPhoneVerifyCode(const std::string& phone, const std::string& verifyCode, bool isJustCheck,
                                   AccountBlock successBlock, AccountBlock failedBlock);
    // checkCode; a just-check sends the ten-member form with an empty password and no other account.
    static void setPhoneCaptchecodeVerifyCode(const std::string& phone,
                                              const std::optional<std::string>& captchecode,
                                              const std::string& verifyCode, bool isJustCheck,
                                              const std::optional<std::string>& outUid,
                                              AccountBlock successBlock, AccountBlock failedBlock);
    // setpwd with the password as typed, inside the encrypted text only.
    static void setAlonePassword(const std::string& password, const std::optional<std::string>& captchecode,
                                 const std::string& phone, AccountBlock successBlock,
                                 AccountBlock failedBlock);
    static void getPhoneMessage(const std::string& phone, const std::optional<std::string>& vertifyCode,
                                const std::optional<std::string>& action, AccountBlock successBlock,
                                AccountBlock failedBlock);
    // The completion may be empty; it runs on the main queue.
    static void getCaptcheCodeWithType(int32_t type, CaptchaCompletion completion);
    // Answers itself after kTestDelay with a ResponseBindMobile of that result; sends nothing.
    static void testWithState(int32_t state, AccountBlock successBlock, AccountBlock failedBlock);
};

}  // namespace kq
