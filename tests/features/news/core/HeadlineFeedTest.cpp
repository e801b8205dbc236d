/*
 * Runs a headline feed over a real connection to a local market server and checks what reaches the
 * news line, the notices and the notifications. When the feed appears it gets the day's list,
 * shown with modify true, and opens a channel over which later headlines are pushed one by one
 * with modify false. Headlines about watched codes or new listings raise alerts, and the store
 * remembers per user whether each was read, so that a read one stays quiet. The tests wait by
 * running the main queue and moving a manual clock, and they trigger pushes themselves. The feed
 * uses the manager and the store, so it has to be released before both.
 */
#include "features/news/core/HeadlineFeed.h"

#include "NewsTestRecords.h"
#include "Records.h"
#include "features/news/core/KQMSGNewsManager.h"
#include "foundation/AppUser.h"
#include "foundation/ServerHost.h"
#include "localmarket/AccountLanguages.h"
#include "localmarket/MarketDataServer.h"
#include "localmarket/NewsDesk.h"
#include "marketdata/messages/quote/KQMSG.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/reference/ReferenceTables.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/transport/KQSmartCommunicator.h"
#include "net/KQCommunicator.h"
#include "platform/MainQueue.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"
#include "support/QueuedWork.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>

namespace kq {
namespace {

using namespace std::chrono_literals;
using localmarket::NewsDesk;

// Real time that one wait may take before it counts as failed; the manual clock has no part in
// this limit.
constexpr auto kFeedWait = 30s;

// The feed on the real market-data chain against the local market's server and news desk.
class HeadlineFeedTest : public ::testing::Test {
protected:
    // The order matters: the message types and the securities are in place before the connection
    // opens, the server listens before the client connects, and the login is confirmed before a
    // feed is made.
    void SetUp() override {
        registerQuoteMessages();
        AppUser::resetForTesting();
        for (const char* code : {"E00700", "E00005", "NAAPL", "B600000", "NBABA", "E01299"}) {
            auto row = std::make_shared<StockBaseInfor>();
            row->stockCode = code;
            m_tables->securities->insertStockBaseInfo(row);
        }
        // An hour between the desk's own pushes keeps them out of a test, where pushNext is called
        // by hand and its results are counted.
        m_news->setPushTimes(1h, 1h);
        m_server->attachNewsDesk(m_news);
        m_server->setAccountLanguages(m_languages);
        m_server->peer().setLogging(true);
        std::string error;
        // Port 0 lets the system choose a free one, so parallel runs do not collide; port() reads
        // the choice back for the client below.
        ASSERT_TRUE(m_server->start(0, &error)) << error;

        m_manager = KQRDSDataManager::create(m_clock, m_center, m_tables);
        m_smart =
            KQSmartCommunicator::smartWithCommunicator(std::make_shared<KQCommunicator>("news"), m_clock);
        auto server = ServerHost::serverWithHost("127.0.0.1", m_server->port());
        server->setKey("A");
        m_smart->setServerHost(server);
        m_manager->setCommunicator(m_smart);
        Error connectError;
        ASSERT_TRUE(m_smart->connectServerWithTimeOut(3, &connectError)) << connectError.description;
        // The client can be connected before the server has listed the connection, and until then
        // connection() would give 0.
        ASSERT_TRUE(spinUntil([&] { return !m_server->peer().openConnections().empty(); }));
        ASSERT_TRUE(m_manager->sendRequestData(test::Records::loginA(11017, "demo", "demo1234"), 11017));
        // A sent request is not yet an accepted one, so this waits until the server itself counts
        // the connection as logged in.
        ASSERT_TRUE(spinUntil([&] { return m_server->isLoggedIn(connection()); }));

        m_feed = makeFeed(m_store);
    }
    // Makes a feed whose hooks write into the fixture's members. The store is a parameter so that
    // the restart test can put a second one under a new feed. The hooks hold this and the feed
    // reads the store, so both must outlive the feed.
    std::shared_ptr<HeadlineFeed> makeFeed(KQMSGNewsManager& store) {
        auto feed = HeadlineFeed::create(m_manager, store);
        // A hundredth of a second, so that the delayed updates do not slow the tests.
        feed->setUpdateDelay(0.01);
        HeadlineFeed::Hooks hooks;
        hooks.showList = [this](const HeadlineFeed::Records& list, bool modify) {
            // Replaces the last list but adds to m_modified, which therefore counts the showings:
            // one entry per call, true for a full list and false for a push.
            m_shown = list;
            m_modified.push_back(modify);
        };
        hooks.addNotice = [this](const HeadlineFeed::Record& record) {
            m_notices.push_back(record->getMsg().m_ID);
        };
        hooks.pushMessage = [this](const HeadlineFeed::Record& record) {
            m_pushed.push_back(record->getMsg().m_ID);
        };
        hooks.isWatched = [](const std::string& code) { return code == "E00700" || code == "NAAPL"; };
        // The user id under which the store keeps its states; the checks below ask for the same 7.
        hooks.userID = [] { return std::string("7"); };
        feed->setHooks(std::move(hooks));
        return feed;
    }
    // Runs from the user inwards: the feed first, then the link, then the manager, then the tasks
    // they left in the queue, and the server last. The null checks are needed because gtest calls
    // TearDown even after a fatal failure in SetUp, when the later members were not yet made.
    void TearDown() override {
        m_feed.reset();
        if (m_smart) m_smart->disConnectServer();
        if (m_manager) m_manager->setCommunicator(nullptr);
        m_manager.reset();
        // What the links' and screens' ends queued runs before the next test.
        kq::test::drainMainQueue();
        m_server->stop();
        AppUser::resetForTesting();
    }
    // The send queue paces requests on the manager's clock, which moves on while the test waits.
    bool spinUntil(const std::function<bool()>& predicate) {
        // The limit comes from the steady clock because the loop moves the manual clock itself.
        // Each failed round runs the queue for up to 1 ms and adds a full second, so three rounds
        // bring paced work three seconds nearer in about 3 ms.
        const auto deadline = std::chrono::steady_clock::now() + kFeedWait;
        while (!MainQueue::shared().runUntil(predicate, 1ms)) {
            m_clock->advance(1s);
            if (std::chrono::steady_clock::now() >= deadline) return false;
        }
        return true;
    }
    localmarket::MarketDataServer::ConnectionId connection() const {
        const auto open = m_server->peer().openConnections();
        // 0 means no connection is open. The fixture makes just one, so the first is the feed's.
        return open.empty() ? 0 : open.front();
    }
    size_t channelFrames(uint8_t action) const {
        size_t count = 0;
        for (const auto& frame : m_server->peer().frames(NewsDesk::kTypeChannel)) {
            // The first body byte is the action, 1 to open the channel and 0 to close it. The
            // empty check must come first, as body[0] does not exist in an empty frame; the result
            // adds 0 or 1.
            count += !frame.body.empty() && frame.body[0] == action;
        }
        return count;
    }
    std::vector<int32_t> idsOf(const HeadlineFeed::Records& records) const {
        std::vector<int32_t> ids;
        for (const auto& record : records)
            ids.push_back(record->getMsg().m_ID);
        return ids;
    }

