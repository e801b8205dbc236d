/*
 * Follows a configuration document along its whole path: KQConfigDownload builds the address from
 * organisation, host and the user's environment, KQAppConfig checks the reply and takes it over,
 * and a backup file can stand in when a reply is rejected. The fixture serves replies from a local
 * HTTPS server, and completions arrive through MainQueue, so a test has to run that queue before
 * it can see a result. AppUser and the HttpClient CA file are process-wide and are put back around
 * each test. The backup lives under a temporary cache root, which makes it the one thing that
 * carries over between two configurations within a test.
 */
#include <gtest/gtest.h>

#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/FileManager.h"
#include "foundation/KQAppConfig.h"
#include "foundation/KQConfigDownload.h"
#include "peers/HttpTestServer.h"
#include "peers/TestCertificateAuthority.h"
#include "platform/Bundle.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"
#include "platform/PropertyList.h"
#include "support/TestSupport.h"

#include <fstream>

namespace kq {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using peers::HttpTestServer;
using peers::TestCertificateAuthority;
using namespace std::chrono_literals;

// An upper bound only: runUntil returns as soon as its condition holds. It is longer than the
// default request time-out of 6 seconds, so a stalled request reports its own failure before the
// test gives up.
constexpr auto kConfigWait = 30s;

using kq::test::readFile;

// Env is a parameter because acceptance depends on it agreeing with the user's trade_env. Several
// values are deliberately text, such as status "2" and outsideAppOpen "1", so that reading them as
// a number or a flag is exercised too.
json document(int env, json brokers = json::array()) {
    return json{{"m_result", 1},
                {"data",
                 {{"Env", env},
                  {"Update", {{"status", "2"}, {"version", "3.1.0"}, {"url", "https://dl.test/kq.tar"}}},
                  {"SupportBroker", std::move(brokers)},
                  {"RecentOnline",
                   json::array({{{"org", "NEW"}, {"publicDate", "20240101"}, {"expireDate", "20240201"}}})},
                  {"PublicNotice", json::array({{{"noticeid", "n1"},
                                                 {"title", "t"},
                                                 {"outsideAppOpen", "1"},
                                                 {"publicDate", "20240101"},
                                                 {"expireDate", "20240201"}}})}}}};
}

// The "extra" key has no accessor in these tests, but the comparison of the whole backup with the
// document shows that unknown keys are stored as well.
json broker(const char* org, const char* centerCode, const char* name = "") {
    return json{{"org", org}, {"centerCode", centerCode}, {"cn_name", name}, {"extra", 1}};
}

// The configuration server over HTTPS on loopback; the user's environment and the cache root are the
// test's own.
class KQAppConfigTest : public testing::Test {
protected:
    // The environment picks the folder: trade_env 1 leads to uat and 2 to prod.
    static constexpr const char* kUatPath = "/qel_mac/KTH/AppCast/uat/appcast.json";
    static constexpr const char* kProdPath = "/qel_mac/KTH/AppCast/prod/appcast.json";

    // The order matters: the server needs the authority for its certificate, and the old CA file
    // has to be remembered before it is overwritten, or TearDown could not restore it.
    void SetUp() override {
        AppUser::resetForTesting();
        const TestCertificateAuthority* authority = TestCertificateAuthority::shared();
        ASSERT_NE(authority, nullptr);
        m_server = std::make_unique<HttpTestServer>(*authority);
        ASSERT_TRUE(m_server->start());
        m_previousCaFile = HttpClient::caFile();
        HttpClient::setCaFile(authority->caCertFile().string());
    }

    void TearDown() override {
        HttpClient::setCaFile(m_previousCaFile);
        m_server->stop();
        AppUser::resetForTesting();
    }

    // The port is read from the running server, so this is meaningful only after start().
    std::string host() const { return "127.0.0.1:" + std::to_string(m_server->port()); }

