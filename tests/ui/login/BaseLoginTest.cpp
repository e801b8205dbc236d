/*
 * Runs the base login screen with its surroundings replaced by function hooks and checks what it
 * asks of them and what it leaves behind. Each test fills a Services value, builds a screen from
 * it, triggers one step and then reads the recorded calls, the account store, the user defaults or
 * the process-wide user and environment flags. Steps that finish later are awaited by pumping the
 * event loop with a time limit. Since many of these flags are static, the fixture sets them before
 * each test and puts them back afterwards. Just the zone test that needs an HTTP answer starts the
 * local market.
 */
#include "ScreenTest.h"

#include "features/login/core/KQAppAccount.h"
#include "foundation/AlertPresenter.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/SecurityUtil.h"
#include "foundation/ServerHost.h"
#include "http/ResponseServersDomain.h"
#include "localmarket/LocalMarket.h"
#include "localmarket/LocalMarketSettings.h"
#include "platform/HttpClient.h"
#include "platform/MainQueue.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "platform/WorkspaceNotifications.h"
#include "support/QueuedWork.h"
#include "support/RecordingAlerts.h"
#include "ui/OwnerTimers.h"
#include "ui/login/KQBaseLoginViewController.h"

#include <QApplication>

#include <optional>
#include <string>
#include <vector>

namespace kq::test {
namespace {

using namespace std::chrono_literals;

// A screen that records its hooks.
class RecordingScreen : public KQBaseLoginViewController {
public:
    using KQBaseLoginViewController::KQBaseLoginViewController;
    // Lets the base class act first and counts the alerts afterwards, so the count includes
    // whatever was shown up to the end of that step.
    void didDownloadAllFiles(bool success) override {
        KQBaseLoginViewController::didDownloadAllFiles(success);
        downloads.push_back(success);
        alertsAtDownload = alerts ? alerts->texts.size() : 0;
    }
    void updateTips(const std::string& text, float) override { tips.push_back(text); }
    std::vector<bool> downloads;
    std::vector<std::string> tips;
    size_t alertsAtDownload = 0;
    // Borrowed and optional: without it `alertsAtDownload` stays 0, which then says nothing about
    // order.
    test::RecordingAlerts* alerts = nullptr;
};

class BaseLoginTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        AppUser::resetForTesting();
        // Has to follow the reset, which would otherwise clear the organisation again. The store
        // queries below look for rows under this same "KQLM".
        AppUser::defaultUser().setOrg(std::string("KQLM"));
        m_alerts = std::make_shared<test::RecordingAlerts>();
        AlertPresenter::setShared(m_alerts);
        m_store = std::make_unique<KQAppAccount>((m_dir / "AccountInfo.db").string());
    }
    void TearDown() override {
        // The previous CA file is known just when a market was started; restoring it in the other
        // tests would overwrite the setting with an empty path.
        if (m_market) {
            HttpClient::setCaFile(m_previousCa);
            m_market->stop();
        }
        // Clock, alert presenter, user and environment flag are shared by the whole process, so
        // leaving one set would carry over into the next test.
        OwnerTimers::setClock(nullptr);
        AlertPresenter::setShared(nullptr);
        AppUser::resetForTesting();
        ResponseServersDomain::setTestEnvironment(false);
        ScreenTest::TearDown();
    }
    // The local market's API, which answers the IP-zone question with the mainland.
    std::string startMarket() {
        std::string error;
        auto settings = localmarket::LocalMarketSettings::fromCommandLine(
            {"--data-dir", (m_dir / "lm").string()}, &error);
        EXPECT_TRUE(settings) << error;
        m_market = std::make_unique<localmarket::LocalMarket>(std::move(*settings));
        EXPECT_TRUE(m_market->start(&error)) << error;
        // Saved before it is replaced, so that TearDown can put the old path back.
        m_previousCa = HttpClient::caFile();
        HttpClient::setCaFile(m_market->caCertFile().string());
        return m_market->apiBaseUrl();
    }
    // The smallest set of hooks: the account store and nothing else. The pointer is borrowed, so a
    // test that replaces m_store has to call this afterwards, and the store has to outlive the
    // screen.
    KQBaseLoginViewController::Services services() {
        KQBaseLoginViewController::Services services;
        services.accounts = m_store.get();
        return services;
    }
    static UserDefaults& defaults() { return AppSetting::userDefaults(); }

