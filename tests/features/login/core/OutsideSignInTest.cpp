#include <gtest/gtest.h>

#include "features/login/core/OutsideSignIn.h"
#include "peers/HttpApiPeer.h"
#include "peers/TestCertificateAuthority.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using kq::OutsideSignIn;
using kq::peers::HttpApiPeer;
using kq::peers::TestCertificateAuthority;
using Kind = OutsideSignIn::RedirectKind;

OutsideSignIn::Settings settingsFor(const std::string& host) {
    OutsideSignIn::Settings s;
    s.qq = {"101234567", "", "http://www.example.test/qqlogin.html", host, host};
    s.weChat = {"wx0123456789abcdef", "0123456789abcdef0123456789abcdef",
                "http://app.example.test/a/index.html#1", host, host};
    s.weibo = {"123456789", "fedcba9876543210fedcba9876543210", "http://portal.example.test", host, host};
    s.facebook = {"123456789012345", "", "https://app.example.test/FBCallBack.html", host, host};
    s.gamesSite = "https://games.example.test/";
    s.gamesTestSite = "https://games-test.example.test/";
    s.trustedOrigins = {"https://app.example.test"};
    return s;
}

TEST(OutsideSignInTest, QueryOfAnAddressAsThePagesWriteIt) {
    using Query = std::map<std::string, std::string>;
    struct Case {
        std::string url;
        Query expected;
    };
    const std::vector<Case> cases = {
        {"http://h/p?a=1&b=2", {{"a", "1"}, {"b", "2"}}},
        {"http://h/qqlogin.html?#access_token=T0K&expires_in=7776000",
         {{"#access_token", "T0K"}, {"expires_in", "7776000"}}},
        {"http://h/p?a=1&a=2&flag&c=x=y", {{"a", "2"}, {"c", "x=y"}}},
        {"http://h/p?name=%E5%BC%A0", {{"name", "%E5%BC%A0"}}},
        {"http://h/p?", {}},
        {"https://h/p=q", {{"https://h/p", "q"}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OutsideSignIn::dictionaryFromURL(c.url), c.expected) << c.url;
    }
}

TEST(OutsideSignInTest, SignInPagesOfEachProvider) {
    const OutsideSignIn signIn(settingsFor("https://p.test"));
    EXPECT_EQ(signIn.getQRCodeWithThirdType(OutsideSignIn::kTypeQQ),
              "https://p.test/oauth/show?which=ConfirmPage&display=pc&client_id=101234567&response_"
              "type=token&scope=all&redirect_uri=http%3A%2F%2Fwww%2Eexample%2Etest%2Fqqlogin%2Ehtml");
    EXPECT_EQ(signIn.getQRCodeWithThirdType(OutsideSignIn::kTypeWeChat),
              "https://p.test/connect/qrconnect?appid=wx0123456789abcdef&redirect_uri="
              "http%3a%2f%2fapp%2eexample%2etest%2fa%2findex%2ehtml%231&response_type=code&scope=snsapi_login"
              "#wechat_redirect");
    EXPECT_EQ(signIn.getQRCodeWithThirdType(OutsideSignIn::kTypeWeibo),
              "https://p.test/oauth2/authorize?client_id=123456789&redirect_uri=http://portal.example.test"
              "&display=default");
    EXPECT_EQ(signIn.getQRCodeWithThirdType(OutsideSignIn::kTypeFacebook),
              "https://p.test/dialog/oauth?client_id=123456789012345&redirect_uri=https://app.example.test/"
              "FBCallBack.html&response_type=token&scope=email");
    for (int16_t other : {0, 3, 6, 7, -1}) {
        EXPECT_EQ(signIn.getQRCodeWithThirdType(other), std::nullopt) << other;
    }
    // Ids and hosts are settings: a provider without them offers no page.
    EXPECT_EQ(OutsideSignIn(OutsideSignIn::Settings{}).getQRCodeWithThirdType(OutsideSignIn::kTypeQQ),
              std::nullopt);
}

TEST(OutsideSignInTest, RedirectTests) {
    struct Case {
        int16_t type;
        std::string url;
        Kind kind;
        std::string value;
    };
    const std::vector<Case> cases = {
        {OutsideSignIn::kTypeQQ, "http://www.example.test/qqlogin.html?#access_token=TQ&expires_in=1",
         Kind::QQToken, "TQ"},
        {OutsideSignIn::kTypeQQ, "https://p.test/oauth/show?which=ConfirmPage&display=pc", Kind::None, ""},
        {OutsideSignIn::kTypeWeChat, "http://app.example.test/a/index.html?code=CW&state=", Kind::WeChatCode,
         "CW"},
        {OutsideSignIn::kTypeWeChat, "https://p.test/x?code=CW&grant_type=authorization_code", Kind::None,
         ""},
        {OutsideSignIn::kTypeWeChat, "https://p.test/x?code=CW&grant_type=other", Kind::WeChatCode, "CW"},
        {OutsideSignIn::kTypeWeibo, "http://portal.example.test/?code=CB", Kind::WeiboCode, "CB"},
        {OutsideSignIn::kTypeWeibo, "https://p.test/oauth2/authorize?client_id=1", Kind::None, ""},
        {OutsideSignIn::kTypeFacebook, "https://app.example.test/FBCallBack.html?#access_token=TF&e=1",
         Kind::FacebookToken, "TF"},
        {OutsideSignIn::kTypeFacebook, "https://app.example.test/FBCallBack.html?code=CF", Kind::None, ""},
        {0, "http://www.example.test/qqlogin.html?#access_token=TQ", Kind::None, ""},
    };
    for (const Case& c : cases) {
        const auto redirect = OutsideSignIn::redirectFor(c.type, c.url);
        EXPECT_EQ(redirect.kind, c.kind) << c.url;
        EXPECT_EQ(redirect.value, c.value) << c.url;
    }
}

TEST(OutsideSignInTest, TokensNeverGoToPlainHttpPages) {
    struct Case {
        std::string url;
        bool cancelled;
    };
    const std::vector<Case> cases = {
        {"http://www.example.test/qqlogin.html?#access_token=T&expires_in=1", true},
        {"http://www.example.test/qqlogin.html#access_token=T", true},
        {"HTTP://portal.example.test/?code=C", true},
        {"http://app.example.test/index.html?state=1&CODE=C", true},
        {"http://app.example.test/index.html#1?code=C", true},
        {"https://app.example.test/FBCallBack.html?#access_token=T", false},
        {"http://portal.example.test/news?page=2", false},
        {"http://portal.example.test/", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OutsideSignIn::carriesSecretToPlainHttp(c.url), c.cancelled) << c.url;
    }
}

TEST(OutsideSignInTest, RegistrationSuccessTurnsIntoPhoneVerification) {
    const OutsideSignIn production(settingsFor("https://p.test"));
    EXPECT_EQ(production.registerPage(),
              "https://games.example.test/GameActivity/Register.aspx?lang=0&source=Mac");
    EXPECT_EQ(production.phoneVerifyPageFor("https://games.example.test/GameActivity/"
                                            "RegisterSucess2.aspx?userid=12#3#&userName=bob#"),
              "https://games.example.test/GameActivity/"
              "PhoneVerify.aspx?userid=123&userName=bob#&lang=0&code=reg");
    EXPECT_EQ(production.phoneVerifyPageFor("https://games.example.test/GameActivity/"
                                            "RegisterSucess2.aspx?userid=1"),
              std::nullopt);
    EXPECT_EQ(production.phoneVerifyPageFor("https://evil.test/GameActivity/RegisterSucess2.aspx?userid=1#"),
              std::nullopt);

    const OutsideSignIn uat(settingsFor("https://p.test"), true);
    EXPECT_EQ(uat.forgotPasswordPage(),
              "https://games-test.example.test/GameActivity/Register.aspx?lang=0&source=Mac&modify=1");
}

TEST(OutsideSignInTest, OnlyTheOperatorsPagesMayLogIn) {
    const OutsideSignIn signIn(settingsFor("https://p.test"));
    struct Case {
        std::string origin;
        bool trusted;
    };
    const std::vector<Case> cases = {
        {"https://games.example.test", true},
        {"https://GAMES.example.test/GameActivity/PhoneVerify.aspx?x=1", true},
        {"https://games-test.example.test", true},
        {"https://app.example.test", true},
        {"http://games.example.test", false},
        {"https://games.example.test:8443", false},
        {"https://games.example.test.evil.test", false},
        {"https://user@games.example.test", false},
        {"https://p.test", false},
        {"null", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(signIn.isTrustedOrigin(c.origin), c.trusted) << c.origin;
    }
}

TEST(OutsideSignInTest, WrappedObjectOfAScriptCall) {
    EXPECT_EQ(OutsideSignIn::wrappedObjectText("callback( {\"openid\":\"O\"} );\n"), "{\"openid\":\"O\"}");
    EXPECT_EQ(OutsideSignIn::wrappedObjectText("no braces"), std::nullopt);
    EXPECT_EQ(OutsideSignIn::wrappedObjectText("} {"), std::nullopt);
}

// The providers' APIs on loopback HTTPS.
class OutsideSignInPeerTest : public ::testing::Test {
protected:
    void SetUp() override {
        const TestCertificateAuthority* authority = TestCertificateAuthority::shared();
        ASSERT_NE(authority, nullptr);
        m_peer = std::make_unique<HttpApiPeer>(*authority);
        std::string error;
        ASSERT_TRUE(m_peer->start(&error)) << error;
        auto settings = settingsFor(m_peer->baseUrl());
        settings.caFile = authority->caCertFile().string();
        m_signIn = std::make_unique<OutsideSignIn>(settings);
    }

    OutsideSignIn::Outcome run(Kind kind, const std::string& value) {
        m_prompts.clear();
        return m_signIn->exchange({kind, value}, [this](std::string_view p) { m_prompts.emplace_back(p); });
    }

    std::unique_ptr<HttpApiPeer> m_peer;
    std::unique_ptr<OutsideSignIn> m_signIn;
    std::vector<std::string> m_prompts;
};

TEST_F(OutsideSignInPeerTest, QQ) {
    m_peer->reply("GET", "/oauth2.0/me",
                  HttpApiPeer::html("callback( {\"client_id\":\"101234567\",\"openid\":"
                                    "\"OPEN\",\"unionid\":\"UNI\"} );"));
    m_peer->reply("GET", "/user/get_user_info",
                  HttpApiPeer::json(R"({"ret":0,"nickname":"小企鹅","figureurl_2":"https://q/img"})"));
    const auto outcome = run(Kind::QQToken, "TOKEN");
    ASSERT_TRUE(outcome.identity) << outcome.message;
    EXPECT_EQ(outcome.identity->loginType, OutsideSignIn::kTypeQQ);
    EXPECT_EQ(outcome.identity->account, "OPEN");
    EXPECT_EQ(outcome.identity->password, "TOKEN");
    EXPECT_EQ(outcome.identity->unionid, "UNI");
    EXPECT_EQ(outcome.identity->nickName, "小企鹅");
    EXPECT_EQ(outcome.identity->imageURL, "https://q/img");
    EXPECT_EQ(m_prompts, (std::vector<std::string>{"正在获取QQ openid...", "正在获取QQ账号信息..."}));

    const auto info = m_peer->requests("/user/get_user_info");
    ASSERT_EQ(info.size(), 1u);
    EXPECT_EQ(info[0].queryValue("access_token"), "TOKEN");
    EXPECT_EQ(info[0].queryValue("oauth_consumer_key"), "101234567");
    EXPECT_EQ(info[0].queryValue("openid"), "OPEN");
    EXPECT_EQ(m_peer->requests("/oauth2.0/me")[0].queryValue("unionid"), "1");
}

TEST_F(OutsideSignInPeerTest, QQOpenIdFailures) {
    struct Case {
        std::string body;
        std::string message;
    };
    for (const Case& c :
         std::vector<Case>{{"callback( nothing );", std::string(OutsideSignIn::kBadFormat)},
                           {"callback( {\"error\":100016} );", std::string(OutsideSignIn::kQQOpenIdFailed)},
                           {"callback( {not json} );", std::string(OutsideSignIn::kQQOpenIdFailed)}}) {
        m_peer->reply("GET", "/oauth2.0/me", HttpApiPeer::html(c.body));
        const auto outcome = run(Kind::QQToken, "TOKEN");
        EXPECT_FALSE(outcome.identity) << c.body;
        EXPECT_EQ(outcome.message, c.message) << c.body;
    }
    EXPECT_TRUE(m_peer->requests("/user/get_user_info").empty());
}

TEST_F(OutsideSignInPeerTest, WeChat) {
    m_peer->reply("GET", "/sns/oauth2/access_token",
                  HttpApiPeer::json(R"({"access_token":"AT","openid":"WXO","expires_in":7200})"));
    m_peer->reply(
        "GET", "/sns/userinfo",
        HttpApiPeer::json(R"({"openid":"WXO","unionid":"WXU","nickname":"微","headimgurl":"https://w/h"})"));
    const auto outcome = run(Kind::WeChatCode, "CODE");
    ASSERT_TRUE(outcome.identity) << outcome.message;
    EXPECT_EQ(outcome.identity->account, "WXO");
    EXPECT_EQ(outcome.identity->password, "AT");
    EXPECT_EQ(outcome.identity->unionid, "WXU");
    EXPECT_EQ(outcome.identity->nickName, "微");
    EXPECT_EQ(outcome.identity->imageURL, "https://w/h");
    const auto exchange = m_peer->requests("/sns/oauth2/access_token");
    ASSERT_EQ(exchange.size(), 1u);
    EXPECT_EQ(exchange[0].queryValue("secret"), "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(exchange[0].queryValue("code"), "CODE");
    EXPECT_EQ(exchange[0].queryValue("grant_type"), "authorization_code");

    m_peer->reply("GET", "/sns/oauth2/access_token", HttpApiPeer::json(R"({"errcode":40029})"));
    const auto refused = run(Kind::WeChatCode, "CODE");
    EXPECT_FALSE(refused.identity);
    EXPECT_EQ(refused.message, OutsideSignIn::kWeChatTokenFailed);
}

TEST_F(OutsideSignInPeerTest, WeiboKeepsTheUnionId) {
    m_peer->reply("POST", "/oauth2/access_token",
                  HttpApiPeer::json(R"({"access_token":"WT","uid":5551234})"));
    m_peer->reply("GET", "/2/users/show.json",
                  HttpApiPeer::json(R"({"screen_name":"微博用户","avatar_large":"https://s/a"})"));
    const auto outcome = run(Kind::WeiboCode, "WCODE");
    ASSERT_TRUE(outcome.identity) << outcome.message;
    EXPECT_EQ(outcome.identity->account, "5551234");
    EXPECT_EQ(outcome.identity->password, "WT");
    EXPECT_EQ(outcome.identity->unionid, std::nullopt);
    EXPECT_EQ(outcome.identity->nickName, "微博用户");
    const auto exchange = m_peer->requests("/oauth2/access_token");
    ASSERT_EQ(exchange.size(), 1u);
    EXPECT_EQ(exchange[0].queryValue("code"), "WCODE");
    EXPECT_EQ(exchange[0].queryValue("redirect_uri"), "http://portal.example.test");
}

TEST_F(OutsideSignInPeerTest, Facebook) {
    m_peer->reply("GET", "/me", HttpApiPeer::json(R"({"id":"10200","name":"Fay"})"));
    const auto outcome = run(Kind::FacebookToken, "FT");
    ASSERT_TRUE(outcome.identity) << outcome.message;
    EXPECT_EQ(outcome.identity->account, "10200");
    EXPECT_EQ(outcome.identity->password, "FT");
    EXPECT_EQ(outcome.identity->unionid, std::nullopt);
    EXPECT_EQ(outcome.identity->imageURL, std::nullopt);
    EXPECT_EQ(m_prompts, (std::vector<std::string>{"正在获取Facebook账户信息..."}));

    m_peer->reply("GET", "/me", HttpApiPeer::json(R"({"error":{}})", 400));
    EXPECT_FALSE(run(Kind::FacebookToken, "FT").identity);
}

// A redirect value that could add parameters to the provider's address ends the sign-in before any request.
TEST_F(OutsideSignInPeerTest, RedirectValuesOfAnotherFormSendNothing) {
    for (const std::string value : {"a b", "x#y", "x/../y", ""}) {
        EXPECT_FALSE(run(Kind::QQToken, value).identity) << value;
    }
    EXPECT_TRUE(m_peer->requests().empty());
}

}  // namespace
