#include "../WarrantWaits.h"
#include "TestDataService.h"
#include "features/warrant/core/VQWarrantColumns.h"
#include "features/warrant/core/VQWarrantTableViewModel.h"
#include "features/warrant/core/WarrantCorrStockFeed.h"
#include "features/warrant/core/WarrantExtHisSync.h"
#include "features/warrant/core/WarrantRelatedFeed.h"
#include "foundation/AppUser.h"
#include "foundation/DataFileKind.h"
#include "foundation/FileManager.h"
#include "localmarket/DataRootWriter.h"
#include "localmarket/DemoAccounts.h"
#include "localmarket/KeyFigureSecurities.h"
#include "localmarket/MarketDataServer.h"
#include "localmarket/MarketHours.h"
#include "localmarket/QuoteDesk.h"
#include "localmarket/RelatedWarrants.h"
#include "localmarket/SecurityUniverse.h"
#include "localmarket/WarrantDesk.h"
#include "localmarket/WarrantHistoryFiles.h"
#include "marketdata/messages/history/HistoryMessages.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/messages/quote/RDSREQUEST_ITEM_CHANNELRequest.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_1Response.h"
#include "marketdata/messages/quote/VEZQueryPageMarketStateRequest.h"
#include "marketdata/messages/quote/VEZQueryPageMarketStateResponse.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotRequest.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotResponse.h"
#include "marketdata/model/CHistoryFile.h"
#include "marketdata/model/CMarket.h"
#include "marketdata/model/CMarketGroup.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "marketdata/model/records/VQWarrantInfo.h"
#include "marketdata/service/KQCacheManager.h"
#include "marketdata/service/KQGroupManager.h"
#include "marketdata/service/KQHistoryServices.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/service/KQRDSRequestProxy.h"
#include "marketdata/transport/KQSmartCommunicator.h"
#include "marketdata/transport/VEZFileWithTimeRequest.h"
#include "platform/AtomicFile.h"
#include "platform/MainQueue.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"
#include "support/MarketDataLogin.h"
#include "support/QueuedWork.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <set>

namespace kq::test {
namespace {

using namespace std::chrono_literals;

// Runs the main queue until `predicate` holds, moving the manual clock by `step` whenever it idles (the send
// queue paces keyed requests on it); a step of 0 leaves the clock alone.
bool relatedPumpUntil(const std::function<bool()>& predicate, const std::shared_ptr<ManualClock>& clock,
                      std::chrono::milliseconds step = 1s) {
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!MainQueue::shared().runUntil(predicate, 1ms)) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        if (step.count() > 0) clock->advance(step);
    }
    return true;
}

// The history engine is the process's, made once with the services of its first install: these follow the
// manager of the test that runs.
class FollowingHistoryServices : public HistoryServices {
public:
    static std::weak_ptr<KQRDSDataManager>& manager() {
        static std::weak_ptr<KQRDSDataManager> current;
        return current;
    }
    std::vector<DayBarDiao> requestItemHisDataDayWithStockCode(const std::string& code,
                                                               const void* sender) override {
        return KQHistoryServices(manager()).requestItemHisDataDayWithStockCode(code, sender);
    }
    std::vector<DayBarDiao> storedItemHisDataDayWithStockCode(const std::string& code) override {
        return KQHistoryServices(manager()).storedItemHisDataDayWithStockCode(code);
    }
};

// The annualised volatility of the newest 31 closes, worked out here in double precision.
double volatilityOfCloses(const std::vector<double>& closes) {
    std::vector<double> returns;
    for (size_t i = closes.size() - 30; i < closes.size(); ++i)
        returns.push_back(std::log(closes[i] / closes[i - 1]));
    double mean = 0;
    for (const double r : returns)
        mean += r / 30;
    double variance = 0;
    for (const double r : returns)
        variance += (r - mean) * (r - mean) / 29;
    return std::sqrt(variance) * std::sqrt(250.0) * 100;
}

struct ChannelFrame {
    std::string code;
    bool open = false;
    int32_t channel = 0;
};

