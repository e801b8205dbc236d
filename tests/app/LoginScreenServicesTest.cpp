#include "ShellTest.h"

#include "app/ConfigLogic.h"
#include "app/LoginScreenServices.h"
#include "foundation/FileManager.h"
#include "foundation/ServerHost.h"
#include "http/ResponseServersDomain.h"
#include "localmarket/BrokerDesk.h"
#include "localmarket/LocalMarket.h"
#include "localmarket/SiteList.h"
#include "marketdata/login/AppLoginObject.h"
#include "marketdata/login/VEZChooseSite.h"
#include "marketdata/service/KQDownloadManager.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "peers/HttpApiPeer.h"
#include "peers/TestCertificateAuthority.h"
#include "platform/HttpClient.h"
#include "support/LocalMarketStart.h"
#include "ui/login/KQBaseLoginViewController.h"

#include <QScopeGuard>

#include <fstream>
#include <iterator>
#include <optional>
#include <utility>

namespace kq::test {
namespace {

using namespace std::chrono_literals;
using ServerConfiguration = KQBaseLoginViewController::ServerConfiguration;

std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The login screens' steps through the application's session objects and a market-data service of the test's
// own, as the shell hands them its service, against the local market: its configuration host serves the site
// list, its market-data server answers the speed test, its API the broker notices.
class LoginScreenServicesTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        std::string error;
        m_market = startLocalMarket(m_dir / "lm", &error);
        ASSERT_TRUE(m_market) << error;
        m_previousCa = HttpClient::caFile();
        HttpClient::setCaFile(m_market->caCertFile().string());
        downloader().setConfigurationHost(m_market->apiBaseUrl());
        chooser().setUserDefaults(m_defaults.get());
    }
    void TearDown() override {
        // The session objects outlive the test: they are left as a fresh process has them.
        VEZChooseSite& sites = chooser();
        for (const int authority : {0, VEZChooseSite::kAuthorityBMP, VEZChooseSite::kAuthorityDelay}) {
            sites.setServerSites({}, authority);
        }
        sites.setBestRealSite(nullptr);
        sites.setBestBmpSite(nullptr);
        sites.setBestDelaySite(nullptr);
        sites.setUserDefaults(nullptr);
        VEZChooseSite::setTestEnvironment(false);
        ResponseServersDomain::setTestEnvironment(false);
        if (m_market) {
            HttpClient::setCaFile(m_previousCa);
            m_market->stop();
        }
        ShellTest::TearDown();
    }
    static VEZChooseSite& chooser() { return *AppLoginObject::shared()->vezChooseSiteObj(); }
    VEZDownloadFileObj& downloader() const { return m_service->downloader()->downloader(); }
    ServerConfiguration configuration(bool isUat) const {
        ServerConfiguration configuration;
        configuration.serverHost = ServerHost::serverWithHost("127.0.0.1", m_market->marketDataPort());
        configuration.serverHost->setKey("uat_vez");
        configuration.isUat = isUat;
        return configuration;
    }

    const std::shared_ptr<KQRDSDataManager> m_service = KQRDSDataManager::create();
    std::unique_ptr<localmarket::LocalMarket> m_market;
    std::string m_previousCa;
};

TEST_F(LoginScreenServicesTest, SitesComeFromTheDownloadedFileAndTheSpeedTest) {
    const std::filesystem::path siteFile =
        std::filesystem::path(FileManager::binPath()) / FileManager::kVuvInternetFileName;
    ASSERT_FALSE(std::filesystem::exists(siteFile));
    KQBaseLoginViewController screen(loginScreenServices(m_service,
                                                         KQBrokerDifferencePresenter::makeHeadless(), nullptr,
                                                         nullptr, nullptr, {}, configuration(false)));
    ASSERT_TRUE(spinUntil([&] { return screen.bestRealServer() != nullptr; }, 20s))
        << "loaded " << screen.hasLoadedLocalData() << ", real sites " << chooser().realSites().size();
    EXPECT_FALSE(VEZChooseSite::isTestEnvironment());
    // The file the configuration host serves, byte for byte, read into the chooser and speed-tested.
    EXPECT_EQ(fileBytes(siteFile), fileBytes(m_market->siteListFile()));
    ASSERT_FALSE(chooser().realSites().empty());
    EXPECT_EQ(chooser().realSites().front()->key(), localmarket::SiteList::kSiteKey);
    EXPECT_EQ(screen.bestRealServer()->key(), localmarket::SiteList::kSiteKey);
    EXPECT_EQ(screen.bestRealServer()->port(), m_market->marketDataPort());
    ASSERT_NE(chooser().bestRealSite(), nullptr);
    EXPECT_EQ(chooser().bestRealSite()->key(), localmarket::SiteList::kSiteKey);
    EXPECT_TRUE(m_defaults->objectForKey(VEZChooseSite::kBestServerKey));
}

