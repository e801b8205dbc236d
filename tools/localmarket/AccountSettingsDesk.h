#pragma once

#include "peers/HttpTestServer.h"

#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace kq::localmarket {

// The account settings of the signed-in user: the graphic captcha (a fresh four-digit picture each time,
// served from this server), the phone binding (the "key" body decrypted with the field key, then sendCode,
// checkCode and setpwd), the registration service's SMS sending, the nickname and the head picture. An SMS
// code is "sent" by writing it to this program's log. kBoundPhone stands for a number that another account
// already holds: its sendCode answers -491 with that account as "outuid", and the phone-message road then
// sends the code. Bindings, nicknames, passwords and pictures last for the run.
class AccountSettingsDesk {
public:
    static constexpr std::string_view kCaptchaPath = "/kthapp/SendMsgService/GetCaptcheCode";
    static constexpr std::string_view kCaptchaPicturePath = "/kthapp/SendMsgService/captcha";
    static constexpr std::string_view kBindPhonePath = "/kthapp/SendMsgService/BindPhone";
    static constexpr std::string_view kPhoneMessagePath = "/kthapp/registration/MsgVerifyCode";
    static constexpr std::string_view kNicknamePath = "/kthapp/user-settings/ch-nickname";
    static constexpr std::string_view kUploadPath = "/kthapp/user-settings/up-userhead";
    static constexpr std::string_view kHeadImagePath = "/kthapp/user-settings/headimg";

    // The account whose head picture is the users' group's QR code (the help menu's group panel shows it).
    static constexpr std::string_view kUsersGroupUid = "20000001";
    static constexpr int kGroupModules = 29;
    static constexpr int kGroupModulePixels = 8;

    static constexpr std::string_view kBoundPhone = "13800000491";
    static constexpr std::string_view kBoundPhoneOwner = "demo_other";
    static constexpr int kResultAlreadyBound = -491;
    static constexpr size_t kMaxPictureBytes = size_t{2} << 20;
    static constexpr size_t kMaxNicknameBytes = 60;
    static constexpr int kCaptchaWidth = 100;
    static constexpr int kCaptchaHeight = 32;

    void addRoutes(peers::HttpTestServer& server);
    // A log-in reply's "data" as this run left the user: the bound phone, the nickname, and "has_pass" 1
    // only once an independent password was set here (a demo passport has none of its own).
    void decorateLogin(nlohmann::json& data) const;

    peers::HttpTestServer::Reply captcha(const peers::HttpTestServer::Request& request);
    peers::HttpTestServer::Reply captchaPicture(const peers::HttpTestServer::Request& request) const;
    peers::HttpTestServer::Reply bindPhone(const peers::HttpTestServer::Request& request);
    peers::HttpTestServer::Reply phoneMessage(const peers::HttpTestServer::Request& request);
    peers::HttpTestServer::Reply nickname(const peers::HttpTestServer::Request& request);
    peers::HttpTestServer::Reply upload(const peers::HttpTestServer::Request& request);
    peers::HttpTestServer::Reply headImage(const peers::HttpTestServer::Request& request) const;

    // What the run holds, for tests.
    std::string boundPhone(const std::string& uid) const;
    std::string nicknameOf(const std::string& uid) const;
    bool hasIndependentPassword(const std::string& uid) const;
    // The last SMS code sent to the number (empty before any).
    std::string lastSmsCode(const std::string& phone) const;
    std::string lastCaptcha() const;

    // A 24-bit BMP of the digits, for the captcha picture.
    static std::string drawDigits(std::string_view digits, uint32_t seed);
    // The users' group's QR picture: the three finder squares and the timing rows of a 29-module code round a
    // fixed pattern of modules, on a quiet zone of four modules.
    static std::string drawGroupCode();

private:
    peers::HttpTestServer::Reply sendCode(const std::string& uid, const nlohmann::json& inner);
    peers::HttpTestServer::Reply checkCode(const std::string& uid, const nlohmann::json& inner);
    peers::HttpTestServer::Reply setPassword(const std::string& uid, const nlohmann::json& inner);
    std::string issueSmsCode(const std::string& phone);

    mutable std::mutex m_mutex;
    // The captchas issued, by number; a code is good once.
    std::map<std::string, std::string> m_captchas;   // guarded by m_mutex
    std::string m_lastCaptcha;                       // guarded by m_mutex
    uint64_t m_captchaCount = 0;                     // guarded by m_mutex
    std::map<std::string, std::string> m_smsCodes;   // phone -> code, guarded by m_mutex
    std::map<std::string, std::string> m_phones;     // uid -> bound phone, guarded by m_mutex
    std::map<std::string, std::string> m_nicknames;  // guarded by m_mutex
    std::map<std::string, bool> m_passwords;  // uid -> an independent password is set, guarded by m_mutex
    std::map<std::string, std::string> m_pictures;  // uid -> JPEG bytes, guarded by m_mutex
};

}  // namespace kq::localmarket
