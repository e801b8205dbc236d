/*
 * Runs JQWTradeConfig against an HTTPS server on loopback and checks which trade-configuration
 * documents it accepts, what its sub-records then hold, and when the stored backup is written or
 * read. The environment number in AppUser decides both the address asked for and the Env value a
 * document must carry, so each test sets it before reading or requesting. Some tests hand a
 * document straight to readFromDic; the others go through the server and pump the main queue until
 * the completion arrives. User, settings, CA file and cache root are process-wide state, so the
 * fixture swaps them per test.
 */
#include <gtest/gtest.h>

#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/FileManager.h"
#include "foundation/JQWTradeConfig.h"
#include "foundation/KQConfigDownload.h"
#include "foundation/ServerHost.h"
#include "peers/HttpTestServer.h"
#include "peers/TestCertificateAuthority.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"
#include "platform/PropertyList.h"
#include "platform/UserDefaults.h"
#include "support/QueuedWork.h"
#include "support/TestSupport.h"

namespace kq {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using peers::HttpTestServer;
using peers::TestCertificateAuthority;
using namespace std::chrono_literals;

// Parsed anew on each call, so a test can change its copy without touching another's. The
// fixture's own Env matches environment 2, which is why tests for other environments pass the
// document through withEnv.
json demoDocument() {
    return json::parse(
        test::readFile(kq::test::sourceFile(__FILE__).parent_path() / "fixtures/trade_config_demo.json"));
}

// Works on a copy, so the caller's document stays as it was. The value is json rather than int so
// that a test can also write a text ("1") or a number wider than 16 bits (65537).
json withEnv(json document, const json& env) {
    document["data"]["Env"] = env;
    return document;
}

// The configuration server over HTTPS on loopback serving the demo broker "DEM"; the user's environment,
// settings and cache root are the test's own.
class JQWTradeConfigTest : public testing::Test {
protected:
    // The same name is written out again in pathFor and backupFile; change all three together.
    static constexpr const char* kOrg = "DEM";

    void SetUp() override {
        AppUser::resetForTesting();
        // AppSetting gets the address of m_defaults, so the pointer must be taken back before that
        // member is destroyed; TearDown does so by passing nullptr.
        AppSetting::resetForTesting(&m_defaults);
        // The language decides which address variants a document yields when it is read. The
        // whole-document test counts on simplified Chinese here.
        AppSetting::defaultSetting().setLang(AppSetting::kLangSimplifiedChinese);
        const TestCertificateAuthority* authority = TestCertificateAuthority::shared();
        ASSERT_NE(authority, nullptr);
        m_server = std::make_unique<HttpTestServer>(*authority);
        ASSERT_TRUE(m_server->start());
        // Remembered before it is replaced, because the CA file is one setting for the whole
        // process and TearDown has to give it back. The loopback server runs on the test
        // authority, which HTTPS checks would otherwise not accept.
        m_previousCaFile = HttpClient::caFile();
        HttpClient::setCaFile(authority->caCertFile().string());
    }

    void TearDown() override {
        HttpClient::setCaFile(m_previousCaFile);
        m_server->stop();
        AppSetting::resetForTesting(nullptr);
        AppUser::resetForTesting();
    }

    // The environment is part of the path, so a request made for another environment than the one
    // served finds no route.
    static std::string pathFor(int env) {
        return std::string("/qel_mac/DEM/AppCast/") + std::string(KQConfigDownload::environmentName(env)) +
               "/appcast.json";
    }

    // Tests call this and fail() repeatedly for one path, and rely on the latest reply being the
    // one given.
    void serve(int env, const json& body) {
        m_server->route("GET", pathFor(env), HttpTestServer::Reply{200, {}, body.dump(), "application/json"});
    }
    void fail(int env) { m_server->route("GET", pathFor(env), HttpTestServer::Reply{500, {}, "down"}); }

    // Needs a started server, since the port is read from it. The record is held by shared_ptr so
    // that a test can let go of it while a request is under way, as
    // RecordGoneBeforeTheReplyReportsNo does.
    std::shared_ptr<JQWTradeConfig> makeConfig() {
        auto config = std::make_shared<JQWTradeConfig>();
        config->download()->setConfigServerHost("127.0.0.1:" + std::to_string(m_server->port()));
        return config;
    }

