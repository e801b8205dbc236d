/*
 * Asks the per-broker objects what they do where brokers differ: forgotten passwords, two-factor
 * panels, the level-two page and the click-quote alert. A factory picks the class by organisation
 * code and hands it the presenter; the object reads the records in AppUser and acts through that
 * presenter or the shared AlertPresenter. Both are recorders here, so a test stores what it needs,
 * calls a method and looks at what was recorded. Recordings pile up within a test, so loops clear
 * them before each case that counts them.
 */
#include "BrokerTestEnvironment.h"

#include "foundation/AlertPresenter.h"
#include "foundation/ServerHost.h"
#include "foundation/UserTradeAccountInfor.h"
#include "trade/brokers/JQWBrokerDifferenceObj.h"
#include "trade/brokers/JWXBrokerDifferenceObj.h"
#include "trade/brokers/KJQBrokerDifferenceObj.h"
#include "trade/brokers/KQBrokerDifferencePresenter.h"
#include "trade/brokers/KQTradeBrokerDifferenceObj.h"
#include "trade/brokers/QJVBrokerDifferenceObj.h"
#include "trade/brokers/QVBBrokerDifferenceObj.h"
#include "trade/brokers/VXJBrokerDifferenceObj.h"
#include "trade/brokers/WJXBrokerDifferenceObj.h"
#include "trade/brokers/XWZBrokerDifferenceObj.h"

#include <typeindex>

namespace kq {
namespace {

// Alerts as the screens would show them, kept instead.
class RecordingAlerts : public AlertPresenter {
public:
    int attachedScreenCount() override { return 1; }
    double mainScreenVisibleWidth() override { return 1440; }
    // Tall enough for the standard alert, which carries the icon.
    TextSize sizeOfText(std::string_view, double, TextSize, double) override { return {300, 200}; }
    // Answers without recording, so an alert shown this way would not appear in `alerts`; the
    // tests see what goes through runModal.
    int runAlertWithTitle(const std::string&, const std::string&, const std::optional<std::string>&,
                          const std::optional<std::string>&) override {
        return 1;
    }
    // Returns at once instead of waiting for a click, so the code under test runs on as if the
    // alert had been closed.
    int runModal(const Alert& alert) override {
        alerts.push_back(alert);
        return 0;
    }
    void beginSheet(void*, const Alert&, std::function<void(int)>) override {}
    void showError(const std::string&, const std::string&) override {}

    std::vector<Alert> alerts;
};

// The browser and the authentication panels, recorded; every panel answers `panelAnswer`.
class RecordingPresenter : public KQBrokerDifferencePresenter {
public:
    // Reports success, so the caller takes the page as opened and has no cause to fall back to an
    // alert.
    bool openUrl(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    int runTwoFactorPanel(TwoFactorPanel panel, const std::string& title) override {
        panels.push_back({panel, title});
        return panelAnswer;
    }
    // Keeps the site pointer itself, which lets a test check that the very same server object was
    // handed on and not an equal copy.
    int runResetPasswordForm(const std::string& org, const std::shared_ptr<ServerHost>& site,
                             const std::string& title) override {
        forms.push_back({org, site, title});
        return 1;
    }

    struct Form {
        std::string org;
        std::shared_ptr<ServerHost> site;
        std::string title;
    };
    std::vector<std::string> opened;
    std::vector<std::pair<TwoFactorPanel, std::string>> panels;
    std::vector<Form> forms;
    // Differs from the 0 that a headless presenter gives, so a test can tell that the panel's own
    // answer came back through the broker object.
    int panelAnswer = -1001;
};

class DifferenceObjectsTest : public test::BrokerTest {
protected:
    void SetUp() override {
        // The base has to run first: it resets AppUser, which would wipe the organisation set
        // below. That organisation, DEM, is what objects made without a code report as their own.
        BrokerTest::SetUp();
        AlertPresenter::setShared(m_alerts);
        AppUser::defaultUser().setOrg("DEM");
    }
    void TearDown() override {
        // The shared presenter is global and would outlive this fixture, so it is taken out here
        // before the base puts the settings back.
        AlertPresenter::setShared(nullptr);
        BrokerTest::TearDown();
    }

