/*
 * Checks how ResponseServersDomain turns a set of configured hosts into service addresses for the
 * production and test environments, and how it decides whether an address lies on one of those
 * hosts. Hosts and environment flag are static state, so the fixture installs a known set before
 * each test. Changes made through the setters show up in the next getter call. The last test
 * passes directory replies through objectWithDic to show that the host rule also governs the
 * addresses they carry.
 */
#include <gtest/gtest.h>

#include "HttpTestEnvironment.h"
#include "http/RequestGetCerefList.h"
#include "http/ResponseServersDomain.h"

#include <nlohmann/json.hpp>

#include <string>

namespace {

using kq::ResponseServersDomain;

class ResponseServersDomainTest : public kq::test::HttpTestEnvironment {
protected:
    void SetUp() override {
        HttpTestEnvironment::SetUp();
        // Each assigned field gets a different value, so a getter that reads the wrong one yields
        // a visibly wrong address. f10Host is left at its default, which the F10 expectations rely
        // on.
        ResponseServersDomain::Hosts hosts;
        hosts.mainApiHost = "api.prod.test";
        hosts.mainApiTestHost = "api.uat.test";
        hosts.newsHost = "news.prod.test";
        hosts.newsTestServer = "10.0.0.1";
        hosts.gateServer = "10.0.0.2";
        hosts.gateTestServer = "10.0.0.3";
        hosts.tradingRingTestServer = "10.0.0.4";
        hosts.webHost = "web.prod.test";
        hosts.webTestHost = "web.uat.test";
        ResponseServersDomain::setHosts(hosts);
    }
};

TEST_F(ResponseServersDomainTest, ProductionBeforeTheLoginScreensSetTheFlag) {
    EXPECT_FALSE(ResponseServersDomain::isTestEnvironment());
    EXPECT_EQ(ResponseServersDomain::getMainServers(), "https://api.prod.test");
    EXPECT_EQ(ResponseServersDomain::getPriceServers(), "https://api.prod.test");
    // In production this address and the F10 one share the main host but use plain http; in the
    // test environment both change to https.
    EXPECT_EQ(ResponseServersDomain::getGGNewsServers(), "http://api.prod.test");
    EXPECT_EQ(ResponseServersDomain::getF10Servers(), "http://api.prod.test");
    EXPECT_EQ(ResponseServersDomain::getNewsServers(), "http://news.prod.test");
    // Search channel and trading ring have no production host of their own here and share the news
    // host.
    EXPECT_EQ(ResponseServersDomain::getSearchChannelServers(), "http://news.prod.test");
    EXPECT_EQ(ResponseServersDomain::getTradingRingServers(), "http://news.prod.test");
    EXPECT_EQ(ResponseServersDomain::getVEZServers(), "http://api.prod.test");
    EXPECT_EQ(ResponseServersDomain::getGateServers(), "http://10.0.0.2:8200");
    EXPECT_EQ(ResponseServersDomain::getH5Servers(), "http://web.prod.test/web/H5News.aspx");
}

TEST_F(ResponseServersDomainTest, TestEnvironmentTakesEffectAtTheNextCall) {
    // Read once before the flag changes, so a value cached by the first call would make the next
    // expectation fail.
    EXPECT_EQ(ResponseServersDomain::getMainServers(), "https://api.prod.test");
    ResponseServersDomain::setTestEnvironment(true);
    EXPECT_EQ(ResponseServersDomain::getMainServers(), "https://api.uat.test");
    EXPECT_EQ(ResponseServersDomain::getPriceServers(), "https://api.uat.test");
    EXPECT_EQ(ResponseServersDomain::getGGNewsServers(), "https://api.uat.test");
    EXPECT_EQ(ResponseServersDomain::getF10Servers(), "https://api.uat.test");
    EXPECT_EQ(ResponseServersDomain::getNewsServers(), "http://10.0.0.1:89");
    // Here the trading ring parts from the news host and takes its own, with the same port 89.
    EXPECT_EQ(ResponseServersDomain::getTradingRingServers(), "http://10.0.0.4:89");
    // This address stays on the production host in both environments.
    EXPECT_EQ(ResponseServersDomain::getVEZServers(), "http://api.prod.test");
    EXPECT_EQ(ResponseServersDomain::getGateServers(), "http://10.0.0.3:8200");
    EXPECT_EQ(ResponseServersDomain::getH5Servers(), "https://web.uat.test/web/H5News.aspx");
}

TEST_F(ResponseServersDomainTest, AnF10HostOfItsOwnIsServedOverHttps) {
    // A copy of the current set is changed and handed back whole, which keeps the other hosts as
    // the fixture set them.
    auto hosts = ResponseServersDomain::hosts();
    hosts.f10Host = "f10.test:8443";
    ResponseServersDomain::setHosts(hosts);
    EXPECT_EQ(ResponseServersDomain::serverConfig(2), "https://f10.test:8443");
    EXPECT_EQ(ResponseServersDomain::getF10Servers(), "https://f10.test:8443");
    // The F10 host has no test counterpart, so switching the environment must leave its address
    // unchanged.
    ResponseServersDomain::setTestEnvironment(true);
    EXPECT_EQ(ResponseServersDomain::getF10Servers(), "https://f10.test:8443");
}

TEST_F(ResponseServersDomainTest, ServerConfigByFamily) {
    // Without an F10 host, family 2 gives no value at all, which differs from the empty string
    // that 5, 8 and 42 give.
    EXPECT_EQ(ResponseServersDomain::serverConfig(2), std::nullopt);
    for (const int family : {5, 8, 42}) {
        EXPECT_EQ(ResponseServersDomain::serverConfig(family), std::string()) << family;
    }
    EXPECT_EQ(ResponseServersDomain::serverConfig(4), ResponseServersDomain::getMainServers());
    EXPECT_EQ(ResponseServersDomain::serverConfig(6), "http://api.prod.test");
}

TEST_F(ResponseServersDomainTest, StaticMainServerIsStoredInTheUserDefaults) {
    ResponseServersDomain::setStaticMainServer("https://other.test");
    EXPECT_EQ(ResponseServersDomain::staticMainServer(), "https://other.test");
    // The shared defaults keep the file they resolved on first use, which an earlier test may have chosen.
    kq::UserDefaults reread(kq::UserDefaults::standardUserDefaults().filePath());
    // A separate object opened on the same path finds the key, which proves that the setter wrote
    // it to the file and not only to memory.
    EXPECT_EQ(reread.stringForKey("mainserver"), "https://other.test");
}

TEST_F(ResponseServersDomainTest, AddressesOnTheConfiguredHostsOnly) {
    struct Case {
        const char* url;
        bool allowed;
    };
    // The host must equal a configured one, ignoring letter case, and the scheme must be http or
    // https. Production and test hosts both count, whichever environment is active, and a port, a
    // missing path or a query straight after the host does not matter. A configured name does not
    // count when it stands in the path, begins a longer host name or comes before "@", where it is
    // user information. An empty host, a missing scheme and an empty string are refused.
    const Case cases[] = {
        {"https://api.prod.test/v/ver.json", true},
        {"http://API.uat.test:8080/centerCode.json", true},
        {"https://10.0.0.4", true},
        {"https://web.prod.test?x=1", true},
        {"ftp://api.prod.test/ver.json", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://evil.test/api.prod.test", false},
        {"https://api.prod.test.evil.test/", false},
        {"https://api.prod.test@evil.test/", false},
        {"https://evil.test\\@api.prod.test/", false},
        {"https://api.prod .test/", false},
        {"https:///ver.json", false},
        {"api.prod.test/ver.json", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ResponseServersDomain::isOnConfiguredHost(c.url), c.allowed) << c.url;
    }
}

// The directory's location is followed only on the operator's hosts; an address elsewhere is left empty, so
// nothing is fetched from it.
TEST_F(ResponseServersDomainTest, DirectoryLocationOffTheHostsIsLeftEmpty) {
    const auto reply = kq::Response::objectWithDic<kq::ResponseGetCerefList>(nlohmann::json{
        {"result", 1},
        {"data", {{"versionUrl", "https://api.prod.test/ver.json"}, {"fileUrl", "file:///etc/passwd"}}}});
    EXPECT_EQ(reply->versionUrl, "https://api.prod.test/ver.json");
    EXPECT_EQ(reply->fileUrl, "");
    // The two locations are judged separately: here versionUrl is emptied while fileUrl is kept,
    // the reverse of the first reply.
    const auto elsewhere = kq::Response::objectWithDic<kq::ResponseGetCerefList>(nlohmann::json{
        {"result", 1},
        {"data",
         {{"versionUrl", "https://evil.test/ver.json"}, {"fileUrl", "https://api.uat.test/c.json"}}}});
    EXPECT_EQ(elsewhere->versionUrl, "");
    EXPECT_EQ(elsewhere->fileUrl, "https://api.uat.test/c.json");
}

}  // namespace
