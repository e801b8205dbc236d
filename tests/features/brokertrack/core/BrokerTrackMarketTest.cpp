/*
 * Runs broker tracking end to end: a simulated market's broker desk answers through a server, and
 * a logged-in client asks it for holdings, trades, rankings and seat positions through
 * BrokerTrackFeed. Replies heard on the feed collect in one list; a typical test sends a request,
 * takes the reply of the matching kind from that list, hands it to a model and compares the
 * outcome with the desk's own figures. The client's clock is manual and moves only while a test
 * pumps the main queue, so every wait has to go through that pump.
 */
#include "features/brokertrack/core/BrokerHoldingsRows.h"
#include "features/brokertrack/core/BrokerQueuePositions.h"
#include "features/brokertrack/core/BrokerTrackFeed.h"
#include "features/brokertrack/core/BrokerTrackModes.h"
#include "localmarket/BrokerHoldingsDesk.h"
#include "localmarket/DataRootWriter.h"
#include "localmarket/DemoAccounts.h"
#include "localmarket/KeyFigureSecurities.h"
#include "localmarket/MarketDataServer.h"
#include "localmarket/MarketHours.h"
#include "localmarket/QuoteDesk.h"
#include "localmarket/SecurityUniverse.h"
#include "marketdata/messages/history/HistoryMessages.h"
#include "marketdata/messages/history/RDSSD_QueryBrokerAllItemsRequest.h"
#include "marketdata/messages/history/RDSSD_QueryBrokerAllItemsResponse.h"
#include "marketdata/messages/history/RDSSD_QueryBrokerResponse.h"
#include "marketdata/messages/history/VEZBrokerTradeTodayResponse.h"
#include "marketdata/messages/history/VEZQueryBrokerSearchResponse.h"
#include "marketdata/messages/history/VEZ_QueryBroker_BrokerHolder.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/model/CMarketGroup.h"
#include "marketdata/port/QuoteChannel.h"
#include "marketdata/service/KQCacheManager.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/transport/KQSmartCommunicator.h"
#include "platform/MainQueue.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"
#include "support/LocalQuoteServer.h"
#include "support/MarketDataLogin.h"
#include "support/QueuedWork.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace kq::test {
namespace {

using namespace std::chrono_literals;
using localmarket::BrokerHoldingsDesk;
using Taken = BrokerHoldingsRows::Taken;

// Two clocks are at work: the steady clock limits the real wait to 20 seconds, while the manual
// one jumps a second after each slice that leaves the predicate unmet, so that timed work on the
// client comes due. A timeout only returns false, so the caller has to assert the result or check
// what it was waiting for.
bool brokerPumpUntil(const std::function<bool()>& predicate, const std::shared_ptr<ManualClock>& clock) {
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!MainQueue::shared().runUntil(predicate, 1ms)) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        clock->advance(1s);
    }
    return true;
}

