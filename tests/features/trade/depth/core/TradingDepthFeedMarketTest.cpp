#include "DepthTestPort.h"
#include "DepthTestRights.h"
#include "features/trade/depth/core/TradingDepthFeed.h"
#include "foundation/MarketLinkNotifications.h"
#include "foundation/ServerHost.h"
#include "localmarket/DataRootWriter.h"
#include "localmarket/DemoAccounts.h"
#include "localmarket/MarketDataServer.h"
#include "localmarket/MarketHours.h"
#include "localmarket/QuoteDesk.h"
#include "localmarket/SecurityUniverse.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/messages/quote/QuotePushTypes.h"
#include "marketdata/messages/quote/RDSREQUESTITEMSDATAHEADRequest.h"
#include "marketdata/messages/quote/RDSREQUEST_ITEM_CHANNELRequest.h"
#include "marketdata/model/CMarket.h"
#include "marketdata/model/CMarketGroup.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/model/records/BidAskLadder.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/port/QuoteReportSnapshot.h"
#include "marketdata/port/QuoteSnapshot.h"
#include "marketdata/service/KQCacheManager.h"
#include "marketdata/service/KQGroupManager.h"
#include "marketdata/service/KQQuoteRouting.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/service/KQRDSRequestProxy.h"
#include "marketdata/service/QuoteChannels.h"
#include "marketdata/transport/KQSmartCommunicator.h"
#include "platform/DispatchQueue.h"
#include "platform/MainQueue.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"
#include "support/MarketDataLogin.h"
#include "support/QueuedWork.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <set>

namespace kq::test {
namespace {

using namespace std::chrono_literals;

bool pumpUntil(const std::function<bool()>& predicate, const std::shared_ptr<ManualClock>& clock) {
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!MainQueue::shared().runUntil(predicate, 1ms)) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        // The send queue paces keyed requests on the manager's clock.
        clock->advance(1s);
    }
    return true;
}

