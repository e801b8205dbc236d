/*
 * Follows a login password change from the local checks to the stored account. PasswordChangeCheck
 * and SecurityPaneTabs are tested as plain functions over tables. PasswordChangeLogicTest then
 * sends changes through SettingModifyPasswordLogic to the loopback peer, where AccountServicesDesk
 * answers from m_accounts, and looks at the request body, the reply and the accounts afterwards.
 * The last test covers DemoAccounts alone, whose copies share passwords and granted packages.
 */
#include "features/account/core/PasswordChangeCheck.h"
#include "features/account/core/RequestSetUserPassword.h"
#include "features/account/core/SecurityPaneTabs.h"
#include "features/account/core/SettingModifyPasswordLogic.h"
#include "foundation/AppUser.h"
#include "localmarket/AccountServicesDesk.h"
#include "localmarket/DemoAccounts.h"

#include "AccountPeerTest.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace kq {
namespace {

using localmarket::AccountServicesDesk;
using localmarket::DemoAccounts;
using nlohmann::json;
using Check = PasswordChangeCheck;
using Field = PasswordChangeCheck::Field;

TEST(PasswordChangeCheckTest, TheFirstFailingStepWinsWithItsFieldsAndFocus) {
    struct Case {
        const char* current;
        const char* newPassword;
        const char* confirmation;
        // The password held for the current login, or nullopt when none is held.
        std::optional<std::string> signedIn;
        std::string_view message;
        bool clearCurrent;
        bool clearNew;
        Field focus;
    };
    const std::optional<std::string> pw = std::string("old123");
    // The rows follow the order of the checks: empty fields, wrong current password, mismatch,
    // length, same as current. {"x", "y", ""} therefore reports the missing confirmation although
    // "x" is wrong too. Lengths 6 to 15 pass: "abcde" (5) and the sixteen letters up to p fail,
    // the fifteen up to o pass. "old123" as its own replacement is long enough, so it gets as far
    // as the last check.
    const std::vector<Case> cases{
        {"", "", "", pw, Check::kMsgNoCurrent, false, false, Field::kCurrent},
        {"x", "", "", pw, Check::kMsgNoNew, false, false, Field::kNew},
        {"x", "y", "", pw, Check::kMsgNoConfirmation, false, false, Field::kConfirmation},
        {"x", "abcdef", "abcdef", pw, Check::kMsgWrongCurrent, true, false, Field::kCurrent},
        // Nothing held for this login: every current password is wrong.
        {"old123", "abcdef", "abcdef", std::nullopt, Check::kMsgWrongCurrent, true, false, Field::kCurrent},
        // Case matters, and nothing is trimmed.
        {"OLD123", "abcdef", "abcdef", pw, Check::kMsgWrongCurrent, true, false, Field::kCurrent},
        {"old123 ", "abcdef", "abcdef", pw, Check::kMsgWrongCurrent, true, false, Field::kCurrent},
        {"old123", "abcdef", "abcdeg", pw, Check::kMsgMismatch, false, true, Field::kNew},
        {"old123", "abcde", "abcde", pw, Check::kMsgLength, false, true, Field::kNew},
        {"old123", "abcdefghijklmnop", "abcdefghijklmnop", pw, Check::kMsgLength, false, true, Field::kNew},
        {"old123", "old123", "old123", pw, Check::kMsgSameAsCurrent, false, true, Field::kNew},
        {"old123", "abcdef", "abcdef", pw, "", false, false, Field::kNone},
        {"old123", "abcdefghijklmno", "abcdefghijklmno", pw, "", false, false, Field::kNone},
        // Six characters of three bytes each, and a space kept as typed.
        {"old123", "密码密码密码", "密码密码密码", pw, "", false, false, Field::kNone},
        {"old123", " abcde", " abcde", pw, "", false, false, Field::kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.current) + "/" + c.newPassword + "/" + c.confirmation);
        const auto result = Check::check(c.current, c.newPassword, c.confirmation, c.signedIn);
        EXPECT_EQ(result.message, c.message);
        // A wrong current password clears that field alone; a fault in the new one clears both new
        // fields and keeps the current one.
        EXPECT_EQ(result.clearCurrent, c.clearCurrent);
        EXPECT_EQ(result.clearNewAndConfirmation, c.clearNew);
        EXPECT_EQ(result.focus, c.focus);
    }
    // Both copies match and the current password is right, so the length check is the one that
    // must stop 10240 characters.
    const std::string huge(10 * 1024, 'a');
    EXPECT_EQ(Check::check("old123", huge, huge, pw).message, Check::kMsgLength);
}

