#include "LocalBrokerFixture.h"

namespace kq::test {
namespace {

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
    settle();
    EXPECT_EQ(noticeNames(), std::vector<std::string>{"traderepeatkicffoff"});
    EXPECT_FALSE(proxy->isConnected());
    EXPECT_TRUE(second->isConnected());
}

}  // namespace
}  // namespace kq::test