// The depth feed on the real market-data chain against the local market's quote server: the ten-level
// channel's pushes reach the panel, and the server sees each channel opened and closed once.
class TradingDepthFeedMarketTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerQuoteMessages();
        m_universe =
            std::make_unique<localmarket::SecurityUniverse>(localmarket::SecurityUniverse::generate(7));
        const auto hours =
            std::make_shared<const localmarket::MarketHours>(localmarket::MarketHours::Mode::Session);
        std::string error;
        ASSERT_TRUE(localmarket::DataRootWriter::write(
            *m_universe, m_dir / "root", &error,
            hours->today(localmarket::SecurityUniverse::Exchange::HongKong)))
            << error;
        m_quotes = std::make_shared<localmarket::QuoteDesk>(*m_universe, 7, 20.0, hours);
        m_server = std::make_unique<localmarket::MarketDataServer>(
            localmarket::DemoAccounts::parse("demo:demo1234"), m_dir / "root");
        m_server->attachQuoteDesk(m_quotes);
        ASSERT_TRUE(m_server->start(0, &error)) << error;
        m_server->peer().setLogging(true);

        m_manager = KQRDSDataManager::create(m_clock, m_center);
        auto group = std::make_shared<CMarketGroup>();
        group->addMarketWithType('E', (m_dir / "market").string(), "HK");
        for (const char* code : {"E00700", "E00005"}) {
            group->findMarketWithType('E')->addToStockCopyFromStock(code, CStock::create());
        }
        m_manager->cacheManager()->setMarketGroup(group);
        m_smart = test::logInDemoToMarketData(
            *m_manager, m_clock, *m_server, "depth", [this](const auto& p) { return pumpUntil(p, m_clock); },
            &error);
        ASSERT_TRUE(m_smart) << error;
        KQRDSRequestProxy::shareProxy()->setDataManager(m_manager);
        m_user.types = {{"E00700", "A"}, {"E00005", "A"}};
    }
    void TearDown() override {
        KQRDSRequestProxy::shareProxy()->setDataManager(nullptr);
        m_feed.reset();
        if (m_smart) m_smart->disConnectServer();
        if (m_manager) m_manager->setCommunicator(nullptr);
        m_manager.reset();
        // What the link's end queued runs before the next test.
        test::drainMainQueue();
        if (m_server) m_server->stop();
    }
    // Runs until the server has read a request the send queue took after everything it held: a channel
    // request queued before it has been read by then.
    bool passALaterRequest() {
        drainMainQueue();
        if (!pumpUntil([&] { return m_manager->groupManager()->pendingCount() == 0; }, m_clock)) return false;
        constexpr int16_t kType = RDSREQUESTITEMSDATAHEADRequest::kType;
        const size_t before = m_server->peer().frames(kType).size();
        auto later = std::make_shared<RDSREQUESTITEMSDATAHEADRequest>(
            RDSREQUESTITEMSDATAHEADRequest::ITEMSDATATYPE_NIGHTTRADEDATA);
        later->itemcodes().push_back("E00700");
        m_manager->sendRequest(later, std::weak_ptr<void>());
        return pumpUntil([&] { return m_server->peer().frames(kType).size() > before; }, m_clock);
    }
    // "code action" of every channel request of channel 8 the server received.
    std::vector<std::string> depthChannels() const {
        std::vector<std::string> out;
        for (const auto& frame : m_server->peer().frames(RDSREQUEST_ITEM_CHANNELRequest::kTypeItemChannel)) {
            const std::string code(reinterpret_cast<const char*>(frame.body.data()));
            const int channel = frame.body.at(12) | (frame.body.at(13) << 8);
            if (channel == TradingDepthFeed::kChannelLevel10) {
                out.push_back(code + " " + std::to_string(frame.body.at(11)));
            }
        }
        return out;
    }

    TempDir m_dir;
    DepthTestUser m_user;
    std::unique_ptr<localmarket::SecurityUniverse> m_universe;
    std::shared_ptr<localmarket::QuoteDesk> m_quotes;
    std::unique_ptr<localmarket::MarketDataServer> m_server;
    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    std::shared_ptr<NotificationCenter> m_center = NotificationCenter::create();
    std::shared_ptr<KQRDSDataManager> m_manager;
    std::shared_ptr<KQSmartCommunicator> m_smart;
    std::shared_ptr<TradingDepthFeed> m_feed;
};

TEST_F(TradingDepthFeedMarketTest, FollowsTenLevelPushesAndSwitchesChannelsOnce) {
    m_feed = TradingDepthFeed::create(m_user.rights(), m_manager);
    std::map<std::string, int> pushes;
    std::shared_ptr<const QuoteSnapshot> last;
    m_feed->setReportHandler([&](const std::shared_ptr<const QuoteSnapshot>& quote, bool fromSnapshot) {
        if (!fromSnapshot) ++pushes[quote->code];
        last = quote;
    });
    m_feed->changeStockCode("E00700");
    m_feed->appear();
    ASSERT_TRUE(pumpUntil([&] { return pushes["E00700"] >= 2; }, m_clock));
    ASSERT_TRUE(last->book);
    EXPECT_GT(last->book->bid[9], 0.0f);
    EXPECT_GT(last->book->ask[0], last->book->bid[0]);

    m_feed->changeStockCode("E00005");
    ASSERT_TRUE(pumpUntil([&] { return pushes["E00005"] >= 1; }, m_clock));
    m_feed->disappear();
    ASSERT_TRUE(pumpUntil([&] { return depthChannels().size() == 4; }, m_clock));
    ASSERT_TRUE(passALaterRequest());
    // Each opened and closed once; the send queue paces requests per code, so their order across codes is its
    // own.
    auto channels = depthChannels();
    std::sort(channels.begin(), channels.end());
    EXPECT_EQ(channels, (std::vector<std::string>{"E00005 0", "E00005 1", "E00700 0", "E00700 1"}));
}