    // Runs the request and the main queue until the completion came, which must be once, on the main thread.
    bool request(const std::shared_ptr<JQWTradeConfig>& config) {
        // Counted apart from the result, since a second call would merely overwrite the optional
        // and pass unnoticed.
        int calls = 0;
        std::optional<bool> result;
        config->requestSiteFromServerForOrg(kOrg, [&](bool accepted) {
            EXPECT_TRUE(MainQueue::isMainThread());
            ++calls;
            result = accepted;
        });
        // The wait ends as soon as a result is there; 30 seconds is the upper limit, not the usual
        // duration. This has to run on the main thread, as the completion is expected there.
        EXPECT_TRUE(MainQueue::shared().runUntil([&] { return result.has_value(); }, 30s));
        // A second completion would be queued with the first.
        test::drainMainQueue();
        EXPECT_EQ(calls, 1);
        // A request that timed out also gives false, but the expectation on runUntil has failed
        // the test by then, so false is not mistaken for a plain refusal.
        return result.value_or(false);
    }

    // Reads through a downloader of its own, which knows nothing but the organisation, so the
    // answer comes from what was stored and not from the record that made the request.
    static std::optional<json> storedBackup() {
        KQConfigDownload download;
        download.setOrg(kOrg);
        return download.readFromBackup();
    }

    // Must be the file the downloader uses for this organisation: tests delete it, plant it and
    // look for it directly. It is worked out on each call because the backup folder depends on the
    // cache root set for the test.
    fs::path backupFile() const { return fs::path(FileManager::backupPath()) / "DEM_TradeConfig.json"; }