// The length limit is counted in UTF-16 units, not bytes: "密码" is six bytes but two units.
TEST(PasswordChangeCheckTest, LengthsCountUtf16UnitsAndMalformedBytesAsOne) {
    EXPECT_EQ(Check::utf16Length(""), 0u);
    EXPECT_EQ(Check::utf16Length("abc"), 3u);
    EXPECT_EQ(Check::utf16Length("密码"), 2u);
    // Beyond the basic plane: a surrogate pair.
    EXPECT_EQ(Check::utf16Length("\xF0\x9F\x98\x80"), 2u);
    // The first two bytes of a three-byte character, cut short. Each stray byte counts as one,
    // giving 2.
    EXPECT_EQ(Check::utf16Length("\xE5\xAF"), 2u);
    // Three emoji are six units: long enough.
    const std::string emoji = "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80";
    EXPECT_TRUE(Check::check("old123", emoji, emoji, std::string("old123")).passed());
}

TEST(SecurityPaneTabsTest, TabsAndTitlesFollowLoginTypeAndTheBrokersNeed) {
    using Tab = SecurityPaneTabs::Tab;
    struct Case {
        int16_t loginType;
        bool needPassword;
        std::vector<Tab> tabs;
        bool canChange;
    };
    // The third tab depends on needPassword. A broker login has no login-password tab and cannot
    // change that password. The rows after it show the tab but still refuse the change, so the
    // presence of the tab does not imply the right to change.
    const std::vector<Case> cases{
        {AppUser::kLoginPassport,
         true,
         {Tab::kLoginPassword, Tab::kTradeLoginPassword, Tab::kTradePassword},
         true},
        {AppUser::kLoginPhone, false, {Tab::kLoginPassword, Tab::kTradeLoginPassword}, true},
        {AppUser::kLoginBroker, true, {Tab::kTradeLoginPassword, Tab::kTradePassword}, false},
        {AppUser::kLoginBroker, false, {Tab::kTradeLoginPassword}, false},
        {AppUser::kLoginQQ, false, {Tab::kLoginPassword, Tab::kTradeLoginPassword}, false},
        {AppUser::kLoginWeibo, false, {Tab::kLoginPassword, Tab::kTradeLoginPassword}, false},
        {AppUser::kLoginWeChat, false, {Tab::kLoginPassword, Tab::kTradeLoginPassword}, false},
        {AppUser::kLoginFacebook, false, {Tab::kLoginPassword, Tab::kTradeLoginPassword}, false},
        {AppUser::kLoginMarketDataOnly, false, {Tab::kLoginPassword, Tab::kTradeLoginPassword}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loginType);
        EXPECT_EQ(SecurityPaneTabs::tabsFor(c.loginType, c.needPassword), c.tabs);
        EXPECT_EQ(SecurityPaneTabs::canChangeLoginPassword(c.loginType), c.canChange);
    }
    // The same tab has a different title for a broker login, for which it is the first tab shown.
    EXPECT_EQ(SecurityPaneTabs::titleOf(Tab::kTradeLoginPassword, AppUser::kLoginBroker), "登录密码");
    EXPECT_EQ(SecurityPaneTabs::titleOf(Tab::kTradeLoginPassword, AppUser::kLoginPassport), "交易登录密码");
    EXPECT_EQ(SecurityPaneTabs::titleOf(Tab::kLoginPassword, AppUser::kLoginPassport), "行情密码");
}

