#include "LocalBrokerFixture.h"

#include "localmarket/BrokerBook.h"
#include "platform/Log.h"
#include "trade/messages/ReqQueryHolding.h"
#include "trade/messages/ResQueryHoldingStock.h"

#include <fstream>
#include <sstream>
#include <string>

namespace kq::test {
namespace {

// The log of a session's requests, replies and pushes holds neither its session id, nor the password, nor a
// one-time code: requests are masked as replies are.
TEST_F(TradeLinkLocalBrokerTest, NoLogLineHoldsTheSessionThePasswordOrACode) {
    // The log outlives the test's folder: the first start of the process wins.
    Log::start("kq_trade_link_tests", ::testing::TempDir() + "kq_trade_link_logs");
    const std::string code = "Sentinel-Otp-48213";
    std::string message;
    const auto proxy = connectToDesk(&message);
    ASSERT_TRUE(proxy) << message;
    auto login = deskLogin();
    login->setOtpcode(code);
    ASSERT_TRUE(proxy->tradeLogins(login));
    proxy->setIsLogining(true);
    ASSERT_TRUE(proxy->strsession() && proxy->strsession()->size() >= 8);
    const std::string sessionId = *proxy->strsession();
    auto holdings = std::make_shared<ReqQueryHolding>();
    holdings->setUser_id(m_desk->settings().account);
    holdings->setPassword(m_desk->settings().password);
    holdings->setIsReqData(true);
    std::shared_ptr<ResQueryHoldingStock> reply;
    proxy->tradequeryHolding(holdings, [&](std::shared_ptr<ResQueryHoldingStock> r) { reply = r; });
    ASSERT_TRUE(runUntil([&] { return reply != nullptr; }));
    Log::flush();
    std::ifstream in(Log::currentFile());
    std::stringstream text;
    text << in.rdbuf();
    const std::string log = text.str();
    ASSERT_NE(log.find("holding_stock"), std::string::npos) << "the request was logged";
    for (const std::string& secret : {sessionId, m_desk->settings().password, code}) {
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
    }
}

// Each login names the account's login before it: the first one here a day earlier, the next the first.
TEST_F(TradeLinkLocalBrokerTest, EachLoginNamesTheAccountsLoginBeforeIt) {
    std::string message;
    const auto proxy = connectToDesk(&message);
    ASSERT_TRUE(proxy) << message;
    const auto lastLogin = [&] {
        EXPECT_TRUE(proxy->tradeLogins(deskLogin()));
        std::string time;
        proxy->readStore(
            [&](const TradeUserData& store) { time = store.loginObj()->last_login_time().value_or(""); });
        return time;
    };
    const std::string today = localmarket::BrokerBook::chinaNow().first;
    const std::string first = lastLogin();
    EXPECT_EQ(first.size(), 19u) << first;
    EXPECT_LT(first, today);
    const std::string second = lastLogin();
    EXPECT_EQ(second.size(), 19u) << second;
    EXPECT_GE(second, today);
}

TEST_F(TradeLinkLocalBrokerTest, DemoAccountLogsInAndIsKickedOffByASecondLogin) {
    std::string message;
    const auto proxy = connectToDesk(&message);
    ASSERT_TRUE(proxy) << message;
    ASSERT_TRUE(proxy->tradeLogins(deskLogin()));
    proxy->setIsLogining(true);
    EXPECT_TRUE(proxy->isHeartbeatRunning());
    ASSERT_TRUE(proxy->strsession());
    EXPECT_FALSE(proxy->strsession()->empty());
    proxy->readStore([&](const TradeUserData& store) {
        EXPECT_EQ(store.loginObj()->strresult(), "1");
        EXPECT_EQ(store.loginObj()->session(), proxy->strsession());
        EXPECT_TRUE(store.loginObj()->token().has_value());
    });

    // A password change with the account's own password goes through with the token.
    auto change = changeRequest(m_desk->settings().account);
    change->setPassword(m_desk->settings().password);
    change->setNewpassword(m_desk->settings().password);
    std::shared_ptr<ResChangePassword> reply;
    proxy->tradechangPassword(change, [&](std::shared_ptr<ResChangePassword> r) { reply = r; });
    ASSERT_TRUE(runUntil([&] { return reply != nullptr; }));
    EXPECT_FALSE(reply->timeout());
    EXPECT_EQ(reply->msgnum(), std::to_string(change->msgnum()));

    // The same account logging in again elsewhere ends this session with the kick-off notice only.
    const auto second = TradeProxy::create("SECOND");
    ASSERT_TRUE(second->connectToHost(*ServerHost::serverWithHost("127.0.0.1", m_desk->port()), &message));
    ASSERT_TRUE(second->tradeLogins(deskLogin()));
    ASSERT_TRUE(
        runUntil([&] { return !noticeNames().empty() && session(m_desk->settings().org) == nullptr; }));
    settle(*proxy);
    EXPECT_EQ(noticeNames(), std::vector<std::string>{"traderepeatkicffoff"});
    EXPECT_FALSE(proxy->isConnected());
    EXPECT_TRUE(second->isConnected());
}

}  // namespace
}  // namespace kq::test