    // Members are made in this order and several use the ones above them: the cache variable, the
    // store and the server all take their paths from m_dir, so it has to stay first.
    test::TempDir m_dir;
    test::ScopedVariable m_cache{"XDG_CACHE_HOME", (m_dir / "client-cache").c_str()};
    KQMSGNewsManager m_store{(m_dir / "AppCache.db").string()};
    std::shared_ptr<localmarket::AccountLanguages> m_languages =
        std::make_shared<localmarket::AccountLanguages>();
    std::shared_ptr<NewsDesk> m_news =
        std::make_shared<NewsDesk>(std::make_shared<const localmarket::MarketHours>());
    std::unique_ptr<localmarket::MarketDataServer> m_server = std::make_unique<localmarket::MarketDataServer>(
        localmarket::DemoAccounts::parse("demo:demo1234"), m_dir / "root");
    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    std::shared_ptr<NotificationCenter> m_center = NotificationCenter::create();
    // The service's tables, the test's own: the securities the news names.
    std::shared_ptr<ReferenceTables> m_tables = ReferenceTables::make();
    std::shared_ptr<KQRDSDataManager> m_manager;
    std::shared_ptr<KQSmartCommunicator> m_smart;
    std::shared_ptr<HeadlineFeed> m_feed;
    HeadlineFeed::Records m_shown;
    std::vector<bool> m_modified;
    std::vector<int32_t> m_notices;
    std::vector<int32_t> m_pushed;
};

TEST_F(HeadlineFeedTest, TheDaysListFillsTheLineAndAlertsOnceThenPushesGoFirst) {
    m_feed->appear();
    ASSERT_TRUE(spinUntil([&] { return !m_shown.empty(); }));
    std::vector<int32_t> marquee;
    for (const auto& headline : m_news->headlines()) {
        if (headline.msgType & NewsDesk::kMarquee) marquee.push_back(headline.id);
    }
    // The desk lists the oldest first, so walking backwards gives the newest first. With ids 1 to
    // 20 on the marquee this takes 20 down to 10, eleven in all, and it needs at least eleven to
    // stay in range.
    const std::vector<int32_t> newest(marquee.rbegin(), marquee.rbegin() + 11);
    EXPECT_EQ(idsOf(m_shown), newest);
    EXPECT_EQ(m_modified, std::vector<bool>{true});

    // The watched 00700 and AAPL headlines and the IPO columns raise notices; the store keeps them.
    std::set<int32_t> expected;
    for (const auto& headline : m_news->headlines()) {
        const std::string& text = headline.headline;
        const bool watched =
            text.find("(00700-HK)") != std::string::npos || text.find("(AAPL-US)") != std::string::npos;
        const bool ipo = text.find("暗盘") != std::string::npos || text.find("新股") != std::string::npos ||
                         text.find("配售结果") != std::string::npos;
        const bool inColumn = text.find("【") != std::string::npos;
        // Mirrors the alert rule for the day's list: the headline must be on the marquee, and then
        // either name a watched code and carry a column tag, or contain one of the three
        // new-listing phrases. A watched code without a tag raises nothing.
        if ((headline.msgType & NewsDesk::kMarquee) && ((watched && inColumn) || ipo))
            expected.insert(headline.id);
    }
    ASSERT_FALSE(expected.empty());
    // Compared as sets, so the order of the notices is not checked here.
    EXPECT_EQ(std::set<int32_t>(m_notices.begin(), m_notices.end()), expected);
    for (const int32_t id : expected)
        EXPECT_EQ(m_store.msgStateForKey(id, "7"), 1) << id;
    // The full list raises notices alone. A notification belongs to a push, so that opening the
    // screen does not send one for each old headline.
    EXPECT_TRUE(m_pushed.empty());

    // The channel pushes the abnormal move of a watched code: first on the line, a notification too.
    ASSERT_TRUE(spinUntil([&] { return m_news->isChannelOpen(connection()); }));
    EXPECT_EQ(m_news->pushNext(), 1u);
    ASSERT_TRUE(spinUntil([&] { return !m_pushed.empty(); }));
    const int32_t pushedId = m_pushed.front();
    EXPECT_EQ(m_shown.front()->getMsg().m_ID, pushedId);
    // The pushed headline is put before the eleven listed ones and none is dropped, hence twelve.
    EXPECT_EQ(m_shown.size(), 12u);
    EXPECT_EQ(m_modified.back(), false);
    EXPECT_EQ(m_store.msgStateForKey(pushedId, "7"), 1);
    m_feed->markRead(*m_shown.front());
    EXPECT_EQ(m_store.msgStateForKey(pushedId, "7"), 2);
}

// An English session's headlines keep their watch columns' tags: the watched 00700's abnormal moves raise
// their notices from the day's list and their notification when pushed, as in Chinese.
TEST_F(HeadlineFeedTest, AnEnglishSessionsWatchedMoverRaisesItsAlert) {
    // Set after the login in SetUp but before the feed appears, so the list it gets is already in
    // English.
    m_languages->setEnglish("demo", true);
    m_feed->appear();
    ASSERT_TRUE(spinUntil([&] { return !m_shown.empty(); }));
    // Finds the first English headline that names the watched company, or null, which the
    // assertion below turns into a clear failure. Its id is then looked for among the notices.
    const auto* listed = [&]() -> const NewsDesk::Headline* {
        for (const auto& headline : m_news->headlines(true)) {
            if (headline.headline.find("Tengyun Holdings (00700-HK)") != std::string::npos) return &headline;
        }
        return nullptr;
    }();
    ASSERT_TRUE(listed);
    EXPECT_NE(std::find(m_notices.begin(), m_notices.end(), listed->id), m_notices.end());

    ASSERT_TRUE(spinUntil([&] { return m_news->isChannelOpen(connection()); }));
    EXPECT_EQ(m_news->pushNext(), 1u);
    ASSERT_TRUE(spinUntil([&] { return !m_pushed.empty(); }));
    EXPECT_EQ(m_shown.front()->getMsg().m_ID, m_pushed.front());
    // The line must show the English text of the day's first push, not just the right id.
    EXPECT_EQ(m_shown.front()->msgHeadLine(), NewsDesk::pushedHeadlines(0, true).front().headline);
}

// The local market's day of news pushed through twice over: each headline reaches the line and raises its
// notification once, as a server pushes a headline once when it comes out.
TEST_F(HeadlineFeedTest, ADayOfPushesRaisesEachHeadlinesNotificationOnce) {
    m_feed->appear();
    // Waits for the list as well as the channel, so the full showing is over and each later false
    // in m_modified stems from a push.
    ASSERT_TRUE(spinUntil([&] { return m_news->isChannelOpen(connection()) && !m_shown.empty(); }));
    const auto day = NewsDesk::pushedHeadlines(0);
    std::vector<int32_t> expected;
    size_t onTheLine = 0;
    for (const auto& headline : day) {
        // Headlines off the marquee are delivered but do not reach the line, so they count neither
        // as shown nor as expected.
        if (!(headline.msgType & NewsDesk::kMarquee)) continue;
        ++onTheLine;
        const std::string& text = headline.headline;
        if (text.find("(00700-HK)") != std::string::npos || text.find("(AAPL-US)") != std::string::npos ||
            text.find("暗盘") != std::string::npos)
            expected.push_back(headline.id);
    }
    ASSERT_FALSE(expected.empty());

    size_t delivered = 0;
    for (size_t i = 0; i < 2 * day.size(); ++i)
        delivered += m_news->pushNext();
    // Twice as many calls as headlines, yet the sum equals one day: the second round delivers
    // nothing.
    EXPECT_EQ(delivered, day.size());
    // With the whole day delivered this is simply onTheLine: of 10 headlines with 6 on the line, 6
    // * 10 / 10 gives 6.
    const size_t pushesShown = onTheLine * delivered / day.size();
    ASSERT_TRUE(spinUntil([&] {
        // Equality is deliberate, as the count waits for the last push to be shown before m_pushed
        // is compared.
        return static_cast<size_t>(std::count(m_modified.begin(), m_modified.end(), false)) == pushesShown;
    }));
    EXPECT_EQ(m_pushed, expected);
}

TEST_F(HeadlineFeedTest, RepeatedUpdatesOpenTheChannelOnceAndLeavingClosesIt) {
    m_feed->appear();
    // Both calls come while the update started by appear may still be pending, and together they
    // must lead to one open frame.
    m_feed->onUpdateCmd();
    m_feed->onUpdateCmd();
    ASSERT_TRUE(spinUntil([&] { return m_news->isChannelOpen(connection()); }));
    // Waits until nothing is pending, so the next onUpdateCmd meets an open channel and tests that
    // case separately.
    ASSERT_TRUE(spinUntil([&] { return !m_feed->isUpdatePending() && !m_shown.empty(); }));
    m_feed->onUpdateCmd();
    ASSERT_TRUE(spinUntil([&] { return !m_feed->isUpdatePending(); }));
    // Frames of one connection arrive in order: an open sent meanwhile would stand before the close.
    m_feed->disappear();
    ASSERT_TRUE(spinUntil([&] { return !m_news->isChannelOpen(connection()); }));
    // The close frame has to be logged before the opens are counted; by then an extra open would
    // be in the log too.
    ASSERT_TRUE(spinUntil([&] { return channelFrames(0) == 1; }));
    EXPECT_EQ(channelFrames(1), 1u);
    EXPECT_FALSE(m_feed->isChannelOpen());
}

TEST_F(HeadlineFeedTest, ReadHeadlinesRaiseNoNoticeOnTheFullList) {
    const auto& headlines = m_news->headlines();
    const auto watched = std::find_if(headlines.begin(), headlines.end(), [](const auto& h) {
        return h.headline.find("(00700-HK)") != std::string::npos;
    });
    ASSERT_NE(watched, headlines.end());
    auto record = KQMSG::objectWithCMsg(KQMSG::Head{});
    size_t offset = 0;
    const Bytes bytes = NewsDesk::recordBytes(*watched);
    // Builds the record from the same bytes the desk sends, so its id and day match what the feed
    // will receive.
    record = KQMSG::objectWithData(bytes, &offset);
    ASSERT_TRUE(record);
    // Saved before it is marked, because marking changes an existing row and does not create one.
    // Both happen before the feed appears, so the full list meets a headline already read.
    ASSERT_TRUE(m_store.saveToUserID("7", *record));
    ASSERT_TRUE(m_store.haveLookMsgForKey(watched->id, "7"));

    m_feed->appear();
    ASSERT_TRUE(spinUntil([&] { return !m_shown.empty(); }));
    EXPECT_EQ(std::count(m_notices.begin(), m_notices.end(), watched->id), 0);
    // Other headlines still raise notices, which rules out that the read one is missing because
    // nothing was raised at all.
    EXPECT_FALSE(m_notices.empty());
}

TEST_F(HeadlineFeedTest, AHeadlineReadFromItsNoticeStaysReadAfterARestart) {
    m_feed->appear();
    ASSERT_TRUE(spinUntil([&] { return !m_shown.empty(); }));
    // Two are needed: one to read and at least one that stays unread for the second run.
    ASSERT_GE(m_notices.size(), 2u);
    const std::vector<int32_t> raised = m_notices;
    // The record is built from the id alone, which is enough since the state is kept by id and
    // user.
    m_feed->markRead(*test::headline(raised.front()));
    m_feed->disappear();
    m_feed.reset();

    // The next run: a store of its own over the same file, a new feed, the same day's list.
    KQMSGNewsManager restarted(m_store.path());
    // The wait below ends as soon as m_shown is filled, so the first run's list would end it at
    // once. The notices are cleared so that the comparison sees the second run alone.
    m_shown.clear();
    m_notices.clear();
    m_feed = makeFeed(restarted);
    m_feed->appear();
    ASSERT_TRUE(spinUntil([&] { return !m_shown.empty(); }));
    EXPECT_EQ(restarted.msgStateForKey(raised.front(), "7"), 2);
    // The unread ones are raised again, the read one no more.
    EXPECT_EQ(m_notices, std::vector<int32_t>(raised.begin() + 1, raised.end()));
    m_feed.reset();  // before the store it reads
}

}  // namespace
}  // namespace kq