// The depth port over the real service, counting the copies of the whole record it hands out.
class RecordCountingPort : public DepthTestPort {
public:
    using DepthTestPort::DepthTestPort;
    std::shared_ptr<const QuoteReport> quoteReport(const std::string& code) const override {
        ++copies;
        return DepthTestPort::quoteReport(code);
    }
    mutable int copies = 0;
};

// A depth push hands on the order book it set with the record's figures, without a copy of the record.
TEST_F(TradingDepthFeedMarketTest, DepthPushesShowTheRecordsBookWithoutCopyingIt) {
    const auto port = std::make_shared<RecordCountingPort>(m_manager, m_center.get());
    m_feed = TradingDepthFeed::create(m_user.rights(), port);
    int pushes = 0;
    int matching = 0;
    int snapshots = 0;
    m_feed->setReportHandler([&](const std::shared_ptr<const QuoteSnapshot>& quote, bool fromSnapshot) {
        if (fromSnapshot) {
            ++snapshots;
            return;
        }
        ++pushes;
        // What the record says at the moment the panel is handed the push.
        const auto record = screenQuoteOfReport(m_manager->itemReportOfStockCode("E00700")->report());
        const bool same =
            quote->book && quote->book->bid == record->book->bid && quote->book->ask == record->book->ask &&
            quote->book->BidQunlity == record->book->BidQunlity &&
            quote->book->AskQunlity == record->book->AskQunlity && quote->values == record->values &&
            quote->change == record->change && quote->changePercent == record->changePercent &&
            quote->stockName == record->stockName && quote->code == "E00700";
        matching += same ? 1 : 0;
    });
    m_feed->changeStockCode("E00700");
    m_feed->appear();
    ASSERT_TRUE(pumpUntil([&] { return pushes >= 3; }, m_clock));
    EXPECT_EQ(matching, pushes);
    // The snapshot reply reads the whole record (it brings more than the book); the pushes do not.
    EXPECT_LE(port->copies, snapshots);
}

