#include "features/boards/core/FuturesBoardFeed.h"

#include "localmarket/DataRootWriter.h"
#include "localmarket/DemoAccounts.h"
#include "localmarket/FuturesDesk.h"
#include "localmarket/MarketDataServer.h"
#include "localmarket/MarketHours.h"
#include "localmarket/QuoteDesk.h"
#include "localmarket/SecurityUniverse.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/messages/quote/QuotePushTypes.h"
#include "marketdata/messages/quote/RDSREQUESTITEMSDATAHEADRequest.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotRequest.h"
#include "marketdata/messages/quote/VEZ_ComboSeries_QueryItemSnapshot_Response.h"
#include "marketdata/messages/quote/VEZ_ComboSeries_QueryItems_Request.h"
#include "marketdata/messages/quote/VEZ_NightTrade_Status_Request.h"
#include "marketdata/model/CMarket.h"
#include "marketdata/model/CMarketGroup.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "marketdata/service/KQCacheManager.h"
#include "marketdata/service/KQCacheProtocol.h"
#include "marketdata/service/KQQuoteRouting.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/service/QuoteChannels.h"
#include "marketdata/service/QuoteSnapshot.h"
#include "platform/MainQueue.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"
#include "support/MarketDataLogin.h"
#include "support/QueuedWork.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace kq::test {
namespace feed {

using namespace std::chrono_literals;
using localmarket::FuturesDesk;

// The guard is only a guard: the index's pushes come seconds apart (6 s for the first on an idle core under
// ThreadSanitizer, 22 to 70 s with sixteen such tests on four cores).
bool pumpUntil(const std::function<bool()>& predicate, const std::shared_ptr<ManualClock>& clock) {
    const auto deadline = std::chrono::steady_clock::now() + 90s;
    while (!MainQueue::shared().runUntil(predicate, 1ms)) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        // The send queue paces keyed requests on the manager's clock.
        clock->advance(1s);
    }
    return true;
}