    std::shared_ptr<test::RecordingAlerts> m_alerts;
    std::unique_ptr<KQAppAccount> m_store;
    std::unique_ptr<localmarket::LocalMarket> m_market;
    std::string m_previousCa;
};

TEST_F(BaseLoginTest, IpZoneAnswersSetTheOverseasFlagOrLeaveIt) {
    struct Case {
        std::optional<nlohmann::json> answer;
        bool before;
        bool after;
    };
    // "OTHER" in any letter case raises the flag and another zone lowers it; each of those rows
    // starts from the opposite value so that the change shows. An answer without the field, one
    // that is no object, or none at all leaves the flag alone. The missing field is tried from
    // both values, since one alone could not tell "kept" from "set to that value". The key has to
    // be spelled "contry_id", as the screen reads it.
    const std::vector<Case> cases = {
        {nlohmann::json{{"contry_id", "OTHER"}}, false, true},
        {nlohmann::json{{"contry_id", "oThEr"}}, false, true},
        {nlohmann::json{{"contry_id", "CN"}}, true, false},
        {nlohmann::json{{"contry_id", "HK"}}, true, false},
        {nlohmann::json{{"ip", "127.0.0.1"}}, true, true},
        {nlohmann::json{{"ip", "127.0.0.1"}}, false, false},
        {nlohmann::json::array({"OTHER"}), false, false},
        {std::nullopt, true, true},
    };
    for (const Case& c : cases) {
        AppUser::defaultUser().setOverSea(c.before);
        KQBaseLoginViewController::applyIpZoneAnswer(c.answer);
        EXPECT_EQ(AppUser::defaultUser().overSea(), c.after) << (c.answer ? c.answer->dump() : "none");
    }
}

TEST_F(BaseLoginTest, NetworkBackAsksTheZoneUnreachableDoesNot) {
    KQBaseLoginViewController::Services withZone = services();
    withZone.ipZoneBaseUrl = startMarket();
    RecordingScreen screen(withZone);
    // The local market answers the mainland: a request is seen as the flag going down.
    struct Case {
        int64_t state;
        bool asks;
    };
    // States 1 and 2 cause a request, 0 and -1 do not.
    for (const Case c : {Case{0, false}, Case{-1, false}, Case{1, true}, Case{2, true}}) {
        // Raised again in every round, because a round that asked has lowered it.
        AppUser::defaultUser().setOverSea(true);
        Notification note;
        note.name = std::string(kNotificationNetworkHasChanged);
        note.userInfo = {{"info", c.state}};
        screen.networkHasChanged(note);
        if (c.asks) {
            EXPECT_TRUE(pumpEventsUntil([] { return !AppUser::defaultUser().overSea(); }, 10s)) << c.state;
        } else {
            // A request would have been asked and answered once the pools' and the main queue's work is done.
            ASSERT_TRUE(finishQueuedWork()) << c.state;
            EXPECT_TRUE(AppUser::defaultUser().overSea()) << c.state;
        }
    }
}

TEST_F(BaseLoginTest, BrokerSwitchReopensForThePickOrChangesNothing) {
    struct Case {
        std::optional<std::string> picked;
        std::vector<std::string> changes;
        std::optional<std::string> stored;
    };
    // No pick and an empty pick both count as no choice: no window change and nothing stored. A
    // real pick does both, once.
    const std::vector<Case> cases = {
        {std::nullopt, {}, std::nullopt},
        {std::string(), {}, std::nullopt},
        {std::string("KQLM"), {"KQLM"}, std::string("KQLM")},
    };
    for (const Case& c : cases) {
        // Cleared each round, so that a value stored by an earlier case cannot pass for this one's
        // result.
        defaults().removeObjectForKey(KQBaseLoginViewController::kLastLoginBrokerKey);
        std::vector<std::string> changes;
        KQBaseLoginViewController::Services switching = services();
        switching.chooseBroker = [&c] { return c.picked; };
        switching.changeLoginWindowToOtherWithOrg = [&changes](const std::string& org) {
            changes.push_back(org);
        };
        RecordingScreen screen(switching);
        screen.changeToOtherBroker();
        EXPECT_EQ(changes, c.changes);
        EXPECT_EQ(defaults().stringForKey(KQBaseLoginViewController::kLastLoginBrokerKey), c.stored);
    }
}