// Puts the services desk next to the settings desk on the loopback peer, so changes run through
// real HTTP requests.
class PasswordChangeLogicTest : public test::AccountPeerTest {
protected:
    void SetUp() override {
        // The base set-up creates and starts m_peer, so the routes can be added only after it.
        test::AccountPeerTest::SetUp();
        m_services.addRoutes(m_peer->server());
    }

    // Sends one change and returns once its block has run. The blocks hold a pointer to outcome,
    // so it has to stay alive until wait() has seen one of them and drained the queue.
    test::AccountOutcome change(const std::string& oldPwd, const std::string& newPwd) {
        test::AccountOutcome outcome;
        // The third argument matches neither password, yet a change sent this way succeeds:
        // comparing the confirmation is left to PasswordChangeCheck.
        SettingModifyPasswordLogic::setOldPwd(oldPwd, newPwd, "the confirmation", outcome.success(),
                                              outcome.failed());
        outcome.wait();
        return outcome;
    }

    // Declared before m_services, which is built from it; members are initialised in the order of
    // declaration.
    DemoAccounts m_accounts = DemoAccounts::parse("demo:demo1234");
    AccountServicesDesk m_services{m_accounts};
};

TEST_F(PasswordChangeLogicTest, BodyHasExactlyFourTextMembersWhateverIsAbsent) {
    // Without a uid the request falls back to the UAPID, and without either it sends an empty uid.
    // The four members are present in both cases.
    user().setUid(std::nullopt);
    user().setUAPID(std::string("passport7"));
    EXPECT_EQ(RequestSetUserPassword(std::nullopt, std::string(), std::string("txz")).requestParamsDic(),
              (json{{"uid", "passport7"}, {"old", ""}, {"_new", ""}, {"subType", "txz"}}));
    user().setUAPID(std::nullopt);
    EXPECT_EQ(RequestSetUserPassword(std::string("a"), std::string("b"), std::nullopt).requestParamsDic(),
              (json{{"uid", ""}, {"old", "a"}, {"_new", "b"}, {"subType", ""}}));
    EXPECT_EQ(SettingModifyPasswordLogic::subTypeForLoginType(AppUser::kLoginPassport), "txz");
    // Only the passport login is expected to send "txz"; these three types stand for the others
    // tested as "mobile".
    for (const int16_t type : {AppUser::kLoginPhone, AppUser::kLoginQQ, AppUser::kLoginBroker}) {
        EXPECT_EQ(SettingModifyPasswordLogic::subTypeForLoginType(type), "mobile");
    }
}

TEST_F(PasswordChangeLogicTest, ChangeHoldsForTheRunAndTheOldPasswordIsRefused) {
    user().setLoginType(AppUser::kLoginPassport);
    const auto changed = change("demo1234", "newpass1");
    EXPECT_EQ(changed.successes, 1) << changed.reply->msg();
    EXPECT_TRUE(changed.onMainThread);
    EXPECT_EQ(lastBody(AccountServicesDesk::kChangePasswordPath),
              (json{{"uid", "demo"}, {"old", "demo1234"}, {"_new", "newpass1"}, {"subType", "txz"}}));
    // Every copy of the accounts, as the market-data server holds one, sees the change.
    const DemoAccounts copy = m_accounts;
    EXPECT_TRUE(copy.acceptsPlain("demo", "newpass1"));
    EXPECT_FALSE(copy.acceptsPlain("demo", "demo1234"));
    EXPECT_TRUE(copy.acceptsSaltedDigest("demo", DemoAccounts::saltedDigest("newpass1")));

    // Same call as the first, now refused because the old password no longer matches.
    const auto again = change("demo1234", "other123");
    EXPECT_EQ(again.failures, 1);
    EXPECT_EQ(again.reply->msg(), "原密码错误");
}