    // Serving the same path again replaces the earlier reply, which tests use to change the
    // document between two requests.
    void serve(const char* path, const json& body) {
        m_server->route("GET", path, HttpTestServer::Reply{200, {}, body.dump(), "application/json"});
    }

    // Each call gives a configuration with nothing loaded, so values seen after a rejected reply
    // can only have come from the backup file.
    std::shared_ptr<KQAppConfig> makeConfig() {
        auto config = KQAppConfig::create();
        config->download()->setConfigServerHost(host());
        return config;
    }

    // Runs the request and the main queue until the completion came (which must be on the main thread).
    bool request(const std::shared_ptr<KQAppConfig>& config) {
        // Empty means the completion has not come yet, which a plain bool could not tell apart
        // from a reported failure.
        std::optional<bool> result;
        config->requestConfigFromServerWithCompletion([&](bool ok) {
            EXPECT_TRUE(MainQueue::isMainThread());
            result = ok;
        });
        // EXPECT rather than ASSERT, since ASSERT can only be used in a function returning void.
        // After a time-out the request counts as failed.
        EXPECT_TRUE(MainQueue::shared().runUntil([&] { return result.has_value(); }, kConfigWait));
        return result.value_or(false);
    }

    fs::path backupFile() const { return fs::path(FileManager::backupPath()) / "KTH_TradeConfig.json"; }

