#include "features/login/core/OutsideSignIn.h"
#include "foundation/JsonNumber.h"

#include "foundation/StringUtils.h"
#include "http/WebAddress.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <utility>

namespace kq {

namespace {

using nlohmann::json;

constexpr std::string_view kDefaultsPrefix = "OutsideSignIn.";

// The providers' addresses after their hosts; the values are filled in as they stand.
constexpr std::string_view kQQAuthorize =
    "/oauth/show?which=ConfirmPage&display=pc&client_id={}&response_type=token&scope=all&redirect_uri={}";
constexpr std::string_view kQQOpenId = "/oauth2.0/me?access_token={}&unionid=1";
constexpr std::string_view kQQUserInfo = "/user/get_user_info?access_token={}&oauth_consumer_key={}&openid={}";
constexpr std::string_view kWeChatSignIn =
    "/connect/qrconnect?appid={}&redirect_uri={}&response_type=code&scope=snsapi_login#wechat_redirect";
constexpr std::string_view kWeChatToken =
    "/sns/oauth2/access_token?appid={}&secret={}&code={}&grant_type=authorization_code";
constexpr std::string_view kWeChatUserInfo = "/sns/userinfo?access_token={}&openid={}";
constexpr std::string_view kWeiboAuthorize = "/oauth2/authorize?client_id={}&redirect_uri={}&display=default";
constexpr std::string_view kWeiboToken =
    "/oauth2/access_token?client_id={}&client_secret={}&grant_type=authorization_code&code={}&redirect_uri={}";
constexpr std::string_view kWeiboUserInfo = "/2/users/show.json?access_token={}&uid={}";
constexpr std::string_view kFacebookDialog =
    "/dialog/oauth?client_id={}&redirect_uri={}&response_type=token&scope=email";
constexpr std::string_view kFacebookUserInfo = "/me?access_token={}";

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// Percent-escapes of the redirect addresses: every character but letters and digits, in upper or lower case
// hexadecimal as each provider registered its address.
std::string fullyEncoded(std::string_view text, bool lowerCase) {
    std::string out = StringUtils::C_UTF8String(text);
    if (lowerCase) {
        for (size_t i = 0; i + 2 < out.size(); ++i) {
            if (out[i] == '%') {
                out[i + 1] = static_cast<char>(std::tolower(static_cast<unsigned char>(out[i + 1])));
                out[i + 2] = static_cast<char>(std::tolower(static_cast<unsigned char>(out[i + 2])));
                i += 2;
            }
        }
    }
    return out;
}

// A value copied from a redirect into a provider's address stays as the redirect wrote it (it is already in
// address form); anything that could start another parameter or a fragment ends the sign-in instead.
bool isAddressSafe(std::string_view value) {
    if (value.empty()) return false;
    return std::all_of(value.begin(), value.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '%' || c == '*';
    });
}

// A reply's value as text: providers send ids as numbers or strings.
std::string text(const json& object, std::string_view key) {
    if (!object.is_object()) return {};
    const auto it = object.find(key);
    if (it == object.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_unsigned()) return std::to_string(JsonNumber::of<uint64_t>(*it).value_or(0));
    if (it->is_number_integer()) return std::to_string(JsonNumber::of<int64_t>(*it).value_or(0));
    return {};
}

std::optional<std::string> optionalText(const json& object, std::string_view key) {
    if (!object.is_object() || !object.contains(key)) return std::nullopt;
    return text(object, key);
}

struct Fetched {
    std::optional<json> object;
    std::string error;
};

HttpClient::Response fetch(HttpClient::Method method, const std::string& url, const std::string& caFile) {
    HttpClient::Request request;
    request.method = method;
    request.url = url;
    request.caFile = caFile;
    if (method == HttpClient::Method::Post) {
        request.setFormBody({});
    }
    return HttpClient::perform(request);
}

// An exchange through the HTTP client: a JSON object, or the error's description.
Fetched fetchJson(HttpClient::Method method, const std::string& url, const std::string& caFile) {
    const HttpClient::Response response = fetch(method, url, caFile);
    if (!response.ok()) {
        return {std::nullopt, response.error.description.empty() ? std::string(OutsideSignIn::kRequestFailed)
                                                                 : response.error.description};
    }
    if (!response.isSuccess()) {
        return {std::nullopt, std::string(OutsideSignIn::kRequestFailed)};
    }
    auto object = OutsideSignIn::replyObject(
        std::string_view(reinterpret_cast<const char*>(response.body.data()), response.body.size()));
    if (!object) {
        return {std::nullopt, std::string(OutsideSignIn::kBadFormat)};
    }
    return {std::move(object), {}};
}

void step(const OutsideSignIn::Progress& progress, std::string_view prompt) {
    if (progress) progress(prompt);
}

OutsideSignIn::Outcome failure(std::string message) {
    return OutsideSignIn::Outcome{std::nullopt, std::move(message)};
}

}  // namespace

