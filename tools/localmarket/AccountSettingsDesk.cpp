#include "localmarket/AccountSettingsDesk.h"

#include "localmarket/ApiAnswer.h"
#include "localmarket/BitmapPicture.h"

#include "foundation/SecurityUtil.h"
#include "peers/HttpApiPeer.h"
#include "platform/Crypto.h"
#include "platform/Log.h"

#include <fmt/format.h>

#include <array>
#include <cstdint>

namespace kq::localmarket {
namespace {

using peers::HttpApiPeer;
using Reply = peers::HttpTestServer::Reply;
using Request = peers::HttpTestServer::Request;

Reply accountResult(int result, std::string_view msg) {
    return HttpApiPeer::json(nlohmann::json{{"result", result}, {"msg", msg}}.dump());
}

std::string accountMember(const nlohmann::json& object, const char* key) {
    return object.is_object() && object.contains(key) && object[key].is_string()
               ? object[key].get<std::string>()
               : std::string();
}

uint32_t accountRandom() {
    const auto bytes = Crypto::randomBytes(4, nullptr);
    if (!bytes || bytes->size() < 4) return 0;
    return uint32_t{(*bytes)[0]} << 24 | uint32_t{(*bytes)[1]} << 16 | uint32_t{(*bytes)[2]} << 8 |
           (*bytes)[3];
}

std::string randomDigits(size_t count) {
    std::string digits;
    for (size_t i = 0; i < count; ++i)
        digits.push_back(static_cast<char>('0' + accountRandom() % 10));
    return digits;
}

// Five columns by seven rows per digit, the top row first, the leftmost column the highest bit.
constexpr std::array<std::array<uint8_t, 7>, 10> kDigitRows{{
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E},
    {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F},
    {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02},
    {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E},
    {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E},
    {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C},
}};

}  // namespace

void AccountSettingsDesk::addRoutes(peers::HttpTestServer& server) {
    server.route("POST", std::string(kCaptchaPath),
                 [this](const Request& request) { return captcha(request); });
    server.route("GET", std::string(kCaptchaPicturePath),
                 [this](const Request& request) { return captchaPicture(request); });
    server.route("POST", std::string(kBindPhonePath),
                 messagesInAskedLanguage([this](const Request& request) { return bindPhone(request); }));
    server.route("POST", std::string(kPhoneMessagePath),
                 messagesInAskedLanguage([this](const Request& request) { return phoneMessage(request); }));
    server.route("POST", std::string(kNicknamePath),
                 messagesInAskedLanguage([this](const Request& request) { return nickname(request); }));
    server.route("POST", std::string(kUploadPath),
                 messagesInAskedLanguage([this](const Request& request) { return upload(request); }));
    server.route("GET", std::string(kHeadImagePath),
                 [this](const Request& request) { return headImage(request); });
}

void AccountSettingsDesk::decorateLogin(nlohmann::json& data) const {
    const std::string uid = accountMember(data, "uid");
    if (uid.empty() || !data.contains("passport") || !data["passport"].is_object()) return;
    std::lock_guard lock(m_mutex);
    nlohmann::json& passport = data["passport"];
    const auto phone = m_phones.find(uid);
    passport["ph"] = phone == m_phones.end() ? std::string() : phone->second;
    passport["ph_verified"] = phone == m_phones.end() ? 0 : 1;
    passport["has_pass"] = m_passwords.count(uid) > 0 ? 1 : 0;
    const auto name = m_nicknames.find(uid);
    if (name != m_nicknames.end() && data.contains("profile") && data["profile"].is_object()) {
        data["profile"]["unn"] = name->second;
    }
}

Reply AccountSettingsDesk::captcha(const Request& request) {
    const std::string code = randomDigits(4);
    std::string number;
    {
        std::lock_guard lock(m_mutex);
        number = std::to_string(++m_captchaCount);
        m_captchas[number] = code;
        m_lastCaptcha = code;
    }
    const std::string host = request.header("Host");
    const std::string address = "https://" + host + std::string(kCaptchaPicturePath) + "?n=" + number;
    return HttpApiPeer::json(nlohmann::json{{"result", 1}, {"msg", address}}.dump());
}

Reply AccountSettingsDesk::captchaPicture(const Request& request) const {
    std::string code;
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_captchas.find(request.queryValue("n"));
        if (it == m_captchas.end()) {
            Reply missing;
            missing.status = 404;
            return missing;
        }
        code = it->second;
    }
    Reply reply;
    reply.body = drawDigits(code, accountRandom());
    reply.contentType = "image/bmp";
    return reply;
}

Reply AccountSettingsDesk::bindPhone(const Request& request) {
    const auto body = nlohmann::json::parse(request.body, nullptr, false);
    const auto text = SecurityUtil::decryptAESData(accountMember(body, "key"));
    const auto inner = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!inner.is_object()) {
        return accountResult(0, "参数错误");
    }
    const std::string uid = accountMember(inner, "uid");
    if (uid.empty() || uid != request.queryValue("uid")) {
        return accountResult(0, "用户未登录");
    }
    const std::string method = accountMember(inner, "method");
    if (method == "sendCode") return sendCode(uid, inner);
    if (method == "checkCode") return checkCode(uid, inner);
    if (method == "setpwd") return setPassword(uid, inner);
    return accountResult(0, "参数错误");
}