    // Must stay above m_cache, whose initialiser uses it. Members are destroyed in reverse, so the
    // variable's guard goes before the directory.
    test::TempDir m_dir;
    test::ScopedVariable m_cache{"XDG_CACHE_HOME", (m_dir / "cache").c_str()};
    std::unique_ptr<HttpTestServer> m_server;
    std::string m_previousCaFile;
};

TEST_F(KQAppConfigTest, AddressFollowsTheEnvironmentAndAlwaysNamesKTH) {
    // Both 3 and 0 lead to release, so the unset-looking value 0 is not treated as a test
    // environment.
    const std::pair<int16_t, const char*> cases[] = {{1, "uat"}, {2, "prod"}, {3, "release"}, {0, "release"}};
    AppUser::defaultUser().setLedrinox(false);
    // A different organisation for the user, to show that the path still says KTH.
    AppUser::defaultUser().setOrg("BRK");
    for (const auto& [env, name] : cases) {
        SCOPED_TRACE(env);
        AppUser::defaultUser().setTrade_env(env);
        // Without this the count of one request below would include those of earlier rounds.
        m_server->clearLog();
        m_server->route("GET", std::string("/qel_mac/KTH/AppCast/") + name + "/appcast.json",
                        HttpTestServer::Reply{200, {}, "{}"});
        // An empty object has no result code and is rejected, and there is no backup in the new
        // cache. Only the address matters here.
        EXPECT_FALSE(request(makeConfig()));
        ASSERT_EQ(m_server->requests().size(), 1u);
        EXPECT_EQ(m_server->requests()[0].path,
                  std::string("/qel_mac/KTH/AppCast/") + name + "/appcast.json");
    }
}

// The document's address names no language: the request says the interface's in its Accept-Language, by
// which a server writes the document's notices.
TEST_F(KQAppConfigTest, TheRequestAcceptsTheInterfacesLanguage) {
    const std::pair<uint64_t, const char*> cases[] = {{AppSetting::kLangEnglish, "en"},
                                                      {AppSetting::kLangTraditionalChinese, "zh-Hant"},
                                                      {AppSetting::kLangSimplifiedChinese, "zh-Hans"}};
    AppUser::defaultUser().setTrade_env(1);
    m_server->route("GET", "/qel_mac/KTH/AppCast/uat/appcast.json", HttpTestServer::Reply{200, {}, "{}"});
    for (const auto& [lang, accepted] : cases) {
        SCOPED_TRACE(accepted);
        AppSetting::defaultSetting().setLang(lang);
        m_server->clearLog();
        EXPECT_FALSE(request(makeConfig()));
        ASSERT_EQ(m_server->requests().size(), 1u);
        EXPECT_EQ(m_server->requests()[0].header("Accept-Language"), accepted);
    }
    // TearDown does not touch the language, so it is set here to keep the last case from depending
    // on the table's order.
    AppSetting::defaultSetting().setLang(AppSetting::kLangSimplifiedChinese);
}

TEST_F(KQAppConfigTest, HostComesFromTheBundleConfigurationUnlessSet) {
    AppUser::defaultUser().setTrade_env(2);
    KQConfigDownload download;
    // Needed even though only the host is under test: with an empty organisation pathForServer
    // gives nothing.
    download.setOrg("KTH");
    test::TempDir resources;
    ASSERT_TRUE(PropertyList::writeFile(
        resources / "AppConfiguration.plist",
        PlistValue::dictionary({{"ConfigServerHost", "cfg.example.test:8443"}}), PropertyList::Format::Xml));
    Bundle::setResourcesPath(resources.path());
    EXPECT_EQ(download.pathForServer(),
              "https://cfg.example.test:8443/qel_mac/KTH/AppCast/prod/appcast.json");
    // A host set on the object wins over the one in the bundle, which is still in place at this
    // point.
    download.setConfigServerHost("other.test");
    EXPECT_EQ(download.pathForServer(), "https://other.test/qel_mac/KTH/AppCast/prod/appcast.json");

    // Without a host anywhere there is nothing to fetch.
    ASSERT_TRUE(fs::remove(resources / "AppConfiguration.plist"));
    // An empty host counts as not set, so the lookup goes back to the bundle. The property list
    // was read successfully before, yet its value is not remembered once the file is gone.
    download.setConfigServerHost("");
    EXPECT_EQ(download.pathForServer(), std::nullopt);
    // The folder disappears with this test, so the process-wide path must not keep pointing at it.
    Bundle::setResourcesPath({});
}

TEST_F(KQAppConfigTest, MatchingDocumentIsTakenAndBackedUpAsXmlPropertyList) {
    AppUser::defaultUser().setTrade_env(2);
    const json doc = document(
        2, json::array({broker("AAA", "101", "甲"), broker("BBB", "202"), broker("AAA", "303", "甲二")}));
    serve(kProdPath, doc);
    const auto config = makeConfig();
    ASSERT_TRUE(request(config));

    EXPECT_EQ(config->result(), 1);
    ASSERT_TRUE(config->Update());
    EXPECT_EQ(config->Update()->status(), 2);
    EXPECT_EQ(config->Update()->version(), "3.1.0");
    // Both AAA entries stay in the lists; the map keeps the later one.
    EXPECT_EQ(config->supportBroker(), (std::vector<std::string>{"101", "202", "303"}));
    EXPECT_EQ(config->supportBrokerOrgs(), (std::vector<std::string>{"AAA", "BBB", "AAA"}));
    ASSERT_EQ(config->brokerInfo().size(), 3u);
    EXPECT_EQ(config->brokerInfo()[0].cn_name(), "甲");
    EXPECT_EQ(config->brokerInfoMap().size(), 2u);
    EXPECT_EQ(config->brokerInfoMap().at("AAA").centerCode(), "303");
    ASSERT_EQ(config->recentOnline().size(), 1u);
    EXPECT_EQ(config->recentOnline()[0].org(), "NEW");
    ASSERT_EQ(config->publicNotice().size(), 1u);
    EXPECT_TRUE(config->publicNotice()[0].outsideAppOpen());

    // Starts as the wrong format, so the check for Xml passes only if readFile really reported it.
    PropertyList::Format format = PropertyList::Format::Binary;
    const auto stored = PropertyList::readFile(backupFile(), nullptr, &format);
    ASSERT_TRUE(stored);
    EXPECT_EQ(format, PropertyList::Format::Xml);
    // Looks at the raw bytes as well: rfind with position 0 matches only at the very start of the
    // file.
    EXPECT_EQ(readFile(backupFile()).rfind("<?xml", 0), 0u);
    // The comparison covers types too: the number 1 and the text "2" must come back from the
    // property list as they went in.
    EXPECT_EQ(config->download()->readFromBackup(), doc);
}

TEST_F(KQAppConfigTest, MismatchingDocumentFallsBackToTheBackup) {
    // Static so that the folder outlives the test, because logging is started here and not stopped
    // again.
    static test::TempDir logFolder;
    Log::start("kq_foundation_tests", logFolder.path().string());
    AppUser::defaultUser().setTrade_env(2);
    serve(kProdPath, document(2, json::array({broker("OLD", "1")})));
    // Accepted for environment 2, which leaves the OLD document as the backup for the next step.
    ASSERT_TRUE(request(makeConfig()));

    // Env 3 does not agree with trade_env 2, so this reply is rejected although its result code is
    // 1.
    serve(kProdPath, document(3, json::array({broker("NEW", "2")})));
    const auto config = makeConfig();
    // Falling back counts as success: the completion reports true when the backup could be taken.
    EXPECT_TRUE(request(config));
    EXPECT_EQ(config->supportBrokerOrgs(), (std::vector<std::string>{"OLD"}));
    // The rejected document did not replace the backup.
    EXPECT_EQ(config->download()->readFromBackup(), document(2, json::array({broker("OLD", "1")})));
    // Log lines may still be waiting to be written, so they are flushed before the file is read.
    Log::flush();
    EXPECT_NE(readFile(Log::currentFile()).find(KQAppConfig::kEnvMismatchMessage), std::string::npos);

    // No backup: nothing to fall back on.
    ASSERT_TRUE(fs::remove(backupFile()));
    // The server still sends the same mismatching reply, which shows that the success above rested
    // on the backup alone.
    EXPECT_FALSE(request(makeConfig()));
}

TEST_F(KQAppConfigTest, SlowServerGivesUpAtTheTimeOut) {
    EXPECT_EQ(KQConfigDownload::kRequestTimeoutSeconds, 6.0);
    EXPECT_EQ(KQConfigDownload().timeOut(), 6.0);

    AppUser::defaultUser().setTrade_env(1);
    // A document that would be accepted, so an empty reply can only come from the time-out.
    HttpTestServer::Reply slow{200, {}, document(1).dump()};
    slow.delay = 30s;
    m_server->route("GET", kUatPath, slow);
    KQConfigDownload download;
    download.setOrg("KTH");
    download.setConfigServerHost(host());
    download.setTimeOut(0.3);
    // The outer optional tells whether the completion came, the inner one whether it brought a
    // document.
    std::optional<std::optional<json>> reply;
    download.requestSiteFromServerWithCompletion([&](std::optional<json> r) { reply = std::move(r); });
    ASSERT_TRUE(MainQueue::shared().runUntil([&] { return reply.has_value(); }, kConfigWait));
    EXPECT_EQ(*reply, std::nullopt);
}

TEST_F(KQAppConfigTest, TestBuildNeverTouchesTheBackup) {
    AppUser::defaultUser().setTrade_env(1);
    // Written directly to the path, as a request in environment 1 would not create it.
    ASSERT_TRUE(
        KQConfigDownload::save2BackUp(document(1, json::array({broker("BAK", "9")})), backupFile().string()));
    const std::string before = readFile(backupFile());

    // The backup matches environment 1 and could be read, but the request still fails: this
    // environment does not fall back on it.
    m_server->route("GET", kUatPath, HttpTestServer::Reply{500, {}, "<html>down</html>"});
    EXPECT_FALSE(request(makeConfig()));
    serve(kUatPath, document(1, json::array({broker("NEW", "2")})));
    // The new document is taken, yet the file keeps the text with BAK, so it is not saved either.
    EXPECT_TRUE(request(makeConfig()));
    EXPECT_EQ(readFile(backupFile()), before);
}

TEST_F(KQAppConfigTest, ResultCodeAndEnvironmentDecide) {
    AppUser::defaultUser().setTrade_env(2);
    struct Case {
        const char* name;
        std::optional<json> doc;
        bool accepted;
    };
    json textResult = document(2);
    textResult["m_result"] = "1";
    json zeroResult = document(2);
    zeroResult["m_result"] = 0;
    json noResult = document(2);
    noResult.erase("m_result");
    json textEnv = document(2);
    textEnv["data"]["Env"] = "2";
    json noData = json{{"m_result", 1}};
    // The result code must be 1 and Env must equal 2, each as a number or as text. A document
    // without data, an absent one and one that is not an object are all refused.
    const Case cases[] = {
        {"number 1", document(2), true}, {"text 1", textResult, true},    {"0", zeroResult, false},
        {"missing", noResult, false},    {"env as text", textEnv, true},  {"env 3", document(3), false},
        {"no data", noData, false},      {"absent", std::nullopt, false}, {"array", json::array(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each case, so that result 0 and a missing Update show the untouched
        // initial state.
        const auto config = KQAppConfig::create();
        EXPECT_EQ(config->readFromDic(c.doc), c.accepted);
        EXPECT_EQ(config->result(), c.accepted ? 1 : 0);
        EXPECT_EQ(config->Update().has_value(), c.accepted);
    }
}

TEST_F(KQAppConfigTest, RejectedDocumentChangesNothing) {
    AppUser::defaultUser().setTrade_env(2);
    const auto config = KQAppConfig::create();
    ASSERT_TRUE(config->readFromDic(document(2, json::array({broker("AAA", "1")}))));
    // The check comes before any field is replaced, so AAA from the first document remains.
    EXPECT_FALSE(config->readFromDic(document(3, json::array({broker("BBB", "2")}))));
    EXPECT_EQ(config->supportBrokerOrgs(), (std::vector<std::string>{"AAA"}));
    // A document without lists empties them.
    json bare = document(2);
    bare["data"].erase("SupportBroker");
    bare["data"].erase("PublicNotice");
    ASSERT_TRUE(config->readFromDic(bare));
    EXPECT_TRUE(config->brokerInfo().empty());
    EXPECT_TRUE(config->brokerInfoMap().empty());
    EXPECT_TRUE(config->publicNotice().empty());
}

TEST_F(KQAppConfigTest, BrokersThatCannotBeListedAreLeftOut) {
    AppUser::defaultUser().setTrade_env(2);
    const auto config = KQAppConfig::create();
    // Seven entries, of which one stays. Left out are those without an organisation or a centre
    // code, an empty organisation, two names containing path separators and a plain text. The
    // document as a whole is still accepted.
    ASSERT_TRUE(config->readFromDic(document(
        2, json::array({json{{"centerCode", "1"}}, json{{"org", "NOCODE"}}, broker("", "2"),
                        broker("../up", "3"), broker("a/b", "4"), json("text"), broker("OK", "5")}))));
    EXPECT_EQ(config->supportBrokerOrgs(), (std::vector<std::string>{"OK"}));
    EXPECT_EQ(config->supportBroker(), (std::vector<std::string>{"5"}));
    EXPECT_EQ(config->brokerInfoMap().size(), 1u);
}

TEST_F(KQAppConfigTest, DocumentWithNullIsAcceptedButNotBackedUp) {
    AppUser::defaultUser().setTrade_env(3);
    json doc = document(3);
    // Property lists have no null value, so one null deep inside is enough to keep the document
    // from being written.
    doc["data"]["Update"]["title"] = nullptr;
    m_server->route("GET", "/qel_mac/KTH/AppCast/release/appcast.json",
                    HttpTestServer::Reply{200, {}, doc.dump(), "application/json"});
    EXPECT_TRUE(request(makeConfig()));
    EXPECT_FALSE(fs::exists(backupFile()));
}

TEST_F(KQAppConfigTest, ConfigurationGoneBeforeTheReplyReportsNo) {
    AppUser::defaultUser().setTrade_env(1);
    serve(kUatPath, document(1));
    auto config = makeConfig();
    std::optional<bool> result;
    config->requestConfigFromServerWithCompletion([&](bool ok) { result = ok; });
    // Completions run on the main queue, which is not run until the next step, so the object is
    // gone before the reply is handled. The served document would match, so the false result comes
    // from the missing object.
    config.reset();
    ASSERT_TRUE(MainQueue::shared().runUntil([&] { return result.has_value(); }, kConfigWait));
    EXPECT_FALSE(*result);
}

TEST_F(KQAppConfigTest, OrganisationThatIsNoPlainNameIsNeitherFetchedNorStored) {
    AppUser::defaultUser().setTrade_env(2);
    // The organisation becomes part of both the address and the backup file's name, so separators
    // and parent references would lead to another place.
    for (const char* org : {"", "..", "../KTH", "a/b", "a\\b"}) {
        SCOPED_TRACE(org);
        KQConfigDownload download;
        download.setOrg(org);
        download.setConfigServerHost(host());
        EXPECT_EQ(download.pathForServer(), std::nullopt);
        EXPECT_EQ(download.backupPath(), std::nullopt);
        EXPECT_FALSE(download.save(document(2)));
        EXPECT_EQ(download.readFromBackup(), std::nullopt);
        std::optional<std::optional<json>> reply;
        download.requestSiteFromServerWithCompletion([&](std::optional<json> r) { reply = std::move(r); });
        // The completion must come even though no request is sent, or a caller would wait forever.
        ASSERT_TRUE(MainQueue::shared().runUntil([&] { return reply.has_value(); }, kConfigWait));
        EXPECT_EQ(*reply, std::nullopt);
    }
    EXPECT_TRUE(m_server->requests().empty());
    // Not even the cache folder was created, so the name was refused before any path was prepared.
    EXPECT_FALSE(fs::exists(m_dir / "cache"));
}

TEST(KQAppConfigRecordsTest, DateWindowAndLooseValues) {
    // The expiry date is a number here and is read as the text "20240120". The window includes
    // publicDate and excludes expireDate: the 10th and the 19th are current, the 9th and the 20th
    // are not.
    const KQRecentOnline recent(json{{"org", "NEW"}, {"publicDate", "20240110"}, {"expireDate", 20240120}});
    EXPECT_EQ(recent.expireDate(), "20240120");
    EXPECT_FALSE(recent.isCurrentOn(20240109));
    EXPECT_TRUE(recent.isCurrentOn(20240110));
    EXPECT_TRUE(recent.isCurrentOn(20240119));
    EXPECT_FALSE(recent.isCurrentOn(20240120));

    // An empty expiry date does not mean unlimited: such a notice is not current.
    const KQPublicNotice notice(json{{"outsideAppOpen", true}, {"expireDate", ""}});
    EXPECT_TRUE(notice.outsideAppOpen());
    EXPECT_FALSE(notice.isCurrentOn(20240101));
    EXPECT_FALSE(KQPublicNotice(json{{"outsideAppOpen", "NO"}}).outsideAppOpen());

    // Numbers and text are converted both ways: "3" gives 3, "2" gives 2.0 and 7 gives "7". A
    // value that is not an object yields defaults instead of an error.
    const CvDataModel update(json{{"status", "3"}, {"cpuMonitor", 0.5}, {"blockMonitor", "2"}, {"title", 7}});
    EXPECT_EQ(update.status(), 3);
    EXPECT_EQ(update.cpuMonitor(), 0.5);
    EXPECT_EQ(update.blockMonitor(), 2.0);
    EXPECT_EQ(update.title(), "7");
    EXPECT_EQ(CvDataModel(json("not an object")).status(), 0);
}

}  // namespace
}  // namespace kq
