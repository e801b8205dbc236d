#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

// The providers' side of signing in with a QQ, WeChat, Weibo or Facebook account: the sign-in page of each,
// the redirect that ends it, and the exchanges that turn the redirect's code or token into the user's id,
// token and profile. The login screen shows the pages and applies the outcome to AppUser; everything here is
// Qt-free and the exchanges block, so they run off the main thread.
//
// Application ids, secrets, redirect addresses and hosts are settings: an unconfigured provider has no
// sign-in page. Tokens travel only in requests to the providers' own HTTPS hosts; a redirect that would take
// a token or code to a plain-HTTP page is always cancelled, so the callback page is never asked for with it.
class OutsideSignIn {
public:
    // The outside-account types (AppUser login types).
    static constexpr int16_t kTypeQQ = 1;
    static constexpr int16_t kTypeWeibo = 2;
    static constexpr int16_t kTypeWeChat = 4;
    static constexpr int16_t kTypeFacebook = 5;

    // The page scripts of the operator's registration and verification pages that log the user in.
    static constexpr std::string_view kMessageLoginNow = "CallBack_OnLoginNow";
    static constexpr std::string_view kMessageLoginAfterVerify = "CallBack_OnLoginAfterVerify";

    static constexpr std::string_view kRegisterPath = "GameActivity/Register.aspx?lang=0&source=Mac";
    static constexpr std::string_view kForgotPasswordPath =
        "GameActivity/Register.aspx?lang=0&source=Mac&modify=1";
    static constexpr std::string_view kRegisterSuccessPath = "GameActivity/RegisterSucess2.aspx?";
    static constexpr std::string_view kPhoneVerifyPath =
        "GameActivity/PhoneVerify.aspx?userid={}&userName={}&lang=0";
    static constexpr std::string_view kPhoneVerifyCode = "&code=reg";

    // User-visible messages of the exchanges.
    static constexpr std::string_view kBadFormat = "不正确的数据格式";
    static constexpr std::string_view kQQOpenIdFailed = "获取QQ openid失败";
    static constexpr std::string_view kWeChatTokenFailed = "获取微信access_token失败";
    static constexpr std::string_view kRequestFailed = "网络请求失败";

    struct Provider {
        std::string appId;
        std::string secret;
        std::string redirect;
        // "https://host[:port]" of the sign-in page and of the API (the same for QQ and Weibo).
        std::string webHost;
        std::string apiHost;
    };

    struct Settings {
        Provider qq;
        Provider weChat;
        Provider weibo;
        Provider facebook;
        // The operator's games web site ("https://host/"), production and test.
        std::string gamesSite;
        std::string gamesTestSite;
        // Further origins ("scheme://host[:port]") whose pages may log the user in.
        std::vector<std::string> trustedOrigins;
        // The exchanges' CA file; empty: the HTTP client's.
        std::string caFile;

        // From the user defaults ("OutsideSignIn.<provider>.<field>", "OutsideSignIn.gamesSite", …); every
        // value defaults to empty.
        static Settings fromUserDefaults();
    };

    // What the redirect test found in a navigation.
    enum class RedirectKind { None, QQToken, WeChatCode, WeiboCode, FacebookToken };
    struct Redirect {
        RedirectKind kind = RedirectKind::None;
        std::string value;
    };

    // The identity a finished sign-in puts into AppUser; unset fields keep the user's value.
    struct Identity {
        int16_t loginType = 0;
        std::string account;
        std::string password;
        std::optional<std::string> unionid;
        std::optional<std::string> nickName;
        std::optional<std::string> imageURL;
    };
    struct Outcome {
        std::optional<Identity> identity;
        // Shown in the form's error line when there is no identity.
        std::string message;
    };
    // A busy prompt for the step starting now; called on the exchanging thread.
    using Progress = std::function<void(std::string_view prompt)>;

    explicit OutsideSignIn(Settings settings, bool uat = false);

    const Settings& settings() const { return m_settings; }

    // The query of an address as the pages use it: what follows the first "?", split at "&", each piece with
    // an "=" giving key and value at its first "="; nothing is percent-decoded, a later key wins.
    static std::map<std::string, std::string> dictionaryFromURL(std::string_view url);

    // The provider's sign-in page for an outside type; nothing for other types or an unconfigured provider.
    std::optional<std::string> getQRCodeWithThirdType(int16_t thirdType) const;
    // The panel title of an outside type's page.
    static std::string_view panelTitle(int16_t thirdType);

    // The redirect test of the sign-in of `thirdType` for a navigation to `url`.
    static Redirect redirectFor(int16_t thirdType, std::string_view url);
    // A navigation to a plain-HTTP address that carries a token or a code: never loaded.
    static bool carriesSecretToPlainHttp(std::string_view url);

    // The operator's games site this build talks to, and its pages.
    const std::string& gamesSite() const;
    std::string registerPage() const;
    std::string forgotPasswordPage() const;
    // The phone-verification page that replaces a registration-success page; nothing for other addresses.
    std::optional<std::string> phoneVerifyPageFor(std::string_view url) const;
    // Pages of these origins may log the user in through their script messages; any other origin is ignored.
    bool isTrustedOrigin(std::string_view origin) const;
    // Those origins: the games sites' and the further ones of the settings.
    std::vector<std::string> trustedOrigins() const;
    // The origin of an address as WebAddress::originOf reads it; empty for any but a plain http or https one.
    static std::string originOf(std::string_view url);

    // Runs the exchanges of a caught redirect with the providers, blocking. An outcome without an identity
    // carries the message to show.
    Outcome exchange(const Redirect& redirect, const Progress& progress) const;

    // The JSON object wrapped in a script call: the text from the first "{" to the first "}".
    static std::optional<std::string> wrappedObjectText(std::string_view text);
    // A provider's reply body as the exchanges read it: a JSON object, or nothing for anything else.
    static std::optional<nlohmann::json> replyObject(std::string_view body);

private:
    Outcome qqSteps(const std::string& token, const Progress& progress) const;
    Outcome weChatSteps(const std::string& code, const Progress& progress) const;
    Outcome weiboSteps(const std::string& code, const Progress& progress) const;
    Outcome facebookSteps(const std::string& token, const Progress& progress) const;

    Settings m_settings;
    bool m_uat;
};

}  // namespace kq
