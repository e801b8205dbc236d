/*
 * Checks KQAppConfigReader in two parts: reading AppConfiguration.plist from the resources folder,
 * and downloading the files it gives addresses for into one folder per organisation. The reading
 * tests point Bundle at a fixture, at the shipped resources or at a list written for the test,
 * call readFile and compare the getters. The download tests set the addresses on the reader
 * directly, answer from an HTTPS server on loopback and run the main queue until the completion
 * has been recorded. Resources path, CA file and the run's addresses are process-wide, so each is
 * put back after use.
 */
#include <gtest/gtest.h>

#include "foundation/FileManager.h"
#include "foundation/KQAppConfigReader.h"
#include "peers/HttpTestServer.h"
#include "peers/TestCertificateAuthority.h"
#include "platform/Bundle.h"
#include "platform/HttpClient.h"
#include "platform/MainQueue.h"
#include "platform/PropertyList.h"
#include "support/TestSupport.h"

#include <fstream>
#include <set>

namespace kq {
namespace {

namespace fs = std::filesystem;
using peers::HttpTestServer;
using peers::TestCertificateAuthority;
using namespace std::chrono_literals;
using Server = KQAppConfigReader::TestServerHost;

// An upper limit for a download that does not answer; waiting ends as soon as the completion has
// come.
constexpr auto kWait = 30s;

const fs::path kFixtures = kq::test::sourceFile(__FILE__).parent_path() / "fixtures";

using kq::test::filesBelow;
using kq::test::readFile;

// Every test names its own resources folder; the shipped one comes back afterwards.
class KQAppConfigReaderTest : public testing::Test {
protected:
    void TearDown() override { Bundle::setResourcesPath({}); }

    // Writes the list as the resources folder's own, replacing one from an earlier call, so a test
    // may call this several times. The reader is returned with its values already taken, and later
    // lists do not change it.
    KQAppConfigReader readList(const PlistValue& list) {
        EXPECT_TRUE(
            PropertyList::writeFile(m_dir / "AppConfiguration.plist", list, PropertyList::Format::Xml));
        Bundle::setResourcesPath(m_dir.path());
        KQAppConfigReader reader;
        EXPECT_TRUE(reader.readFile());
        return reader;
    }