// The broker models fed by the local market's broker desk over the real market-data chain.
class BrokerTrackMarketTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerQuoteMessages();
        registerHistoryMessages();
        m_universe =
            std::make_unique<localmarket::SecurityUniverse>(localmarket::SecurityUniverse::generate(7));
        // These go in before the data root is written and the quote desk is built, so both start
        // from the same list of securities. indexOf() relies on that, since it uses positions in
        // this list as desk indices.
        localmarket::KeyFigureSecurities::addTo(*m_universe);
        const auto hours =
            std::make_shared<const localmarket::MarketHours>(localmarket::MarketHours::Mode::Session);
        std::string error;
        ASSERT_TRUE(localmarket::DataRootWriter::write(
            *m_universe, m_dir / "root", &error,
            hours->today(localmarket::SecurityUniverse::Exchange::HongKong)))
            << error;
        m_quotes = std::make_shared<localmarket::QuoteDesk>(*m_universe, 7, 1e-9, hours);
        // A day of trading behind the book: every Hong Kong seat has had its chances.
        m_quotes->tick(20000);
        m_server = std::make_unique<localmarket::MarketDataServer>(
            localmarket::DemoAccounts::parse("demo:demo1234"), m_dir / "root");
        // The desk is attached before the server starts, so no client can reach a server without
        // quotes.
        m_server->attachQuoteDesk(m_quotes);
        ASSERT_TRUE(m_server->start(0, &error)) << error;
        m_manager = KQRDSDataManager::create(m_clock, m_center);
        auto group = std::make_shared<CMarketGroup>();
        group->addMarketWithType('E', (m_dir / "market").string(), "HK");
        m_manager->cacheManager()->setMarketGroup(group);
        // Login waits through the same pump as the tests; with a manual clock, a plain wait would
        // leave the client's time standing still.
        m_smart = logInDemoToMarketData(
            *m_manager, m_clock, *m_server, "brokers",
            [this](const auto& p) { return brokerPumpUntil(p, m_clock); }, &error);
        ASSERT_TRUE(m_smart) << error;
        m_feed = std::make_unique<BrokerTrackFeed>(m_manager);
        // Listening starts before any test sends a request, so no reply is missed. The handler
        // captures the fixture, which is why TearDown ends this subscription first.
        m_heard = m_feed->listen(
            {RDSSD_QueryBrokerResponse::kByBrokerType, RDSSD_QueryBrokerResponse::kByStockType,
             RDSSD_QueryBrokerResponse::kBrokerInStockType, RDSSD_QueryBrokerResponse::kHoldingChangesType,
             VEZBrokerTradeTodayResponse::kSharesType, VEZBrokerTradeTodayResponse::kGrossType,
             RDSSD_QueryBrokerAllItemsRequest::kReplyType, VEZQueryBrokerSearchResponse::kReplyType},
            [this](const QuoteUpdate& update) { m_updates.push_back(update); });
    }
    // GoogleTest calls this even when an ASSERT stopped SetUp halfway, hence the null checks. The
    // client side goes first: subscription, connection, then manager. The queue is drained after
    // that, and the server stops last.
    void TearDown() override {
        m_heard.reset();
        if (m_smart) m_smart->disConnectServer();
        if (m_manager) m_manager->setCommunicator(nullptr);
        m_manager.reset();
        // What the links' and screens' ends queued runs before the next test.
        kq::test::drainMainQueue();
        if (m_server) m_server->stop();
    }

    // The next reply of `kind` heard, waiting for it.
    std::optional<QuoteUpdate> next(int16_t kind) {
        std::optional<QuoteUpdate> found;
        brokerPumpUntil(
            [&] {
                // The search runs from the oldest update and removes only the one it returns.
                // Replies of other kinds stay for later calls, so a test may ask for two kinds at
                // once and collect them in either order. After a timeout the result is empty.
                for (size_t i = 0; i < m_updates.size(); ++i) {
                    if (m_updates[i].kind == kind) {
                        found = m_updates[i];
                        m_updates.erase(m_updates.begin() + static_cast<std::ptrdiff_t>(i));
                        return true;
                    }
                }
                return false;
            },
            m_clock);
        return found;
    }

    // The index is the distance from the start of the securities array to the element found, so
    // the code has to be in the universe.
    size_t indexOf(const std::string& code) const {
        return static_cast<size_t>(m_universe->find(code) - m_universe->securities().data());
    }
    const BrokerHoldingsDesk& desk() const { return m_quotes->brokerHoldings(); }

    // Declared first and so destroyed last, after the members that were given paths inside it.
    TempDir m_dir;
    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    std::shared_ptr<NotificationCenter> m_center = NotificationCenter::create();
    std::unique_ptr<localmarket::SecurityUniverse> m_universe;
    std::shared_ptr<localmarket::QuoteDesk> m_quotes;
    std::unique_ptr<localmarket::MarketDataServer> m_server;
    std::shared_ptr<KQRDSDataManager> m_manager;
    std::shared_ptr<KQSmartCommunicator> m_smart;
    std::unique_ptr<BrokerTrackFeed> m_feed;
    KQSubscription m_heard;
    std::vector<QuoteUpdate> m_updates;
    // Stands for the asker in requests; only the pointer's identity matters, not the number. A
    // test with two askers makes a second one.
    std::shared_ptr<int> m_sender = std::make_shared<int>(0);
};

