#include "TradeLinkFixture.h"

#include "localmarket/BrokerDesk.h"
#include "localmarket/LocalMarket.h"
#include "localmarket/LocalMarketSettings.h"
#include "support/TestSupport.h"

namespace kq::test {
namespace {

// The terminal's session against the local market's broker, as scripts/run.sh starts it.
class TradeLinkLocalBrokerTest : public TradeLinkTest {
protected:
    void SetUp() override {
        TradeLinkTest::SetUp();
        std::string error;
        auto settings = localmarket::LocalMarketSettings::fromCommandLine({"--data-dir", m_dir.path().string()},
                                                                          &error);
        ASSERT_TRUE(settings) << error;
        m_market = std::make_unique<localmarket::LocalMarket>(std::move(*settings));
        ASSERT_TRUE(m_market->start(&error)) << error;
        m_desk = m_market->broker();
        ASSERT_TRUE(m_desk);
        KQSecurityContext::Settings keys;
        keys.modulusHex = m_desk->modulusHex();
        KQSecurityContext::setDefaultSettings(keys);
    }

    void TearDown() override {
        TradeInstancetype::shareProxy().disconnectAllTradeServers();
        if (m_market) {
            m_market->stop();
        }
        TradeLinkTest::TearDown();
    }

    std::shared_ptr<TradeProxy> connectToDesk(std::string* message) {
        const auto host = ServerHost::serverWithHost("127.0.0.1", m_desk->port());
        const std::string org = m_desk->settings().org;
        if (!TradeInstancetype::shareProxy().creatTradeProxyForOrg(org, *host, message)) {
            return nullptr;
        }
        return session(org);
    }

    std::shared_ptr<ReqLogin> deskLogin() const {
        auto request = demoLogin();
        request->setUser_id(m_desk->settings().account);
        request->setPassword(m_desk->settings().password);
        return request;
    }

    TempDir m_dir;
    std::unique_ptr<localmarket::LocalMarket> m_market;
    localmarket::BrokerDesk* m_desk = nullptr;
};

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
    ASSERT_TRUE(runUntil([&] { return !noticeNames().empty() && session(m_desk->settings().org) == nullptr; }));
    settle();
    EXPECT_EQ(noticeNames(), std::vector<std::string>{"traderepeatkicffoff"});
    EXPECT_FALSE(proxy->isConnected());
    EXPECT_TRUE(second->isConnected());
}

}  // namespace
}  // namespace kq::test