TEST_F(BaseLoginTest, TradingOnlyShowsMainWindowThenBlindOrderAlert) {
    struct Case {
        bool httpLogsIn;
        std::vector<std::string> alerts;
    };
    const std::string blind(KQBaseLoginViewController::kTextBlindOrdersOnly);
    const std::string http(KQBaseLoginViewController::kTextHttpLoginFailed);
    // When the HTTP login fails its alert comes first and the blind-order alert second; when it
    // succeeds the blind-order alert stands alone. Either way the trading login carries on to the
    // main window.
    for (const Case& c : {Case{true, {blind}}, Case{false, {http, blind}}}) {
        m_alerts->texts.clear();
        int pings = 0;
        KQBaseLoginViewController::Services local = services();
        // Answers within the call, so the screen has to cope with a result that arrives before
        // httpLogin returns.
        local.httpLogin = [&c](std::function<void(bool)> done) { done(c.httpLogsIn); };
        local.loadFilesSystem = [](KQBaseLoginViewController::Progress progress, std::function<void()> done) {
            progress("正在加载本地文件...", 0.5f);
            // Finishes on a later turn of the main queue, which is why the test has to pump events
            // instead of checking straight after loadFileSystem().
            MainQueue::shared().async(std::move(done));
        };
        local.ping = [&pings] { ++pings; };
        RecordingScreen screen(local);
        screen.alerts = m_alerts.get();
        screen.loadFileSystem();
        // The blind-order alert is the last step, so once the count is reached the download, tips
        // and ping records can be read as final.
        ASSERT_TRUE(pumpEventsUntil([&] { return m_alerts->texts.size() == c.alerts.size(); }, 30s));
        EXPECT_EQ(m_alerts->texts, c.alerts);
        EXPECT_EQ(screen.downloads, std::vector<bool>{true});
        // The main window first, the alert over it.
        EXPECT_EQ(screen.alertsAtDownload, c.alerts.size() - 1);
        EXPECT_EQ(screen.tips, std::vector<std::string>{"正在加载本地文件..."});
        EXPECT_EQ(pings, 1);
    }
}

TEST_F(BaseLoginTest, OlderSavedPasswordMovesIntoTheStoreOnce) {
    struct Case {
        std::optional<std::string> sealed;  // the entry's password as older versions wrote it
        std::optional<std::string> password;
    };
    // The second row cannot be decrypted. The account must still move over, with no password,
    // rather than be dropped or carry the unreadable text along.
    const std::vector<Case> cases = {
        {SecurityUtil::encryptAESData("s3cret"), std::string("s3cret")},
        {std::string("not base64 at all"), std::nullopt},
    };
    // Has to be a reference: the case's index is worked out from its address within the vector,
    // and a copy would have an unrelated one.
    for (const Case& c : cases) {
        // Every case gets its own database file, so a row moved by the previous case cannot
        // satisfy the one-row check. The old store is replaced before services() hands out its
        // pointer.
        m_store = std::make_unique<KQAppAccount>(
            (m_dir / ("AccountInfo-" + std::to_string(&c - cases.data()) + ".db")).string());
        PlistValue entry;
        entry.set("account", PlistValue(std::string("old-user")));
        entry.set("password", PlistValue(c.sealed.value_or(std::string())));
        defaults().setDictionary(entry, KQBaseLoginViewController::kRemindPasswordKey);
        RecordingScreen screen(services());
        const auto first = screen.readPassword();
        ASSERT_TRUE(first);
        EXPECT_EQ(first->account, "old-user");
        EXPECT_EQ(first->password, c.password);
        // The old entry is gone after the first read, so the second one has no source but the
        // store and cannot move the password again.
        EXPECT_FALSE(defaults().objectForKey(KQBaseLoginViewController::kRemindPasswordKey));
        // Read again: from the store alone, one row.
        const auto second = screen.readPassword();
        ASSERT_TRUE(second);
        EXPECT_EQ(second->password, c.password);
        // The account is listed once after two reads, and it is listed in the second case too,
        // where no password could be kept.
        EXPECT_EQ(m_store->queryAllAccountForOrg("KQLM", KQBaseLoginViewController::kAccountWithPassword),
                  std::vector<std::string>{"old-user"});
    }
}