TEST_F(BrokerTrackMarketTest, EachHoldingsSearchFillsItsRowsFromTheOneBook) {
    // Index 1 is used again further down, where desk().holding(s, 1) looks for a stock this same
    // broker holds. Change both together.
    const std::string broker = BrokerHoldingsDesk::brokers().at(1);
    BrokerHoldingsRows rows;

    // The search is set before the reply is handed over, because the model judges each reply
    // against its current search.
    rows.setSearch("E00700", "所有券商", true);
    m_feed->requestHoldings(1, "E00700", std::nullopt, m_sender);
    auto update = next(RDSSD_QueryBrokerResponse::kByStockType);
    ASSERT_TRUE(update && update->as<RDSSD_QueryBrokerResponse>());
    ASSERT_EQ(rows.takeHoldingReply(*update->as<RDSSD_QueryBrokerResponse>()), Taken::BrokersOfStock);
    ASSERT_FALSE(rows.rows().empty());
    float held = 0;
    for (const auto& row : rows.rows()) {
        EXPECT_EQ(row->ItemCode(), "E00700");
        const auto index = BrokerHoldingsDesk::brokerOfName(row->nameOF());
        ASSERT_TRUE(index) << row->nameOF();
        const auto own = desk().holding(indexOf("E00700"), *index);
        ASSERT_TRUE(own);
        // Every row is checked against the desk's own holding, found by the broker's name, with a
        // tolerance of one share.
        EXPECT_NEAR(row->fHoldShare(), own->shares, 1);
        held += row->fHoldShare();
    }
    rows.applyTickEstimate({}, {});
    // With no ticks to estimate from, the second summary row is the plain total of the holdings.
    // The comparison allows only 4 units in the last place, so the float sum above follows the
    // order of the rows.
    EXPECT_FLOAT_EQ(rows.summary().at(1)->fHoldShare(), held);

    rows.setSearch("", broker, false);
    m_feed->requestHoldings(0, std::nullopt, broker, m_sender);
    update = next(RDSSD_QueryBrokerResponse::kByBrokerType);
    ASSERT_TRUE(update && update->as<RDSSD_QueryBrokerResponse>());
    ASSERT_EQ(rows.takeHoldingReply(*update->as<RDSSD_QueryBrokerResponse>()), Taken::StocksOfBroker);
    EXPECT_FALSE(rows.rows().empty());
    // The day's trades fill in an estimate on rows already present, so the broker's holdings have
    // to be taken first.
    m_feed->requestTradeToday(2, broker, m_sender);
    update = next(VEZBrokerTradeTodayResponse::kSharesType);
    ASSERT_TRUE(update && update->as<VEZBrokerTradeTodayResponse>());
    EXPECT_TRUE(rows.takeTradeToday(*update->as<VEZBrokerTradeTodayResponse>()));
    // One row with an estimate is enough, as a broker need not have traded every stock it holds.
    const bool someEstimate = std::any_of(rows.rows().begin(), rows.rows().end(),
                                          [](const auto& row) { return row->fTodayHoldShare() != 0; });
    EXPECT_TRUE(someEstimate);

    // One broker in one stock, by publish date; the stock's reply asked meanwhile replaces nothing.
    std::string code;
    // Picks the first stock the broker holds, so that the history request below has something to
    // answer with.
    for (const size_t s : desk().stocks()) {
        if (desk().holding(s, 1)) {
            code = m_universe->securities()[s].code;
            break;
        }
    }
    ASSERT_FALSE(code.empty());
    rows.setSearch(code, broker, false);
    // Both requests are out at once, and the replies are told apart by kind, whichever comes
    // first.
    m_feed->requestHoldings(2, code, broker, m_sender);
    m_feed->requestHoldings(1, code, std::nullopt, m_sender);
    update = next(RDSSD_QueryBrokerResponse::kBrokerInStockType);
    ASSERT_TRUE(update && update->as<RDSSD_QueryBrokerResponse>());
    ASSERT_EQ(rows.takeHoldingReply(*update->as<RDSSD_QueryBrokerResponse>()), Taken::BrokerInStock);
    EXPECT_EQ(rows.rows().size(), static_cast<size_t>(BrokerHoldingsDesk::kPublishedDays));
    update = next(RDSSD_QueryBrokerResponse::kByStockType);
    ASSERT_TRUE(update && update->as<RDSSD_QueryBrokerResponse>());
    // The by-stock reply is valid but does not fit a search for one broker in one stock. It has to
    // be refused, leaving the published days in place.
    EXPECT_EQ(rows.takeHoldingReply(*update->as<RDSSD_QueryBrokerResponse>()), Taken::Nothing);
    EXPECT_EQ(rows.rows().size(), static_cast<size_t>(BrokerHoldingsDesk::kPublishedDays));
}

