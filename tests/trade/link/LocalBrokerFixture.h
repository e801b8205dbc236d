#pragma once

#include "TradeLinkFixture.h"

#include "localmarket/BrokerDesk.h"
#include "localmarket/LocalMarket.h"
#include "localmarket/LocalMarketSettings.h"
#include "support/TestSupport.h"

namespace kq::test {

// The terminal's session against the local market's broker, as scripts/run.sh starts it.
class TradeLinkLocalBrokerTest : public TradeLinkTest {
protected:
    void SetUp() override {
        TradeLinkTest::SetUp();
        std::string error;
        auto settings =
            localmarket::LocalMarketSettings::fromCommandLine({"--data-dir", m_dir.path().string()}, &error);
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
        registry().disconnectAllTradeServers();
        if (m_market) {
            m_market->stop();
        }
        TradeLinkTest::TearDown();
    }

    std::shared_ptr<TradeProxy> connectToDesk(std::string* message) {
        const auto host = ServerHost::serverWithHost("127.0.0.1", m_desk->port());
        const std::string org = m_desk->settings().org;
        if (!registry().creatTradeProxyForOrg(org, *host, message)) {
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

    bool roundTrip(TradeProxy& proxy) override {
        return answered(proxy, ownPassword(m_desk->settings().account, m_desk->settings().password));
    }

    TempDir m_dir;
    std::unique_ptr<localmarket::LocalMarket> m_market;
    localmarket::BrokerDesk* m_desk = nullptr;
};

}  // namespace kq::test
