/*
 * Tests how market data sites are listed, probed, ranked and remembered between runs. Sites come
 * from a GB 18030 file, from a fetched copy of it, or directly from setters; probing runs against
 * local peers that answer with scripted scores. The best sites are then stored in user defaults
 * and matched against the next run's lists. Calls that block run on the blocking queue while the
 * main thread pumps its own. The test environment flag, the resources path and the backup queue
 * are shared by the whole process, so the fixture sets them before a test and puts them back after
 * it.
 */
#include <gtest/gtest.h>

#include "RecordingDelegate.h"
#include "foundation/AppUser.h"
#include "foundation/FileManager.h"
#include "foundation/ServerHost.h"
#include "marketdata/login/VEZChooseSite.h"
#include "marketdata/login/VEZSiteListSource.h"
#include "marketdata/transport/VEZTestSpeed2Response.h"
#include "peers/MarketDataPeer.h"
#include "peers/SilentListener.h"
#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"
#include "platform/KeyedUnarchiver.h"
#include "platform/MainQueue.h"
#include "platform/TextCodec.h"
#include "platform/UserDefaults.h"
#include "support/QueuedWork.h"
#include "support/TestSupport.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace kq {
namespace {

using peers::MarketDataPeer;
using test::pumpMainUntil;
using namespace std::chrono_literals;

// Gives each test its own temporary directory for resources, cache, data and defaults, so that
// stored sites do not carry over from one test to the next.
class VEZChooseSiteTest : public ::testing::Test {
protected:
    void SetUp() override {
        Bundle::setResourcesPath(m_dir / "resources");
        AppUser::resetForTesting();
        FileManager::resetManagerForTesting();
        FileManager::setBackupQueueForTesting(DispatchQueue::serial("backup"));
        m_sites->setUserDefaults(&m_defaults);
        m_sites->setConnectWait(1.5);
        // The flag is static, not part of m_sites. It is cleared here and again in TearDown, so a
        // test that stops early at a failed assertion cannot leave it on for the next.
        VEZChooseSite::setTestEnvironment(false);
    }
    void TearDown() override {
        FileManager::setBackupQueueForTesting(nullptr);
        Bundle::setResourcesPath({});
        VEZChooseSite::setTestEnvironment(false);
    }

    // The site file in GB 18030, as the configuration host serves it.
    std::string writeSiteFile(const std::string& utf8) {
        // The path is the same on every call, so a second file written in one test replaces the
        // first.
        const auto path = (m_dir / "VUV_Internet.ini").string();
        // The section names and keys are Chinese, so their bytes differ between UTF-8 and GB
        // 18030. Binary mode below keeps the encoded bytes as they are.
        const auto bytes = TextCodec::encode(utf8, TextEncoding::GB18030);
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
        return path;
    }

    // Builds one site's section. For number 2 and key "b1" it gives [服务器_2], the name 站b1 and the
    // address 10.0.0.2. The last two flags, real and level1, decide which lists the site joins;
    // the history server is the same but for its name.
    static std::string section(int number, const std::string& key, int real, int level1, int port = 9000) {
        return "[服务器_" + std::to_string(number) + "]\nkey=" + key + "\n实时服务器名称=站" + key +
               "\n实时服务器IP=10.0.0." + std::to_string(number) +
               "\n实时服务器端口=" + std::to_string(port) + "\n历史服务器名称=史" + key +
               "\n历史服务器IP=10.1.0.1\n历史服务器端口=9100\n是否实时站=" + std::to_string(real) +
               "\n实时Level1=" + std::to_string(level1) + "\n";
    }

    // Reduces a list to its keys in list order, so one comparison checks content and order
    // together.
    static std::vector<std::string> keys(const VEZChooseSite::ServerList& list) {
        std::vector<std::string> result;
        for (const auto& site : list)
            result.push_back(site->key());
        return result;
    }

    // The key set here lets a test recognise which of its peers won.
    std::shared_ptr<ServerHost> siteOf(MarketDataPeer& peer, const std::string& key) {
        auto site = ServerHost::serverWithHost(peer.host(), peer.port());
        site->setKey(key);
        return site;
    }

    // The ranking call blocks, so it runs on the blocking queue while this thread pumps the main
    // queue. The winner is a plain variable: it is written before the atomic flag is set and read
    // after the flag is seen, and that order keeps the two threads from touching it at once.
    std::shared_ptr<ServerHost> rankInBackground(const VEZChooseSite::ServerList& list) {
        std::shared_ptr<ServerHost> winner;
        std::atomic<bool> done{false};
        DispatchQueue::blocking()->async([&] {
            winner = m_sites->syn_testSpeedWithServers1(list);
            done = true;
        });
        EXPECT_TRUE(pumpMainUntil([&] { return done.load(); }, 30s));
        return winner;
    }