Reply AccountSettingsDesk::sendCode(const std::string& uid, const nlohmann::json& inner) {
    const std::string phone = accountMember(inner, "_new");
    const std::string typed = accountMember(inner, "captchecode");
    // The bind-mobile screen of the competition sign-up asks for its SMS code without a captcha.
    if (!typed.empty()) {
        std::lock_guard lock(m_mutex);
        auto found = m_captchas.end();
        for (auto it = m_captchas.begin(); it != m_captchas.end(); ++it) {
            if (it->second == typed) found = it;
        }
        if (found == m_captchas.end()) {
            return accountResult(0, "图形验证码错误");
        }
        m_captchas.erase(found);
    }
    if (phone.empty()) {
        return accountResult(0, "手机号码不能为空");
    }
    if (phone == kBoundPhone) {
        return HttpApiPeer::json(nlohmann::json{{"result", kResultAlreadyBound},
                                                {"msg", "此手机号已经绑定"},
                                                {"data", {{"outuid", kBoundPhoneOwner}}}}
                                     .dump());
    }
    KQ_LOG_INFO("account settings: SMS code {} sent to {} for \"{}\"", issueSmsCode(phone), phone, uid);
    return accountResult(1, "");
}

Reply AccountSettingsDesk::checkCode(const std::string& uid, const nlohmann::json& inner) {
    const std::string phone = accountMember(inner, "_new");
    const std::string code = accountMember(inner, "verify_code");
    std::lock_guard lock(m_mutex);
    const auto it = m_smsCodes.find(phone);
    if (phone.empty() || code.empty() || it == m_smsCodes.end() || it->second != code) {
        return accountResult(0, "短信验证码错误");
    }
    m_smsCodes.erase(it);
    m_phones[uid] = phone;
    return accountResult(1, "");
}

Reply AccountSettingsDesk::setPassword(const std::string& uid, const nlohmann::json& inner) {
    const std::string password = accountMember(inner, "new_pwd");
    bool letter = false;
    bool digit = false;
    for (const char c : password) {
        letter = letter || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        digit = digit || (c >= '0' && c <= '9');
    }
    if (password.size() < 8 || password.size() > 15 || !letter || !digit) {
        return accountResult(0, "密码须为数字和字母组合，8-15位");
    }
    std::lock_guard lock(m_mutex);
    if (m_phones.find(uid) == m_phones.end()) {
        return accountResult(0, "请先绑定手机号");
    }
    m_passwords[uid] = true;
    return accountResult(1, "");
}

Reply AccountSettingsDesk::phoneMessage(const Request& request) {
    const auto body = nlohmann::json::parse(request.body, nullptr, false);
    const std::string phone = accountMember(body, "phoneNumber");
    if (request.queryValue("uid").empty()) {
        return accountResult(0, "用户未登录");
    }
    if (phone.empty() || accountMember(body, "action") != "sendCode") {
        return accountResult(0, "参数错误");
    }
    KQ_LOG_INFO("account settings: SMS code {} sent to {} by the registration service", issueSmsCode(phone),
                phone);
    return accountResult(1, "");
}

std::string AccountSettingsDesk::issueSmsCode(const std::string& phone) {
    const std::string code = randomDigits(6);
    std::lock_guard lock(m_mutex);
    m_smsCodes[phone] = code;
    return code;
}

Reply AccountSettingsDesk::nickname(const Request& request) {
    const auto body = nlohmann::json::parse(request.body, nullptr, false);
    const std::string uid = accountMember(body, "uid");
    const std::string name = accountMember(body, "_new");
    if (uid.empty()) {
        return accountResult(0, "用户未登录");
    }
    if (name.empty() || name.size() > kMaxNicknameBytes) {
        return accountResult(0, "昵称不合规范");
    }
    std::lock_guard lock(m_mutex);
    m_nicknames[uid] = name;
    return accountResult(1, "");
}

Reply AccountSettingsDesk::upload(const Request& request) {
    const std::string uid = request.queryValue("uid");
    const auto* file = request.part("file");
    if (uid.empty()) {
        return accountResult(0, "用户未登录");
    }
    if (!file || file->content.size() < 3 || file->content.size() > kMaxPictureBytes ||
        static_cast<unsigned char>(file->content[0]) != 0xFF ||
        static_cast<unsigned char>(file->content[1]) != 0xD8) {
        return accountResult(0, "图片格式或大小不符");
    }
    {
        std::lock_guard lock(m_mutex);
        m_pictures[uid] = file->content;
    }
    const std::string url = "https://" + request.header("Host") + std::string(kHeadImagePath) + "?uid=" + uid;
    return HttpApiPeer::json(nlohmann::json{{"result", 1}, {"msg", "上传成功"}, {"url", url}}.dump());
}