// A link cut and a re-login while the trading window's depth, the stock screen, a list and the watchlist hold
// their channels, and a screen that closes its own at the loss and opens it again at the re-login: on the new
// connection the server hears each channel opened once, pushes reach every one of them again, and the depth
// panel says its figures may be out of date from the loss until they are back.
TEST_F(TradingDepthFeedMarketTest, EveryHeldChannelIsOpenedOnceAfterAReLogin) {
    std::map<std::string, int> depthPushes;
    m_feed = TradingDepthFeed::create(m_user.rights(), m_manager);
    m_feed->setReportHandler([&](const std::shared_ptr<const QuoteSnapshot>& quote, bool fromSnapshot) {
        if (!fromSnapshot) ++depthPushes[quote->code];
    });
    // The panel says its figures may be out of date from the loss until they are back.
    std::vector<bool> currentStates;
    m_feed->setCurrentHandler([&](bool current) { currentStates.push_back(current); });
    m_feed->changeStockCode("E00700");
    m_feed->appear();
    const auto stockScreen = std::make_shared<int>(1);
    const auto list = std::make_shared<int>(2);
    const auto watchlist = std::make_shared<int>(3);
    const auto selfReopening = std::make_shared<int>(4);
    sendQuoteChannels(m_manager, {"E00700"}, true, QuoteChannel::kLevel5, stockScreen);
    sendQuoteChannels(m_manager, {"E00700", "E00005"}, true, QuoteChannel::kLevel1, list);
    sendQuoteChannels(m_manager, {"E00700"}, true, QuoteChannel::kLevel1, watchlist);
    sendQuoteChannels(m_manager, {"E00005"}, true, QuoteChannel::kLevel5, selfReopening);
    const auto closeAtLoss = m_center->addObserver(
        std::string(kNotificationDidDisconnect), DispatchQueue::main(), [&](const Notification&) {
            sendQuoteChannels(m_manager, {"E00005"}, false, QuoteChannel::kLevel5, selfReopening);
        });
    const auto openAtReLogin = m_center->addObserver(
        std::string(kNotificationDidReLogin), DispatchQueue::main(), [&](const Notification&) {
            sendQuoteChannels(m_manager, {"E00005"}, true, QuoteChannel::kLevel5, selfReopening);
        });
    std::map<std::string, int> rowPushes;
    std::vector<int16_t> kinds(kRowPushTypes.begin(), kRowPushTypes.end());
    const KQSubscription rows = subscribeQuotes(m_manager, {"E00700", "E00005"}, kinds,
                                                [&](const QuoteUpdate& update) { ++rowPushes[update.code]; });
    ASSERT_TRUE(pumpUntil([&] { return depthPushes["E00700"] >= 1 && rowPushes["E00005"] >= 1; }, m_clock));
    const auto first = m_server->peer().openConnections().front();

    // The re-login of the log-in object: its request on the new link, then the reopening once logged in.
    m_manager->setConnectionLifeHooks(test::demoReLoginHooks(m_manager));
    m_server->peer().dropAllConnections();
    ASSERT_TRUE(pumpUntil(
        [&] {
            const auto open = m_server->peer().openConnections();
            return !open.empty() && open.front() != first && m_server->isLoggedIn(open.front());
        },
        m_clock));
    const auto second = m_server->peer().openConnections().front();
    // The loss was said before anything came back.
    ASSERT_FALSE(currentStates.empty());
    EXPECT_FALSE(currentStates.front());
    depthPushes.clear();
    rowPushes.clear();
    KQRDSRequestProxy::shareProxy()->reopenChannels();
    m_center->post(std::string(kNotificationDidReLogin));

    const auto allBack = [&] {
        return depthPushes["E00700"] >= 1 && rowPushes["E00700"] >= 1 && rowPushes["E00005"] >= 1;
    };
    const auto openedOnSecond = [&] {
        std::map<std::string, int> opened;
        for (const auto& frame : m_server->peer().frames(RDSREQUEST_ITEM_CHANNELRequest::kTypeItemChannel)) {
            const std::string code(reinterpret_cast<const char*>(frame.body.data()));
            const int channel = frame.body.at(12) | (frame.body.at(13) << 8);
            if (frame.connection == second) {
                const bool open = frame.body.at(11) == RDSREQUEST_ITEM_CHANNELRequest::kActionOpen;
                opened[code + " " + std::to_string(channel) + (open ? " open" : " close")] += 1;
            }
        }
        return opened;
    };
    const auto key = [](const char* code, int16_t channel) {
        return std::string(code) + " " + std::to_string(channel) + " open";
    };
    const std::map<std::string, int> eachOnce{{key("E00005", QuoteChannel::kLevel1), 1},
                                              {key("E00005", QuoteChannel::kLevel5), 1},
                                              {key("E00700", QuoteChannel::kLevel1), 1},
                                              {key("E00700", QuoteChannel::kLevel5), 1},
                                              {key("E00700", TradingDepthFeed::kChannelLevel10), 1}};
    // Pushes of a market-wide kind may come before the server has read every open request, so the wait is
    // for both. The send queue paces what the screens ask for at the log-in (the depth panel's new snapshot
    // beside the reopened channels) on the manager's clock.
    const auto settled = [&] { return allBack() && openedOnSecond() == eachOnce; };
    EXPECT_TRUE(pumpUntil(settled, m_clock));
    EXPECT_EQ(currentStates, (std::vector<bool>{false, true}));
    EXPECT_TRUE(allBack()) << "depth " << depthPushes["E00700"] << ", rows " << rowPushes["E00700"] << " and "
                           << rowPushes["E00005"] << " after the re-login";
    // A duplicate open would come right behind the first.
    ASSERT_TRUE(passALaterRequest());
    EXPECT_EQ(openedOnSecond(), eachOnce);
}

}  // namespace
}  // namespace kq::test