// The related list's feed on the real market-data chain against the local market's warrant and quote desks.
class RelatedFeedMarket : public ::testing::Test {
protected:
    void SetUp() override {
        AppUser::resetForTesting();
        registerQuoteMessages();
        registerHistoryMessages();
        CHistoryFile::install(std::make_shared<FollowingHistoryServices>());
        m_universe =
            std::make_unique<localmarket::SecurityUniverse>(localmarket::SecurityUniverse::generate(7));
        localmarket::KeyFigureSecurities::addTo(*m_universe);
        localmarket::RelatedWarrants::addTo(*m_universe);
        localmarket::WarrantDesk::addTo(*m_universe);
        const auto hours =
            std::make_shared<const localmarket::MarketHours>(localmarket::MarketHours::Mode::Session);
        std::string error;
        ASSERT_TRUE(localmarket::DataRootWriter::write(
            *m_universe, m_dir / "root", &error,
            hours->today(localmarket::SecurityUniverse::Exchange::HongKong)))
            << error;
        // The terminal's copy of the group file, as its start-up download leaves it.
        const auto groupPath = FileManager::getUnZipFilePathWithFileName(kDataFileHKStock);
        ASSERT_TRUE(groupPath);
        std::filesystem::create_directories(std::filesystem::path(*groupPath).parent_path());
        ASSERT_TRUE(AtomicFile::write(*groupPath, localmarket::DataRootWriter::groupFile(*m_universe)));

        m_quotes = std::make_shared<localmarket::QuoteDesk>(*m_universe, 7, 20.0, hours);
        // The index's history ends today, so the day's live bar joins nothing: its volatility is the stored
        // closes' alone.
        m_quotes->history().setDayBarEdit(
            [today = hours->today(localmarket::SecurityUniverse::Exchange::HongKong)](
                const std::string& code, std::vector<localmarket::HistoryDesk::DayBar>& bars) {
                if (code != "EHSI" || bars.empty() || bars.back().date >= today) return;
                auto last = bars.back();
                last.date = today;
                last.close *= 1.01f;
                bars.push_back(last);
            });
        m_server = std::make_unique<localmarket::MarketDataServer>(
            localmarket::DemoAccounts::parse("demo:demo1234"), m_dir / "root");
        m_server->attachQuoteDesk(m_quotes);
        ASSERT_TRUE(m_server->start(0, &error)) << error;
        m_server->peer().setLogging(true);
        m_manager = KQRDSDataManager::create(m_clock, m_center);
        FollowingHistoryServices::manager() = m_manager;
        m_manager->cacheManager()->loadGroupFile();
        auto group = std::make_shared<CMarketGroup>();
        group->addMarketWithType('E', (m_dir / "market").string(), "HK");
        for (const auto& security : m_universe->securities()) {
            if (security.exchange == localmarket::SecurityUniverse::Exchange::HongKong) {
                group->findMarketWithType('E')->addToStockCopyFromStock(security.code, CStock::create());
            }
        }
        m_manager->cacheManager()->setMarketGroup(group);
        // The cache asks for the day bars it lacks through the request proxy.
        KQRDSRequestProxy::shareProxy()->setDataManager(m_manager);
        m_smart = logInDemoToMarketData(
            *m_manager, m_clock, *m_server, "related",
            [this](const auto& p) { return relatedPumpUntil(p, m_clock); }, &error);
        ASSERT_TRUE(m_smart) << error;
        // Every page reply the link delivers, for the tests that compare what the list took.
        m_replies = m_manager->subscribeQuotes(
            {std::string()}, {VEZQueryPageSnapShotResponse::kTypeShareInMarket},
            [this](const QuoteUpdate& u) {
                if (const auto* reply = u.as<VEZQueryPageSnapShotResponse>()) {
                    m_heard.push_back({reply->getHead()->sortID, reply->itemCodes()});
                }
            });
    }
    void TearDown() override {
        KQRDSRequestProxy::shareProxy()->setDataManager(nullptr);
        m_replies.reset();
        m_feed.reset();
        if (m_smart) m_smart->disConnectServer();
        if (m_manager) m_manager->setCommunicator(nullptr);
        m_manager.reset();
        // What the links' and screens' ends queued runs before the next test.
        kq::test::drainMainQueue();
        if (m_server) m_server->stop();
        AppUser::resetForTesting();
    }

    std::shared_ptr<WarrantRelatedFeed> makeFeed(int type, int64_t authority = 0) {
        m_feed = WarrantRelatedFeed::create(type, m_manager, m_clock);
        m_feed->setAuthority([authority] { return authority; });
        WarrantRelatedFeed::View view;
        view.visibleRows = [this] { return m_visible; };
        view.mainWindowHeight = [this] { return m_windowHeight; };
        view.reloadData = [this] { ++m_reloads; };
        view.reloadCells = [this](size_t row, const std::vector<std::string_view>& ids) {
            m_redrawn.push_back({row, ids.size()});
        };
        m_feed->setView(std::move(view));
        m_feed->play();
        return m_feed;
    }