// A seat's history by whichever name the session sends for its broker: the simplified short name of a
// Chinese session, the broker-number file's traditional one of an English session, or the English name as
// the request's field holds it.
TEST_F(BrokerTrackMarketTest, ABrokersHistoryAnswersEachOfItsNames) {
    const auto broker = BrokerHoldingsDesk::brokerOfName("金鸿");
    ASSERT_TRUE(broker);
    const std::vector<std::string> names = {"金鸿", "金鴻", "JINHONG SEC"};
    // A stock of its own for each name: the service merges requests of one kind for one stock.
    std::vector<std::string> codes;
    // Collects as many stocks held by this broker as there are names. The assertion after the loop
    // guards the codes[i] lookups.
    for (const size_t s : desk().stocks()) {
        if (codes.size() < names.size() && desk().holding(s, *broker))
            codes.push_back(m_universe->securities()[s].code);
    }
    ASSERT_EQ(codes.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        // A fresh model for each name, so rows from the previous round cannot make a failed lookup
        // look answered.
        BrokerHoldingsRows rows;
        rows.setSearch(codes[i], names[i], false);
        m_feed->requestHoldings(2, codes[i], names[i], m_sender);
        const auto update = next(RDSSD_QueryBrokerResponse::kBrokerInStockType);
        ASSERT_TRUE(update && update->as<RDSSD_QueryBrokerResponse>());
        ASSERT_EQ(rows.takeHoldingReply(*update->as<RDSSD_QueryBrokerResponse>()), Taken::BrokerInStock);
        EXPECT_EQ(rows.rows().size(), static_cast<size_t>(BrokerHoldingsDesk::kPublishedDays));
    }
}

// The tracking container's ten-level channels as the server hears them: one open for a stock whose brokers
// are all tracked, nothing for the same search again, one close when the search moves on or the screen goes.
TEST_F(BrokerTrackMarketTest, TheContainersChannelsReachTheServerOncePerSearch) {
    // Turned on before the first channel step, so that the opening is already recorded when
    // heardChannels() is asked.
    m_server->peer().setLogging(true);
    BrokerTrackContainerState state;
    BrokerTrackChannels channels(*m_feed);
    const auto run = [&](const std::vector<BrokerTrackStep>& steps) {
        channels.beginRun(steps);
        for (const BrokerTrackStep& step : steps) {
            if (step.kind == BrokerTrackStep::Kind::CloseChannel) channels.close(step.code);
            if (step.kind == BrokerTrackStep::Kind::OpenChannel) channels.open(step.code);
        }
    };
    // The actions the server heard for `code` on the ten-level channel, in order (true opens).
    const auto heard = [&](const std::string& code) {
        // Each call goes through everything heard so far, so the list only grows: one element
        // after the open, two after the close.
        std::vector<bool> actions;
        for (const auto& channel : heardChannels(*m_server)) {
            if (channel.code == code && channel.channel == QuoteChannel::kLevel10)
                actions.push_back(channel.open);
        }
        return actions;
    };
    run(state.onItemChanged("E00700", "所有券商", true));
    ASSERT_TRUE(brokerPumpUntil([&] { return heard("E00700").size() == 1; }, m_clock));
    // There is nothing to wait for after a replay that should send nothing. A repeated open would
    // show up in the final comparison, which wants exactly one open and one close for E00700.
    run(state.replay());
    run(state.onItemChanged("E00005", "所有券商", true));
    ASSERT_TRUE(brokerPumpUntil([&] { return heard("E00005").size() == 1; }, m_clock));
    run(state.stop());
    // Off screen, the last held channel is closed. E00700 was given up in the earlier move to
    // E00005, so its close should have been heard by now as well.
    ASSERT_TRUE(brokerPumpUntil([&] { return heard("E00005").size() == 2; }, m_clock));
    EXPECT_EQ(heard("E00700"), (std::vector<bool>{true, false}));
    EXPECT_EQ(heard("E00005"), (std::vector<bool>{true, false}));
}

TEST_F(BrokerTrackMarketTest, TheLightReportsPageReplyNamingNoCodeReachesItsAsker) {
    // A one-row page names no security: each request hears its own reply and no other.
    std::vector<BrokerTrackFeed::ReportFigures> tencent;
    std::vector<BrokerTrackFeed::ReportFigures> hsbc;
    const auto other = std::make_shared<int>(1);
    const auto first = m_feed->requestLightReport("E00700", m_sender,
                                                  [&](const auto& figures) { tencent.push_back(figures); });
    const auto second =
        m_feed->requestLightReport("E00005", other, [&](const auto& figures) { hsbc.push_back(figures); });
    // Waits for both replies before counting, so the sizes below show that neither asker also
    // heard the other's.
    ASSERT_TRUE(brokerPumpUntil([&] { return !tencent.empty() && !hsbc.empty(); }, m_clock));
    EXPECT_EQ(tencent.size(), 1u);
    EXPECT_EQ(hsbc.size(), 1u);
    const auto quote = m_quotes->simulation().quote(indexOf("E00700"));
    EXPECT_FLOAT_EQ(static_cast<float>(tencent.front().previousClose), quote.previousClose);
    // The two previous closes have to differ, otherwise replies delivered to the wrong asker would
    // go unnoticed.
    EXPECT_NE(tencent.front().previousClose, hsbc.front().previousClose);
}