// The board's feed on the real market-data chain against the local market's futures desk.
class FuturesBoardFeedMarketTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerQuoteMessages();
        const auto hours =
            std::make_shared<const localmarket::MarketHours>(localmarket::MarketHours::Mode::Session);
        m_today = hours->today(localmarket::SecurityUniverse::Exchange::HongKong);
        m_universe =
            std::make_unique<localmarket::SecurityUniverse>(localmarket::SecurityUniverse::generate(7));
        FuturesDesk::addTo(*m_universe, m_today);
        std::string error;
        ASSERT_TRUE(localmarket::DataRootWriter::write(*m_universe, m_dir / "root", &error, m_today))
            << error;
        ASSERT_TRUE(FuturesDesk::writeFiles(m_dir / "root", m_today, &error)) << error;
        m_quotes = std::make_shared<localmarket::QuoteDesk>(*m_universe, 7, 50.0, hours);
        m_server = std::make_unique<localmarket::MarketDataServer>(
            localmarket::DemoAccounts::parse("demo:demo1234"), m_dir / "root");
        m_server->attachQuoteDesk(m_quotes);
        ASSERT_TRUE(m_server->start(0, &error)) << error;
        m_server->peer().setLogging(true);

        m_manager = KQRDSDataManager::create(m_clock, m_center);
        auto group = std::make_shared<CMarketGroup>();
        group->addMarketWithType('E', (m_dir / "market").string(), "HK");
        for (const auto& contract : FuturesDesk::contracts(m_today))
            group->findMarketWithType('E')->addToStockCopyFromStock(contract.code, CStock::create());
        group->findMarketWithType('E')->addToStockCopyFromStock("EHSI", CStock::create());
        m_manager->cacheManager()->setMarketGroup(group);
        m_smart = test::logInDemoToMarketData(
            *m_manager, m_clock, *m_server, "futures",
            [this](const auto& p) { return pumpUntil(p, m_clock); }, &error);
        ASSERT_TRUE(m_smart) << error;

        const auto products = FuturesListFile::readProducts((m_dir / "root/bin/FuturesList.txt").string(), 1);
        ASSERT_TRUE(products);
        m_board.setModels(*products);
        m_board.makeDataSource(1);
        for (const auto& row : m_board.dataSource()) {
            if (row->type() == KQQiZhiTableViewModel::kTypeContract) row->setNightTrade(true);
        }
        FuturesBoardFeed::View view;
        view.requestRange = [this] { return m_range; };
        view.redrawAll = [this] { ++m_redrawAll; };
        view.redrawRows = [this](const std::vector<size_t>& rows) {
            m_redrawn += rows.size();
            if (m_onRedraw) m_onRedraw(rows);
        };
        view.nightStatus = [this](bool night) {
            m_night = night;
            ++m_nightReplies;
        };
        view.isNightView = [] { return true; };
        m_feed = std::make_shared<FuturesBoardFeed>(m_board, m_manager, std::move(view));
    }
    void TearDown() override {
        m_feed.reset();
        if (m_smart) m_smart->disConnectServer();
        if (m_manager) m_manager->setCommunicator(nullptr);
        m_manager.reset();
        // What the links' and screens' ends queued runs before the next test.
        kq::test::drainMainQueue();
        if (m_server) m_server->stop();
    }
    size_t received(int16_t type) const { return m_server->peer().frames(type).size(); }
    // A later request's reply: the server answers a link in order and the client hands its frames on in
    // order, so whatever was sent before it has been read and answered, and the answers handled, by then.
    bool passALaterReply() {
        const int statuses = m_nightReplies;
        // A sender of its own each time: one the send queue heard a moment ago would be throttled.
        m_askers.push_back(std::make_shared<int>(0));
        m_manager->sendRequest(std::make_shared<VEZ_NightTrade_Status_Request>(), "", m_askers.back());
        if (!pumpUntil([&] { return m_nightReplies > statuses; }, m_clock)) return false;
        kq::test::drainMainQueue();
        return true;
    }
    const KQQiZhiTableViewModel& row(size_t index) const { return *m_board.dataSource()[index]; }

    TempDir m_dir;
    int32_t m_today = 0;
    std::unique_ptr<localmarket::SecurityUniverse> m_universe;
    std::shared_ptr<localmarket::QuoteDesk> m_quotes;
    std::unique_ptr<localmarket::MarketDataServer> m_server;
    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    std::shared_ptr<NotificationCenter> m_center = NotificationCenter::create();
    std::shared_ptr<KQRDSDataManager> m_manager;
    std::shared_ptr<KQSmartCommunicator> m_smart;
    FuturesBoard m_board;
    std::shared_ptr<FuturesBoardFeed> m_feed;
    FuturesBoard::RowRange m_range{0, 12};
    int m_redrawAll = 0;
    size_t m_redrawn = 0;
    std::function<void(const std::vector<size_t>&)> m_onRedraw;
    std::optional<bool> m_night;
    std::vector<std::shared_ptr<int>> m_askers;
    int m_nightReplies = 0;
};