    size_t received(int16_t type) const { return m_server->peer().frames(type).size(); }
    // Whatever the feeds set going by now has reached the server.
    bool settled() {
        const auto step =
            std::chrono::duration_cast<std::chrono::milliseconds>(KQGroupManager::kPaceInterval);
        return requestsReachedServer(*m_manager, *m_server, [this, step](const auto& p) {
            return relatedPumpUntil(p, m_clock, step);
        });
    }
    std::vector<ChannelFrame> channelFrames() const {
        std::vector<ChannelFrame> out;
        for (const auto& frame : m_server->peer().frames(RDSREQUEST_ITEM_CHANNELRequest::kTypeItemChannel)) {
            const Bytes& body = frame.body;
            if (body.size() < 16) continue;
            ChannelFrame c;
            c.code = std::string(reinterpret_cast<const char*>(body.data()),
                                 strnlen(reinterpret_cast<const char*>(body.data()), 11));
            c.open = body[11] != 0;
            std::memcpy(&c.channel, body.data() + 12, sizeof c.channel);
            out.push_back(c);
        }
        return out;
    }
    std::vector<std::string> rowCodes() const {
        std::vector<std::string> codes;
        for (const auto& row : m_feed->rows().rows())
            codes.push_back(row->stockCode());
        return codes;
    }
    bool rowsLoaded(size_t first, size_t count) const {
        const auto& rows = m_feed->rows().rows();
        if (rows.size() < first + count) return false;
        for (size_t i = first; i < first + count; ++i) {
            if (!rows[i]->snapShot()) return false;
        }
        return true;
    }

    struct Heard {
        int32_t sortID;
        std::vector<std::string> codes;
    };

    TempDir m_dir;
    ScopedVariable m_data{"XDG_DATA_HOME", (m_dir / "data").string().c_str()};
    ScopedVariable m_cache{"XDG_CACHE_HOME", (m_dir / "cache").string().c_str()};
    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    std::shared_ptr<NotificationCenter> m_center = NotificationCenter::create();
    std::unique_ptr<localmarket::SecurityUniverse> m_universe;
    std::shared_ptr<localmarket::QuoteDesk> m_quotes;
    std::unique_ptr<localmarket::MarketDataServer> m_server;
    std::shared_ptr<KQRDSDataManager> m_manager;
    std::shared_ptr<KQSmartCommunicator> m_smart;
    std::shared_ptr<WarrantRelatedFeed> m_feed;
    KQSubscription m_replies;
    std::vector<Heard> m_heard;
    WarrantRelatedFeed::Range m_visible{-1, 0};
    double m_windowHeight = 750;
    int m_reloads = 0;
    std::vector<std::pair<size_t, size_t>> m_redrawn;
};

TEST_F(RelatedFeedMarket, FirstPageFillsTheRowsAndOpensTheirChannels) {
    auto feed = makeFeed(VQWarrantColumns::kWarrantPage);
    feed->onItemChangeWithStockCode("EHSI");
    const auto warrants = localmarket::WarrantDesk::warrantsOf("EHSI");
    ASSERT_TRUE(relatedPumpUntil([&] { return rowsLoaded(0, warrants.size()); }, m_clock));
    EXPECT_EQ(feed->rows().title("相关认股证"), "相关认股证(1/" + std::to_string(warrants.size()) + ")");
    const auto request = feed->snapShotRequest();
    ASSERT_TRUE(request);
    // No row laid out: (750 - 270) / 24 = 20 rows, capped at the list's.
    EXPECT_EQ(request->pageFirst(), 0);
    EXPECT_EQ(request->pageCount(), static_cast<int16_t>(warrants.size()));
    EXPECT_EQ(request->sortID(), VQWarrantColumns::sortIDOfIdentifier("zl"));
    EXPECT_FALSE(request->isASC());
    EXPECT_EQ(request->cSecurityType(), 'W');
    EXPECT_EQ(request->byType(), VEZQueryPageSnapShotRequest::kByMarketAndCodes);
    // Every row in view gets its ten-level channel, once.
    ASSERT_TRUE(relatedPumpUntil([&] { return channelFrames().size() >= warrants.size(); }, m_clock));
    std::set<std::string> opened;
    for (const auto& c : channelFrames()) {
        EXPECT_TRUE(c.open) << c.code;
        EXPECT_EQ(c.channel, RDSREQUEST_ITEM_CHANNELRequest::kChannelLevel10) << c.code;
        EXPECT_TRUE(opened.insert(c.code).second) << c.code << " opened twice";
    }
    EXPECT_EQ(opened, std::set<std::string>(warrants.begin(), warrants.end()));
    // The warrant rows carry the share of the issue the market holds.
    EXPECT_GT(feed->rows().rows().front()->snapShot()->shrInMarkPerc(), 0);
    // The server's sorted order: descending volume.
    ASSERT_FALSE(m_heard.empty());
    EXPECT_EQ(rowCodes(), m_heard.back().codes);
}

