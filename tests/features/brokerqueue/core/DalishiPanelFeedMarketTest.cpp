#include "features/brokerqueue/core/DalishiPanelFeed.h"

#include "features/brokerqueue/core/BrokerQueueFeed.h"
#include "foundation/AppUser.h"
#include "localmarket/DataRootWriter.h"
#include "localmarket/DayTicks.h"
#include "localmarket/DemoAccounts.h"
#include "localmarket/LocalMarketSettings.h"
#include "localmarket/MarketDataServer.h"
#include "localmarket/MarketHours.h"
#include "localmarket/QuoteDesk.h"
#include "localmarket/QuoteFrames.h"
#include "localmarket/SecurityUniverse.h"
#include "marketdata/messages/history/HistoryMessages.h"
#include "marketdata/messages/history/VEZItemBrokersListRequest.h"
#include "marketdata/messages/history/VEZItemBrokersListResponse.h"
#include "marketdata/messages/history/VEZItemTodayTradeTicksExtRequest.h"
#include "marketdata/messages/history/VEZItemTodayTradeTicksExtResponse.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/messages/quote/QuotePushTypes.h"
#include "marketdata/messages/quote/RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response.h"
#include "marketdata/messages/quote/RDSREQUESTITEMSDATAHEADRequest.h"
#include "marketdata/messages/quote/RDSREQUEST_ITEM_CHANNELRequest.h"
#include "marketdata/model/CMarket.h"
#include "marketdata/model/CMarketGroup.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/service/KQCacheManager.h"
#include "marketdata/service/KQQuoteRouting.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/transport/KQSmartCommunicator.h"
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
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace kq::test {
namespace {

using namespace std::chrono_literals;

const std::vector<std::string> kNineCodes = {"E00001", "E00005", "E00700", "E00939", "E01299",
                                             "E02318", "E03690", "E09988", "E00388"};

// A broker-queue panel's feed on the real market-data chain against the local market's quote server.
class DalishiPanelFeedMarketTest : public ::testing::Test {
protected:
    void start(double rate) {
        registerQuoteMessages();
        registerHistoryMessages();
        m_universe =
            std::make_unique<localmarket::SecurityUniverse>(localmarket::SecurityUniverse::generate(7));
        m_hours = std::make_shared<const localmarket::MarketHours>(localmarket::MarketHours::Mode::Session);
        std::string error;
        ASSERT_TRUE(localmarket::DataRootWriter::write(
            *m_universe, m_dir / "root", &error,
            m_hours->today(localmarket::SecurityUniverse::Exchange::HongKong)))
            << error;
        m_quotes = std::make_shared<localmarket::QuoteDesk>(*m_universe, 7, rate, m_hours);
        m_server = std::make_unique<localmarket::MarketDataServer>(
            localmarket::DemoAccounts::parse("demo:demo1234"), m_dir / "root");
        m_server->attachQuoteDesk(m_quotes);
        ASSERT_TRUE(m_server->start(0, &error)) << error;
        m_server->peer().setLogging(true);
        m_manager = KQRDSDataManager::create(m_clock, m_center);
        auto group = std::make_shared<CMarketGroup>();
        group->addMarketWithType('E', (m_dir / "market").string(), "HK");
        for (const auto& code : kNineCodes) {
            group->findMarketWithType('E')->addToStockCopyFromStock(code, CStock::create());
        }
        m_manager->cacheManager()->setMarketGroup(group);
        m_smart = logInDemoToMarketData(
            *m_manager, m_clock, *m_server, "dalishi", [this](const auto& p) { return pump(p); }, &error);
        ASSERT_TRUE(m_smart) << error;
        m_connection = m_server->peer().openConnections().front();
    }
    void TearDown() override {
        m_feeds.clear();
        if (m_smart) m_smart->disConnectServer();
        if (m_manager) m_manager->setCommunicator(nullptr);
        m_manager.reset();
        // What the links' and screens' ends queued runs before the next test.
        kq::test::drainMainQueue();
        if (m_server) m_server->stop();
    }
    bool pump(const std::function<bool()>& predicate, std::chrono::seconds guard = 20s) {
        const auto deadline = std::chrono::steady_clock::now() + guard;
        while (!MainQueue::shared().runUntil(predicate, 1ms)) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            // The send queue paces keyed requests on the manager's clock.
            m_clock->advance(1s);
        }
        return true;
    }
    std::shared_ptr<DalishiPanelFeed> feed(bool delayed) {
        auto made = DalishiPanelFeed::create(m_manager, AppUser::defaultUser());
        made->setDelayed([delayed] { return delayed; });
        m_feeds.push_back(made);
        return made;
    }
    // "code action channel" of every channel request the server received.
    std::vector<std::string> channels() const {
        std::vector<std::string> out;
        for (const auto& frame : m_server->peer().frames(RDSREQUEST_ITEM_CHANNELRequest::kTypeItemChannel)) {
            const std::string code(reinterpret_cast<const char*>(frame.body.data()));
            const int channel = frame.body.at(12) | (frame.body.at(13) << 8);
            out.push_back(code + " " + std::to_string(frame.body.at(11)) + " " + std::to_string(channel));
        }
        return out;
    }
    size_t received(int16_t type) const { return m_server->peer().frames(type).size(); }
    localmarket::QuoteFrames::Stamp stamp() const {
        return localmarket::QuoteFrames::at(m_hours->today(localmarket::SecurityUniverse::Exchange::HongKong),
                                            10 * 3600);
    }

    TempDir m_dir;
    std::unique_ptr<localmarket::SecurityUniverse> m_universe;
    std::shared_ptr<const localmarket::MarketHours> m_hours;
    std::shared_ptr<localmarket::QuoteDesk> m_quotes;
    std::unique_ptr<localmarket::MarketDataServer> m_server;
    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    std::shared_ptr<NotificationCenter> m_center = NotificationCenter::create();
    std::shared_ptr<KQRDSDataManager> m_manager;
    std::shared_ptr<KQSmartCommunicator> m_smart;
    uint64_t m_connection = 0;
    std::vector<std::shared_ptr<DalishiPanelFeed>> m_feeds;
};

// On screen the panel asks for the full quote, the day's ticks and the broker list of its security and opens
// its ten-level and broker-queue channels; what other securities get reaches it not at all; leaving the
// screen closes both channels.
TEST_F(DalishiPanelFeedMarketTest, AsksOpensAndHearsOnlyItsOwnSecurity) {
    start(0.0);
    const auto panel = feed(false);
    int quotes = 0;
    int lists = 0;
    std::vector<std::string> codes;
    panel->setHandlers({[&](const DalishiQuote& quote) {
                            ++quotes;
                            codes.push_back(quote.stockCode);
                        },
                        nullptr, [&](const auto&, const auto&) { ++lists; }});
    // What the service hands anyone of the panel's security: the panel hears exactly these.
    int ownLists = 0;
    int ownQuotes = 0;
    const auto ownBrokers =
        subscribeQuotes(m_manager, {"E00700"},
                        {VEZItemBrokersListResponse::kReplyType, VEZItemBrokersListResponse::kPushType},
                        [&](const QuoteUpdate&) { ++ownLists; });
    std::vector<int16_t> quoteKinds = quotePushTypes();
    quoteKinds.push_back(RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response::kType);
    const auto ownQuoteMessages =
        subscribeQuotes(m_manager, {"E00700"}, quoteKinds, [&](const QuoteUpdate&) { ++ownQuotes; });
    EXPECT_FALSE(panel->changeStockCode("NAAPL"));
    EXPECT_FALSE(panel->changeStockCode(""));
    EXPECT_FALSE(panel->changeStockCode("E" + std::string(63, '7')));
    ASSERT_TRUE(panel->changeStockCode("E00700"));
    EXPECT_FALSE(panel->changeStockCode("E00700"));
    panel->appear();
    ASSERT_TRUE(pump([&] {
        return quotes >= 1 && lists >= 1 && received(VEZItemTodayTradeTicksExtRequest::kType) >= 1 &&
               received(VEZItemBrokersListRequest::kMessageType) >= 1 &&
               received(RDSREQUESTITEMSDATAHEADRequest::kType) >= 1 && channels().size() >= 2;
    }));
    // The service paces the channel requests on its own; both go out once.
    auto opened = channels();
    std::sort(opened.begin(), opened.end());
    EXPECT_EQ(opened, (std::vector<std::string>{"E00700 1 2", "E00700 1 8"}));

    // Another security's quote, broker list (asked and pushed) and book reach the panel not at all.
    auto other = std::make_shared<VEZItemBrokersListRequest>();
    other->setItemCode("E00005");
    int otherLists = 0;
    const auto sender = std::make_shared<int>(0);
    const auto heard =
        requestReplies(m_manager, other, "E00005", sender, [&](const QuoteUpdate&) { ++otherLists; });
    localmarket::MarketSimulation::Quote quote;
    quote.previousClose = 40;
    quote.last = 41;
    int otherPushes = 0;
    const auto pushes = subscribeQuotes(m_manager, {"E00005"}, {VEZItemBrokersListResponse::kPushType},
                                        [&](const QuoteUpdate&) { ++otherPushes; });
    for (const bool bid : {true, false}) {
        ASSERT_TRUE(
            m_server->pushTo(m_connection, localmarket::QuoteFrames::brokers(stamp(), "E00005", quote, bid)));
    }
    ASSERT_TRUE(m_server->pushTo(m_connection,
                                 localmarket::QuoteFrames::reportSnapshotL10(stamp(), "E00005", quote)));
    ASSERT_TRUE(pump([&] { return otherLists >= 1 && otherPushes >= 2; }));
    EXPECT_EQ(lists, ownLists);
    // Besides the messages, the cached quote once as the panel asks.
    EXPECT_GE(quotes - ownQuotes, 0);
    EXPECT_LE(quotes - ownQuotes, 1);
    for (const auto& code : codes)
        EXPECT_EQ(code, "E00700");

    panel->disappear();
    ASSERT_TRUE(pump([&] { return channels().size() == 4; }));
    const auto all = channels();
    auto closed = std::vector<std::string>(all.begin() + 2, all.end());
    std::sort(closed.begin(), closed.end());
    EXPECT_EQ(closed, (std::vector<std::string>{"E00700 0 2", "E00700 0 8"}));
}

// Tick pushes at 0, 0.5 and 0.9 s on the panel's clock redraw twice; a user with delayed data sees the four
// newest ticks, in the grey market all of them.
TEST_F(DalishiPanelFeedMarketTest, TickPushesAreThinnedAndCutForDelayedData) {
    start(0.0);
    const auto panel = feed(true);
    std::vector<double> times = {100.0, 100.5, 100.9};
    size_t read = 0;
    panel->setClock([&] { return times[std::min(read++, times.size() - 1)]; });
    int pushRedraws = 0;
    size_t lastCount = 0;
    bool replied = false;
    panel->setHandlers({nullptr,
                        [&](const CStock::TickList& ticks, float, DalishiPanelFeed::TickSource source) {
                            lastCount = ticks.size();
                            if (source == DalishiPanelFeed::TickSource::kPush) ++pushRedraws;
                            if (source == DalishiPanelFeed::TickSource::kReply) replied = true;
                        },
                        nullptr});
    ASSERT_TRUE(panel->changeStockCode("E00700"));
    panel->appear();
    ASSERT_TRUE(pump([&] { return replied && channels().size() >= 2; }));
    int raw = 0;
    const auto counted =
        subscribeQuotes(m_manager, {"E00700"}, {VEZItemTodayTradeTicksExtResponse::kSerialPushType},
                        [&](const QuoteUpdate&) { ++raw; });
    for (uint16_t id = 1; id <= 12; ++id) {
        localmarket::DayTicks::Tick tick;
        tick.frameTime = static_cast<uint16_t>(5 * 3600 + id);
        tick.price = 400.0f + static_cast<float>(id) / 5;
        tick.shares = 100 * id;
        tick.turnover = tick.price * static_cast<float>(tick.shares);
        tick.id = static_cast<uint16_t>(60000 + id);
        tick.broker = 1234;
        ASSERT_TRUE(m_server->pushTo(m_connection, localmarket::QuoteFrames::tradeTick(
                                                       VEZItemTodayTradeTicksExtResponse::kSerialPushType,
                                                       stamp().date, "E00700", tick)));
        if (id == 3) {
            ASSERT_TRUE(pump([&] { return raw >= 3; }));
            EXPECT_EQ(pushRedraws, 2);
        }
    }
    ASSERT_TRUE(pump([&] { return raw >= 12; }));
    // Every later push falls inside the interval of the one at 0.9 s.
    EXPECT_EQ(pushRedraws, 2);
    EXPECT_DOUBLE_EQ(panel->throttle().timeThrottle(), 100.9);
    ASSERT_GT(panel->cachedTicks().size(), DalishiPanelFeed::kDelayedTicks);

    // The next push past the interval shows the four newest; in the grey market, every tick.
    const auto pushAt = [&](double at, uint16_t id) {
        times.push_back(at);
        read = times.size() - 1;
        localmarket::DayTicks::Tick tick;
        tick.frameTime = static_cast<uint16_t>(5 * 3600 + id);
        tick.price = 410;
        tick.shares = 100;
        tick.turnover = 41000;
        tick.id = static_cast<uint16_t>(60000 + id);
        return m_server->pushTo(m_connection, localmarket::QuoteFrames::tradeTick(
                                                  VEZItemTodayTradeTicksExtResponse::kSerialPushType,
                                                  stamp().date, "E00700", tick));
    };
    ASSERT_TRUE(pushAt(102.0, 13));
    ASSERT_TRUE(pump([&] { return pushRedraws == 3; }));
    EXPECT_EQ(lastCount, DalishiPanelFeed::kDelayedTicks);
    panel->setAnpan(true);
    ASSERT_TRUE(pushAt(200.0, 14));
    ASSERT_TRUE(pump([&] { return pushRedraws == 4; }));
    EXPECT_EQ(lastCount, panel->cachedTicks().size());
    EXPECT_GT(lastCount, DalishiPanelFeed::kDelayedTicks);
}

// A storm of a thousand tick pushes redraws the panel at most once per interval; the day's ticks answered
// after the panel has gone reach nothing.
TEST_F(DalishiPanelFeedMarketTest, ATickStormAndALateReplyChangeNothing) {
    start(0.0);
    auto panel = feed(false);
    double now = 1000;
    panel->setClock([&] { return now; });
    int pushRedraws = 0;
    bool replied = false;
    panel->setHandlers({nullptr,
                        [&](const CStock::TickList&, float, DalishiPanelFeed::TickSource source) {
                            if (source == DalishiPanelFeed::TickSource::kPush) ++pushRedraws;
                            if (source == DalishiPanelFeed::TickSource::kReply) replied = true;
                        },
                        nullptr});
    ASSERT_TRUE(panel->changeStockCode("E00700"));
    panel->appear();
    ASSERT_TRUE(pump([&] { return replied && channels().size() >= 2; }));
    int raw = 0;
    const auto counted =
        subscribeQuotes(m_manager, {"E00700"}, {VEZItemTodayTradeTicksExtResponse::kSerialPushType},
                        [&](const QuoteUpdate&) { ++raw; });
    // A thousand over a second, in twenty rounds 52 ms apart on the panel's clock, the only one its throttle
    // reads (clear of the interval's edge): the first round's push and the one 0.832 s later redraw, nothing
    // in between. Each round is handled before the next comes.
    constexpr int kRounds = 20;
    constexpr int kPerRound = 50;
    for (int round = 0; round < kRounds; ++round) {
        now = 1000.05 + 0.052 * round;
        Bytes storm;
        for (int i = 1; i <= kPerRound; ++i) {
            const auto id = static_cast<uint16_t>(round * kPerRound + i);
            localmarket::DayTicks::Tick tick;
            tick.frameTime = static_cast<uint16_t>(5 * 3600 + id / 10);
            tick.price = 400;
            tick.shares = 100;
            tick.turnover = 40000;
            tick.id = static_cast<uint16_t>(30000 + id);
            const Bytes frame = localmarket::QuoteFrames::tradeTick(
                VEZItemTodayTradeTicksExtResponse::kSerialPushType, stamp().date, "E00700", tick);
            storm.insert(storm.end(), frame.begin(), frame.end());
        }
        ASSERT_TRUE(m_server->pushTo(m_connection, storm));
        ASSERT_TRUE(pump([&] { return raw >= (round + 1) * kPerRound; }));
    }
    EXPECT_EQ(pushRedraws, 2);
    EXPECT_DOUBLE_EQ(panel->throttle().timeThrottle(), 1000.05 + 0.052 * 16);

    // The panel goes; its security's ticks answered afterwards find no one.
    const int before = pushRedraws;
    panel->disappear();
    m_feeds.clear();
    panel.reset();
    auto request = std::make_shared<VEZItemTodayTradeTicksExtRequest>();
    request->setItemCode("E00700");
    int answered = 0;
    const auto sender = std::make_shared<int>(0);
    const auto heard =
        requestReplies(m_manager, request, "E00700", sender, [&](const QuoteUpdate&) { ++answered; });
    ASSERT_TRUE(pump([&] { return answered >= 1; }));
    EXPECT_EQ(pushRedraws, before);
}

// Nine panels at the local market's default rate: every security's broker-list and tick pushes keep coming
// and the connection stays up.
TEST_F(DalishiPanelFeedMarketTest, NinePanelsKeepTheirPushesComingOnOneConnection) {
    start(localmarket::LocalMarketSettings::kDefaultRate);
    std::map<std::string, int> lists;
    std::map<std::string, int> ticks;
    for (const auto& code : kNineCodes) {
        const auto panel = feed(false);
        panel->setHandlers({nullptr,
                            [&, code](const CStock::TickList&, float, DalishiPanelFeed::TickSource source) {
                                if (source == DalishiPanelFeed::TickSource::kPush) ++ticks[code];
                            },
                            [&, code](const auto&, const auto&) { ++lists[code]; }});
        ASSERT_TRUE(panel->changeStockCode(code));
        panel->appear();
    }
    // The pushes come at the market's own pace. One panel whose channels never opened (another panel's
    // request carried the same send-queue key and replaced them) showed here as one security with its first
    // list and no push while the others had hundreds: the counts name it.
    const auto counts = [&] {
        std::string out;
        for (const auto& code : kNineCodes)
            out += code + " " + std::to_string(lists[code]) + "/" + std::to_string(ticks[code]) + " ";
        return out + "; channels held " + std::to_string(m_quotes->subscriptionCount()) + ", requests " +
               std::to_string(
                   m_server->peer().frames(RDSREQUEST_ITEM_CHANNELRequest::kTypeItemChannel).size());
    };
    ASSERT_TRUE(pump(
        [&] {
            for (const auto& code : kNineCodes) {
                if (lists[code] < 2 || ticks[code] < 1) return false;
            }
            return true;
        },
        240s))
        << "lists/pushed ticks: " << counts();
    EXPECT_EQ(m_server->peer().openConnections(), (std::vector<uint64_t>{m_connection}));
}

TEST(BrokerQueueFeedsTest, AFeedWithoutAPortIsRefused) {
    EXPECT_THROW(DalishiPanelFeed::create(nullptr, AppUser::defaultUser()), std::invalid_argument);
    EXPECT_THROW(BrokerQueueFeed::create(nullptr), std::invalid_argument);
}

}  // namespace
}  // namespace kq::test
