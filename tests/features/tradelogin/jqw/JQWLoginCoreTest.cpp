/*
 * Checks the pure rules of the JQW login first: the region list, saved accounts, account prefixes,
 * empty fields and phone masks, mostly as tables of input and expected output. The second half
 * starts a local market for each test and drives phone login, password reset, cash pages and the
 * forced password change against its broker over real connections. Answers arrive through the main
 * queue, so these tests pump it until a callback has run and only then look at the result. Session
 * registry, user, proxy timing and security settings are put in place by the fixture and taken
 * down in a fixed order, because part of that state is shared by the process.
 */
#include <gtest/gtest.h>

#include "features/tradelogin/core/InputTradePassword.h"
#include "features/tradelogin/core/KQTradeLogin.h"
#include "features/tradelogin/core/ModifyTradePassword.h"
#include "features/tradelogin/core/jqw/JQWAreaList.h"
#include "features/tradelogin/core/jqw/JQWLoginRules.h"
#include "features/tradelogin/core/jqw/JQWPasswordReset.h"
#include "foundation/AppUser.h"
#include "foundation/JQWExtra.h"
#include "foundation/ServerHost.h"
#include "localmarket/BrokerDesk.h"
#include "localmarket/JqwPhoneDesk.h"
#include "localmarket/LocalMarket.h"
#include "localmarket/LocalMarketSettings.h"
#include "net/KQSecurityContext.h"
#include "platform/HttpClient.h"
#include "platform/MainQueue.h"
#include "platform/UserDefaults.h"
#include "support/QueuedWork.h"
#include "support/TestSupport.h"
#include "support/TradeEnvironments.h"
#include "trade/link/KQTradeLoginPresenter.h"
#include "trade/link/TradeInstancetype.h"
#include "trade/link/TradeProxy.h"
#include "trade/messages/ReqChangPassword.h"
#include "trade/messages/ResChangePassword.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kq::test {
namespace {

using namespace std::chrono_literals;

// The rows as "code" for regions and "#title" for headers.
std::vector<std::string> shape(const JQWAreaRows& rows) {
    // Headers and regions share one list, so a single vector comparison pins the order, the block
    // each region falls in and the place of both headers.
    std::vector<std::string> out;
    for (const auto& row : rows) {
        out.push_back(row.isRegion() ? row.zoneCode : "#" + row.lString);
    }
    return out;
}

// Gives eleven rows: a header at 0, the seven common regions at 1 to 7, the second header at 8,
// then JP and AU. The tests below use these indices, so a region added or moved here shifts them.
// The blank lines at both ends must produce no row.
constexpr const char* kFull =
    "\nCN_86_中国大陆_x\nHK_852_中国香港_x\nMO_853_中国澳门_x\nTW_886_中国台湾_x\nSG_65_新加坡_x\n"
    "CA_1_加拿大_x\nUS_1_美国_x\nJP_81_日本_x\nAU_61_澳大利亚_x\n\n";

// The common block keeps its own fixed order whatever the resource says: US, JP, HK, CN comes out
// as CN, HK, US. The regions of the other block follow the resource, and a common region that is
// absent simply leaves no row.
TEST(JQWAreaListTest, BuildsCommonBlockThenOthersInResourceOrder) {
    struct Case {
        const char* name;
        std::string resource;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"full",
         kFull,
         {"#常用地区", "CN", "HK", "MO", "TW", "SG", "CA", "US", "#其他国家/地区", "JP", "AU"}},
        {"missing MO, common regions out of order",
         "US_1_美国_x\nJP_81_日本_x\nHK_852_中国香港_x\nCN_86_中国大陆_x",
         {"#常用地区", "CN", "HK", "US", "#其他国家/地区", "JP"}},
        {"3-field line skipped",
         "CN_86_中国大陆_x\nKR_82_韩国\nJP_81_日本_x",
         {"#常用地区", "CN", "#其他国家/地区", "JP"}},
        {"duplicate HK: first only, second in neither block",
         "HK_852_中国香港_first\nCN_86_中国大陆_x\nHK_999_重复_second\nJP_81_日本_x",
         {"#常用地区", "CN", "HK", "#其他国家/地区", "JP"}},
        {"empty resource", "", {"#常用地区", "#其他国家/地区"}},
        {"CRLF lines", "CN_86_中国大陆_x\r\nJP_81_日本_x\r\n", {"#常用地区", "CN", "#其他国家/地区", "JP"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shape(JQWAreaList::build(c.resource)), c.expected) << c.name;
    }
    // Picks the duplicate case by its position, so a case inserted above it changes what is
    // checked here. Row 2 is HK, after the header and CN; its code 852 rather than 999 shows that
    // the first line's fields were kept.
    const auto duplicate = JQWAreaList::build(cases[3].resource);
    EXPECT_EQ(duplicate[2].rString, "852");
    EXPECT_EQ(duplicate[2].lString, "中国香港");
}

TEST(JQWAreaListTest, HeadersAreNotSelectableAndIndexOneIsFirstCommonRegion) {
    const auto rows = JQWAreaList::build(kFull);
    EXPECT_TRUE(JQWAreaList::isSelectable(rows, JQWAreaList::kFirstCommonIndex));
    EXPECT_EQ(rows[JQWAreaList::kFirstCommonIndex].zoneCode, "CN");
    // These are one below the range, the two headers at 0 and 8, and one past the end, which is 11
    // for kFull.
    for (const int64_t index : {int64_t{-1}, int64_t{0}, int64_t{8}, static_cast<int64_t>(rows.size())}) {
        EXPECT_FALSE(JQWAreaList::isSelectable(rows, index)) << index;
    }
    // Only the header sets a text colour of its own; a region row leaves it unset.
    EXPECT_EQ(rows[0].lTextColor, "g-appSecondColor");
    EXPECT_EQ(rows[0].bgColor, "g-background3");
    EXPECT_FALSE(rows[1].lTextColor);
    // No usable line: only the headers, and index 1 is a header, so nothing is chosen.
    EXPECT_FALSE(JQWAreaList::isSelectable(JQWAreaList::build("x_1"), JQWAreaList::kFirstCommonIndex));
    EXPECT_EQ(JQWAreaList::indexOfZoneCode(rows, "HK"), 2);
    EXPECT_EQ(JQWAreaList::indexOfZoneCode(rows, "ZZ"), std::nullopt);
}

TEST(JQWAreaListTest, ConvertsRegionNamesButNotHeaders) {
    // The two prefixes tell the callbacks apart: T marks text that went through the region name
    // converter, L marks text that went through the header lookup. A header handed to the wrong
    // one would show the other letter.
    const auto rows = JQWAreaList::build(
        "HK_852_中国香港_x", [](const std::string& name) { return "T:" + name; },
        [](std::string_view key) { return "L:" + std::string(key); });
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].lString, "L:常用地区");
    EXPECT_EQ(rows[1].lString, "T:中国香港");
    EXPECT_EQ(rows[2].lString, "L:其他国家/地区");
}