TEST_F(RelatedFeedMarket, ScrollSendsOnePagePerPauseAndChannelsByDifference) {
    auto feed = makeFeed(VQWarrantColumns::kWarrantPage);
    feed->onItemChangeWithStockCode("EHSI");
    const auto warrants = localmarket::WarrantDesk::warrantsOf("EHSI");
    ASSERT_TRUE(relatedPumpUntil([&] { return channelFrames().size() >= warrants.size(); }, m_clock));
    const size_t pagesBefore = received(19005);
    const auto before = rowCodes();
    // A dragged scroll: nothing while it lasts, one page 0.3 s after it ends.
    m_visible = {2, 3};
    feed->scrollViewWillStartLiveScroll();
    for (int step = 0; step < 5; ++step) {
        feed->scrollViewDidLiveScroll();
    }
    EXPECT_FALSE(feed->isRequestScheduled());
    feed->scrollViewDidEndLiveScroll();
    EXPECT_TRUE(feed->isRequestScheduled());
    m_clock->advance(299ms);
    // The timer's turn, had it come, would be run by now.
    drainMainQueue();
    EXPECT_EQ(feed->snapShotRequest()->pageFirst(), 0);
    m_clock->advance(1ms);
    ASSERT_TRUE(relatedPumpUntil([&] { return feed->snapShotRequest()->pageFirst() == 2; }, m_clock, 0ms));
    EXPECT_EQ(feed->snapShotRequest()->pageCount(), 3);
    // The rows that left the view close their channels; none opens again.
    ASSERT_TRUE(relatedPumpUntil([&] { return channelFrames().size() >= warrants.size() + 3; }, m_clock));
    ASSERT_TRUE(relatedPumpUntil([&] { return received(19005) == pagesBefore + 1; }, m_clock));
    std::map<std::string, int> opens;
    std::set<std::string> closed;
    for (const auto& c : channelFrames()) {
        if (c.open) {
            ++opens[c.code];
        } else {
            closed.insert(c.code);
        }
    }
    for (const auto& [code, count] : opens) {
        EXPECT_EQ(count, 1) << code;
    }
    const auto now = rowCodes();
    std::set<std::string> inView(now.begin() + 2, now.begin() + 5);
    EXPECT_EQ(feed->subscribeItemCodes().size(), 3u);
    for (const auto& code : closed) {
        EXPECT_FALSE(inView.contains(code)) << code;
    }
    EXPECT_EQ(closed.size(), 3u);
    // Unbracketed wheel steps: one page 0.6 s after the last.
    m_visible = {1, 3};
    feed->scrollViewDidLiveScroll();
    m_clock->advance(400ms);
    feed->scrollViewDidLiveScroll();
    m_clock->advance(400ms);
    drainMainQueue();
    EXPECT_EQ(feed->snapShotRequest()->pageFirst(), 2);
    m_clock->advance(200ms);
    ASSERT_TRUE(relatedPumpUntil([&] { return feed->snapShotRequest()->pageFirst() == 1; }, m_clock, 0ms));
    ASSERT_TRUE(relatedPumpUntil([&] { return received(19005) == pagesBefore + 2; }, m_clock));
    (void)before;
}

TEST_F(RelatedFeedMarket, LateReplyOfAnEarlierSortIsIgnored) {
    auto feed = makeFeed(VQWarrantColumns::kWarrantPage);
    feed->onItemChangeWithStockCode("EHSI");
    const auto warrants = localmarket::WarrantDesk::warrantsOf("EHSI");
    ASSERT_TRUE(relatedPumpUntil([&] { return rowsLoaded(0, warrants.size()); }, m_clock));
    m_heard.clear();
    // By name, then at once by code: both go out, only the second is shown.
    feed->clickColumn("name");
    feed->clickColumn("code");
    const int32_t latest = VQWarrantColumns::sortIDOfIdentifier("code");
    const auto heardLatest = [&] {
        return std::any_of(m_heard.begin(), m_heard.end(),
                           [&](const Heard& h) { return h.sortID == latest; });
    };
    ASSERT_TRUE(relatedPumpUntil(heardLatest, m_clock));
    EXPECT_EQ(feed->snapShotRequest()->sortID(), latest);
    const auto last =
        std::find_if(m_heard.rbegin(), m_heard.rend(), [&](const Heard& h) { return h.sortID == latest; });
    ASSERT_NE(last, m_heard.rend());
    EXPECT_EQ(rowCodes(), last->codes);
    // Each column keeps its direction: name and code started descending.
    EXPECT_FALSE(feed->rows().isASC());
    feed->clickColumn("code");
    EXPECT_TRUE(feed->rows().isASC());
    feed->clickColumn("zl");
    EXPECT_FALSE(feed->rows().isASC());
    feed->clickColumn("code");
    EXPECT_TRUE(feed->rows().isASC());
    feed->clickColumn("detail");
    EXPECT_EQ(feed->rows().sortColumn(), "code");
}

