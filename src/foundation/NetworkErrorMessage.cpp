/*
 * Picks the text shown for a network error. English takes the platform's description directly;
 * other languages map the error code to a Chinese key, which is then localised, and fall back to
 * that description when no key fits.
 */
#include "foundation/NetworkErrorMessage.h"

#include "platform/Bundle.h"

#include <cerrno>
#include <string_view>

namespace kq {

namespace {

// The domain of the connection errors our communicators make themselves. They write BSD error numbers
// (54 for a connection dropped, 60 for a connect time-out), so for this domain those
// numbers count as well as the POSIX names of the system the terminal runs on.
constexpr std::string_view kCommunicatorDomain = "myDomain";
constexpr long long kBsdConnectionReset = 54;
constexpr long long kBsdTimedOut = 60;

// Matches on the number alone, without looking at the error's domain. An empty result means that
// no message is known.
std::string_view keyForCode(long long code) {
    switch (code) {
    case NetworkErrorMessage::kSocketCannotConnect:
        return "无法连接服务器";
    case NetworkErrorMessage::kSocketConnectTimeout:
    case ETIMEDOUT:
        return "连接服务器超时";
    case NetworkErrorMessage::kSocketHostLookupFailed:
        return "DNS解析失败";
    case ENETDOWN:
        return "网络中断了";
    case ENETUNREACH:
        return "您的设备没有接入互联网";
    case ECONNRESET:
        return "无法连接到服务器.与服务器连接被关闭.请稍候再试.";
    case EISCONN:
        return "Socket已经连接，在连接前请先断掉之前的连接";
    case ENOTCONN:
        return "Socket未连接";
    case ECONNREFUSED:
        return "连接被拒绝";
    case EHOSTDOWN:
        return "服务器已关闭";
    case EHOSTUNREACH:
        return "无法连接到网络,请检查连接再重试登录.";
    default:
        return {};
    }
}

}  // namespace

std::string NetworkErrorMessage::localNetworkErrorMsg(const Error& error, std::uint64_t language) {
    if (language == kLanguageEnglish) {
        return platformDescription(error);
    }
    const std::string key = chineseKeyForError(error);
    // The Chinese text is itself the lookup key, so rewording it above also changes which
    // localised entry is looked up.
    return key.empty() ? platformDescription(error) : LocalizedString(key);
}

std::string NetworkErrorMessage::localNetworkErrorMsg(const Error& error) {
    return localNetworkErrorMsg(error, currentLanguage());
}

std::string NetworkErrorMessage::chineseKeyForError(const Error& error) {
    std::string_view key = keyForCode(error.code);
    // The system's own numbers are tried first, and the BSD ones only when those gave nothing. On
    // Linux, where a reset is 104, a communicator error 54 finds no case above and is mapped to
    // the reset message here; the same 54 from another domain stays without a key.
    if (key.empty() && error.domain == kCommunicatorDomain) {
        if (error.code == kBsdConnectionReset) {
            key = keyForCode(ECONNRESET);
        } else if (error.code == kBsdTimedOut) {
            key = keyForCode(ETIMEDOUT);
        }
    }
    return std::string(key);
}

std::string NetworkErrorMessage::platformDescription(const Error& error) {
    if (!error.description.empty()) {
        return error.description;
    }
    // With no description, domain "myDomain" and code 7, the text ends in "(myDomain error 7.)".
    const std::string domain = error.domain.empty() ? std::string("unknown") : error.domain;
    return "The operation couldn't be completed. (" + domain + " error " + std::to_string(error.code) + ".)";
}

std::uint64_t NetworkErrorMessage::currentLanguage() {
    const std::string language = Bundle::preferredLanguage();
    if (language == "zh-Hant") {
        return kLanguageTraditionalChinese;
    }
    if (language == "en") {
        return kLanguageEnglish;
    }
    // Any other language, an empty one included, gets Simplified Chinese.
    return kLanguageSimplifiedChinese;
}

}  // namespace kq