    // Declared first because m_cache and m_defaults build their paths from it. Members are
    // destroyed in reverse order, so both are gone before the folder object is.
    test::TempDir m_dir;
    test::ScopedVariable m_cache{"XDG_CACHE_HOME", (m_dir / "cache").c_str()};
    UserDefaults m_defaults{m_dir / "defaults.plist"};
    std::unique_ptr<HttpTestServer> m_server;
    std::string m_previousCaFile;
};

TEST_F(JQWTradeConfigTest, DemoDocumentIsReadWhole) {
    AppUser::defaultUser().setTrade_env(2);
    // Served unchanged: its Env already agrees with the environment set above, and a mismatch
    // would be refused.
    serve(2, demoDocument());
    const auto config = makeConfig();
    ASSERT_TRUE(request(config));

    EXPECT_EQ(config->org(), "DEM");
    EXPECT_EQ(config->result(), 1);
    ASSERT_TRUE(config->Update());
    EXPECT_EQ(config->Update()->status(), 1);
    EXPECT_EQ(config->Update()->urlOfficial(), "https://dl.demo.test/kq");

    // The port-70000 entry is left out (it would wrap to 4464); a numeric-text port is a port.
    const auto& servers = config->CMS_Servers();
    ASSERT_EQ(servers.size(), 3u);
    EXPECT_EQ(servers[0]->host(), "127.0.0.1");
    EXPECT_EQ(servers[0]->port(), 7710);
    EXPECT_EQ(servers[0]->rawServerName(), "演示主站");
    EXPECT_EQ(servers[0]->en_name(), "Demo Main");
    EXPECT_EQ(servers[0]->key(), "demo_1");
    EXPECT_EQ(servers[1]->port(), 7711);
    EXPECT_EQ(servers[1]->cht_name(), "演示備站");
    EXPECT_EQ(servers[2]->key(), "demo_3");

    ASSERT_TRUE(config->CompanyInfo());
    EXPECT_EQ(config->CompanyInfo()->phone(), "+852 2000 0000");
    EXPECT_TRUE(config->CompanyInfo()->extra().empty());
    EXPECT_EQ(config->CompanyInfo()->extra_en().size(), 4u);

    EXPECT_EQ(config->RefeshTime(), 30);
    EXPECT_EQ(config->BuyLimit(), 20);
    EXPECT_EQ(config->SellLimit(), 25);
    EXPECT_EQ(config->MarketCodes(), (std::vector<std::string>{"HKG", "USA", "HGT", "TWN"}));
    EXPECT_EQ(config->VEZAddMarket(), (std::vector<std::string>{"TWN"}));
    EXPECT_EQ(config->DefaultFavorStocks(), (std::vector<std::string>{"E00700", "NAAPL"}));
    EXPECT_TRUE(config->DeleteTodayTradeColumns().empty());
    EXPECT_EQ(config->DeleteHistoryTradeColumns(), (std::vector<std::string>{"fee", "stoploss"}));
    EXPECT_EQ(config->PasswordTips()["zh-Hans"]["tradePass"], "交易密码为6位数字");
    EXPECT_EQ(config->TowFATips()["en"]["Tip"], "Enter the SMS code");
    EXPECT_EQ(config->priceType()["HKG"].size(), 4u);

    ASSERT_TRUE(config->marketService());
    ASSERT_TRUE(config->marketService()->overSea());
    EXPECT_TRUE(config->marketService()->overSea()->RemoveAService());
    EXPECT_FALSE(config->marketService()->overSea()->RemoveHGTService());
    EXPECT_TRUE(config->marketService()->mainLand()->RemoveSGTervice());

    ASSERT_TRUE(config->Extra());
    // The %@ placeholders come through unfilled; reading does not format the address.
    EXPECT_EQ(config->Extra()->depositURL(), "https://www.demo.test/deposit?a=%@&b=%@");
    // Language 1: the simplified-Chinese variant; the English disclaimer stays unused.
    EXPECT_EQ(config->Extra()->forgetPassUrl(), "https://www.demo.test/forget/chs");
    EXPECT_EQ(config->Extra()->disclaimerURL(), "");
    // Unlike the two addresses above, this one stays a map keyed by language instead of being
    // narrowed to the current language at reading time.
    EXPECT_EQ(config->Extra()->lv2URL(),
              (std::map<std::string, std::string>{{"zh-Hans", "https://www.demo.test/lv2?token="}}));

    ASSERT_TRUE(config->ipoInfo());
    EXPECT_TRUE(config->ipoInfo()->show());
    EXPECT_EQ(config->ipoInfo()->IPOApplyViewType(), 1);

    // Flags are booleans or numbers; text and null count as absent.
    ASSERT_TRUE(config->permission());
    EXPECT_TRUE(config->permission()->canModifyOrderInMarketUS());
    EXPECT_TRUE(config->permission()->canModifyOrderInMarketHGT());
    EXPECT_FALSE(config->permission()->canModifyOrderInMarketSGT());
    EXPECT_FALSE(config->permission()->shouldQueryAEaccount());
    EXPECT_FALSE(config->permission()->showTotalFees());
    EXPECT_TRUE(config->permission()->HideHistoryTrade());
}

TEST_F(JQWTradeConfigTest, RejectedDocumentsLeaveTheRecordEmpty) {
    // Environment 1 is chosen so that 65537 below becomes a near miss: 65537 - 65536 = 1. Env has
    // to be compared at full width, because cut to 16 bits it would equal the user's environment.
    AppUser::defaultUser().setTrade_env(1);
    json noResult = demoDocument();
    noResult["m_result"] = 0;
    json textResult = demoDocument();
    textResult["m_result"] = "1";
    json wrapsToOne = withEnv(demoDocument(), 65537);
    const std::pair<const char*, std::optional<json>> cases[] = {
        {"nothing", std::nullopt},
        {"not an object", json::array({1})},
        {"m_result 0", noResult},
        {"m_result absent", json{{"data", demoDocument()["data"]}}},
        {"Env of another environment", withEnv(demoDocument(), 2)},
        {"Env absent", json{{"m_result", 1}, {"data", json::object()}}},
        {"Env equal only in 16 bits", wrapsToOne},
    };
    for (const auto& [name, document] : cases) {
        SCOPED_TRACE(name);
        // A new record for each case, so the empty state checked below cannot be left over from,
        // or hidden by, an earlier case.
        JQWTradeConfig config;
        EXPECT_FALSE(config.readFromDic(document));
        EXPECT_EQ(config.result(), 0);
        EXPECT_FALSE(config.permission());
        EXPECT_TRUE(config.CMS_Servers().empty());
    }
    // A numeric text counts as the number.
    JQWTradeConfig config;
    EXPECT_TRUE(config.readFromDic(withEnv(textResult, "1")));
}

TEST_F(JQWTradeConfigTest, AbsentKeysGiveEmptySubRecords) {
    AppUser::defaultUser().setTrade_env(3);
    JQWTradeConfig config;
    // Permission is a text where an object belongs, and the servers are null. Neither makes the
    // document unacceptable: with m_result and Env right, such keys read like absent ones.
    ASSERT_TRUE(config.readFromDic(
        json{{"m_result", 1},
             {"data", {{"Env", 3}, {"Permission", "on"}, {"CMS_Servers", nullptr}, {"BuyLimit", nullptr}}}}));
    ASSERT_TRUE(config.permission());
    // Goes through the table of key and member pointer, so a flag added to kFlags is checked here
    // without further change.
    for (size_t i = 0; i < JQWPermissionSwitch::kFlagCount; ++i) {
        EXPECT_FALSE((*config.permission()).*JQWPermissionSwitch::kFlags[i].member)
            << JQWPermissionSwitch::kFlags[i].key;
    }
    // Pins the size of the table; adding or removing a flag means changing this number too.
    EXPECT_EQ(JQWPermissionSwitch::kFlagCount, 26u);
    // After an accepted read the sub-records exist even when their keys are absent, so they can be
    // used without a null check. After a refused read that does not hold:
    // RejectedDocumentsLeaveTheRecordEmpty expects permission() to be null.
    EXPECT_TRUE(config.CompanyInfo() && config.Extra() && config.ipoInfo() && config.Update());
    ASSERT_TRUE(config.marketService() && config.marketService()->overSea() &&
                config.marketService()->mainLand());
    EXPECT_TRUE(config.CMS_Servers().empty());
    EXPECT_TRUE(config.priceType().empty());
}

TEST_F(JQWTradeConfigTest, LanguageVariantsArePickedOnceWhenRead) {
    AppUser::defaultUser().setTrade_env(1);
    // Each address lacks one language on purpose: forgetPassUrl has no CHS variant and
    // disclaimerURL no CHT one. The expected result is then an empty text, not a variant of
    // another language. Language 0 matches no variant and leaves both empty.
    const json extra{{"forgetPassUrl_CHT", "cht"},
                     {"forgetPassUrl_EN", "en"},
                     {"disclaimerURL_EN", "den"},
                     {"disclaimerURL_CHS", "dchs"}};
    const json document{{"m_result", 1}, {"data", {{"Env", 1}, {"Extra", extra}}}};
    const std::tuple<uint64_t, const char*, const char*> cases[] = {
        {AppSetting::kLangSimplifiedChinese, "", "dchs"},
        {AppSetting::kLangTraditionalChinese, "cht", ""},
        {AppSetting::kLangEnglish, "en", "den"},
        {0, "", ""},
    };
    for (const auto& [lang, forget, disclaimer] : cases) {
        SCOPED_TRACE(lang);
        AppSetting::defaultSetting().setLang(lang);
        JQWTradeConfig config;
        ASSERT_TRUE(config.readFromDic(document));
        // Changed after the read and before the getters are called. In the English case the result
        // must still be "en"; a getter that chose its variant when called would give "cht".
        AppSetting::defaultSetting().setLang(AppSetting::kLangTraditionalChinese);
        EXPECT_EQ(config.Extra()->forgetPassUrl(), forget);
        EXPECT_EQ(config.Extra()->disclaimerURL(), disclaimer);
    }
    // A present address wins over every variant, also an empty one.
    AppSetting::defaultSetting().setLang(AppSetting::kLangEnglish);
    JQWTradeConfig config;
    ASSERT_TRUE(config.readFromDic(
        json{{"m_result", 1},
             {"data", {{"Env", 1}, {"Extra", {{"forgetPassUrl", ""}, {"forgetPassUrl_EN", "en"}}}}}}));
    EXPECT_EQ(config.Extra()->forgetPassUrl(), "");
}

TEST_F(JQWTradeConfigTest, ProductionAndReleaseBackUpAndFallBack) {
    // Static because logging is started here and not stopped again, so its folder has to outlive
    // this test.
    static test::TempDir logFolder;
    Log::start("kq_foundation_tests", logFolder.path().string());
    for (const int env : {2, 3}) {
        SCOPED_TRACE(env);
        AppUser::defaultUser().setTrade_env(static_cast<int16_t>(env));
        // Each environment starts without a backup; otherwise the file left by the previous round
        // could hide that nothing was written.
        fs::remove(backupFile());
        const json accepted = withEnv(demoDocument(), env);
        serve(env, accepted);
        ASSERT_TRUE(request(makeConfig()));
        // Backed up as an XML property list, whatever the name says.
        PropertyList::Format format = PropertyList::Format::Binary;
        ASSERT_TRUE(PropertyList::readFile(backupFile(), nullptr, &format));
        EXPECT_EQ(format, PropertyList::Format::Xml);
        EXPECT_EQ(storedBackup(), accepted);

        json rejectedResult = accepted;
        rejectedResult["m_result"] = 2;
        const std::pair<const char*, std::function<void()>> failures[] = {
            {"download failed", [&] { fail(env); }},
            {"Env mismatch", [&] { serve(env, withEnv(demoDocument(), env == 2 ? 3 : 2)); }},
            {"m_result 2", [&] { serve(env, rejectedResult); }},
        };
        for (const auto& [name, arrange] : failures) {
            SCOPED_TRACE(name);
            arrange();
            // A new record has no servers of its own, and none of the three replies is acceptable,
            // so the three servers found below must come from the backup.
            const auto config = makeConfig();
            ASSERT_TRUE(request(config));
            EXPECT_EQ(config->CMS_Servers().size(), 3u);
            // The rejected document did not replace the backup.
            EXPECT_EQ(config->download()->readFromBackup(), accepted);
        }
        // No backup: nothing to fall back on.
        fs::remove(backupFile());
        fail(env);
        EXPECT_FALSE(request(makeConfig()));
    }
    // Lines may still be waiting to be written, so the log is flushed before its file is read.
    Log::flush();
    // The message stems from the Env mismatch case above; the port message comes from the demo
    // document's out-of-range server entry, which is reported as well as left out.
    EXPECT_NE(test::readFile(Log::currentFile()).find(JQWTradeConfig::kEnvMismatchMessage),
              std::string::npos);
    EXPECT_NE(test::readFile(Log::currentFile()).find("port 70000 out of range"), std::string::npos);
}

TEST_F(JQWTradeConfigTest, UatNeitherWritesNorReadsTheBackup) {
    AppUser::defaultUser().setTrade_env(1);
    const json good = withEnv(demoDocument(), 1);
    // A backup that would be accepted is there, and still a failed download reports NO.
    ASSERT_TRUE(KQConfigDownload::save2BackUp(good, backupFile().string()));
    fail(1);
    EXPECT_FALSE(request(makeConfig()));

    // The planted file has to go first, or the existence check at the end would find it rather
    // than one written by the request.
    fs::remove(backupFile());
    serve(1, good);
    ASSERT_TRUE(request(makeConfig()));
    EXPECT_FALSE(fs::exists(backupFile()));
}

TEST_F(JQWTradeConfigTest, RecordGoneBeforeTheReplyReportsNo) {
    AppUser::defaultUser().setTrade_env(2);
    serve(2, demoDocument());
    std::optional<bool> result;
    {
        // The only strong reference held by the test ends with this block, before the main queue
        // is run. The completion must still be called, and with false, although the document
        // served is an acceptable one.
        auto config = makeConfig();
        config->requestSiteFromServerForOrg(kOrg, [&](bool accepted) { result = accepted; });
    }
    ASSERT_TRUE(MainQueue::shared().runUntil([&] { return result.has_value(); }, 30s));
    EXPECT_FALSE(*result);
}

TEST_F(JQWTradeConfigTest, OrganisationThatIsNoPlainNameFetchesNothing) {
    AppUser::defaultUser().setTrade_env(2);
    // The name becomes part of an address and of a file name, so an empty one or one with a path
    // separator is refused before any request.
    for (const char* org : {"", "../DEM", "a/b"}) {
        SCOPED_TRACE(org);
        // Emptied per name, so that the check on requests() speaks of this name alone.
        m_server->clearLog();
        auto config = makeConfig();
        std::optional<bool> result;
        config->requestSiteFromServerForOrg(org, [&](bool accepted) { result = accepted; });
        // A refusal still calls the completion, so a caller may wait for it in every case tried
        // here.
        ASSERT_TRUE(MainQueue::shared().runUntil([&] { return result.has_value(); }, 30s));
        EXPECT_FALSE(*result);
        EXPECT_TRUE(m_server->requests().empty());
    }
}

}  // namespace
}  // namespace kq