TEST_F(BaseLoginTest, RemindedTradeAccountKeepsNoPassword) {
    RecordingScreen screen(services());
    // remindPassword() is given a switch and an account type; the account and password it saves
    // come from the current user set here.
    AppUser::defaultUser().setAccount(std::string("80000001"));
    AppUser::defaultUser().setPassword(std::string("888888"));
    screen.remindPassword(true, KQBaseLoginViewController::kAccountTrade);
    screen.remindPassword(true, KQBaseLoginViewController::kAccountWithPassword);
    // The same account is saved under two types, and the type decides: the trade row has no
    // password, the other keeps it. Storing one does not spill into the other.
    EXPECT_EQ(m_store->queryPasswordOfAccount("80000001", "KQLM", KQBaseLoginViewController::kAccountTrade),
              std::nullopt);
    EXPECT_EQ(
        m_store->queryPasswordOfAccount("80000001", "KQLM", KQBaseLoginViewController::kAccountWithPassword),
        std::optional<std::string>("888888"));
    // Passing false forgets the account: the trade list is empty afterwards, not merely without a
    // password.
    screen.remindPassword(false, KQBaseLoginViewController::kAccountTrade);
    EXPECT_EQ(m_store->queryAllAccountForOrg("KQLM", KQBaseLoginViewController::kAccountTrade),
              std::vector<std::string>{});
}

// What a screen asked of the site chooser while it prepared the servers.
struct SitePreparation {
    std::vector<KQBaseLoginViewController::ServerConfiguration> published;
    std::vector<KQBaseLoginViewController::Sites> fixed;
    int reads = 0;
    int speedTests = 0;
    // The screen's completion callback, held until the test calls it, so the test decides when the
    // site file has arrived. Empty until the screen asks for the download.
    std::function<void()> downloadDone;
};

// Adds recording hooks to a copy of the given services. They hold `seen` by reference, so it must
// be declared before the screen and outlive it; `listsServers` is copied and decides whether
// reading the site file yields servers.
KQBaseLoginViewController::Services preparing(KQBaseLoginViewController::Services services,
                                              SitePreparation& seen, bool listsServers) {
    services.publishServerFlags = [&seen](const KQBaseLoginViewController::ServerConfiguration& c) {
        seen.published.push_back(c);
    };
    services.downloadSiteFile = [&seen](std::function<void()> done) { seen.downloadDone = std::move(done); };
    services.loadServerHost = [&seen, listsServers] {
        ++seen.reads;
        return listsServers;
    };
    services.setServerSites = [&seen](const KQBaseLoginViewController::Sites& sites) {
        seen.fixed.push_back(sites);
    };
    services.autoChooseSite = [&seen](std::function<void(const KQBaseLoginViewController::Sites&)> done) {
        ++seen.speedTests;
        // The speed test answers at once with a real-time server and no other kind, which is what
        // bestRealServer() is later checked for.
        auto best = ServerHost::serverWithHost("10.1.1.1", 7709);
        best->setKey("fastest");
        done(KQBaseLoginViewController::Sites{best, nullptr, nullptr});
    };
    return services;
}