TEST_F(FuturesBoardFeedMarketTest, BoardFillsAndMovesWithItsOwnRepliesAndPushes) {
    m_feed->appear();
    m_feed->onUpdateCmd();
    // The index and the four months of the first product: five channels, none for title or blank rows.
    EXPECT_EQ(m_feed->subscribeItemCodes().size(), 5u);
    ASSERT_TRUE(pumpUntil([&] { return m_redrawAll > 0 && m_night.has_value(); }, m_clock));
    EXPECT_TRUE(*m_night);
    ASSERT_TRUE(row(2).snapshot());
    EXPECT_EQ(row(2).snapshot()->itemCode(), row(2).stockCode());
    EXPECT_NE(row(2).strNomaiol(false), "");
    ASSERT_TRUE(pumpUntil([&] { return row(3).nightTradeData() != nullptr; }, m_clock))
        << "night records follow";
    EXPECT_NE(row(3).strPrevClose(true), std::string(KQQiZhiTableViewModel::kNightMark));
    // Another screen's night status: the board hears it, but asks for night data only after its own.
    const size_t nightData = m_board.requestCode().size() - 1;  // every contract, the index not
    const auto nightAsked = [this] { return received(RDSREQUESTITEMSDATAHEADRequest::kType); };
    ASSERT_TRUE(pumpUntil([&] { return nightAsked() == nightData; }, m_clock));
    const int statuses = m_nightReplies;
    m_manager->sendRequest(std::make_shared<VEZ_NightTrade_Status_Request>(), "", std::make_shared<int>(0));
    ASSERT_TRUE(pumpUntil([&] { return m_nightReplies > statuses; }, m_clock));
    ASSERT_TRUE(passALaterReply());
    EXPECT_EQ(nightAsked(), nightData);
    const float before = row(2).snapshot()->nominal();
    ASSERT_TRUE(pumpUntil([&] { return row(2).snapshot()->nominal() != before; }, m_clock))
        << "pushes move it";

    // Another screen's page reply changes nothing.
    const auto first = row(2).snapshot();
    auto other = std::make_shared<VEZQueryPageSnapShotRequest>();
    other->setItemCodes({row(2).stockCode(), "E00700"});
    other->setPageCount(2);
    const auto stranger = std::make_shared<int>(0);
    const int redraws = m_redrawAll;
    m_manager->sendRequest(other, "", stranger);
    ASSERT_TRUE(pumpUntil([&] { return received(static_cast<int16_t>(other->type())) >= 2; }, m_clock));
    ASSERT_TRUE(passALaterReply());
    EXPECT_EQ(m_redrawAll, redraws);
    EXPECT_EQ(row(2).snapshot(), first);

    // Scrolling one row down closes the index's channel and opens nothing new (no row came in).
    m_range = {2, 12};
    m_feed->updateChannel();
    EXPECT_EQ(m_feed->subscribeItemCodes().size(), 4u);
    // Another screen's channel of the index: its pushes change nothing on the board.
    const std::string index = row(1).stockCode();
    const float shown = row(1).snapshot()->nominal();
    float heard = shown;
    auto others = subscribeQuotes(m_manager, {index}, quotePushTypes(), [&heard](const QuoteUpdate& update) {
        if (update.sets(QuoteSnapshot::Field::kLast))
            heard = update.snapshot->value(QuoteSnapshot::Field::kLast);
    });
    sendQuoteChannels(m_manager, {index}, true, QuoteChannel::kLevel1, stranger);
    ASSERT_TRUE(pumpUntil([&] { return heard != shown; }, m_clock)) << "the index moves";
    EXPECT_EQ(row(1).snapshot()->nominal(), shown);
    sendQuoteChannels(m_manager, {index}, false, QuoteChannel::kLevel1, stranger);
    m_feed->closeAllChannel();
    EXPECT_TRUE(m_feed->subscribeItemCodes().empty());
}

// A board closed without a last scroll still closes what it held: the server hears each row's channel
// closed once.
TEST_F(FuturesBoardFeedMarketTest, AFeedThatGoesClosesEveryChannelItHeld) {
    const auto heard = [this](int8_t action) {
        size_t count = 0;
        for (const auto& frame : m_server->peer().frames(RDSREQUEST_ITEM_CHANNELRequest::kTypeItemChannel)) {
            const int channel = frame.body.at(12) | (frame.body.at(13) << 8);
            if (channel == QuoteChannel::kLevel1 && frame.body.at(11) == action) ++count;
        }
        return count;
    };
    m_feed->appear();
    m_feed->onUpdateCmd();
    ASSERT_EQ(m_feed->subscribeItemCodes().size(), 5u);
    ASSERT_TRUE(pumpUntil([&] { return heard(RDSREQUEST_ITEM_CHANNELRequest::kActionOpen) == 5; }, m_clock));
    m_feed->disappear();
    m_feed.reset();
    EXPECT_TRUE(pumpUntil([&] { return heard(RDSREQUEST_ITEM_CHANNELRequest::kActionClose) == 5; }, m_clock));
}