TEST_F(BrokerTrackMarketTest, TheChangesListHoldsOnlyMovesBeyondTheThresholds) {
    // This kind of request names neither a stock nor a broker; the reply covers the whole book.
    m_feed->requestHoldings(3, std::nullopt, std::nullopt, m_sender);
    const auto update = next(RDSSD_QueryBrokerResponse::kHoldingChangesType);
    ASSERT_TRUE(update && update->as<RDSSD_QueryBrokerResponse>());
    const auto& holders = update->as<RDSSD_QueryBrokerResponse>()->holderArray();
    // An empty list would let the loop below pass without checking anything.
    ASSERT_TRUE(holders && !holders->empty());
    for (const auto& row : *holders) {
        // Passing one of the three thresholds is enough to be listed, and the absolute value lets
        // a fall count like a rise.
        EXPECT_TRUE(std::fabs(row->dayPer()) >= BrokerHoldingsDesk::kDayChange ||
                    std::fabs(row->weekPer()) >= BrokerHoldingsDesk::kWeekChange ||
                    std::fabs(row->monthPer()) >= BrokerHoldingsDesk::kMonthChange)
            << row->description();
        EXPECT_TRUE(BrokerHoldingsDesk::brokerOfName(row->nameOF())) << row->nameOF();
    }
}

TEST_F(BrokerTrackMarketTest, TheRankingListsEveryBrokerWithTheDaysAmounts) {
    m_feed->requestTurnoverRanking(m_sender);
    const auto update = next(RDSSD_QueryBrokerAllItemsRequest::kReplyType);
    ASSERT_TRUE(update && update->as<RDSSD_QueryBrokerAllItemsResponse>());
    const auto& items = update->as<RDSSD_QueryBrokerAllItemsResponse>()->items();
    // The ranking has one item for each broker the desk knows, whether or not it traded.
    ASSERT_EQ(items.size(), BrokerHoldingsDesk::brokers().size());
    double bought = 0;
    for (const auto& item : items)
        bought += item->fAllBuy();
    // Only the sum has to be positive, since a single broker may have bought nothing.
    EXPECT_GT(bought, 0);
}

TEST_F(BrokerTrackMarketTest, ASeatsPositionsAreTheStocksWhoseQueueShowsIt) {
    const auto quote = m_quotes->simulation().quote(indexOf("E00700"));
    int16_t seat = 0;
    for (const auto* queue : {&quote.bidQueue, &quote.askQueue}) {
        for (const int16_t entry : *queue) {
            // Keeps the first queue entry that resolves to a known broker, bids before asks, and
            // skips entries that do not. Zero means none found yet, which the assertion below
            // rules out.
            if (seat == 0 && BrokerHoldingsDesk::brokerOfSeat(entry)) seat = entry;
        }
    }
    ASSERT_NE(seat, 0);
    // A set, because a seat can stand in the queue of one stock more than once, on either side or
    // at several levels.
    std::set<std::string> expected;
    for (const auto& at : desk().seatPositions(seat))
        expected.insert(at.code);
    ASSERT_TRUE(expected.contains("E00700"));

    BrokerQueuePositions positions;
    // The neighbouring seat is chosen first, so the genuine reply has to be refused. The same
    // reply is then accepted once the right seat is chosen, without a second request.
    ASSERT_TRUE(positions.chooseSeat(static_cast<int16_t>(seat + 1)));
    m_feed->requestSeatPositions(seat, m_sender);
    const auto update = next(VEZQueryBrokerSearchResponse::kReplyType);
    ASSERT_TRUE(update && update->as<VEZQueryBrokerSearchResponse>());
    const auto& reply = *update->as<VEZQueryBrokerSearchResponse>();
    EXPECT_FALSE(positions.takesReply(reply)) << "a reply for another seat";
    ASSERT_TRUE(positions.chooseSeat(seat));
    ASSERT_TRUE(positions.takesReply(reply));
    const auto lists = BrokerQueuePositions::build(reply, nullptr);
    std::set<std::string> listed;
    for (const auto* side : {&lists.buy, &lists.sell}) {
        for (const auto& row : *side) {
            // Markers carry a level and not a stock, so they are skipped. An entry without a code
            // would add an empty string and fail the comparison.
            if (!row.isGrade) listed.insert(row.itemCode.value_or(""));
        }
    }
    // Order and repeats are ignored here. Equality needs each stock to have at least one entry
    // among the records kept under the cap.
    EXPECT_EQ(listed, expected);
    EXPECT_LE(lists.buyInt + lists.sellInt, static_cast<int32_t>(BrokerQueuePositions::kMaxRecords));
}

}  // namespace
}  // namespace kq::test