TEST_F(PasswordChangeLogicTest, HostileRepliesEndInTheFailureBlockWithOneMessage) {
    struct Case {
        peers::HttpTestServer::Reply reply;
        int result;
        std::string msg;
    };
    // A reply that is not a JSON object, or comes with status 500, ends as result 0 with the
    // load-failed text. An object with a null result gets kResultNull. A null or empty msg is
    // replaced by the time-out text, while a msg that is present passes through unchanged, markup
    // included.
    const std::vector<Case> cases{
        {peers::HttpApiPeer::json("<html>not json</html>"), 0, std::string(Response::kMsgLoadFailed)},
        {peers::HttpApiPeer::json("null"), 0, std::string(Response::kMsgLoadFailed)},
        {peers::HttpApiPeer::json("[]"), 0, std::string(Response::kMsgLoadFailed)},
        {peers::HttpApiPeer::json(R"({"result":null,"msg":null,"data":null})"), Response::kResultNull,
         "请求超时"},
        {peers::HttpApiPeer::json(R"({"result":2,"msg":"<b>拒绝</b>"})"), 2, "<b>拒绝</b>"},
        {peers::HttpApiPeer::json(R"({"result":-1000,"msg":""})"), -1000, "请求超时"},
        {peers::HttpApiPeer::json("{}", 500), 0, std::string(Response::kMsgLoadFailed)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply.body);
        // The desk already serves this path from SetUp; registering it again puts the canned reply
        // in its place for this row.
        m_peer->server().route("POST", std::string(AccountServicesDesk::kChangePasswordPath), c.reply);
        const auto outcome = change("demo1234", "newpass1");
        EXPECT_EQ(outcome.failures, 1);
        ASSERT_TRUE(outcome.reply);
        EXPECT_EQ(outcome.reply->result(), c.result);
        EXPECT_EQ(outcome.reply->msg(), c.msg);
    }
}

TEST_F(PasswordChangeLogicTest, DeskRefusesUnknownUsersOddTypesAndHugePasswords) {
    user().setLoginType(AppUser::kLoginPhone);
    // This goes straight to the logic, past PasswordChangeCheck, so the refusal comes from the
    // desk's own length rule.
    EXPECT_EQ(change("demo1234", std::string(10 * 1024, 'x')).reply->msg(), "新密码不合规范");
    user().setUid(std::string("nobody"));
    EXPECT_EQ(change("demo1234", "newpass1").reply->msg(), "用户未登录");
    // Neither refused attempt may have touched the stored password.
    EXPECT_TRUE(m_accounts.acceptsPlain("demo", "demo1234"));
}

TEST(DemoAccountsTest, GrantedPackagesReachEveryCopyOnce) {
    const DemoAccounts accounts = DemoAccounts::parse("demo:demo1234,delayed:demo1234");
    DemoAccounts copy = accounts;
    // Adding an account to the copy must not cut its link to the accounts it shares with the
    // original.
    copy.add({"other", "pw", true});
    EXPECT_TRUE(accounts.grantPackage("delayed", AccountServicesDesk::kFreePackage));
    // False because the package was already granted through the other copy; an unknown user gives
    // false as well.
    EXPECT_FALSE(copy.grantPackage("delayed", AccountServicesDesk::kFreePackage));
    EXPECT_FALSE(copy.grantPackage("nobody", AccountServicesDesk::kFreePackage));
    EXPECT_EQ(copy.find("delayed")->granted, std::vector<int32_t>{AccountServicesDesk::kFreePackage});
    // The name with the "ORG." prefix finds the same account, so it shows the same single grant.
    EXPECT_EQ(copy.find("ORG.delayed")->granted, std::vector<int32_t>{AccountServicesDesk::kFreePackage});
    EXPECT_TRUE(copy.find("demo")->granted.empty());
}

}  // namespace
}  // namespace kq