OutsideSignIn::Settings OutsideSignIn::Settings::fromUserDefaults() {
    const UserDefaults& defaults = UserDefaults::standardUserDefaults();
    auto read = [&defaults](std::string_view name) {
        return defaults.stringForKey(std::string(kDefaultsPrefix) + std::string(name)).value_or("");
    };
    auto provider = [&read](std::string_view name) {
        const std::string p(name);
        return Provider{read(p + ".appId"), read(p + ".secret"), read(p + ".redirect"), read(p + ".webHost"),
                        read(p + ".apiHost")};
    };
    Settings settings;
    settings.qq = provider("qq");
    settings.weChat = provider("weChat");
    settings.weibo = provider("weibo");
    settings.facebook = provider("facebook");
    settings.gamesSite = read("gamesSite");
    settings.gamesTestSite = read("gamesTestSite");
    const std::string origins = read("trustedOrigins");
    size_t start = 0;
    while (start < origins.size()) {
        const size_t end = std::min(origins.find(',', start), origins.size());
        if (end > start) settings.trustedOrigins.push_back(origins.substr(start, end - start));
        start = end + 1;
    }
    return settings;
}

OutsideSignIn::OutsideSignIn(Settings settings, bool uat) : m_settings(std::move(settings)), m_uat(uat) {
    // The tokens and secrets these exchanges put into addresses never reach a log line.
    static std::once_flag secretNames;
    std::call_once(secretNames, [] {
        for (const char* name : {"access_token", "client_secret", "secret", "code", "openid"}) {
            HttpClient::addSecretParameterName(name);
        }
    });
}

std::map<std::string, std::string> OutsideSignIn::dictionaryFromURL(std::string_view url) {
    std::map<std::string, std::string> query;
    if (const size_t mark = url.find('?'); mark != std::string_view::npos) {
        url.remove_prefix(mark + 1);
    }
    size_t start = 0;
    while (start <= url.size()) {
        const size_t end = std::min(url.find('&', start), url.size());
        const std::string_view piece = url.substr(start, end - start);
        if (const size_t equals = piece.find('='); equals != std::string_view::npos) {
            query[std::string(piece.substr(0, equals))] = std::string(piece.substr(equals + 1));
        }
        start = end + 1;
    }
    return query;
}

std::optional<std::string> OutsideSignIn::getQRCodeWithThirdType(int16_t thirdType) const {
    auto configured = [](const Provider& p) {
        return !p.appId.empty() && !p.redirect.empty() && !p.webHost.empty();
    };
    const Settings& s = m_settings;
    switch (thirdType) {
    case kTypeQQ:
        if (!configured(s.qq)) return std::nullopt;
        return s.qq.webHost + fmt::format(kQQAuthorize, s.qq.appId, fullyEncoded(s.qq.redirect, false));
    case kTypeWeChat:
        if (!configured(s.weChat)) return std::nullopt;
        return s.weChat.webHost +
               fmt::format(kWeChatSignIn, s.weChat.appId, fullyEncoded(s.weChat.redirect, true));
    case kTypeWeibo:
        if (!configured(s.weibo)) return std::nullopt;
        return s.weibo.webHost + fmt::format(kWeiboAuthorize, s.weibo.appId, s.weibo.redirect);
    case kTypeFacebook:
        if (!configured(s.facebook)) return std::nullopt;
        return s.facebook.webHost + fmt::format(kFacebookDialog, s.facebook.appId, s.facebook.redirect);
    default: return std::nullopt;
    }
}

std::string_view OutsideSignIn::panelTitle(int16_t thirdType) {
    switch (thirdType) {
    case kTypeQQ: return "QQ登录";
    case kTypeWeChat: return "微信登录";
    case kTypeWeibo: return "新浪微博登录";
    case kTypeFacebook: return "Facebook登录";
    default: return {};
    }
}