TEST_F(RelatedFeedMarket, WithoutPushRightsPollsEveryFifteenSecondsOnly) {
    auto feed = makeFeed(VQWarrantColumns::kWarrantPage, WarrantRelatedFeed::kHkAuthorityNoPush);
    feed->onItemChangeWithStockCode("EHSI");
    const auto warrants = localmarket::WarrantDesk::warrantsOf("EHSI");
    ASSERT_TRUE(relatedPumpUntil([&] { return rowsLoaded(0, warrants.size()); }, m_clock));
    EXPECT_TRUE(feed->isTimerRunning());
    EXPECT_TRUE(feed->subscribeItemCodes().empty());
    const size_t pages = received(19005);
    m_clock->advance(14s);
    ASSERT_TRUE(settled());
    EXPECT_EQ(received(19005), pages);
    m_clock->advance(1s);
    // The clock moves on by the send queue's pause at most: the next poll is fifteen seconds away.
    ASSERT_TRUE(relatedPumpUntil([&] { return received(19005) == pages + 1; }, m_clock, 50ms));
    EXPECT_TRUE(channelFrames().empty());
    // Hidden: no timer and no pending request.
    feed->stop();
    EXPECT_FALSE(feed->isTimerRunning());
    EXPECT_FALSE(feed->isRequestScheduled());
    m_clock->advance(30s);
    ASSERT_TRUE(settled());
    EXPECT_EQ(received(19005), pages + 1);
}

TEST_F(RelatedFeedMarket, FilterKeepsTheTickedKindAndCbbcFallsBackToLinks) {
    auto feed = makeFeed(VQWarrantColumns::kWarrantPage);
    feed->rows().setFilter(WarrantRelatedRows::kCalls);
    feed->onItemChangeWithStockCode("EHSI");
    ASSERT_TRUE(relatedPumpUntil([&] { return !feed->rows().rows().empty(); }, m_clock));
    for (const auto& row : feed->rows().rows()) {
        ASSERT_TRUE(row->warrantInfo());
        EXPECT_EQ(row->warrantInfo()->isGouOrBull(), 1) << row->stockCode();
    }
    EXPECT_EQ(feed->rows().rows().size(), 3u);
    // Neither box: nothing is asked and the title counts nothing.
    const size_t searches = received(localmarket::WarrantDesk::kTypeRequest);
    feed->rows().setFilter(0);
    feed->onItemChangeWithStockCode("EHSI");
    EXPECT_TRUE(feed->rows().rows().empty());
    EXPECT_EQ(feed->rows().title("相关认股证"), "相关认股证(0/0)");
    ASSERT_TRUE(settled());
    EXPECT_EQ(received(localmarket::WarrantDesk::kTypeRequest), searches);

    // The server knows no warrant on 00700: the group file's links, calls only.
    feed->rows().setFilter(WarrantRelatedRows::kCalls);
    feed->onItemChangeWithStockCode("E00700");
    ASSERT_TRUE(relatedPumpUntil([&] { return rowsLoaded(0, 1); }, m_clock));
    EXPECT_GT(feed->rows().rows().size(), 1u);
    for (const auto& row : feed->rows().rows()) {
        EXPECT_EQ(row->warrantInfo()->isGouOrBull(), 1) << row->stockCode();
    }

    // The CBBC page searches CBBCs: the index's bears.
    auto cbbc = makeFeed(VQWarrantColumns::kBullBearPage);
    cbbc->rows().setFilter(WarrantRelatedRows::kPuts);
    cbbc->onItemChangeWithStockCode("EHSI");
    ASSERT_TRUE(relatedPumpUntil([&] { return rowsLoaded(0, 2); }, m_clock));
    std::set<std::string> bears;
    for (const auto& row : cbbc->rows().rows()) {
        EXPECT_EQ(row->warrantInfo()->isGouOrBull(), 0) << row->stockCode();
        bears.insert(row->stockCode());
    }
    EXPECT_EQ(bears, (std::set<std::string>{"E66004", "E66005"}));
    EXPECT_EQ(cbbc->snapShotRequest()->cSecurityType(), 'N');
    // A search result shows exactly its codes, both kinds.
    cbbc->onSearchResults({"E66001", "E66004"});
    EXPECT_EQ(cbbc->rows().filter(), WarrantRelatedRows::kBoth);
    EXPECT_EQ(rowCodes(), (std::vector<std::string>{"E66001", "E66004"}));
}