Reply AccountSettingsDesk::headImage(const Request& request) const {
    std::lock_guard lock(m_mutex);
    const std::string uid = request.queryValue("uid");
    const auto it = m_pictures.find(uid);
    Reply reply;
    if (it == m_pictures.end()) {
        if (uid == kUsersGroupUid) {
            reply.body = drawGroupCode();
            reply.contentType = "image/bmp";
        } else {
            reply.status = 404;
        }
        return reply;
    }
    reply.body = it->second;
    reply.contentType = "image/jpeg";
    return reply;
}

std::string AccountSettingsDesk::boundPhone(const std::string& uid) const {
    std::lock_guard lock(m_mutex);
    const auto it = m_phones.find(uid);
    return it == m_phones.end() ? std::string() : it->second;
}

std::string AccountSettingsDesk::nicknameOf(const std::string& uid) const {
    std::lock_guard lock(m_mutex);
    const auto it = m_nicknames.find(uid);
    return it == m_nicknames.end() ? std::string() : it->second;
}

bool AccountSettingsDesk::hasIndependentPassword(const std::string& uid) const {
    std::lock_guard lock(m_mutex);
    return m_passwords.count(uid) > 0;
}

std::string AccountSettingsDesk::lastSmsCode(const std::string& phone) const {
    std::lock_guard lock(m_mutex);
    const auto it = m_smsCodes.find(phone);
    return it == m_smsCodes.end() ? std::string() : it->second;
}

std::string AccountSettingsDesk::lastCaptcha() const {
    std::lock_guard lock(m_mutex);
    return m_lastCaptcha;
}

std::string AccountSettingsDesk::drawDigits(std::string_view digits, uint32_t seed) {
    constexpr int kWidth = kCaptchaWidth;
    constexpr int kHeight = kCaptchaHeight;
    constexpr int kScale = 3;
    BitmapPicture picture(kWidth, kHeight, 0xF0F4FA);
    uint32_t state = seed | 1;
    const auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    const int slot = digits.empty() ? kWidth : kWidth / static_cast<int>(digits.size());
    for (size_t i = 0; i < digits.size(); ++i) {
        const char c = digits[i];
        if (c < '0' || c > '9') continue;
        const auto& rows = kDigitRows[static_cast<size_t>(c - '0')];
        const int left = static_cast<int>(i) * slot + static_cast<int>(next() % 6) + 2;
        const int top = static_cast<int>(next() % 6) + 2;
        for (int row = 0; row < 7; ++row) {
            for (int column = 0; column < 5; ++column) {
                if (!(rows[static_cast<size_t>(row)] & (0x10 >> column))) continue;
                picture.fill(left + column * kScale, top + row * kScale, kScale, kScale, 0x1E3C8C);
            }
        }
    }
    for (int line = 0; line < 4; ++line) {
        const int y0 = static_cast<int>(next() % kHeight);
        const int y1 = static_cast<int>(next() % kHeight);
        for (int x = 0; x < kWidth; ++x)
            picture.put(x, y0 + (y1 - y0) * x / kWidth, 0x96AAC8);
    }
    return picture.bmp();
}

std::string AccountSettingsDesk::drawGroupCode() {
    constexpr int kQuiet = 4;
    constexpr int kSide = (kGroupModules + 2 * kQuiet) * kGroupModulePixels;
    BitmapPicture picture(kSide, kSide, 0xFFFFFF);
    const auto module = [&picture](int column, int row) {
        picture.fill((column + kQuiet) * kGroupModulePixels, (row + kQuiet) * kGroupModulePixels,
                     kGroupModulePixels, kGroupModulePixels, 0x000000);
    };
    const auto finder = [&](int left, int top) {
        for (int row = 0; row < 7; ++row) {
            for (int column = 0; column < 7; ++column) {
                const bool ring = row == 0 || row == 6 || column == 0 || column == 6;
                const bool core = row >= 2 && row <= 4 && column >= 2 && column <= 4;
                if (ring || core) module(left + column, top + row);
            }
        }
    };
    const auto reserved = [](int column, int row) {
        const auto inFinder = [&](int left, int top) {
            return column >= left - 1 && column <= left + 7 && row >= top - 1 && row <= top + 7;
        };
        return inFinder(0, 0) || inFinder(kGroupModules - 7, 0) || inFinder(0, kGroupModules - 7) ||
               row == 6 || column == 6;
    };
    finder(0, 0);
    finder(kGroupModules - 7, 0);
    finder(0, kGroupModules - 7);
    for (int i = 8; i < kGroupModules - 8; i += 2) {
        module(i, 6);
        module(6, i);
    }
    uint32_t state = 0x2000'0001;
    for (int row = 0; row < kGroupModules; ++row) {
        for (int column = 0; column < kGroupModules; ++column) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            if (!reserved(column, row) && (state & 1)) module(column, row);
        }
    }
    return picture.bmp();
}

}  // namespace kq::localmarket