    // Stands in for the resources folder. Left without a list, as in
    // MissingListLeavesTheEmptyDefaults, it shows what the reader does when there is none.
    test::TempDir m_dir;
};

TEST_F(KQAppConfigReaderTest, BrokerEditionFixture) {
    Bundle::setResourcesPath(kFixtures);
    KQAppConfigReader reader;
    ASSERT_TRUE(reader.readFile());

    EXPECT_FALSE(reader.isLedrinox());
    EXPECT_EQ(reader.org(), "BRK");
    EXPECT_EQ(reader.trade_env(), 2);
    EXPECT_FALSE(reader.isUat());
    EXPECT_TRUE(reader.test());
    EXPECT_TRUE(reader.overSea());
    EXPECT_TRUE(reader.showCheckForUpdates());
    EXPECT_EQ(reader.configServerHost(), "config.brk.test:4443");
    // A map entry that is no text is no address.
    EXPECT_EQ(reader.config_url(),
              (KQAppConfigReader::StringMap{{"BRK", "https://config.brk.test/qel_mac/BRK/TradeMode.ini"}}));
    EXPECT_EQ(
        reader.broker_stock_master_url(),
        (KQAppConfigReader::StringMap{{"BRK", "https://config.brk.test/qel_mac/BRK/stock_master.csv"}}));
    EXPECT_EQ(reader.macAppStoreAccount(), (KQAppConfigReader::StringMap{{"BRK", "store.brk"}}));
    // 70000 keeps its low 16 bits.
    EXPECT_EQ(reader.tradeServerHost(), (Server{"uat_cms+", "trade.brk.test", 4464, "测试服务器"}));
    // This server's display name is put together from host and port, whereas the trade server
    // above has a fixed one.
    EXPECT_EQ(reader.VEZServerHost(),
              (Server{"uat_vez", "quotes.brk.test", 8000, "uat服务器(quotes.brk.test:8000)"}));
}

TEST_F(KQAppConfigReaderTest, ShippedListIsTheOnlinePublicEdition) {
    Bundle::setResourcesPath({});
    // Checked separately because readFile also returns true when there is no list, so its result
    // alone would not show that the shipped one is missing.
    ASSERT_TRUE(Bundle::pathForResource("AppConfiguration", "plist"));
    KQAppConfigReader reader;
    ASSERT_TRUE(reader.readFile());

    EXPECT_TRUE(reader.isLedrinox());
    EXPECT_EQ(reader.org(), "KTH");
    // Online: the market-data servers are the site list's and the start-up files are fetched, as the local
    // run needs; the brokers' trade configurations are those of the test environment.
    EXPECT_FALSE(reader.isUat());
    EXPECT_EQ(reader.trade_env(), KQAppConfigReader::kTradeEnvTest);
    EXPECT_FALSE(reader.test());
    EXPECT_FALSE(reader.overSea());
    EXPECT_FALSE(reader.configServerHost().empty());
    EXPECT_EQ(reader.tradeServerHost().key, "uat_cms+");
    EXPECT_FALSE(reader.tradeServerHost().host.empty());
    EXPECT_NE(reader.tradeServerHost().port, 0);
    const Server& vez = reader.VEZServerHost();
    EXPECT_EQ(vez.key, "uat_vez");
    EXPECT_FALSE(vez.host.empty());
    // Built from the reader's own host and port, so the test keeps holding when the shipped
    // address changes.
    EXPECT_EQ(vez.serverName, "uat服务器(" + vez.host + ":" + std::to_string(vez.port) + ")");
}

TEST_F(KQAppConfigReaderTest, MissingListLeavesTheEmptyDefaults) {
    Bundle::setResourcesPath(m_dir.path());
    KQAppConfigReader reader;
    // A value set beforehand, to show that readFile clears what it does not find instead of
    // keeping it.
    reader.setOrg("stale");
    EXPECT_TRUE(reader.readFile());

    EXPECT_FALSE(reader.isLedrinox());
    EXPECT_EQ(reader.org(), "");
    // Without the list nothing says "online", and that counts as the test edition.
    EXPECT_TRUE(reader.isUat());
    EXPECT_EQ(reader.trade_env(), 0);
    EXPECT_FALSE(reader.test());
    EXPECT_FALSE(reader.showCheckForUpdates());
    EXPECT_TRUE(reader.config_url().empty());
    // Key and name are fixed and remain even with no address, so an unset server is told by its
    // empty host and port 0, not by an empty record.
    EXPECT_EQ(reader.tradeServerHost(), (Server{"uat_cms+", "", 0, "测试服务器"}));
    EXPECT_EQ(reader.VEZServerHost(), (Server{"uat_vez", "", 0, "uat服务器(:0)"}));
}

TEST_F(KQAppConfigReaderTest, UnreadableListCountsAsMissing) {
    // Cut off in the middle of the dictionary. The unnamed stream is closed at the end of this
    // statement, so the text is on disk before the reader opens it.
    std::ofstream(m_dir / "AppConfiguration.plist") << "<plist><dict><key>org</key>";
    Bundle::setResourcesPath(m_dir.path());
    KQAppConfigReader reader;
    EXPECT_TRUE(reader.readFile());
    EXPECT_EQ(reader.org(), "");
    EXPECT_TRUE(reader.isUat());
}

TEST_F(KQAppConfigReaderTest, RunAddressesReplaceTheListsPerOrganisation) {
    const auto list = PlistValue::dictionary(
        {{"config_url", PlistValue::dictionary({{"ZVQ", "https://a/ZVQ/TradeMode.ini"},
                                                {"KJQ", "https://a/KJQ/TradeMode.ini"}})},
         {"broker_stock_master_url", PlistValue::dictionary({{"ZVQ", "https://a/ZVQ/master.csv"}})}});
    // Set before the list is read, because that is when they are merged in. The merge goes by
    // organisation: ZVQ is replaced, KJQ keeps the list's address, and NEW is added although the
    // list does not have it.
    KQAppConfigReader::setAddressesOfRun({{"ZVQ", "https://run/ZVQ/TradeMode.ini"}},
                                         {{"ZVQ", "https://run/ZVQ/stock_master.csv"}, {"NEW", "https://n"}});
    const KQAppConfigReader run = readList(list);
    // Cleared at once, as the setting is static and would reach every reader made later. That the
    // reader above still shows the run's addresses proves it took them while reading.
    KQAppConfigReader::setAddressesOfRun({}, {});
    EXPECT_EQ(run.config_url(), (KQAppConfigReader::StringMap{{"ZVQ", "https://run/ZVQ/TradeMode.ini"},
                                                              {"KJQ", "https://a/KJQ/TradeMode.ini"}}));
    EXPECT_EQ(
        run.broker_stock_master_url(),
        (KQAppConfigReader::StringMap{{"ZVQ", "https://run/ZVQ/stock_master.csv"}, {"NEW", "https://n"}}));
    // Without the run's addresses the list's stand again.
    const KQAppConfigReader shipped = readList(list);
    EXPECT_EQ(shipped.config_url().at("ZVQ"), "https://a/ZVQ/TradeMode.ini");
    EXPECT_EQ(shipped.broker_stock_master_url(),
              (KQAppConfigReader::StringMap{{"ZVQ", "https://a/ZVQ/master.csv"}}));
}

TEST_F(KQAppConfigReaderTest, ValuesAsTheListMayWriteThem) {
    // One list and the four values that depend on how it is written. uat is the reverse of the
    // "线上" entry; test follows "外测包".
    struct Case {
        const char* name;
        PlistValue list;
        bool uat;
        bool test;
        int16_t env;
        uint16_t tradePort;
    };
    // Switches may be booleans, numbers or text: "YES" and "007" count as true, "no" and 0 as
    // false. The environment is looked for one level down, under trade_env and then env, so a bare
    // trade_env of 2 gives 0. Port 70000 becomes 70000 - 65536 = 4464.
    const Case cases[] = {
        {"online true", PlistValue::dictionary({{"线上", true}}), false, false, 0, 0},
        {"online as text", PlistValue::dictionary({{"线上", "YES"}, {"外测包", "no"}}), false, false, 0, 0},
        {"online zero", PlistValue::dictionary({{"线上", 0}, {"外测包", "007"}}), true, true, 0, 0},
        {"port as text", PlistValue::dictionary({{"TradeServerPort", "8080"}}), true, false, 0, 8080},
        {"port past 16 bits", PlistValue::dictionary({{"TradeServerPort", 70000}}), true, false, 0, 4464},
        {"env 2", PlistValue::dictionary({{"trade_env", PlistValue::dictionary({{"env", 2}})}}), true, false,
         2, 0},
        {"env as text", PlistValue::dictionary({{"trade_env", PlistValue::dictionary({{"env", "3"}})}}), true,
         false, 3, 0},
        {"env not a dictionary", PlistValue::dictionary({{"trade_env", 2}}), true, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const KQAppConfigReader reader = readList(c.list);
        EXPECT_EQ(reader.isUat(), c.uat);
        EXPECT_EQ(reader.test(), c.test);
        EXPECT_EQ(reader.trade_env(), c.env);
        EXPECT_EQ(reader.tradeServerHost().port, c.tradePort);
    }
}

// Downloads over HTTPS into binPath/<org>, under a cache root of the test's own.
class KQAppConfigReaderDownloadTest : public testing::Test {
protected:
    void SetUp() override {
        const TestCertificateAuthority* authority = TestCertificateAuthority::shared();
        ASSERT_NE(authority, nullptr);
        m_server = std::make_unique<HttpTestServer>(*authority);
        ASSERT_TRUE(m_server->start());
        // Taken before setCaFile overwrites it, so that TearDown can give later tests the setting
        // they had.
        m_previousCaFile = HttpClient::caFile();
        HttpClient::setCaFile(authority->caCertFile().string());
    }

    void TearDown() override {
        HttpClient::setCaFile(m_previousCaFile);
        m_server->stop();
    }

    // Asked for on each call, since the bin folder lies below the cache root that the fixture sets
    // for this test.
    fs::path orgFolder(const std::string& org) const { return fs::path(FileManager::binPath()) / org; }

    // done is kept apart from error because success comes as an empty error, which looks just like
    // no answer yet.
    struct Outcome {
        bool done = false;
        std::optional<Error> error;
    };
    // Records the completion, which must come on the main thread.
    static KQReader::Completion recordInto(Outcome& outcome) {
        // Holds a reference to the outcome, so the outcome must live until the completion has run;
        // tests declare it before starting the download.
        return [&outcome](std::optional<Error> error) {
            EXPECT_TRUE(MainQueue::isMainThread());
            outcome.error = std::move(error);
            outcome.done = true;
        };
    }
    static bool waitFor(const Outcome& outcome) {
        return MainQueue::shared().runUntil([&] { return outcome.done; }, kWait);
    }

    // First of the members, because the cache root below is a path inside it.
    test::TempDir m_dir;
    test::ScopedVariable m_cache{"XDG_CACHE_HOME", (m_dir / "cache").c_str()};
    std::unique_ptr<HttpTestServer> m_server;
    std::string m_previousCaFile;
    // Reads no list in these tests; the setters give it the few addresses each test needs.
    KQAppConfigReader m_reader;
};

TEST_F(KQAppConfigReaderDownloadTest, TradeModeFileKeepsTheNameOfItsAddress) {
    m_server->route("GET", "/qel_mac/ORG/TradeMode.ini",
                    HttpTestServer::Reply{200, {}, "[Update]\nStatus=1\n"});
    m_reader.setConfig_url({{"ORG", m_server->url("/qel_mac/ORG/TradeMode.ini")}});
    Outcome outcome;
    m_reader.downloadTradeModeWithOrg("ORG", recordInto(outcome));
    // Fatal on purpose: without an answer the error is empty too, and the check below would take
    // that for success.
    ASSERT_TRUE(waitFor(outcome));
    EXPECT_FALSE(outcome.error) << outcome.error->description;
    EXPECT_EQ(readFile(orgFolder("ORG") / "TradeMode.ini"), "[Update]\nStatus=1\n");
}

TEST_F(KQAppConfigReaderDownloadTest, StockMasterHasItsFixedName) {
    m_server->route("GET", "/sm/list.csv", HttpTestServer::Reply{200, {}, "code,name\n"});
    m_reader.setBroker_stock_master_url({{"ORG", m_server->url("/sm/list.csv")}});
    Outcome outcome;
    m_reader.downloadStockMasterWithOrg("ORG", recordInto(outcome));
    ASSERT_TRUE(waitFor(outcome));
    EXPECT_FALSE(outcome.error) << outcome.error->description;
    // Compares the whole folder content, so a file left under the address's own name, list.csv,
    // would fail the test as well.
    EXPECT_EQ(filesBelow(orgFolder("ORG")), (std::set<std::string>{"stock_master.csv"}));
}

TEST_F(KQAppConfigReaderDownloadTest, AnAddressNeverNamesAFileOutsideTheFolder) {
    m_server->route("GET", "/x/..%2F..%2Fevil.ini", HttpTestServer::Reply{200, {}, "e"});
    // The test server may see the path decoded or not.
    m_server->route("GET", "/x/../../evil.ini", HttpTestServer::Reply{200, {}, "e"});
    // Decoded, the last part reads "../../evil.ini". Joined to bin/ORG it would climb two levels,
    // to a file beside the bin folder.
    m_reader.setConfig_url({{"ORG", m_server->url("/x/..%2F..%2Fevil.ini")}});
    Outcome outcome;
    m_reader.downloadTradeModeWithOrg("ORG", recordInto(outcome));
    ASSERT_TRUE(waitFor(outcome));
    EXPECT_FALSE(outcome.error) << outcome.error->description;
    // Listed from the folder above bin, where a file that climbed out would land. The one file
    // expected is bin/ORG/evil.ini: just the final name is used.
    EXPECT_EQ(filesBelow(fs::path(FileManager::binPath()).parent_path()),
              (std::set<std::string>{"bin/ORG/evil.ini"}));
}

TEST_F(KQAppConfigReaderDownloadTest, FailureReachesTheCompletion) {
    m_server->route("GET", "/gone.ini", HttpTestServer::Reply{404, {}, "no"});
    m_reader.setConfig_url({{"ORG", m_server->url("/gone.ini")}});
    Outcome outcome;
    m_reader.downloadTradeModeWithOrg("ORG", recordInto(outcome));
    ASSERT_TRUE(waitFor(outcome));
    ASSERT_TRUE(outcome.error);
    // An HTTP error status is reported as an error of the reader, and the body of the 404 reply is
    // not stored as the file.
    EXPECT_EQ(outcome.error->code, KQReader::kErrorHttpStatus);
    EXPECT_FALSE(fs::exists(orgFolder("ORG") / "gone.ini"));
}

TEST_F(KQAppConfigReaderDownloadTest, NothingToFetchNeverCallsBack) {
    m_server->route("GET", "/t.ini", HttpTestServer::Reply{200, {}, "t"});
    // The odd names have working addresses, so they can be turned down only for the name itself.
    // OTHER has no entry in either map, which is the other way to have nothing to fetch.
    m_reader.setConfig_url({{"ORG", m_server->url("/t.ini")},
                            {"../up", m_server->url("/t.ini")},
                            {"a/b", m_server->url("/t.ini")}});
    m_reader.setBroker_stock_master_url({{"ORG", m_server->url("/t.ini")}});
    bool called = false;
    // One flag serves all six calls, since none of them may set it. Code that waits for this
    // completion has to make sure first that there is something to fetch.
    const auto completion = [&](std::optional<Error>) { called = true; };
    m_reader.downloadTradeModeWithOrg(std::nullopt, completion);
    m_reader.downloadTradeModeWithOrg("", completion);
    m_reader.downloadTradeModeWithOrg("OTHER", completion);
    m_reader.downloadTradeModeWithOrg("../up", completion);
    m_reader.downloadTradeModeWithOrg("a/b", completion);
    m_reader.downloadStockMasterWithOrg("OTHER", completion);
    // Nothing was started, so nothing can arrive; a short look at the main queue confirms it.
    EXPECT_FALSE(MainQueue::shared().runUntil([&] { return called; }, 200ms));
    // The route would have answered, so an empty request log shows that the calls stopped before
    // the network and not at a failed download.
    EXPECT_TRUE(m_server->requests().empty());
    EXPECT_TRUE(filesBelow(m_dir / "cache").empty());
}

}  // namespace
}  // namespace kq