TEST_F(RelatedFeedMarket, HeaderTakesItsSnapshotTurnoverAndVolatility) {
    auto header = WarrantCorrStockFeed::create(VQWarrantColumns::kWarrantPage, m_manager, m_clock);
    std::vector<std::vector<std::string_view>> reloads;
    header->setReload([&reloads](const std::vector<std::string_view>& ids) { reloads.push_back(ids); });
    header->play();
    header->onItemChangeWithStockCode("EHSI");
    ASSERT_TRUE(relatedPumpUntil(
        [&] { return header->model()->snapShot() && header->model()->turnoverInfo()->MarketTurnover > 0; },
        m_clock));
    EXPECT_EQ(header->model()->snapShot()->itemCode(), "EHSI");
    const tagREC_TurnoverInfo shown = *header->model()->turnoverInfo();
    EXPECT_NE(shown.date, 0);
    EXPECT_NEAR(shown.MarketTurnover, shown.StockTurnover + shown.WarrantTurnover + shown.CBBC_Turnover,
                shown.MarketTurnover * 1e-4f);
    EXPECT_EQ(header->turnoverShareColumn(), "relatedcj");
    // The level-1 channel of the underlying, and the market-state poll with it.
    ASSERT_TRUE(relatedPumpUntil([&] { return !channelFrames().empty(); }, m_clock));
    EXPECT_EQ(channelFrames().front().code, "EHSI");
    EXPECT_EQ(channelFrames().front().channel, RDSREQUEST_ITEM_CHANNELRequest::kChannelLevel1);
    EXPECT_TRUE(header->isPolling());
    // One volatility run per burst of updates, a second after the last.
    header->onUpdateCmd();
    EXPECT_TRUE(header->isVolatilityScheduled());
    m_clock->advance(2s);
    ASSERT_TRUE(relatedPumpUntil([&] { return !header->isVolatilityScheduled(); }, m_clock));

    // The same underlying again asks for nothing.
    ASSERT_TRUE(relatedPumpUntil([&] { return received(18017) >= 2; }, m_clock));
    const size_t snapshots = received(18017);
    header->onItemChangeWithStockCode("EHSI");
    ASSERT_TRUE(settled());
    EXPECT_EQ(received(18017), snapshots);
    // A market-state page without a market record keeps the record shown.
    auto empty = std::make_shared<VEZQueryPageMarketStateRequest>();
    empty->setPageFirst(1);
    // Its reply is handed to every subscriber in one go: once heard here, the header has heard it too.
    size_t emptyPages = 0;
    const auto pages = m_manager->subscribeQuotes(
        {std::string()}, {VEZQueryPageMarketStateResponse::kType}, [&emptyPages](const QuoteUpdate& u) {
            const auto* page = u.as<VEZQueryPageMarketStateResponse>();
            if (page && page->marketInfos().empty()) ++emptyPages;
        });
    const auto asker = std::make_shared<int>(0);
    m_manager->sendRequest(empty, std::weak_ptr<int>(asker));
    ASSERT_TRUE(relatedPumpUntil([&] { return emptyPages > 0; }, m_clock));
    EXPECT_GT(header->model()->turnoverInfo()->MarketTurnover, 0);
    // Closing stops the poll and closes the channel.
    header->closeChannel();
    EXPECT_FALSE(header->isPolling());
    ASSERT_TRUE(relatedPumpUntil(
        [&] {
            const auto frames = channelFrames();
            return std::any_of(frames.begin(), frames.end(), [](const ChannelFrame& c) { return !c.open; });
        },
        m_clock));
    header->stop();
}