TEST_F(BaseLoginTest, ServerPreparationFollowsTheConfiguredEnvironment) {
    struct Case {
        const char* name;
        bool isUat;
        bool overSea;
        bool listsServers;
        int reads;
        int speedTests;
    };
    // The test environment skips both the site file's servers and the speed test, although servers
    // are on offer, and uses the configured host. Production reads the file once and runs the
    // speed test if it listed servers; with none listed there is no test and no best server.
    const std::vector<Case> cases = {
        {"test environment", true, true, true, 0, 0},
        {"production", false, false, true, 1, 1},
        {"production, no site file", false, false, false, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KQBaseLoginViewController::ServerConfiguration configuration;
        configuration.serverHost = ServerHost::serverWithHost("192.0.2.7", 7709);
        configuration.serverHost->setKey("uat_vez");
        configuration.isUat = c.isUat;
        configuration.overSea = c.overSea;
        KQBaseLoginViewController::Services configured = services();
        configured.configuration = configuration;
        SitePreparation seen;
        const auto clock = std::make_shared<ManualClock>();
        // Installed before the screen is built, so that the delays it starts run on this clock and
        // pass when the test advances it, without real waiting.
        OwnerTimers::setClock(clock);
        RecordingScreen screen(preparing(configured, seen, c.listsServers));
        // The flags are set while the screen is built.
        ASSERT_EQ(seen.published.size(), 1u);
        EXPECT_EQ(seen.published.front().isUat, c.isUat);
        EXPECT_EQ(ResponseServersDomain::isTestEnvironment(), c.isUat);
        EXPECT_EQ(AppUser::overSeaSwitch(), c.overSea);
        EXPECT_EQ(screen.serverHost(), configuration.serverHost);
        // The list waits for the site file, however long past the second it takes.
        clock->advance(
            OwnerTimers::durationFromSeconds(KQBaseLoginViewController::kLoadLocalDataDelaySeconds * 2));
        EXPECT_FALSE(screen.hasLoadedLocalData());
        // Calling an empty std::function would throw, so the test stops here if the screen never
        // asked for the file.
        ASSERT_TRUE(seen.downloadDone);
        seen.downloadDone();
        ASSERT_TRUE(pumpEventsUntil([&] { return screen.hasLoadedLocalData(); }, 30s));
        EXPECT_EQ(seen.reads, c.reads);
        EXPECT_EQ(seen.speedTests, c.speedTests);
        // A best server exists exactly where a speed test ran.
        EXPECT_EQ(screen.bestRealServer() != nullptr, c.speedTests > 0);
        if (!c.isUat) {
            EXPECT_TRUE(seen.fixed.empty());
            continue;
        }
        // The test environment's one-server lists: the configured server, and its copy for delayed quotes.
        ASSERT_EQ(seen.fixed.size(), 1u);
        const KQBaseLoginViewController::Sites& fixed = seen.fixed.front();
        ASSERT_TRUE(fixed.real && fixed.bmp && fixed.delay);
        EXPECT_EQ(fixed.real->host(), "192.0.2.7");
        EXPECT_EQ(fixed.real->port(), 7709);
        EXPECT_EQ(fixed.bmp->key(), "uat_vez");
        EXPECT_EQ(fixed.delay->host(), "192.0.2.7");
        // The delayed-quote server differs from the configured one in port, 7712 in place of 7709,
        // and in key and name, while the host is the same.
        EXPECT_EQ(fixed.delay->port(), 7712);
        EXPECT_EQ(fixed.delay->key(), "uat_delay");
        EXPECT_EQ(fixed.delay->rawServerName(), "uat服务器(192.0.2.7:7712)");
        // The configured host still has its own port: the delayed entry was changed on a copy.
        // Changing the shared object would have moved the real-time server to 7712 as well.
        EXPECT_EQ(configuration.serverHost->port(), 7709);
    }
}

TEST_F(BaseLoginTest, WithoutConfigurationTheFlagsStayAsTheyWere) {
    // Both flags are raised first, so a screen that wrote false for a missing configuration would
    // be noticed. The hooks are in place too, which makes the empty `published` list mean that the
    // screen chose not to publish.
    ResponseServersDomain::setTestEnvironment(true);
    AppUser::setOverSeaSwitch(true);
    SitePreparation seen;
    RecordingScreen screen(preparing(services(), seen, true));
    EXPECT_TRUE(seen.published.empty());
    EXPECT_TRUE(ResponseServersDomain::isTestEnvironment());
    EXPECT_TRUE(AppUser::overSeaSwitch());
    EXPECT_EQ(screen.serverHost(), nullptr);
}

}  // namespace
}  // namespace kq::test