TEST_F(FuturesBoardFeedMarketTest, NightDataShowsCachedRecordsAndAsksTheFacade) {
    m_feed->appear();
    m_feed->onUpdateCmd();
    // Every night record the board asked for is in: the cache holds one for each night contract.
    ASSERT_TRUE(pumpUntil(
        [&] {
            for (const auto& each : m_board.dataSource()) {
                if (each->nightTrade() && !each->nightTradeData()) return false;
            }
            return true;
        },
        m_clock));
    const std::string code = row(3).stockCode();
    ASSERT_TRUE(m_manager->cache()->NIGHTTRADEROfStockCode(code));
    const size_t asked = received(RDSREQUESTITEMSDATAHEADRequest::kType);

    // A board built again (a reset) shows the cached records as soon as it asks, before any reply.
    FuturesBoard again;
    again.setModels(*FuturesListFile::readProducts((m_dir / "root/bin/FuturesList.txt").string(), 1));
    again.makeDataSource(1);
    for (const auto& each : again.dataSource()) {
        if (each->type() == KQQiZhiTableViewModel::kTypeContract) each->setNightTrade(true);
    }
    FuturesBoardFeed::View view;
    std::vector<std::string> olderAsked;
    view.askOlderNightData = [&](const std::string& asked, QuoteHandler) {
        olderAsked.push_back(asked);
        return KQSubscription();
    };
    auto feed = std::make_shared<FuturesBoardFeed>(again, m_manager, std::move(view));
    feed->requestNightTradeData();
    std::vector<std::string> nightCodes;
    for (const auto& each : again.requestCode()) {
        const auto rows = again.rowOfStockCode(each);
        if (!rows.empty() && again.dataSource()[rows.front()]->nightTrade()) nightCodes.push_back(each);
    }
    EXPECT_EQ(olderAsked, nightCodes) << "the older facade is asked for each night contract, in order";
    EXPECT_FALSE(nightCodes.empty());
    const auto& rebuilt = *again.dataSource()[3];
    ASSERT_EQ(rebuilt.stockCode(), code);
    ASSERT_TRUE(rebuilt.nightTradeData()) << "shown without a turn of the main thread";
    EXPECT_NE(rebuilt.strPrevClose(true), std::string(KQQiZhiTableViewModel::kNightMark));
    EXPECT_EQ(again.dataSource()[1]->nightTradeData(), nullptr) << "the index has no night session";
    // The request still goes out for the current record.
    ASSERT_TRUE(pumpUntil([&] { return received(RDSREQUESTITEMSDATAHEADRequest::kType) > asked; }, m_clock));
}

TEST_F(FuturesBoardFeedMarketTest, SpreadsListOnceAndFollowSnapshotsAndPushes) {
    // Asked for at loading, before the board is first on screen: the list is heard all the same.
    m_feed->requestComboSeriesItems();
    ASSERT_TRUE(pumpUntil([&] { return m_board.models()[0]->tableViewModel().size() > 7; }, m_clock));
    m_feed->appear();
    const size_t rows = m_board.models()[0]->tableViewModel().size();
    m_feed->requestComboSeriesItems();
    ASSERT_TRUE(pumpUntil([&] { return received(VEZ_ComboSeries_QueryItems_Request::kType) >= 2; }, m_clock));
    ASSERT_TRUE(passALaterReply());
    EXPECT_EQ(m_board.models()[0]->tableViewModel().size(), rows) << "a second identical list adds nothing";

    m_board.cleanTableView();
    m_board.makeDataSource(1);
    const auto combos = m_board.requestCombsCode();
    ASSERT_FALSE(combos.empty());
    const size_t index = *m_board.rowOfComboStockCode(combos.front());
    EXPECT_EQ(row(index).strNomaiol(false), "") << "empty until its snapshot: the cache has no close for it";
    m_feed->onUpdateCmd();
    ASSERT_TRUE(pumpUntil([&] { return row(index).combData() != nullptr; }, m_clock));
    EXPECT_EQ(row(index).combData()->itemCode(), combos.front());
    const auto item = *row(index).combData()->getItem();
    ASSERT_TRUE(pumpUntil([&] { return !(*row(index).combData()->getItem() == item); }, m_clock))
        << "its pushes change it";
}

TEST_F(FuturesBoardFeedMarketTest, ASpreadPushBeforeItsSnapshotChangesNothing) {
    m_quotes->futures().setSpreadPushBeforeSnapshot(true);
    m_feed->requestComboSeriesItems();
    ASSERT_TRUE(pumpUntil([&] { return m_board.models()[0]->tableViewModel().size() > 7; }, m_clock));
    m_feed->appear();
    m_board.cleanTableView();
    m_board.makeDataSource(1);
    const std::string spread = m_board.requestCombsCode().front();
    const size_t index = *m_board.rowOfComboStockCode(spread);
    ASSERT_EQ(m_manager->itemReportOfStockCode(spread), nullptr) << "no cached quote to show meanwhile";
    // What the row shows each time the push or the reply redraws it.
    std::vector<std::string> shown;
    m_onRedraw = [&](const std::vector<size_t>& rows) {
        if (rows == std::vector<size_t>{index})
            shown.push_back(row(index).combData() ? row(index).strNomaiol(false) : "");
    };
    m_feed->requestCombsSnapshot();
    ASSERT_TRUE(pumpUntil([&] { return row(index).combData() != nullptr; }, m_clock));
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown.front(), "") << "the push came first and found nothing to merge into";
    EXPECT_NE(shown.back(), "") << "the reply fills the row";
    EXPECT_EQ(row(index).combData()->itemCode(), spread);
}

}  // namespace feed
}  // namespace kq::test