// The cache keeps a best price that does not better its second level, which the level-1 channel never
// refreshes: a bid side left by an earlier deeper view must not stay in the header, above the pushed ask.
TEST_F(RelatedFeedMarket, HeaderTakesBothBestPricesOfEachLevelOnePush) {
    auto header = WarrantCorrStockFeed::create(VQWarrantColumns::kWarrantPage, m_manager, m_clock);
    header->setReload([](const std::vector<std::string_view>&) {});
    header->play();
    header->onItemChangeWithStockCode("E00700");
    ASSERT_TRUE(relatedPumpUntil([&] { return header->model()->snapShot() != nullptr; }, m_clock));
    const auto report = m_manager->cacheManager()->itemReportOfStockCode("E00700");
    ASSERT_TRUE(report);
    // A best bid and a second bid far above the market, as a deeper view's ladder left them.
    report->updateBid_Ask([](BidAskLadder& ladder) {
        ladder.bid[0] = 99999.0f;
        ladder.bid[1] = 100000.0f;
    });
    std::vector<std::pair<float, float>> pushed;
    const auto pushes = m_manager->subscribeQuotes(
        {"E00700"}, {RDSTTFRAME_DATA_BID_ASK_1Response::kTypeQuantities}, [&pushed](const QuoteUpdate& u) {
            if (const auto* push = u.as<RDSTTFRAME_DATA_BID_ASK_1Response>()) {
                pushed.emplace_back(push->bid(), push->ask());
            }
        });
    // Every subscriber hears a push in one go: once heard here, the header has taken it too.
    ASSERT_TRUE(relatedPumpUntil(
        [&] {
            if (pushed.empty()) m_quotes->tick(2000);
            return !pushed.empty();
        },
        m_clock));
    const auto& shown = *header->model()->snapShot();
    EXPECT_FLOAT_EQ(shown.buyPrice1(), pushed.back().first);
    EXPECT_FLOAT_EQ(shown.sellPrice1(), pushed.back().second);
    EXPECT_LT(shown.buyPrice1(), shown.sellPrice1());
    header->stop();
}

TEST_F(RelatedFeedMarket, HeaderVolatilityLeavesTheChartItsOwnStock) {
    // The chart shows 00388 and asks for its bars again on every pass, as it does on every tick.
    const auto engine = CHistoryFile::shared();
    ASSERT_TRUE(engine);
    const auto chartStock = m_manager->cacheManager()->stockOfStockCode("E00388");
    ASSERT_TRUE(chartStock);
    const int chart = 0;
    bool chartTicks = true;
    const auto chartAsks = [&] {
        if (chartTicks) engine->getDaysDataWithType(chartStock, CHistoryFile::kTypeDay, 0, &chart);
    };
    chartAsks();
    ASSERT_TRUE(relatedPumpUntil([&] { return !engine->days()->empty(); }, m_clock));
    // The header's underlying has no stored bars: they come while the chart keeps asking for its own.
    auto header = WarrantCorrStockFeed::create(VQWarrantColumns::kWarrantPage, m_manager, m_clock);
    header->play();
    header->onItemChangeWithStockCode("EHSI");
    ASSERT_TRUE(relatedPumpUntil(
        [&] {
            chartAsks();
            return header->model()->fHisVolitity() > 0;
        },
        m_clock));
    EXPECT_NE(header->model()->strHisVolitity(), "--");
    // The newest 31 closes the local market serves give the figure.
    std::vector<double> closes;
    for (const auto& bar : m_quotes->history().dayBars(*m_universe->find("EHSI")))
        closes.push_back(bar.close);
    ASSERT_GE(closes.size(), 31u);
    const double expected = volatilityOfCloses(closes);
    EXPECT_NEAR(header->model()->fHisVolitity(), expected, expected * 1e-3);
    // Asked again with the bars stored, it leaves the chart's stock and bars as they are.
    chartTicks = false;
    const auto chartBars = engine->days();
    header->onUpdateCmd();
    m_clock->advance(2s);
    ASSERT_TRUE(relatedPumpUntil([&] { return !header->isVolatilityScheduled(); }, m_clock));
    EXPECT_EQ(engine->currentStock(), chartStock);
    EXPECT_EQ(engine->days(), chartBars);
    EXPECT_NEAR(header->model()->fHisVolitity(), expected, expected * 1e-3);
    header->stop();
}