    // Comes first because the members below build their paths from it; being first, it is also
    // destroyed last.
    test::TempDir m_dir;
    test::ScopedVariable m_cache{"XDG_CACHE_HOME", (m_dir / "cache").c_str()};
    test::ScopedVariable m_data{"XDG_DATA_HOME", (m_dir / "data").c_str()};
    UserDefaults m_defaults{m_dir / "defaults.plist"};
    std::shared_ptr<VEZChooseSite> m_sites = VEZChooseSite::create();
};

TEST_F(VEZChooseSiteTest, TheSiteFileFillsTheThreeLists) {
    // The four flag pairs cover the sorting: real alone goes to the real list, level1 goes to the
    // BMP list even when real is set too, and a site that is not real goes to the delayed list. So
    // b1 is in two lists and rb in one. Number 5 is left out, and site 6 after the gap is not
    // read, though it is marked real.
    const auto path = writeSiteFile(section(1, "r1", 1, 0) + section(2, "b1", 0, 1) + section(3, "rb", 1, 1) +
                                    section(4, "d1", 0, 0) + section(6, "gap", 1, 0));
    ASSERT_TRUE(m_sites->readFileWithPath(path));
    EXPECT_EQ(keys(m_sites->realSites()), (std::vector<std::string>{"r1"}));
    EXPECT_EQ(keys(m_sites->bmpSites()), (std::vector<std::string>{"b1", "rb"}));
    EXPECT_EQ(keys(m_sites->delaySites()), (std::vector<std::string>{"b1", "d1"}));
    const auto site = m_sites->realSites().front();
    EXPECT_EQ(site->rawServerName(), "站r1");
    EXPECT_EQ(site->host(), "10.0.0.1");
    EXPECT_EQ(site->port(), 9000);
    EXPECT_EQ(site->historyServerName(), "史r1");
    EXPECT_EQ(site->historyHost(), "10.1.0.1");
    EXPECT_EQ(site->historyPort(), 9100);
    EXPECT_TRUE(site->isReal());
    EXPECT_FALSE(site->isLevel1());
}

TEST_F(VEZChooseSiteTest, AnEmptyFirstKeyGivesEmptyListsAndABadPathKeepsThem) {
    // Puts one site in the real list, so that a failed read, which must leave it alone, can be
    // told from a successful read of an empty list.
    m_sites->setServerSites({ServerHost::serverWithHost("a", 1)}, 0);
    EXPECT_FALSE(m_sites->readFileWithPath(""));
    EXPECT_EQ(m_sites->realSites().size(), 1u);
    EXPECT_FALSE(m_sites->readFileWithPath((m_dir / "missing.ini").string()));
    EXPECT_EQ(m_sites->realSites().size(), 1u);
    // The file can be read, so the call succeeds, but its first key is empty. The list is replaced
    // by nothing, and the address in the section does not count.
    ASSERT_TRUE(m_sites->readFileWithPath(writeSiteFile("[服务器_1]\nkey=\n实时服务器IP=1.2.3.4\n")));
    EXPECT_TRUE(m_sites->realSites().empty());
    EXPECT_TRUE(m_sites->bmpSites().empty());
    EXPECT_TRUE(m_sites->delaySites().empty());
}

// Serves fixed bytes, or nothing, as the configuration host would through the HTTP side.
class FixedSiteList : public VEZSiteListSource {
public:
    explicit FixedSiteList(std::optional<Bytes> bytes) : m_bytes(std::move(bytes)) {}
    // An empty optional stands for a failed fetch.
    std::optional<Bytes> fetchSiteList() override { return m_bytes; }

private:
    std::optional<Bytes> m_bytes;
};

TEST_F(VEZChooseSiteTest, AFetchedSiteListIsKeptAndRead) {
    const auto path = writeSiteFile(section(1, "old", 1, 0));
    const auto fresh =
        TextCodec::encode(section(1, "new", 1, 0) + section(2, "d", 0, 0), TextEncoding::GB18030);
    // Written on the blocking queue, read here.
    std::atomic<bool> read = false;
    std::atomic<bool> done = false;
    FixedSiteList served(*fresh);
    DispatchQueue::blocking()->async([&] {
        read = m_sites->updateSiteListFrom(served, path);
        done = true;
    });
    ASSERT_TRUE(pumpMainUntil([&] { return done.load(); }, 30s));
    EXPECT_TRUE(read.load());
    EXPECT_EQ(keys(m_sites->realSites()), (std::vector<std::string>{"new"}));
    EXPECT_EQ(keys(m_sites->delaySites()), (std::vector<std::string>{"d"}));

    // A failed fetch reads the list kept before.
    FixedSiteList failed(std::nullopt);
    // Without this reset the flag would still be true from the first round, and the pump would
    // return before the second update had run.
    done = false;
    DispatchQueue::blocking()->async([&] {
        read = m_sites->updateSiteListFrom(failed, path);
        done = true;
    });
    ASSERT_TRUE(pumpMainUntil([&] { return done.load(); }, 30s));
    EXPECT_TRUE(read.load());
    // The file began with "old". Getting "new" after a failed fetch shows that the earlier
    // successful fetch is the one that lasts.
    EXPECT_EQ(keys(m_sites->realSites()), (std::vector<std::string>{"new"}));
}

TEST_F(VEZChooseSiteTest, SetServerSitesByAuthority) {
    m_sites->setServerSites({ServerHost::serverWithHost("b", 1)}, VEZChooseSite::kAuthorityBMP);
    m_sites->setServerSites({ServerHost::serverWithHost("d", 1)}, VEZChooseSite::kAuthorityDelay);
    // Authority 0 is neither of the two named values and selects the real list.
    m_sites->setServerSites({ServerHost::serverWithHost("r", 1)}, 0);
    EXPECT_EQ(m_sites->bmpSites().front()->host(), "b");
    EXPECT_EQ(m_sites->delaySites().front()->host(), "d");
    EXPECT_EQ(m_sites->realSites().front()->host(), "r");
}

// Scripted scores over real sockets, one peer per site.
struct RankCase {
    // One ranking round: the records are served by peers in the same order, and winner is the
    // index of the site that must come first.
    const char* what;
    std::vector<MarketDataPeer::SpeedTestRecord> records;  // total, respTime, userCount set
    size_t winner;
};

TEST_F(VEZChooseSiteTest, ProbedSitesAreRankedByScoreThenResponseThenUsers) {
    auto record = [](int32_t total, int32_t respTime, int32_t userCount) {
        MarketDataPeer::SpeedTestRecord r;
        r.total = total;
        r.respTime = respTime;
        r.userCount = userCount;
        return r;
    };
    // The higher total wins, then the shorter response time, then the fewer users. In the first
    // case the site with time 1 loses because its total is 4 against 5. A time of 0 does not stop
    // a higher total from winning, as 7 beats 5. It cannot win between equal totals, though: in
    // the last case the first 7 stays ahead with 9 users against 1.
    const RankCase cases[] = {
        {"the faster of two equal scores", {record(5, 40, 9), record(5, 30, 50), record(4, 1, 1)}, 1},
        {"the emptier of two equal times", {record(5, 30, 50), record(5, 30, 10)}, 1},
        {"a higher score with no time", {record(5, 30, 50), record(7, 0, 1)}, 1},
        {"no time never wins a tie", {record(5, 30, 50), record(7, 0, 9), record(7, 0, 1)}, 1},
    };
    for (const auto& c : cases) {
        std::vector<std::unique_ptr<MarketDataPeer>> peers;
        VEZChooseSite::ServerList list;
        for (size_t i = 0; i < c.records.size(); ++i) {
            // Each peer is held by pointer, so it stays at one address as the vector grows, and it
            // lives until the round's ranking is over.
            peers.push_back(std::make_unique<MarketDataPeer>());
            ASSERT_TRUE(peers.back()->start());
            peers.back()->serveSpeedTest(c.records[i]);
            // The index serves as the key, so the winner can be compared with the expected index.
            list.push_back(siteOf(*peers.back(), std::to_string(i)));
        }
        const auto winner = rankInBackground(list);
        ASSERT_TRUE(winner) << c.what;
        EXPECT_EQ(winner->key(), std::to_string(c.winner)) << c.what;
        // Probing leaves its result on the losing sites too, not just on the winner.
        for (const auto& site : list) {
            ASSERT_TRUE(site->speedInfo()) << c.what;
        }
        EXPECT_EQ(list[0]->speedInfo()->total(), c.records[0].total) << c.what;
    }
}

TEST_F(VEZChooseSiteTest, SilentAndHalfAnsweringSitesAreNotRanked) {
    m_sites->setProbeWait(0.2);
    MarketDataPeer silent;
    ASSERT_TRUE(silent.start());
    silent.setStalled(true);
    MarketDataPeer echoOnly;  // answers the first probe, never the second
    ASSERT_TRUE(echoOnly.start());
    echoOnly.reply(19001, MarketDataPeer::speedTestReply({}));
    const auto silentSite = siteOf(silent, "silent");
    const auto echoSite = siteOf(echoOnly, "echo");
    // Gives the site a result from before, so that the check below proves a failed probe clears it
    // and does not leave old figures behind.
    echoSite->setSpeedInfo(std::make_shared<VEZTestSpeed2Response>());
    EXPECT_FALSE(rankInBackground({silentSite, echoSite}));
    EXPECT_FALSE(silentSite->speedInfo());
    EXPECT_FALSE(echoSite->speedInfo());
    EXPECT_FALSE(rankInBackground({}));
}

TEST_F(VEZChooseSiteTest, TheFullTestStoresTheBestSitesOutsideTheTestEnvironment) {
    MarketDataPeer fast;
    MarketDataPeer slow;
    ASSERT_TRUE(fast.start());
    ASSERT_TRUE(slow.start());
    MarketDataPeer::SpeedTestRecord good;
    good.total = 9;
    good.respTime = 3;
    MarketDataPeer::SpeedTestRecord poor;
    poor.total = 1;
    poor.respTime = 3;
    fast.serveSpeedTest(good);
    slow.serveSpeedTest(poor);
    const auto fastSite = siteOf(fast, "fast");
    // The slow site is listed first, so simply taking the first entry would fail the test.
    m_sites->setRealSites({siteOf(slow, "slow"), fastSite});
    m_sites->setDelaySites({siteOf(slow, "delay")});

    std::shared_ptr<ServerHost> real;
    // Starts out set, so that finding it null later proves the completion passed null for the
    // empty BMP list.
    std::shared_ptr<ServerHost> bmp = ServerHost::serverWithHost("x", 1);
    bool done = false;
    bool onMain = false;
    m_sites->testSpeedWithCompletion2([&](auto b, auto r, auto, double) {
        bmp = b;
        real = r;
        onMain = MainQueue::isMainThread();
        done = true;
    });
    // A plain bool is enough here, because the completion runs on the main thread, the one that is
    // pumping.
    ASSERT_TRUE(pumpMainUntil([&] { return done; }, 30s));
    EXPECT_TRUE(onMain);
    EXPECT_EQ(real, fastSite);
    EXPECT_FALSE(bmp);
    EXPECT_EQ(m_sites->bestRealSite(), fastSite);
    EXPECT_EQ(m_sites->bestDelaySite()->key(), "delay");
    EXPECT_FALSE(m_sites->bestBmpSite());
    const auto stored = m_defaults.dataForKey(VEZChooseSite::kBestServerKey);
    ASSERT_TRUE(stored);
    EXPECT_FALSE(stored->empty());
}

TEST_F(VEZChooseSiteTest, TheTestEnvironmentFillsButNeverStores) {
    VEZChooseSite::setTestEnvironment(true);
    m_sites->setRealSites({ServerHost::serverWithHost("first", 1), ServerHost::serverWithHost("second", 2)});
    // With no best site chosen yet, this takes the first of the real list. The choice stays in
    // memory, and the defaults get no entry.
    m_sites->writeBestServer();
    ASSERT_TRUE(m_sites->bestRealSite());
    EXPECT_EQ(m_sites->bestRealSite()->host(), "first");
    EXPECT_FALSE(m_defaults.dataForKey(VEZChooseSite::kBestServerKey));
}

TEST_F(VEZChooseSiteTest, AClickBeforeTheSpeedTestTakesTheLastRunsSitesByKey) {
    const auto keyed = [](const std::string& host, const std::string& key) {
        auto site = ServerHost::serverWithHost(host, 9000);
        site->setKey(key);
        return site;
    };
    struct Case {
        const char* name;
        bool testEnvironment;
        bool chosenThisRun;
        bool unreadable;
        std::string real;  // the host chosen at the click; the delayed list's key is no longer listed
    };
    const Case cases[] = {
        {"stored key still listed", false, false, false, "second"},
        {"test environment", true, false, false, "first"},
        {"this run's speed test is through", false, true, false, "chosen"},
        {"stored value unreadable", false, false, true, "first"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last run chose "second" and a delayed site that is gone.
        VEZChooseSite last;
        last.setUserDefaults(&m_defaults);
        // The earlier run knows key B as host "other", while this run lists B as "second". A
        // result of "second" can therefore only come from matching the stored key against the
        // current list. Key G is listed no more, so the delayed choice falls back to the first
        // delayed site.
        last.setRealSites({keyed("other", "B")});
        last.setDelaySites({keyed("gone", "G")});
        last.setBestDelaySite(keyed("gone", "G"));
        last.writeBestServer();
        if (c.unreadable) {
            m_defaults.setData(Bytes{'n', 'o'}, VEZChooseSite::kBestServerKey);
        }
        const auto stored = m_defaults.dataForKey(VEZChooseSite::kBestServerKey);
        // Set only after the earlier run has stored its sites, since nothing is stored while the
        // flag is on. It is cleared at the end of the loop for the same reason.
        VEZChooseSite::setTestEnvironment(c.testEnvironment);
        auto sites = std::make_shared<VEZChooseSite>();
        sites->setUserDefaults(&m_defaults);
        const auto second = keyed("second", "B");
        sites->setRealSites({keyed("first", "A"), second});
        sites->setDelaySites({keyed("delay", "D")});
        if (c.chosenThisRun) {
            sites->setBestRealSite(keyed("chosen", "C"));
        }
        // Reading first takes over the stored sites where it can, and writing then fills what is
        // still empty from the head of each list. In the other order, the first entries would be
        // chosen before the stored keys were looked at. A site already chosen in this run is kept.
        sites->readBestServer();
        sites->writeBestServer();
        ASSERT_TRUE(sites->bestRealSite());
        EXPECT_EQ(sites->bestRealSite()->host(), c.real);
        if (c.real == "second") {
            // The list's own record, not the one read back.
            EXPECT_EQ(sites->bestRealSite(), second);
        }
        // The case with a site chosen in this run checks the real site alone.
        if (!c.chosenThisRun) {
            ASSERT_TRUE(sites->bestDelaySite());
            EXPECT_EQ(sites->bestDelaySite()->host(), "delay");
        }
        if (c.testEnvironment) {
            EXPECT_EQ(m_defaults.dataForKey(VEZChooseSite::kBestServerKey), stored);
        }
        VEZChooseSite::setTestEnvironment(false);
        m_defaults.removeObjectForKey(VEZChooseSite::kBestServerKey);
    }
}

TEST_F(VEZChooseSiteTest, AListReTestWithinTheIntervalAnswersAtOnce) {
    MarketDataPeer peer;
    ASSERT_TRUE(peer.start());
    peer.serveSpeedTest({});
    m_sites->setRealSites({siteOf(peer, "only")});
    bool first = false;
    m_sites->testSpeedRealSiteWithComplition([&] { first = true; });
    ASSERT_TRUE(pumpMainUntil([&] { return first; }, 30s));
    EXPECT_EQ(peer.frames(19001).size(), 1u);
    bool second = false;
    m_sites->testSpeedRealSiteWithComplition([&] { second = true; });
    // Checked without pumping: the second completion has to run inside the call itself. The probe
    // count below stays at 1, so the peer was not asked again.
    EXPECT_TRUE(second);
    EXPECT_EQ(peer.frames(19001).size(), 1u);
}

TEST_F(VEZChooseSiteTest, ASiteReTestWithoutSiteNeverCompletes) {
    bool called = false;
    m_sites->testSpeedWithServerHost(nullptr, [&] { called = true; });
    // Gives a completion that had been queued the chance to run, so the check does not pass merely
    // because it came too early.
    test::drainMainQueue();
    EXPECT_FALSE(called);
}

TEST_F(VEZChooseSiteTest, AnUnreachableSiteDoesNotSpoilTheNextProbe) {
    MarketDataPeer refusing;
    ASSERT_TRUE(refusing.start());
    refusing.closeListener();
    MarketDataPeer silent;
    ASSERT_TRUE(silent.start());
    silent.setStalled(true);
    MarketDataPeer good;
    ASSERT_TRUE(good.start());
    MarketDataPeer::SpeedTestRecord record;
    record.total = 3;
    record.respTime = 5;
    good.serveSpeedTest(record);
    // Limits what the silent site can cost, as it accepts no probe and would otherwise hold up the
    // round.
    m_sites->setProbeWait(0.3);
    const auto goodSite = siteOf(good, "good");
    // The good site stands last, after one that refuses and one that stays silent, so it can win
    // only if neither failure affects the probe that follows.
    EXPECT_EQ(rankInBackground({siteOf(refusing, "refusing"), siteOf(silent, "silent"), goodSite}), goodSite);
}

}  // namespace
}  // namespace kq
