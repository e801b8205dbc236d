#include "ShellTest.h"

#include "app/HttpApiSettings.h"
#include "app/KQLevel2Page.h"
#include "foundation/SecurityUtil.h"
#include "http/ResponseServersDomain.h"
#include "platform/MarketClock.h"
#include "support/RecordingAlerts.h"

#include <QScopeGuard>
#include <QUrl>
#include <QUrlQuery>

#include <filesystem>
#include <fstream>

namespace kq::test {
namespace {

constexpr const char* kPageKey = "0123456789abcdefFEDCBA9876543210";

KQLevel2Page::Settings settings() {
    return {kPageKey, "pay.example", "pay-test.example", "www.jqw.example"};
}

// 2026-03-04 09:07 in China, whatever the machine's zone, and the text the token carries for it.
KQLevel2Page::Clock::time_point minute() {
    return MarketClock::at(20260304, 90741);
}

void signIn(bool publicEdition, const std::string& org) {
    AppUser& user = AppUser::defaultUser();
    user.setLedrinox(publicEdition);
    user.setOrg(org);
    user.setUid(std::string("10086"));
    user.setSession(std::string("s3ss10n"));
}

class Level2PageTest : public ShellTest {};

TEST_F(Level2PageTest, WhoMayBuyHere) {
    const struct {
        bool publicEdition;
        bool storeClosed;
        bool specialAccount;
        bool openPurchase;
        KQLevel2Page::Outcome outcome;
        int brokerMessages;
    } cases[] = {
        {false, true, false, false, KQLevel2Page::Outcome::BrokerMessage, 1},
        {false, true, true, true, KQLevel2Page::Outcome::BrokerMessage, 1},
        {true, true, false, false, KQLevel2Page::Outcome::OpenPage, 0},  // the public edition has no broker store
        {true, false, true, false, KQLevel2Page::Outcome::Nothing, 0},
        {true, false, true, true, KQLevel2Page::Outcome::OpenPage, 0},
        {false, false, false, false, KQLevel2Page::Outcome::OpenPage, 0},
    };
    for (const auto& c : cases) {
        signIn(c.publicEdition, "ABC");
        AppUser& user = AppUser::defaultUser();
        user.setAccount(std::string("13800000000"));
        user.setMacAppStoreAccount(c.specialAccount ? std::optional<std::string>("13800000000") : std::nullopt);
        user.setOpenPurchase(c.openPurchase);
        int messages = 0;
        std::string messageOrg;
        KQLevel2Page::BrokerDifferences broker;
        broker.closesLv2Store = [&c](const std::string&) { return c.storeClosed; };
        broker.openLv2 = [&](const std::string& org) {
            ++messages;
            messageOrg = org;
        };
        const KQLevel2Page page(settings(), broker);
        EXPECT_EQ(page.decide(user), c.outcome) << c.publicEdition << c.storeClosed << c.specialAccount;
        EXPECT_EQ(messages, c.brokerMessages);
        if (messages) {
            EXPECT_EQ(messageOrg, "ABC");
        }
    }
}

TEST_F(Level2PageTest, TheBrokerJQWBuysOnItsOwnSiteByLanguage) {
    const struct {
        uint64_t lang;
        const char* url;
    } cases[] = {
        {0, "https://www.jqw.example/mainland/zh-cn/personalcenter/buy"},
        {1, "https://www.jqw.example/mainland/zh-cn/personalcenter/buy"},
        {2, "https://www.jqw.example/hk/zh-hk/personalcenter/buy"},
        {3, "https://www.jqw.example/hk/zh-hk/personalcenter/buy"},
    };
    signIn(false, "JQW");
    const KQLevel2Page page(settings());
    for (const auto& c : cases) {
        EXPECT_EQ(page.LV2Url(AppUser::defaultUser(), c.lang, false, minute()), c.url) << c.lang;
    }
}

TEST_F(Level2PageTest, ThePaymentPageCarriesTheUserInItsToken) {
    const struct {
        bool publicEdition;
        std::string brokerUrl;
        bool testEnvironment;
        const char* prefix;
        const char* org;
    } cases[] = {
        {true, "", false, "https://pay.example/w/goods/home?", "KTH"},
        {true, "https://broker.example/lv2", false, "https://pay.example/w/goods/home?", "KTH"},
        {false, "", false, "https://pay.example/w/goods/home?", "ABC"},  // the broker gives no page
        {false, "", true, "http://pay-test.example:8823/w/goods/home?", "ABC"},
    };
    for (const auto& c : cases) {
        signIn(c.publicEdition, "ABC");
        KQLevel2Page::BrokerDifferences broker;
        broker.LV2Url = [&c](const std::string&) { return c.brokerUrl; };
        const KQLevel2Page page(settings(), broker);
        const std::string url = page.LV2Url(AppUser::defaultUser(), 1, c.testEnvironment, minute());
        ASSERT_TRUE(url.starts_with(c.prefix)) << url;
        const QUrlQuery query(QUrl(QString::fromStdString(url)));
        EXPECT_EQ(query.queryItemValue("uid").toStdString(), "10086");
        EXPECT_EQ(query.queryItemValue("org").toStdString(), c.org);
        EXPECT_EQ(query.queryItemValue("session").toStdString(), "s3ss10n");
        EXPECT_EQ(query.queryItemValue("from").toStdString(), "4");
        EXPECT_TRUE(query.hasQueryItem("tradeid"));
        EXPECT_TRUE(query.queryItemValue("tradeid").isEmpty());
        // The token is Base64 as it stands: "+", "/" and "=" are not escaped.
        const std::string token = url.substr(url.find("&token=") + 7);
        EXPECT_EQ(token.find('%'), std::string::npos);
        const std::string key = std::string(kPageKey).substr(0, 16);
        EXPECT_EQ(SecurityUtil::decryptAES128Data(token, key, key),
                  std::string("10086,") + c.org + ",s3ss10n,4,,2026-03-04 09:07");
    }
}

TEST_F(Level2PageTest, ABrokerPageIsTakenAsItStands) {
    signIn(false, "ABC");
    KQLevel2Page::BrokerDifferences broker;
    broker.LV2Url = [](const std::string& org) { return "https://broker.example/lv2?org=" + org; };
    const KQLevel2Page page(settings(), broker);
    EXPECT_EQ(page.LV2Url(AppUser::defaultUser(), 1, false, minute()), "https://broker.example/lv2?org=ABC");
}

TEST_F(Level2PageTest, ABrokerPageThatIsNoWebAddressGivesThePaymentPage) {
    signIn(false, "ABC");
    const std::string payment = KQLevel2Page(settings()).LV2Url(AppUser::defaultUser(), 1, false, minute());
    ASSERT_FALSE(payment.empty());
    for (const char* own :
         {"file:///etc/passwd", "javascript:alert(1)", "HTTPS://", "ftp://broker.example/"}) {
        KQLevel2Page::BrokerDifferences broker;
        broker.LV2Url = [own](const std::string&) { return std::string(own); };
        EXPECT_EQ(KQLevel2Page(settings(), broker).LV2Url(AppUser::defaultUser(), 1, false, minute()),
                  payment)
            << own;
    }
    KQLevel2Page::BrokerDifferences upper;
    upper.LV2Url = [](const std::string&) { return std::string("HTTP://broker.example/lv2"); };
    EXPECT_EQ(KQLevel2Page(settings(), upper).LV2Url(AppUser::defaultUser(), 1, false, minute()),
              "HTTP://broker.example/lv2");
}

TEST_F(Level2PageTest, NoPageWithoutItsSettings) {
    signIn(true, "KTH");
    for (KQLevel2Page::Settings missing : {KQLevel2Page::Settings{"", "pay.example", "t", ""},
                                           KQLevel2Page::Settings{"0123456789abcde", "pay.example", "t", ""},
                                           KQLevel2Page::Settings{kPageKey, "", "t", ""}}) {
        EXPECT_EQ(KQLevel2Page(missing).LV2Url(AppUser::defaultUser(), 1, false, minute()), "");
    }
}

TEST_F(Level2PageTest, TheSessionCannotAddParameters) {
    signIn(true, "KTH");
    AppUser::defaultUser().setSession(std::string("abc&org=EVIL"));
    const std::string url = KQLevel2Page(settings()).LV2Url(AppUser::defaultUser(), 1, false, minute());
    const QUrlQuery query(QUrl(QString::fromStdString(url)));
    EXPECT_EQ(query.allQueryItemValues("org"), QStringList{"KTH"});
    EXPECT_EQ(query.queryItemValue("session", QUrl::FullyDecoded).toStdString(), "abc&org=EVIL");
}

TEST_F(Level2PageTest, TheDelegateOpensThePageInTheBrowser) {
    AppDelegate& delegate = makeDelegate();
    std::vector<std::string> opened;
    delegate.setUrlOpener([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    delegate.setLevel2Page(std::make_unique<KQLevel2Page>(settings()));
    signIn(true, "KTH");
    AppDelegate::openLV2();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].starts_with("https://pay.example/w/goods/home?uid=10086&org=KTH&session=s3ss10n"));

    // The special store account without open purchases: nothing at all.
    AppUser::defaultUser().setAccount(std::string("13800000000"));
    AppUser::defaultUser().setMacAppStoreAccount(std::string("13800000000"));
    AppUser::defaultUser().setOpenPurchase(false);
    AppDelegate::openLV2();
    EXPECT_EQ(opened.size(), 1u);
}

// The local run names its own purchase page in the settings file, over the build's links; without it the
// covers offer no page at all.
TEST_F(Level2PageTest, ThePageOfTheRunComesFromTheSettingsFile) {
    const auto file = m_dir / "HttpApi.ini";
    std::ofstream(file) << "[level2]\npaymentHost=127.0.0.1:9443\npageKey=" << kPageKey << "\n";
    const auto restore = qScopeGuard([] { AppDelegate::setLevel2PageOfRun({}, {}); });
    HttpApiSettings::read(file).apply();
    AppDelegate& delegate = makeDelegate();
    std::vector<std::string> opened;
    delegate.setUrlOpener([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    signIn(true, "KTH");
    AppDelegate::openLV2();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].starts_with("https://127.0.0.1:9443/w/goods/home?uid=10086&org=KTH")) << opened[0];
}

// The payment page's address carries the user's id, session and token: when no browser takes it, the
// message names the site only, in either language.
TEST_F(Level2PageTest, ThePageThatCannotOpenIsNamedByItsSiteOnly) {
    const auto alerts = std::make_shared<RecordingAlerts>();
    AlertPresenter::setShared(alerts);
    const auto restore = qScopeGuard([] {
        AlertPresenter::setShared(nullptr);
        Bundle::setPreferredLanguage("");
    });
    AppDelegate& delegate = makeDelegate();
    std::vector<std::string> opened;
    delegate.setUrlOpener([&opened](const std::string& url) {
        opened.push_back(url);
        return false;
    });
    delegate.setLevel2Page(std::make_unique<KQLevel2Page>(settings()));
    signIn(true, "KTH");
    const struct {
        uint64_t lang;
        const char* bundleLanguage;
        const char* message;
    } cases[] = {
        {AppSetting::kLangSimplifiedChinese, "", "无法打开该链接：https://pay.example"},
        {AppSetting::kLangEnglish, "en", "Cannot open this link: https://pay.example"},
    };
    for (const auto& c : cases) {
        AppSetting::defaultSetting().setLang(c.lang);
        Bundle::setPreferredLanguage(c.bundleLanguage);
        alerts->texts.clear();
        AppDelegate::openLV2();
        ASSERT_EQ(alerts->texts.size(), 1u) << c.lang;
        EXPECT_EQ(alerts->texts[0], c.message);
        ASSERT_FALSE(opened.empty());
        EXPECT_NE(opened.back().find("session=s3ss10n"), std::string::npos);  // the browser gets it whole
    }
}

TEST_F(Level2PageTest, TheSiteOfAnAddressLeavesItsSecretsOut) {
    const struct {
        const char* url;
        const char* site;
    } cases[] = {
        {"https://pay.example/w/goods/home?uid=1&session=s&token=t", "https://pay.example"},
        {"http://pay-test.example:8823/w/goods/home?uid=1", "http://pay-test.example:8823"},
        {"https://www.jqw.example/buy/TOKEN123", "https://www.jqw.example"},
        {"https://name:secret@broker.example#frag", "https://broker.example"},
        {"https://broker.example?token=t", "https://broker.example"},
        {"", ""},
        {"no address", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KQLevel2Page::siteOfAddress(c.url), c.site) << c.url;
    }
}

// A delayed-quote user signed in anonymously has a session and no user id: the page learns the market-data
// account instead of an empty "uid", in the query and in the token.
TEST_F(Level2PageTest, AUserWithoutAUserIdIsNamedByTheMarketDataAccount) {
    signIn(true, "KTH");
    AppUser& user = AppUser::defaultUser();
    user.setUid(std::nullopt);
    user.setUAPID(std::string("delayed"));
    const std::string url = KQLevel2Page(settings()).LV2Url(user, 1, false, minute());
    const QUrlQuery query(QUrl(QString::fromStdString(url)));
    EXPECT_EQ(query.queryItemValue("uid").toStdString(), "delayed");
    const std::string token = url.substr(url.find("&token=") + 7);
    const std::string key = std::string(kPageKey).substr(0, 16);
    EXPECT_EQ(SecurityUtil::decryptAES128Data(token, key, key), "delayed,KTH,s3ss10n,4,,2026-03-04 09:07");
    // A user id, when there is one, is the page's.
    user.setUid(std::string("10086"));
    const QUrlQuery withId(
        QUrl(QString::fromStdString(KQLevel2Page(settings()).LV2Url(user, 1, false, minute()))));
    EXPECT_EQ(withId.queryItemValue("uid").toStdString(), "10086");
}

}  // namespace
}  // namespace kq::test