    // The demo document stored for `org` with its forgotten-password address replaced.
    static void storeForgetPassUrl(const std::string& org, const std::string& url) {
        nlohmann::json document = demoDocument();
        document["data"]["Extra"]["forgetPassUrl"] = url;
        ASSERT_TRUE(store(org, document));
    }

    std::string lastAlertText() const {
        // back() on an empty vector is undefined, so no alert reads as empty text and the
        // comparison fails in the ordinary way.
        return m_alerts->alerts.empty() ? "" : m_alerts->alerts.back().informativeText;
    }

    std::shared_ptr<RecordingAlerts> m_alerts = std::make_shared<RecordingAlerts>();
    std::shared_ptr<RecordingPresenter> m_presenter = std::make_shared<RecordingPresenter>();
    // The tests pass this on and compare the pointer; its address and port are not looked at.
    std::shared_ptr<ServerHost> m_site = ServerHost::serverWithHost("127.0.0.1", 7710);
};

TEST_F(DifferenceObjectsTest, FactoryGivesEachListedBrokerItsClass) {
    // Codes are matched by exact letters, so "vxj" gets the common class just as an unlisted,
    // empty or absent code does.
    const std::pair<std::optional<std::string>, std::type_index> cases[] = {
        {"VXJ", typeid(VXJBrokerDifferenceObj)},    {"XWZ", typeid(XWZBrokerDifferenceObj)},
        {"JWX", typeid(JWXBrokerDifferenceObj)},    {"JQW", typeid(JQWBrokerDifferenceObj)},
        {"WJX", typeid(WJXBrokerDifferenceObj)},    {"QVB", typeid(QVBBrokerDifferenceObj)},
        {"QJV", typeid(QJVBrokerDifferenceObj)},    {"KJQ", typeid(KJQBrokerDifferenceObj)},
        {"ZVQ", typeid(KQCommBrokerDifferenceObj)}, {"vxj", typeid(KQCommBrokerDifferenceObj)},
        {"", typeid(KQCommBrokerDifferenceObj)},    {std::nullopt, typeid(KQCommBrokerDifferenceObj)},
    };
    const KQTradeBrokerDifferenceObj factory{m_presenter};
    for (const auto& [org, type] : cases) {
        SCOPED_TRACE(org.value_or("(nil)"));
        const auto object = factory.objForOrg(org);
        // Has to stop the test on null, since the next check dereferences the object.
        ASSERT_TRUE(object);
        // typeid of the dereferenced object gives its dynamic class, so a common object handed out
        // for a listed broker would be noticed even though both share a base.
        EXPECT_EQ(std::type_index(typeid(*object)), type);
        // The code is kept as given, also when it selected no special class: an absent code stays
        // absent and does not turn into empty text or into DEM.
        EXPECT_EQ(object->org(), org);
    }
    // Made without a code: the application's own organisation, except for the brokers with their own forms.
    EXPECT_EQ(KQCommBrokerDifferenceObj().org(), "DEM");
    EXPECT_EQ(VXJBrokerDifferenceObj().org(), "DEM");
    EXPECT_EQ(WJXBrokerDifferenceObj().org(), "WJX");
    EXPECT_EQ(KJQBrokerDifferenceObj().org(), "KJQ");
}

TEST_F(DifferenceObjectsTest, ForgottenPasswordAsksTheBrokerWithItsPhone) {
    storeBrokers();
    ASSERT_TRUE(store("ZVQ", demoDocument()));
    const KQTradeBrokerDifferenceObj factory{m_presenter};
    factory.objForOrg("ZVQ")->showForgetPasswordWindow(m_site);
    ASSERT_EQ(m_alerts->alerts.size(), 1u);
    EXPECT_EQ(m_alerts->alerts[0].messageText, "提示");
    EXPECT_EQ(m_alerts->alerts[0].informativeText, "请联系券商修改密码：+852 2000 0000");
    EXPECT_EQ(m_alerts->alerts[0].buttons, (std::vector<std::string>{"确定"}));
    // Nothing is stored for this organisation, nor for the simulated one below, so the phone is
    // shown as "--" and the alert still appears.
    factory.objForOrg(std::string(kNoneOrg))->showForgetPasswordWindow(m_site);
    EXPECT_EQ(lastAlertText(), "请联系券商修改密码：--");
    factory.objForOrg(std::string(kSimulated))->showForgetPasswordWindow(m_site);
    EXPECT_EQ(lastAlertText(), "请联系券商修改密码：--");
    EXPECT_TRUE(m_presenter->opened.empty());

    // English joins them with its own colon and a space.
    setLang(AppSetting::kLangEnglish);
    factory.objForOrg("ZVQ")->showForgetPasswordWindow(m_site);
    EXPECT_EQ(lastAlertText(), "Please contact your broker to change your password: +852 2000 0000");
}

TEST_F(DifferenceObjectsTest, ForgottenPasswordPageOpensOnlyWebAddresses) {
    const KQTradeBrokerDifferenceObj factory{m_presenter};
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"VXJ", "https://www.demo.test/forget", true},
        {"XWZ", "http://www.demo.test/forget", true},
        {"VXJ", "HTTPS://www.demo.test/FORGET", true},
        {"VXJ", "", false},
        {"VXJ", "javascript:alert(1)", false},
        {"XWZ", "file:///etc/passwd", false},
        {"VXJ", "https:evil", false},
        {"VXJ", "  https://www.demo.test", false},
    };
    for (const auto& [org, url, opens] : cases) {
        SCOPED_TRACE(url);
        // Both recorders are emptied because each case checks one of them for being empty.
        m_presenter->opened.clear();
        m_alerts->alerts.clear();
        storeForgetPassUrl(org, url);
        factory.objForOrg(std::string(org))->showForgetPasswordWindow(m_site);
        if (opens) {
            EXPECT_EQ(m_presenter->opened, (std::vector<std::string>{url}));
            EXPECT_TRUE(m_alerts->alerts.empty());
        } else {
            EXPECT_TRUE(m_presenter->opened.empty());
            EXPECT_EQ(lastAlertText(), "请联系券商修改密码：+852 2000 0000");
        }
    }
    // The broker's own configuration counts, whatever organisation the object was made for.
    AppUser::resetForTesting();
    storeForgetPassUrl("XWZ", "https://xwz.test/forget");
    m_presenter->opened.clear();
    // OTHER has no record after the reset, so a lookup by the object's own code would end in the
    // phone alert and not open the page.
    XWZBrokerDifferenceObj other(std::string("OTHER"));
    // An object made directly has not passed through the factory, which otherwise hands over the
    // presenter, so it is given one here.
    other.setPresenter(m_presenter);
    other.showForgetPasswordWindow(m_site);
    EXPECT_EQ(m_presenter->opened, (std::vector<std::string>{"https://xwz.test/forget"}));
}

TEST_F(DifferenceObjectsTest, ResetPasswordFormsOfTheirOwnBrokers) {
    const KQTradeBrokerDifferenceObj factory{m_presenter};
    // No record is stored for these brokers, so the form has to open without any configuration.
    // Its title is the Simplified Chinese one because the base fixture sets that language.
    for (const char* org : {"WJX", "QVB", "QJV", "KJQ"}) {
        SCOPED_TRACE(org);
        m_presenter->forms.clear();
        factory.objForOrg(std::string(org))->showForgetPasswordWindow(m_site);
        ASSERT_EQ(m_presenter->forms.size(), 1u);
        EXPECT_EQ(m_presenter->forms[0].org, org);
        EXPECT_EQ(m_presenter->forms[0].site, m_site);
        EXPECT_EQ(m_presenter->forms[0].title, "重置密码");
    }
    EXPECT_TRUE(m_alerts->alerts.empty());
}

TEST_F(DifferenceObjectsTest, TwoFactorPanels) {
    using Panel = KQBrokerDifferencePresenter::TwoFactorPanel;
    const KQTradeBrokerDifferenceObj factory{m_presenter};
    EXPECT_EQ(factory.objForOrg(std::string("DEM"))->show2FAPanel(), -1001);
    EXPECT_EQ(factory.objForOrg(std::string("DEM"))->showZuvaRozar2FAPanel(), -1001);
    EXPECT_EQ(factory.objForOrg(std::string("JWX"))->show2FAPanel(), -1001);
    EXPECT_EQ(factory.objForOrg(std::string("JWX"))->showZuvaRozar2FAPanel(), -1001);
    // In call order. The two brokers differ in their ordinary panel, Sms for DEM and SecurityToken
    // for JWX, while the other method leads both to the same panel. Comparing the whole list also
    // catches a panel shown twice or out of turn.
    const std::vector<std::pair<Panel, std::string>> expected{{Panel::Sms, "双重认证"},
                                                              {Panel::ZuvaRozar, "双重认证"},
                                                              {Panel::SecurityToken, "双重认证"},
                                                              {Panel::ZuvaRozar, "双重认证"}};
    EXPECT_EQ(m_presenter->panels, expected);

    // Made without the authentication screens' presenter, every panel counts as closed by the user.
    const KQTradeBrokerDifferenceObj headless;
    EXPECT_EQ(headless.objForOrg(std::string("DEM"))->show2FAPanel(), 0);
    EXPECT_EQ(headless.objForOrg(std::string("JWX"))->show2FAPanel(), 0);
    EXPECT_FALSE(KQBrokerDifferencePresenter::makeHeadless()->openUrl("https://www.demo.test"));
}

TEST_F(DifferenceObjectsTest, LevelTwoPage) {
    storeBrokers();
    // JQW gets the same document as the demo broker, so any difference between their addresses
    // comes from the token.
    ASSERT_TRUE(store("JQW", demoDocument()));
    const KQTradeBrokerDifferenceObj factory{m_presenter};
    const std::string page = "https://www.demo.test/lv2?token=";
    EXPECT_EQ(factory.objForOrg(std::string(kDemoOrg))->LV2Url(), page);
    EXPECT_EQ(factory.objForOrg(std::string(kNoneOrg))->LV2Url(), std::nullopt);
    // The rejected record is stored too, yet gives no page: being present is not enough, it must
    // have been accepted.
    EXPECT_EQ(factory.objForOrg(std::string(kRejectedOrg))->LV2Url(), std::nullopt);

    // JQW appends the token of the application's own trade account when there is one.
    AppUser::defaultUser().setOrg("JQW");
    // The object is made once and asked repeatedly. Its answer follows AppUser at the time of each
    // call, so it holds no address of its own.
    const auto jqw = factory.objForOrg(std::string("JQW"));
    EXPECT_EQ(jqw->LV2Url(), page);
    auto account = std::make_shared<UserTradeAccountInfor>();
    // An account that has no token yet leaves the address as it was, the same as having no
    // account.
    AppUser::defaultUser().setTradeUserForKey(account, "JQW");
    EXPECT_EQ(jqw->LV2Url(), page);
    // The account is shared with AppUser, so setting the token here is enough and it need not be
    // stored again.
    account->setUserToken("t0k3n");
    EXPECT_EQ(jqw->LV2Url(), page + "t0k3n");

    // A language whose entry is missing or no text has no page.
    setLang(AppSetting::kLangEnglish);
    EXPECT_EQ(factory.objForOrg(std::string(kDemoOrg))->LV2Url(), std::nullopt);
    // The account still has its token at this point, which shows that a token alone does not make
    // an address.
    EXPECT_EQ(jqw->LV2Url(), std::nullopt);
    setLang(AppSetting::kLangTraditionalChinese);
    EXPECT_EQ(factory.objForOrg(std::string(kDemoOrg))->LV2Url(), std::nullopt);
}

TEST_F(DifferenceObjectsTest, LevelTwoAndClickQuoteAlerts) {
    storeBrokers();
    const KQTradeBrokerDifferenceObj factory{m_presenter};
    factory.objForOrg(std::string(kDemoOrg))->openLv2();
    EXPECT_EQ(lastAlertText(), LocalizedString("BrokerBuyLv2Tips") + "：+852 2000 0000");

    AppUser::defaultUser().setLedrinox(true);
    factory.objForOrg(std::string(kNoneOrg))->runClickReportRemainAlert();
    ASSERT_FALSE(m_alerts->alerts.empty());
    // Without a record the text names an unknown broker and shows "--" for the phone, but the icon
    // still carries the organisation code that was asked for.
    EXPECT_EQ(lastAlertText(), "阁下的可用次数已经是0次了,如需购买请致电未知证券客户服务部：--");
    EXPECT_EQ(m_alerts->alerts.back().icon, std::string(kNoneOrg));
}

}  // namespace
}  // namespace kq