TEST(JQWAreaListTest, ApplicationResourceHasEveryCommonRegion) {
    // Reads the real resource instead of a literal, so an edit that drops a common region or
    // breaks its line fails here.
    const auto resource = JQWAreaList::readResource();
    ASSERT_TRUE(resource);
    const auto rows = JQWAreaList::build(*resource);
    for (const auto code : JQWAreaList::kCommonCodes) {
        const auto index = JQWAreaList::indexOfZoneCode(rows, code);
        ASSERT_TRUE(index) << code;
        // With seven common codes and the header at 0, the common block ends at index 7 at the
        // latest. A higher index would mean the region landed among the others.
        EXPECT_LE(*index, 7) << code;
    }
}

// The zone is the text before the first underscore and the number is what follows the last one, so
// CN_a_13800000000 gives CN and 13800000000. Without an underscore there is no zone and the whole
// text is the number. A zone is returned even when no region has it, as with ZZ.
TEST(JQWLoginRulesTest, SavedAccountsRestoreRegionAndNumber) {
    struct Case {
        const char* text;
        std::optional<std::string> zone;
        std::string number;
    };
    const std::vector<Case> cases = {
        {"HK_91234567", "HK", "91234567"},
        {"91234567", std::nullopt, "91234567"},
        {"ZZ_5550100", "ZZ", "5550100"},
        {"CN_a_13800000000", "CN", "13800000000"},
        {"", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        const auto saved = JQWLoginRules::parseSavedAccount(c.text);
        EXPECT_EQ(saved.zoneCode, c.zone) << c.text;
        EXPECT_EQ(saved.number, c.number) << c.text;
    }
    EXPECT_EQ(JQWLoginRules::savedAccountText("HK", "91234567"), "HK_91234567");
}

// A leading dot means "send as typed" and is itself removed, in both editions. Without it, the org
// and a dot go in front unless isLedrinox is set: demo becomes JQW.demo or stays demo. The visitor
// name gets no exception, and a lone dot leaves an empty account.
TEST(JQWLoginRulesTest, MarketAccountPrefixByEdition) {
    struct Case {
        const char* typed;
        bool isLedrinox;
        const char* sent;
    };
    const std::vector<Case> cases = {
        {".KTH.demo", false, "KTH.demo"},
        {".KTH.demo", true, "KTH.demo"},
        {"demo", false, "JQW.demo"},
        {"demo", true, "demo"},
        {"varo_visitor", false, "JQW.varo_visitor"},
        {".", false, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JQWLoginRules::marketAccountAsSent(c.typed, "JQW", c.isLedrinox), c.sent)
            << c.typed << " " << c.isLedrinox;
    }
}

// Only the fields of the current mode count: in phone mode an empty account is ignored, in account
// mode an empty phone is. The password is looked at last, so with everything empty the phone is
// the one reported.
TEST(JQWLoginRulesTest, InputChecksShakeTheFirstEmptyFieldOfTheMode) {
    using Field = JQWLoginRules::Field;
    struct Case {
        bool phoneMode;
        const char* phone;
        const char* account;
        const char* password;
        std::optional<Field> shaken;
    };
    const std::vector<Case> cases = {
        {true, "", "", "", Field::Phone},
        {true, "", "acc", "pw", Field::Phone},
        {true, "9123", "", "", Field::Password},
        {true, "9123", "", "pw", std::nullopt},
        {false, "9123", "", "pw", Field::MarketAccount},
        {false, "", "acc", "", Field::Password},
        {false, "", "acc", "pw", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JQWLoginRules::firstEmptyField(c.phoneMode, c.phone, c.account, c.password), c.shaken)
            << c.phoneMode << " '" << c.phone << "' '" << c.account << "' '" << c.password << "'";
    }
}

// Valid site indices run from 0 up to but not including the count, so a count of 0 accepts none.
// The mask keeps the length of the number and shows equal ends: 3 and 3 of 11 digits, 2 and 2 of
// 8, and nothing of 4.
TEST(JQWLoginRulesTest, SiteIndexAndMaskedPhone) {
    EXPECT_FALSE(JQWLoginRules::isSiteIndex(-1, 2));
    EXPECT_TRUE(JQWLoginRules::isSiteIndex(0, 2));
    EXPECT_TRUE(JQWLoginRules::isSiteIndex(1, 2));
    EXPECT_FALSE(JQWLoginRules::isSiteIndex(2, 2));
    EXPECT_FALSE(JQWLoginRules::isSiteIndex(0, 0));
    EXPECT_EQ(JQWLoginRules::maskedPhone("13812345678"), "138*****678");
    EXPECT_EQ(JQWLoginRules::maskedPhone("91234567"), "91****67");
    EXPECT_EQ(JQWLoginRules::maskedPhone("1234"), "****");
}

TEST(JQWLoginRulesTest, VisitorIsASettingWithTheBrokersDefaults) {
    auto& defaults = UserDefaults::standardUserDefaults();
    // Values left in the shared defaults would hide the built-in ones, so both keys are cleared
    // before the first read.
    defaults.removeObjectForKey(JQWLoginRules::kVisitorAccountKey);
    defaults.removeObjectForKey(JQWLoginRules::kVisitorPasswordKey);
    const auto visitor = JQWLoginRules::visitor();
    EXPECT_EQ(visitor.account, "varo_visitor");
    EXPECT_EQ(visitor.password.size(), 6u);
    defaults.setString("visitor2", JQWLoginRules::kVisitorAccountKey);
    EXPECT_EQ(JQWLoginRules::visitor().account, "visitor2");
    // Without this the changed account would still be in the shared defaults for whatever test
    // runs next.
    defaults.removeObjectForKey(JQWLoginRules::kVisitorAccountKey);
}

// ---- against the local broker ----

class JQWLocalBrokerTest : public ::testing::Test {
protected:
    // The order matters: m_desk is null until the market has started, and the modulus for the
    // security settings is read from it. A failed ASSERT returns from here at once, so gtest skips
    // the test body but still runs TearDown.
    void SetUp() override {
        AppUser::resetForTesting();
        AppUser::defaultUser().setStatus(2);
        std::string error;
        // gtest builds a new fixture for each test, so each market gets a data directory of its
        // own.
        auto settings =
            localmarket::LocalMarketSettings::fromCommandLine({"--data-dir", m_dir.path().string()}, &error);
        ASSERT_TRUE(settings) << error;
        m_market = std::make_unique<localmarket::LocalMarket>(std::move(*settings));
        ASSERT_TRUE(m_market->start(&error)) << error;
        m_desk = m_market->broker();
        KQSecurityContext::Settings keys;
        keys.modulusHex = m_desk->modulusHex();
        KQSecurityContext::setDefaultSettings(keys);
        // The broker answers every exchange here: only a failing run waits these out.
        TradeProxy::Timing timing;
        timing.connectTimeOut = 30;
        timing.answerTimeOut = 30;
        timing.replyTimeOut = 30;
        TradeProxy::setDefaultTiming(timing);
    }
    // Links are closed first, while the broker still runs and can see them end; then the queue is
    // drained, the process-wide defaults go back, and the market stops last. m_desk and m_market
    // are tested for null because SetUp may have ended early.
    void TearDown() override {
        m_sessions.disconnectAllTradeServers();
        m_sessions.removeAllTradeObjects();
        // Clean-ups the links' ends bring run before the next test.
        if (m_desk) m_desk->peer().waitForOpenConnectionsAtMost(0, 30s);
        test::drainMainQueue();
        TradeProxy::setDefaultTiming({});
        KQSecurityContext::setDefaultSettings({});
        if (m_market) {
            m_market->stop();
        }
        AppUser::resetForTesting();
    }

    // The port is asked from the running broker on each call rather than fixed, so this needs a
    // SetUp that succeeded.
    std::shared_ptr<ServerHost> site() const {
        return ServerHost::serverWithHost("127.0.0.1", m_desk->port());
    }

    // Counts calls instead of keeping a flag, so that silence, one answer and a repeated answer
    // can be told apart.
    struct Answer {
        int calls = 0;
        bool ok = false;
        std::string message;
    };
    // Waits for the one answer and checks that no second one follows.
    static void settle(const Answer& answer) {
        // A timeout is recorded without ending the test, and the count check below then fails as
        // well, with 0 calls.
        EXPECT_TRUE(MainQueue::shared().runUntil([&] { return answer.calls > 0; }, 20s));
        // A second answer would be queued with the first.
        drainMainQueue();
        EXPECT_EQ(answer.calls, 1);
    }
    // The completion holds a reference to the Answer, so that object has to stay alive until its
    // request has been answered.
    static JQWPasswordReset::Completion into(Answer& answer) {
        return [&answer](bool ok, std::string message) {
            ++answer.calls;
            answer.ok = ok;
            answer.message = std::move(message);
        };
    }

    // m_loginPanels is read at the moment of this call. A test that wants other panels must
    // replace the member before it creates the login flow.
    TradeLoginEnvironment tradeLogin() {
        return tradeLoginEnvironment(m_sessions, std::make_shared<NoSavedTradeAccounts>(), m_loginPanels);
    }

    // The test's own registry, as the shell hands the login screens the process's.
    TradeInstancetype m_sessions;
    std::shared_ptr<KQTradeLoginPresenter> m_loginPanels = std::make_shared<ClosedLoginPanels>();
    // Declared before m_market, so it is destroyed after it: members go in reverse order, and the
    // directory outlives the market that uses it.
    TempDir m_dir;
    std::unique_ptr<localmarket::LocalMarket> m_market;
    // Not owned; it comes from m_market and must not be used once that is gone.
    localmarket::BrokerDesk* m_desk = nullptr;
};

const std::string kPhone(localmarket::JqwPhoneDesk::kDemoPhone);
const std::string kArea(localmarket::JqwPhoneDesk::kDemoAreaCode);

// The second and third case each change one thing from the first, so the password and the area
// code are both shown to decide the outcome. The right phone and password under area 86 still
// fail.
TEST_F(JQWLocalBrokerTest, PhoneLoginReachesTheDemoAccount) {
    struct Case {
        const char* name;
        std::string area;
        std::string password;
        bool success;
    };
    const std::vector<Case> cases = {
        {"right", kArea, m_desk->settings().password, true},
        {"wrong password", kArea, "000000", false},
        {"wrong area", "86", m_desk->settings().password, false},
    };
    for (const auto& c : cases) {
        auto flow = KQTradeLogin::create(tradeLogin());
        flow->setOrg(std::string(JQWLoginRules::kOrg));
        KQTradeLoginInfo info;
        info.org = std::string(JQWLoginRules::kOrg);
        info.strAccount = kPhone;
        info.strpassword = c.password;
        info.phone_code = kPhone;
        info.area_code = c.area;
        info.host = site();
        int calls = 0;
        bool success = false;
        flow->loginTradeWithInfo(info, [&](bool ok, std::optional<std::string>, int) {
            ++calls;
            success = ok;
        });
        // Stops the test on a timeout, since the callback holds references to this round's locals
        // and success would mean nothing.
        ASSERT_TRUE(MainQueue::shared().runUntil([&] { return calls > 0; }, 20s)) << c.name;
        EXPECT_EQ(success, c.success) << c.name;
        // Each case starts with an empty registry, so a session left by the successful login
        // cannot influence the failing ones.
        m_sessions.disconnectAllTradeServers();
        m_sessions.removeAllTradeObjects();
    }
}

// The mismatch is reported by the false return value alone: the completion never runs, and neither
// a proxy nor a connection is created.
TEST_F(JQWLocalBrokerTest, MismatchedPasswordsSendNothing) {
    auto reset = JQWPasswordReset::create("JQW", site());
    Answer answer;
    EXPECT_FALSE(reset->resetPassword(kPhone, "246810", "abc123", "abc124", kArea, into(answer)));
    drainMainQueue();
    EXPECT_EQ(answer.calls, 0);
    EXPECT_FALSE(reset->tradeProxy());
    EXPECT_EQ(reset->connections(), 0);
}

TEST_F(JQWLocalBrokerTest, NoServerAnswersWithoutTraffic) {
    auto reset = JQWPasswordReset::create("JQW", nullptr);
    Answer code;
    reset->getVerifyCode(kPhone, kArea, into(code));
    settle(code);
    EXPECT_FALSE(code.ok);
    EXPECT_EQ(code.message, "未选择服务器");
    Answer done;
    // Returns true even though there is no server: the two passwords match, so the request counts
    // as accepted and the failure comes through the completion. Compare the mismatch test, where
    // false means no answer will follow.
    EXPECT_TRUE(reset->resetPassword(kPhone, "1", "a", "a", kArea, into(done)));
    settle(done);
    EXPECT_EQ(done.message, "未选择服务器");
    EXPECT_EQ(reset->connections(), 0);
}

TEST_F(JQWLocalBrokerTest, SecondCodeRequestReusesTheSessionWithANewNumber) {
    auto reset = JQWPasswordReset::create("JQW", site());
    Answer first;
    reset->getVerifyCode(kPhone, kArea, into(first));
    settle(first);
    EXPECT_TRUE(first.ok) << first.message;
    // Taken after the first exchange has ended, so the second request alone accounts for the
    // increase by one checked below.
    const int32_t after = reset->tradeProxy()->msgnum();
    Answer second;
    reset->getVerifyCode(kPhone, kArea, into(second));
    settle(second);
    EXPECT_TRUE(second.ok) << second.message;
    EXPECT_EQ(reset->connections(), 1);
    EXPECT_EQ(reset->tradeProxy()->msgnum(), after + 1);
    // The session was never logged in and is not the registry's.
    EXPECT_FALSE(m_sessions.getTradeComObject("JQW"));
    // A phone the broker does not know gets a refusal with a text, over the same reset object that
    // has just served two good requests.
    Answer unknown;
    reset->getVerifyCode("5550100", kArea, into(unknown));
    settle(unknown);
    EXPECT_FALSE(unknown.ok);
    EXPECT_FALSE(unknown.message.empty());
}

// A wrong code must not use up the session: the right code goes through the same object
// afterwards, still on its first connection.
TEST_F(JQWLocalBrokerTest, ResetWithTheSmsCodeChangesThePassword) {
    auto reset = JQWPasswordReset::create("JQW", site());
    Answer wrong;
    EXPECT_TRUE(reset->resetPassword(kPhone, "000000", "New2468", "New2468", kArea, into(wrong)));
    settle(wrong);
    EXPECT_FALSE(wrong.ok);
    EXPECT_FALSE(wrong.message.empty());
    Answer right;
    EXPECT_TRUE(
        reset->resetPassword(kPhone, m_desk->settings().otpCode, "New2468", "New2468", kArea, into(right)));
    settle(right);
    EXPECT_TRUE(right.ok) << right.message;
    EXPECT_EQ(reset->connections(), 1);
    // Asks the broker's book directly, under the account the demo phone stands for, so the change
    // is proved and not just reported.
    EXPECT_TRUE(m_desk->book().checkPassword(m_desk->settings().account, "New2468"));
    reset->disconnect();
    // The proxy object remains after disconnect, which is why it can still be asked for its state.
    EXPECT_FALSE(reset->tradeProxy()->isConnected());
}

// The lower tab's cash buttons of JQW: its configuration names pages that the local market serves, and the
// demo phone without a trade password gets "none set" from the prompt's query, so the set-password panel
// follows.
TEST_F(JQWLocalBrokerTest, CashPagesAnswerAndTheSecondPhoneHasNoTradePassword) {
    HttpClient::Request configRequest;
    configRequest.url =
        m_market->apiBaseUrl() + localmarket::JqwPhoneDesk::tradeConfigPath(m_desk->settings());
    configRequest.caFile = m_market->caCertFile().string();
    configRequest.timeoutSeconds = 10;
    // Parsing runs with exceptions off: a body that is not JSON gives a discarded value, which the
    // is_object check below turns into an ordinary test failure.
    const auto config = nlohmann::json::parse(HttpClient::perform(configRequest).text(), nullptr, false);
    ASSERT_TRUE(config.is_object() && config.contains("data"));
    const JQWExtra extra(config["data"].value("Extra", nlohmann::json::object()), 1);
    for (const auto& [format, title] :
         {std::pair{extra.depositURL(), "入金"}, std::pair{extra.withdrawlURL(), "提取资金"},
          std::pair{extra.capitalFlowURL(), "资金流水"}}) {
        SCOPED_TRACE(title);
        // rfind with position 0 can match only at the start, so this is a prefix test: the page
        // has to lie under the local market's own address.
        ASSERT_EQ(format.rfind(m_market->apiBaseUrl() + "/", 0), 0u) << format;
        std::string address = format;
        // Each pass searches from the start and replaces the first placeholder left, so the first
        // %@ becomes token and the second count. A format with fewer than two makes replace throw
        // std::out_of_range, which fails the test.
        for (const char* value : {"token", "count"})
            address.replace(address.find("%@"), 2, value);
        // Copying the request carries over the certificate file and the timeout, so only the
        // address differs.
        HttpClient::Request page = configRequest;
        page.url = address;
        const auto reply = HttpClient::perform(page);
        EXPECT_TRUE(reply.isSuccess());
        EXPECT_NE(reply.text().find(title), std::string::npos);
    }

    auto flow = KQTradeLogin::create(tradeLogin());
    flow->setOrg(std::string(JQWLoginRules::kOrg));
    KQTradeLoginInfo info;
    info.org = std::string(JQWLoginRules::kOrg);
    info.strAccount = info.phone_code = std::string(localmarket::JqwPhoneDesk::kDemoPhoneNoTradePassword);
    info.strpassword = m_desk->settings().password;
    info.area_code = kArea;
    info.host = site();
    std::optional<bool> loggedIn;
    flow->loginTradeWithInfo(info, [&](bool ok, std::optional<std::string>, int) { loggedIn = ok; });
    ASSERT_TRUE(MainQueue::shared().runUntil([&] { return loggedIn.has_value(); }, 20s));
    ASSERT_TRUE(*loggedIn);
    std::optional<InputTradePassword::Reply> reply;
    // The return value is false although the query goes out; its result arrives later through the
    // callback.
    EXPECT_FALSE(InputTradePassword::submit(m_sessions, AppUser::defaultUser(),
                                            std::string(JQWLoginRules::kOrg), m_desk->settings().password,
                                            [&](InputTradePassword::Reply r) { reply = r; }));
    ASSERT_TRUE(MainQueue::shared().runUntil([&] { return reply.has_value(); }, 20s));
    EXPECT_EQ(reply->kind, InputTradePassword::Reply::Kind::NoTradePassword);
}

// The forced change of a phone login: the request names the phone, which the broker maps to the session's
// account; a phone mapped to another account, or any other user id, is refused and changes nothing.
class ForcedChangePanel : public KQTradeLoginPresenter {
public:
    // Stands in for the dialog: the flow opens the panel as usual, but the test's own function
    // runs and its result is the panel's. The function used below returns 1 once the password is
    // changed and 0 otherwise.
    explicit ForcedChangePanel(std::function<int()> run) : m_run(std::move(run)) {}
    int runModifyPasswordPanel(const std::string&, const std::string&) override { return m_run(); }
    int runSetPasswordPanel(const std::string&, const std::string&) override { return 0; }

private:
    std::function<int()> m_run;
};

TEST_F(JQWLocalBrokerTest, ForcedChangeOverAPhoneLoginTakesOnlyItsOwnPhone) {
    const std::string org(JQWLoginRules::kOrg);
    const std::string phone(localmarket::JqwPhoneDesk::kDemoPhoneForcedChange);
    const std::string password = m_desk->settings().password;
    const std::string fresh = "135791";
    // Builds a new flow on each call and so takes whichever panels are set at that time, which
    // lets the same steps serve the forced change and the later plain login. If no answer comes in
    // time, it returns false with an empty text.
    const auto login = [&](const std::string& secret) {
        auto flow = KQTradeLogin::create(tradeLogin());
        flow->setOrg(org);
        KQTradeLoginInfo info;
        info.org = org;
        info.strAccount = info.phone_code = phone;
        info.strpassword = secret;
        info.area_code = kArea;
        info.host = site();
        std::optional<std::pair<bool, std::string>> end;
        flow->loginTradeWithInfo(info, [&](bool ok, std::optional<std::string> message, int) {
            end = {ok, message.value_or("")};
        });
        EXPECT_TRUE(MainQueue::shared().runUntil([&] { return end.has_value(); }, 20s));
        return end.value_or(std::pair{false, std::string()});
    };
    std::optional<ModifyTradePassword::Reply> reply;
    // Runs while the first login is still under way, so the waits inside it pump the main queue
    // from within that login. The session is therefore looked up in the registry here and not
    // handed in.
    m_loginPanels = (std::make_shared<ForcedChangePanel>([&] {
        const auto session = m_sessions.getTradeComObject(org);
        // Leaves reply unset, so the ASSERT after the login ends the test.
        if (!session) return 0;
        // These attempts go before the real change and carry the current password, which leaves
        // the user id as the only thing wrong with them.
        for (const std::string& other : {std::string(kPhone), std::string("5550100")}) {
            SCOPED_TRACE(other);
            auto request = std::make_shared<ReqChangPassword>();
            request->setUser_id(other);
            request->setPassword(password);
            request->setNewpassword("246802");
            request->setReset_type("0");
            std::optional<std::string> refusal;
            session->tradechangPassword(request, [&](std::shared_ptr<ResChangePassword> r) {
                // Success, a null response and a refusal without text all become an empty string,
                // which cannot equal the message expected below. Only a refusal with exactly that
                // text passes.
                refusal = r && r->result() != 1 ? r->err_msg().value_or("") : "";
            });
            EXPECT_TRUE(MainQueue::shared().runUntil([&] { return refusal.has_value(); }, 10s));
            EXPECT_EQ(refusal.value_or(""), "请先以交易账户和密码登录");
        }
        // Old password first, then the new one twice. The callback writes to the outer reply,
        // which outlives this panel and is examined after the login has returned.
        const auto submitted = ModifyTradePassword::submit(
            m_sessions, AppUser::defaultUser(), org, ModifyTradePassword::kCreateTypePanel, "0", password,
            fresh, fresh, [&](ModifyTradePassword::Reply r) { reply = r; });
        EXPECT_FALSE(submitted.refusal);
        EXPECT_TRUE(MainQueue::shared().runUntil([&] { return reply.has_value(); }, 10s));
        return reply && reply->kind == ModifyTradePassword::Reply::Kind::Changed ? 1 : 0;
    }));
    // Even a successful change ends this login as failed, with a text that asks the user to log in
    // again.
    const auto forced = login(password);
    // From here on no change panel can help, so the last login has to succeed on the new password
    // alone.
    m_loginPanels = std::make_shared<ClosedLoginPanels>();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->kind, ModifyTradePassword::Reply::Kind::Changed) << reply->message;
    EXPECT_FALSE(forced.first);
    EXPECT_EQ(forced.second, "密码修改成功，请重新登录交易");
    // The demo account the other phone stands for kept its password.
    EXPECT_TRUE(m_desk->book().checkPassword(m_desk->settings().account, password));
    // Sessions, registry entries and remembered trade accounts all go, so the login below starts
    // from nothing and is judged by the password the broker now holds.
    m_sessions.disconnectAllTradeServers();
    m_sessions.removeAllTradeObjects();
    AppUser::defaultUser().delAllTradeAccount();
    EXPECT_TRUE(login(fresh).first);
}

}  // namespace
}  // namespace kq::test
