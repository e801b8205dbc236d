#include <gtest/gtest.h>

#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/FileManager.h"
#include "foundation/JQWIPOInfo.h"
#include "foundation/JQWTradeConfig.h"
#include "foundation/KQConfigDownload.h"
#include "foundation/ServerHost.h"
#include "localmarket/BrokerDesk.h"
#include "localmarket/LocalMarket.h"
#include "localmarket/LocalMarketSettings.h"
#include "platform/HttpClient.h"
#include "platform/MainQueue.h"
#include "platform/UserDefaults.h"
#include "support/TestSupport.h"
#include "trade/brokers/TraderTools.h"

#include <filesystem>

namespace kq {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The demo broker's trade configuration as the local market's own API serves it, read by the terminal's
// configuration reader: the run's environment decides which documents exist and which are accepted.
class BrokerConfigApiTest : public testing::Test {
protected:
    void SetUp() override {
        AppUser::resetForTesting();
        AppSetting::resetForTesting(&m_defaults);
        m_previousCaFile = HttpClient::caFile();
    }

    void TearDown() override {
        if (m_market) {
            m_market->stop();
        }
        HttpClient::setCaFile(m_previousCaFile);
        AppSetting::resetForTesting(nullptr);
        AppUser::resetForTesting();
    }

    void startMarket(int16_t env) {
        std::string error;
        auto settings = localmarket::LocalMarketSettings::fromCommandLine(
            {"--data-dir", (m_dir / ("market" + std::to_string(env))).string()}, &error);
        ASSERT_TRUE(settings) << error;
        settings->broker.env = env;
        m_market = std::make_unique<localmarket::LocalMarket>(std::move(*settings));
        ASSERT_TRUE(m_market->start(&error)) << error;
        HttpClient::setCaFile(m_market->caCertFile().string());
        m_host = m_market->apiBaseUrl().substr(std::string_view("https://").size());
    }

    // Runs the download and the main queue until its completion came.
    std::optional<bool> download(const std::shared_ptr<JQWTradeConfig>& config) {
        config->download()->setConfigServerHost(m_host);
        std::optional<bool> result;
        config->requestSiteFromServerForOrg(org(), [&](bool accepted) { result = accepted; });
        EXPECT_TRUE(MainQueue::shared().runUntil([&] { return result.has_value(); }, 10s));
        return result;
    }

    std::string org() const { return m_market->broker()->settings().org; }
    uint16_t brokerPort() const { return m_market->broker()->port(); }
    fs::path backupFile() const {
        return fs::path(FileManager::backupPath()) / (org() + "_TradeConfig.json");
    }

    test::TempDir m_dir;
    test::ScopedVariable m_cache{"XDG_CACHE_HOME", (m_dir / "cache").c_str()};
    UserDefaults m_defaults{m_dir / "defaults.plist"};
    std::unique_ptr<localmarket::LocalMarket> m_market;
    std::string m_host;
    std::string m_previousCaFile;
};

TEST_F(BrokerConfigApiTest, UatDocumentIsAcceptedAndNeverBackedUp) {
    startMarket(1);
    AppUser::defaultUser().setTrade_env(1);
    const auto config = std::make_shared<JQWTradeConfig>();
    ASSERT_EQ(download(config), true);
    ASSERT_EQ(config->CMS_Servers().size(), 1u);
    EXPECT_EQ(config->CMS_Servers()[0]->host(), "127.0.0.1");
    EXPECT_EQ(config->CMS_Servers()[0]->port(), brokerPort());
    AppUser::defaultUser().setTradeConfigForOrg(config, org());
    EXPECT_EQ(TraderTools::tradeConfigOf(org()), config);
    EXPECT_FALSE(fs::exists(backupFile()));
    // The IPO tab shows, with the common form and the broker's pages on the same server.
    EXPECT_TRUE(TraderTools::isShowEIPO(org()));
    EXPECT_TRUE(TraderTools::isCommonIPOApplyView(org()));
    ASSERT_TRUE(config->ipoInfo());
    EXPECT_EQ(config->ipoInfo()->IPO_disclaimer_URL(), m_market->apiBaseUrl() + "/broker/ipo/risk.html");
    EXPECT_EQ(config->ipoInfo()->IPO_user_confirmation_URL(),
              m_market->apiBaseUrl() + "/broker/ipo/confirmation.html");
    EXPECT_EQ(TraderTools::DeleteNewStockBuyColumns(org()), std::vector<std::string>{"ipohigheszgjg"});

    // The same run asked for the production document: there is none, and UAT's is not taken for it.
    AppUser::defaultUser().setTrade_env(2);
    EXPECT_EQ(download(std::make_shared<JQWTradeConfig>()), false);
}

TEST_F(BrokerConfigApiTest, ProductionDocumentIsBackedUpAndReadWhenApiIsGone) {
    startMarket(2);
    AppUser::defaultUser().setTrade_env(2);
    ASSERT_EQ(download(std::make_shared<JQWTradeConfig>()), true);
    EXPECT_TRUE(fs::exists(backupFile()));

    const uint16_t port = brokerPort();
    m_market->stop();
    const auto fallback = std::make_shared<JQWTradeConfig>();
    ASSERT_EQ(download(fallback), true);
    ASSERT_EQ(fallback->CMS_Servers().size(), 1u);
    EXPECT_EQ(fallback->CMS_Servers()[0]->port(), port);
}

}  // namespace
}  // namespace kq