OutsideSignIn::Redirect OutsideSignIn::redirectFor(int16_t thirdType, std::string_view url) {
    const auto query = dictionaryFromURL(url);
    auto value = [&query](const char* key) -> std::optional<std::string> {
        const auto it = query.find(key);
        return it == query.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    switch (thirdType) {
    case kTypeQQ:
        if (auto token = value("#access_token")) return {RedirectKind::QQToken, *token};
        break;
    case kTypeWeChat:
        // The provider's own page carries "code" with this grant type; only the redirect lacks it.
        if (auto code = value("code"); code && value("grant_type").value_or("") != "authorization_code") {
            return {RedirectKind::WeChatCode, *code};
        }
        break;
    case kTypeWeibo:
        if (auto code = value("code")) return {RedirectKind::WeiboCode, *code};
        break;
    case kTypeFacebook:
        if (auto token = value("#access_token")) return {RedirectKind::FacebookToken, *token};
        break;
    default: break;
    }
    return {};
}

bool OutsideSignIn::carriesSecretToPlainHttp(std::string_view url) {
    if (!startsWith(lower(url.substr(0, 7)), "http://")) return false;
    // Tokens come after "?" or "#" ("…#access_token=…" and "…?#access_token=…" alike).
    const size_t mark = url.find_first_of("?#");
    if (mark == std::string_view::npos) return false;
    std::string rest(url.substr(mark + 1));
    std::replace(rest.begin(), rest.end(), '#', '&');
    std::replace(rest.begin(), rest.end(), '?', '&');
    for (const auto& [key, value] : dictionaryFromURL("?" + rest)) {
        const std::string name = lower(key);
        if (name == "access_token" || name == "code" || name == "token" || name == "id_token") return true;
    }
    return false;
}

const std::string& OutsideSignIn::gamesSite() const {
    return m_uat ? m_settings.gamesTestSite : m_settings.gamesSite;
}

std::string OutsideSignIn::registerPage() const {
    return gamesSite().empty() ? std::string() : gamesSite() + std::string(kRegisterPath);
}

std::string OutsideSignIn::forgotPasswordPage() const {
    return gamesSite().empty() ? std::string() : gamesSite() + std::string(kForgotPasswordPath);
}

std::optional<std::string> OutsideSignIn::phoneVerifyPageFor(std::string_view url) const {
    if (gamesSite().empty() || url.empty() || url.back() != '#' ||
        !startsWith(url, gamesSite() + std::string(kRegisterSuccessPath))) {
        return std::nullopt;
    }
    const auto query = dictionaryFromURL(url);
    const auto userIdIt = query.find("userid");
    const auto userNameIt = query.find("userName");
    std::string userId = userIdIt == query.end() ? std::string() : userIdIt->second;
    std::erase(userId, '#');
    const std::string userName = userNameIt == query.end() ? std::string() : userNameIt->second;
    return gamesSite() + fmt::format(kPhoneVerifyPath, userId, userName) + std::string(kPhoneVerifyCode);
}

std::string OutsideSignIn::originOf(std::string_view url) {
    return WebAddress::originOf(url);
}

bool OutsideSignIn::isTrustedOrigin(std::string_view origin) const {
    return WebAddress::isTrusted(origin, trustedOrigins());
}

std::vector<std::string> OutsideSignIn::trustedOrigins() const {
    std::vector<std::string> trusted;
    for (const std::string& site : {m_settings.gamesSite, m_settings.gamesTestSite}) {
        if (!site.empty()) trusted.push_back(originOf(site));
    }
    for (const std::string& extra : m_settings.trustedOrigins)
        trusted.push_back(originOf(extra));
    return trusted;
}

std::optional<std::string> OutsideSignIn::wrappedObjectText(std::string_view text) {
    const size_t open = text.find('{');
    const size_t close = text.find('}');
    if (open == std::string_view::npos || close == std::string_view::npos || close < open)
        return std::nullopt;
    return std::string(text.substr(open, close - open + 1));
}

std::optional<json> OutsideSignIn::replyObject(std::string_view body) {
    json object = json::parse(body, nullptr, false);
    if (object.is_discarded() || !object.is_object()) return std::nullopt;
    return object;
}

OutsideSignIn::Outcome OutsideSignIn::exchange(const Redirect& redirect, const Progress& progress) const {
    if (redirect.kind == RedirectKind::None) return failure(std::string(kRequestFailed));
    if (!isAddressSafe(redirect.value)) {
        KQ_LOG_WARN("Outside sign-in: a redirect value of an unexpected form was refused");
        return failure(std::string(kBadFormat));
    }
    switch (redirect.kind) {
    case RedirectKind::QQToken: return qqSteps(redirect.value, progress);
    case RedirectKind::WeChatCode: return weChatSteps(redirect.value, progress);
    case RedirectKind::WeiboCode: return weiboSteps(redirect.value, progress);
    case RedirectKind::FacebookToken: return facebookSteps(redirect.value, progress);
    case RedirectKind::None: break;
    }
    return failure(std::string(kRequestFailed));
}

OutsideSignIn::Outcome OutsideSignIn::qqSteps(const std::string& token, const Progress& progress) const {
    const Provider& qq = m_settings.qq;
    const auto get = HttpClient::Method::Get;
    step(progress, "正在获取QQ openid...");
    // The open-id reply is a script call around a flat object.
    const HttpClient::Response reply = fetch(get, qq.apiHost + fmt::format(kQQOpenId, token), m_settings.caFile);
    if (!reply.isSuccess()) return failure(std::string(kQQOpenIdFailed));
    const auto wrapped = wrappedObjectText(
        std::string_view(reinterpret_cast<const char*>(reply.body.data()), reply.body.size()));
    if (!wrapped) return failure(std::string(kBadFormat));
    const json openIdReply = replyObject(*wrapped).value_or(json());
    const std::string openId = text(openIdReply, "openid");
    if (openId.empty()) return failure(std::string(kQQOpenIdFailed));

    step(progress, "正在获取QQ账号信息...");
    const std::string infoUrl = qq.apiHost + fmt::format(kQQUserInfo, token, HttpClient::urlEncode(qq.appId),
                                                         HttpClient::urlEncode(openId));
    const Fetched info = fetchJson(get, infoUrl, m_settings.caFile);
    if (!info.object) return failure(info.error);
    return Outcome{Identity{kTypeQQ, openId, token, optionalText(openIdReply, "unionid"),
                            text(*info.object, "nickname"), text(*info.object, "figureurl_2")},
                   {}};
}

OutsideSignIn::Outcome OutsideSignIn::weChatSteps(const std::string& code, const Progress& progress) const {
    const Provider& weChat = m_settings.weChat;
    const auto get = HttpClient::Method::Get;
    step(progress, "正在获取微信令牌...");
    const std::string tokenUrl = weChat.apiHost + fmt::format(kWeChatToken, HttpClient::urlEncode(weChat.appId),
                                                              HttpClient::urlEncode(weChat.secret), code);
    const Fetched token = fetchJson(get, tokenUrl, m_settings.caFile);
    const std::string accessToken = token.object ? text(*token.object, "access_token") : std::string();
    const std::string openId = token.object ? text(*token.object, "openid") : std::string();
    if (accessToken.empty()) return failure(std::string(kWeChatTokenFailed));

    step(progress, "正在获取微信账号信息...");
    const std::string infoUrl = weChat.apiHost + fmt::format(kWeChatUserInfo, HttpClient::urlEncode(accessToken),
                                                             HttpClient::urlEncode(openId));
    const Fetched info = fetchJson(get, infoUrl, m_settings.caFile);
    if (!info.object) return failure(info.error);
    return Outcome{Identity{kTypeWeChat, openId, accessToken, text(*info.object, "unionid"),
                            text(*info.object, "nickname"), text(*info.object, "headimgurl")},
                   {}};
}

OutsideSignIn::Outcome OutsideSignIn::weiboSteps(const std::string& code, const Progress& progress) const {
    const Provider& weibo = m_settings.weibo;
    step(progress, "正在获取新浪微博令牌...");
    // Everything travels in the query; the body is an empty form.
    const std::string tokenUrl = weibo.apiHost + fmt::format(kWeiboToken, HttpClient::urlEncode(weibo.appId),
                                                             HttpClient::urlEncode(weibo.secret), code,
                                                             weibo.redirect);
    const Fetched token = fetchJson(HttpClient::Method::Post, tokenUrl, m_settings.caFile);
    if (!token.object) return failure(token.error);
    const std::string accessToken = text(*token.object, "access_token");
    const std::string uid = text(*token.object, "uid");

    step(progress, "正在获取新浪微博账户信息...");
    const std::string infoUrl = weibo.apiHost + fmt::format(kWeiboUserInfo, HttpClient::urlEncode(accessToken),
                                                            HttpClient::urlEncode(uid));
    const Fetched info = fetchJson(HttpClient::Method::Get, infoUrl, m_settings.caFile);
    if (!info.object) return failure(info.error);
    return Outcome{Identity{kTypeWeibo, uid, accessToken, std::nullopt, text(*info.object, "screen_name"),
                            text(*info.object, "avatar_large")},
                   {}};
}

OutsideSignIn::Outcome OutsideSignIn::facebookSteps(const std::string& token, const Progress& progress) const {
    step(progress, "正在获取Facebook账户信息...");
    const std::string infoUrl = m_settings.facebook.apiHost + fmt::format(kFacebookUserInfo, token);
    const Fetched info = fetchJson(HttpClient::Method::Get, infoUrl, m_settings.caFile);
    if (!info.object) return failure(info.error);
    return Outcome{Identity{kTypeFacebook, text(*info.object, "id"), token, std::nullopt,
                            text(*info.object, "name"), std::nullopt},
                   {}};
}

}  // namespace kq