TEST_F(RelatedFeedMarket, StaleHistoryFileDownloadsOnceAndIsThenCurrent) {
    const auto transfers = [this] {
        size_t count = 0;
        for (const int16_t type :
             {VEZFileWithTimeRequest::kTypeFile, VEZFileWithTimeRequest::kTypeFileKind1}) {
            for (const auto& frame : m_server->peer().frames(type)) {
                const std::string body(frame.body.begin(), frame.body.end());
                count += body.find("WarrantExtHis") != std::string::npos ? 1 : 0;
            }
        }
        return count;
    };
    auto sync = WarrantExtHisSync::create(m_manager);
    int heard = 0;
    WarrantExtHisSync::Records got;
    // The server reads no request until both asks are in: a file written between them would be current.
    m_server->peer().setReadPaused(true);
    EXPECT_FALSE(sync->syncFile("E15001", [&](const WarrantExtHisSync::Records& r) {
        ++heard;
        got = r;
    }));
    EXPECT_TRUE(sync->isFetching("E15001"));
    // Asked again while the transfer runs: no second one.
    EXPECT_FALSE(sync->syncFile("E15001", {}));
    m_server->peer().setReadPaused(false);
    // The transfer's time-out counts on the manual clock: it stands still meanwhile.
    ASSERT_TRUE(relatedPumpUntil([&] { return heard == 1; }, m_clock, 0ms));
    EXPECT_FALSE(sync->isFetching("E15001"));
    ASSERT_TRUE(got);
    ASSERT_EQ(got->size(), static_cast<size_t>(localmarket::WarrantHistoryFiles::kDays));
    VQWarrantTableViewModel model("E15001");
    sync->setLastDate(WarrantExtHisFile::calWarrantExtHis(model, *got, sync->lastDate()));
    EXPECT_NE(model.strJHBFB(), "--");
    EXPECT_EQ(transfers(), 1u);
    // Now the newest record is the page's newest date: current, read at once, nothing fetched.
    const auto again = sync->syncFile("E15001", [&](const WarrantExtHisSync::Records&) { ++heard; });
    ASSERT_TRUE(again);
    EXPECT_EQ(again->back().date, got->back().date);
    // A transfer is set going within the call: none is.
    EXPECT_FALSE(sync->isFetching("E15001"));
    EXPECT_EQ(transfers(), 1u);
    EXPECT_EQ(heard, 1);
    // A server code that names no plain file asks for nothing.
    for (const char* hostile : {"E../x", "E..", "E12/34", "E123456789"}) {
        EXPECT_FALSE(sync->syncFile(hostile, {})) << hostile;
        EXPECT_FALSE(sync->isFetching(hostile)) << hostile;
    }
}

TEST_F(RelatedFeedMarket, BothPagesOnOneUnderlyingTakeOnlyTheirOwnKind) {
    // The two tabs load the index at once: each hears the other's answer and leaves it.
    auto warrants = makeFeed(VQWarrantColumns::kWarrantPage);
    auto cbbc = WarrantRelatedFeed::create(VQWarrantColumns::kBullBearPage, m_manager, m_clock);
    cbbc->setAuthority([] { return int64_t{0}; });
    cbbc->play();
    warrants->onItemChangeWithStockCode("EHSI");
    cbbc->onItemChangeWithStockCode("EHSI");
    ASSERT_TRUE(relatedPumpUntil(
        [&] { return !warrants->rows().rows().empty() && !cbbc->rows().rows().empty(); }, m_clock));
    for (const auto& row : warrants->rows().rows()) {
        EXPECT_EQ(row->stockCode().substr(0, 3), "E15") << row->stockCode();
    }
    for (const auto& row : cbbc->rows().rows()) {
        EXPECT_EQ(row->stockCode().substr(0, 3), "E66") << row->stockCode();
    }
    cbbc->stop();
}

TEST(WarrantRelatedFeedRange, FirstPageSizeFollowsTheWindowHeight) {
    struct Case {
        const char* what;
        WarrantRelatedFeed::Range visible;
        double height;
        size_t rows;
        int64_t first;
        int64_t count;
    };
    const Case cases[] = {
        {"750 high: 20 rows", {-1, 0}, 750, 40, 0, 20}, {"fewer rows than fit", {-1, 0}, 750, 12, 0, 12},
        {"260 high: none", {-1, 0}, 260, 40, 0, 0},     {"200 high: every row", {-1, 0}, 200, 40, 0, 40},
        {"laid-out rows", {5, 10}, 750, 40, 5, 10},     {"a view past the rows", {5, 60}, 750, 40, 5, 40},
        {"empty list", {-1, 0}, 750, 0, 0, 0},
    };
    for (const Case& c : cases) {
        auto feed =
            WarrantRelatedFeed::create(VQWarrantColumns::kWarrantPage, std::make_shared<TestDataService>());
        WarrantRelatedFeed::View view;
        view.visibleRows = [&c] { return c.visible; };
        view.mainWindowHeight = [&c] { return c.height; };
        feed->setView(std::move(view));
        std::vector<std::string> codes;
        for (size_t i = 0; i < c.rows; ++i)
            codes.push_back("E1" + std::to_string(1000 + i));
        auto info = std::make_shared<VQWarrantInfo>("E11000");
        feed->rows().setFilter(WarrantRelatedRows::kBoth);
        // Rows of any kind for the range: a call's analytics stand in for every code.
        VQWarrantInfo::Inputs in;
        in.securityType = 'W';
        in.direction = 1;
        info->calcWarrantInfo(in);
        feed->rows().buildRows(codes, [&info](const std::string&) { return info; });
        ASSERT_EQ(feed->rows().rows().size(), c.rows) << c.what;
        const auto range = feed->makeRequestRange();
        EXPECT_EQ(range.first, c.first) << c.what;
        EXPECT_EQ(range.count, c.count) << c.what;
    }
}

}  // namespace
}  // namespace kq::test