TEST_F(LoginScreenServicesTest, TestEnvironmentOffersTheConfiguredServerAlone) {
    const ServerConfiguration uat = configuration(true);
    KQBaseLoginViewController screen(loginScreenServices(
        m_service, KQBrokerDifferencePresenter::makeHeadless(), nullptr, nullptr, nullptr, {}, uat));
    EXPECT_TRUE(VEZChooseSite::isTestEnvironment());
    EXPECT_TRUE(ResponseServersDomain::isTestEnvironment());
    ASSERT_TRUE(spinUntil([&] { return screen.hasLoadedLocalData(); }, 20s));
    const VEZChooseSite::ServerList real = chooser().realSites();
    const VEZChooseSite::ServerList bmp = chooser().bmpSites();
    const VEZChooseSite::ServerList delay = chooser().delaySites();
    ASSERT_EQ(real.size(), 1u);
    ASSERT_EQ(bmp.size(), 1u);
    ASSERT_EQ(delay.size(), 1u);
    EXPECT_EQ(real.front()->key(), "uat_vez");
    EXPECT_EQ(real.front()->port(), m_market->marketDataPort());
    EXPECT_EQ(bmp.front()->port(), m_market->marketDataPort());
    EXPECT_EQ(delay.front()->port(), KQBaseLoginViewController::kTestDelayPort);
    EXPECT_EQ(delay.front()->key(), KQBaseLoginViewController::kTestDelayKey);
    EXPECT_EQ(chooser().bestRealSite(), real.front());
    EXPECT_EQ(chooser().bestDelaySite(), delay.front());
    // No speed test, and nothing stored for the next start.
    EXPECT_EQ(screen.bestRealServer(), nullptr);
    EXPECT_FALSE(m_defaults->objectForKey(VEZChooseSite::kBestServerKey));
}

TEST_F(LoginScreenServicesTest, BrokerNoticesAreAskedOfTheCloudApi) {
    const std::string base = m_market->apiBaseUrl();
    const std::string api = base.substr(base.find("://") + 3);
    const auto reset = qScopeGuard([] { ConfigLogic::setCloudApiHosts({}, {}); });
    for (const auto& [host, expected] :
         std::vector<std::pair<std::string, bool>>{{api, true}, {"127.0.0.1:1", false}}) {
        SCOPED_TRACE(host);
        ConfigLogic::setCloudApiHosts(host, host);
        std::optional<bool> any;
        brokerLoginRoad().requestNotices(m_market->broker()->settings().org,
                                         [&any](bool found) { any = found; });
        ASSERT_TRUE(spinUntil([&] { return any.has_value(); }, 30s));
        EXPECT_EQ(*any, expected);
    }
}

TEST_F(LoginScreenServicesTest, StatisticsPageIsAskedAtAWebAddressOnly) {
    const peers::TestCertificateAuthority* authority = peers::TestCertificateAuthority::shared();
    ASSERT_NE(authority, nullptr);
    HttpClient::setCaFile(authority->caCertFile().string());
    peers::HttpApiPeer peer(*authority);
    std::string error;
    ASSERT_TRUE(peer.start(&error)) << error;
    peer.reply("GET", "/LoginStatistics.aspx", peers::HttpApiPeer::html("<html></html>"));
    requestStatisticsPage("file:///etc/hostname");
    requestStatisticsPage("");
    requestStatisticsPage(peer.url("/LoginStatistics.aspx"));
    ASSERT_TRUE(spinUntil([&] { return !peer.requests("/LoginStatistics.aspx").empty(); }, 20s));
    EXPECT_EQ(peer.requests().size(), 1u);
}

}  // namespace
}  // namespace kq::test
