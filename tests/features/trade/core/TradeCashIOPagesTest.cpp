/*
 * Drives the deposit, withdrawal and cash-flow buttons with fake openers and checks the exact
 * sequence of prompts, pages and messages each press causes. SetUp builds a logged-in account and
 * hands the pages a set of callbacks that append one text line each to a shared log. A test
 * presses a button by its tag and compares the whole log, so an extra, missing or reordered step
 * fails it. The account record and the prompt's answer stay in the fixture's hands, which lets a
 * test change them after the pages are built.
 */
#include "features/trade/core/TradeCashIOPages.h"

#include "foundation/AppUser.h"
#include "foundation/JQWTradeConfig.h"
#include "foundation/UserTradeAccountInfor.h"
#include "platform/Bundle.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace kq::test {
namespace {

// The JQW account logged in with its token, the broker's page addresses configured; the panels and the web
// window write down what they were asked.
class TradeCashIOPagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The broker's configuration checks its environment against the process's user's.
        AppUser::resetForTesting();
        // Both users need environment 2, the document's "Env" value: the configuration is checked
        // against the process-wide user, while the pages work from m_user.
        AppUser::defaultUser().setTrade_env(2);
        m_user.setTrade_env(2);
        auto config = std::make_shared<JQWTradeConfig>();
        // The document gives a deposit and a withdrawal address but none for cash flow, which a
        // later case relies on. In each address the first %@ takes the token and the second the
        // encrypted password.
        ASSERT_TRUE(config->readFromDic(nlohmann::json::parse(R"({"m_result": 1, "data": {"Env": 2,
            "Extra": {"depositURL": "https://pay.example/in?t=%@&p=%@",
                      "withdrawlURL": "https://pay.example/out?t=%@&p=%@"}}})")));
        m_user.setTradeConfigForOrg(config, "JQW");
        m_user.setCurrTradeOrg("JQW");
        m_record = std::make_shared<UserTradeAccountInfor>();
        m_record->setOrg("JQW");
        // The slash is there to be escaped: "tok/1" must arrive in the address as "tok%2F1".
        m_record->setUserToken("tok/1");
        m_user.setTradeUserForKey(m_record, "JQW");

        TradeCashIOPages::Openers openers;
        openers.user = &m_user;
        // Stands in for the password prompt. It writes the encrypted password whatever it answers,
        // and reads promptAnswer at the time of the call, so a test can choose the answer after
        // SetUp. The plus and equals signs in the password must come out as %2B and %3D.
        openers.tradePassword = [this](const std::string& org, const std::string&, std::string* encrypted) {
            asked.push_back("password " + org);
            *encrypted = "e+n=c";
            return promptAnswer;
        };
        // The answer 1 counts as a password successfully set: the case without a trade password
        // expects the success message after it.
        openers.setTradePassword = [this](const std::string& org, const std::string&) {
            asked.push_back("set " + org);
            return 1;
        };
        // Address, title and size go into one line, so a single comparison covers everything the
        // web window is given.
        openers.webPage = [this](const std::string& url, const std::string& title, int width, int height) {
            asked.push_back("page " + url + " " + title + " " + std::to_string(width) + "x" +
                            std::to_string(height));
        };
        openers.alert = [this](const std::string& text) { asked.push_back("alert " + text); };
        openers.success = [this](const std::string& text) { asked.push_back("success " + text); };
        m_pages = TradeCashIOPages(std::move(openers));
    }
    // The default user is shared by the whole process, so the environment set above would
    // otherwise carry over into the next test.
    void TearDown() override { AppUser::resetForTesting(); }

    // The pages' own user, which they are handed.
    AppUser m_user;
    // The same record is registered with m_user, so a token changed here is what the pages read at
    // the next press.
    std::shared_ptr<UserTradeAccountInfor> m_record;
    // Declared after m_user, whose address the pages hold, so the pages are destroyed first.
    TradeCashIOPages m_pages;
    std::vector<std::string> asked;
    int promptAnswer = TradeCashIOPages::kPasswordAccepted;
};

TEST_F(TradeCashIOPagesTest, WithdrawalAsksThePasswordThenOpensThePage) {
    m_pages.cashIOButtonAction(TradeCashIOPages::kTagWithdrawal);
    // The token and the encrypted password are escaped: neither adds a parameter.
    EXPECT_EQ(asked, (std::vector<std::string>{"password JQW",
                                               "page https://pay.example/out?t=tok%2F1&p=e%2Bn%3Dc " +
                                                   LocalizedString("提取资金") + " 375x667"}));
    // An accepted prompt leaves the password on the account record, unescaped; escaping happens
    // when the address is built.
    EXPECT_EQ(m_record->encryptTradePassword(), "e+n=c");
    // The deposit page takes the password the withdrawal prompt stored, without asking.
    asked.clear();
    m_pages.cashIOButtonAction(TradeCashIOPages::kTagDeposit);
    EXPECT_EQ(asked, (std::vector<std::string>{"page https://pay.example/in?t=tok%2F1&p=e%2Bn%3Dc " +
                                               LocalizedString("入金") + " 375x667"}));
}

TEST_F(TradeCashIOPagesTest, PromptAnswersAndMissingPiecesByCase) {
    struct Case {
        const char* name;
        int tag;
        int answer;
        bool loggedIn;
        // The complete log expected, so a case also proves that nothing further was opened.
        std::vector<std::string> asked;
    };
    const std::vector<Case> cases = {
        {"no trade password yet",
         TradeCashIOPages::kTagWithdrawal,
         TradeCashIOPages::kNoTradePassword,
         true,
         {"password JQW", "set JQW", "success " + LocalizedString("交易密码设置成功")}},
        {"prompt closed", TradeCashIOPages::kTagWithdrawal, 0, true, {"password JQW"}},
        {"no cash-flow address",
         TradeCashIOPages::kTagCashFlow,
         0,
         true,
         {"alert " + LocalizedString("链接不能为空")}},
        {"not logged in",
         TradeCashIOPages::kTagWithdrawal,
         0,
         false,
         {"alert " + LocalizedString("未登录交易账户")}},
    };
    // The cases share one fixture, so the log, the answer and the token are set afresh before each
    // press.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        asked.clear();
        promptAnswer = c.answer;
        // Login is decided by the token here: the record stays registered, and taking its token
        // away is enough to get the "not logged in" alert before any password prompt.
        m_record->setUserToken(c.loggedIn ? std::optional<std::string>("tok") : std::nullopt);
        m_pages.cashIOButtonAction(c.tag);
        EXPECT_EQ(asked, c.asked);
    }
}

// The pages read the user they are handed, and without one no account is logged in, whoever else is.
TEST_F(TradeCashIOPagesTest, PagesWithoutTheirUserSayNoAccountIsLoggedIn) {
    // The user is left unset although the fixture's m_user is logged in, so an alert proves that
    // the pages do not fall back on another account.
    TradeCashIOPages::Openers openers;
    openers.alert = [this](const std::string& text) { asked.push_back("alert " + text); };
    // Recorded so that a page opened by mistake would show up in the log beside the alert.
    openers.webPage = [this](const std::string& url, const std::string&, int, int) { asked.push_back(url); };
    const TradeCashIOPages alone(std::move(openers));
    alone.cashIOButtonAction(TradeCashIOPages::kTagDeposit);
    EXPECT_EQ(asked, std::vector<std::string>{"alert " + LocalizedString("未登录交易账户")});
}

}  // namespace
}  // namespace kq::test
