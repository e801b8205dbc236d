/*
 * Runs one scenario over four quote feeds and checks, from the server's side, which channel
 * requests each feed causes. A table supplies the code, the expected channels and a function that
 * puts the feed on screen; the fixture logs in, counts the requests per connection and flushes the
 * send queue before a count is compared. The scenario shows the feed, drops the connection, waits
 * for a new login, has the channels reopened and then hides the feed. Counts are kept apart by
 * connection id, so requests from before the drop never mix with those after it.
 */
#include "features/boards/core/DarkPoolVenueFeed.h"
#include "features/brokerqueue/core/BrokerQueueFeed.h"
#include "features/brokerqueue/core/DalishiPanelFeed.h"
#include "features/warrant/core/WarrantCorrStockFeed.h"
#include "foundation/AppUser.h"
#include "localmarket/MarketDataServer.h"
#include "localmarket/SecurityUniverse.h"
#include "marketdata/messages/history/HistoryMessages.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/messages/quote/RDSREQUEST_ITEM_CHANNELRequest.h"
#include "marketdata/model/CMarket.h"
#include "marketdata/model/CMarketGroup.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/port/QuoteChannel.h"
#include "marketdata/service/KQCacheManager.h"
#include "marketdata/service/KQGroupManager.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/transport/KQSmartCommunicator.h"
#include "platform/MainQueue.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"
#include "support/LocalQuoteServer.h"
#include "support/LoggedInLocalMarket.h"
#include "support/MarketDataLogin.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kq::test {
namespace {

using namespace std::chrono_literals;
using Channel = RDSREQUEST_ITEM_CHANNELRequest;
using ConnectionId = localmarket::MarketDataServer::ConnectionId;

// A feed on screen, and how it goes.
struct Shown {
    // Type-erased so that feeds of unrelated classes fit one struct; it keeps the feed alive while
    // it is shown.
    std::shared_ptr<void> feed;
    // Captures the feed as well, so the feed is released only when both members are gone. Dropping
    // a Shown does not call this.
    std::function<void()> hide;
};

// The market-wide tick channel (the radar's) goes out uncounted and is reopened by its holder itself, so it
// is not among these.
struct FeedCase {
    const char* name;
    std::string code;
    // The full set expected for the code, in no particular order: a channel opened beyond these
    // fails the comparison just as a missing one does.
    std::vector<int16_t> channels;
    std::function<Shown(const std::shared_ptr<KQRDSDataManager>&, const std::shared_ptr<ManualClock>&)> show;
};

const std::vector<FeedCase>& feedCases() {
    // Built on the first call and kept for the whole run, so the references handed out and the
    // indexes used as test parameters stay valid.
    static const std::vector<FeedCase> cases = {
        {"BrokerQueue",
         "E00700",
         {QuoteChannel::kBrokersList, QuoteChannel::kLevel0},
         [](const auto& manager, const auto&) {
             auto feed = BrokerQueueFeed::create(manager);
             feed->open("E00700");
             return Shown{feed, [feed] { feed->close(); }};
         }},
        {"BrokerQueueWindow",
         "E00700",
         {QuoteChannel::kLevel10, QuoteChannel::kBrokersList},
         [](const auto& manager, const auto&) {
             auto feed = DalishiPanelFeed::create(manager, AppUser::defaultUser());
             feed->setDelayed([] { return false; });
             feed->changeStockCode("E00700");
             feed->appear();
             return Shown{feed, [feed] { feed->disappear(); }};
         }},
        {"WarrantUnderlying",
         "E00700",
         {QuoteChannel::kLevel1},
         [](const auto& manager, const auto& clock) {
             auto feed = WarrantCorrStockFeed::create(0, manager, clock);
             feed->onItemChangeWithStockCode("E00700");
             feed->openChannel();
             return Shown{feed, [feed] { feed->closeChannel(); }};
         }},
        {"DarkPoolVenue",
         "E00700",
         {QuoteChannel::kLevel0},
         [](const auto& manager, const auto&) {
             // The display callback is empty because the test looks at channel requests, not at
             // what the feed shows.
             auto feed =
                 std::make_shared<DarkPoolVenueFeed>(manager, [](const DarkPoolVenueFeed::Display&) {});
             feed->onItemChangeWithStockCode("E00700");
             feed->appear();
             return Shown{feed, [feed] { feed->disappear(); }};
         }},
    };
    return cases;
}

// Each feed on the real market-data chain, logged in to the local market's quote server.
class FeedChannels : public LoggedInLocalMarket<::testing::TestWithParam<size_t>> {
protected:
    // E00700 is the code of the cases; E00001 belongs to the marker in settleWrites.
    void SetUp() override { logIn({"E00700", "E00001"}, "feeds"); }
    void TearDown() override {
        // Lets go of the feed and its hide closure before the base class tears down the market
        // they were built on.
        m_shown = {};
        LoggedInLocalMarket::TearDown();
    }

    // How often a connection's server side heard the case's channels of its code opened (or closed).
    std::map<int16_t, int> heard(ConnectionId on, bool open) const {
        // A channel that was not heard has no entry rather than a zero, which lets the result be
        // compared directly with once().
        std::map<int16_t, int> counts;
        for (const auto& request : heardChannels(*m_server)) {
            if (request.connection == on && request.code == feed().code && request.open == open) {
                counts[request.channel] += 1;
            }
        }
        return counts;
    }
    // The expected result of heard(): for BrokerQueue, kBrokersList and kLevel0 with 1 each. A
    // second open of kLevel0 would make that entry 2 and break the equality.
    std::map<int16_t, int> once() const {
        std::map<int16_t, int> counts;
        for (const int16_t channel : feed().channels)
            counts[channel] = 1;
        return counts;
    }
    // Asks only whether every channel was heard at least once, so it serves as a wait condition;
    // duplicates pass here and are caught by the comparison with once().
    bool each(ConnectionId on, bool open) const {
        const auto counts = heard(on, open);
        for (const int16_t channel : feed().channels) {
            if (!counts.contains(channel)) return false;
        }
        return true;
    }
    // What the send queue took before now has reached the server, and nothing went out twice meanwhile: it
    // writes one package after another on one connection, so a marker queued once it is empty comes last.
    void settleWrites(ConnectionId on) {
        ASSERT_TRUE(pump([&] { return m_manager->groupManager()->pendingCount() == 0; }));
        const auto marker = std::make_shared<int>(0);
        // Uses a code no case has, so heard() leaves the marker out of its counts.
        m_manager->sendRequest(
            std::make_shared<Channel>("E00001", Channel::kActionOpen, QuoteChannel::kLevel5), "E00001",
            marker);
        ASSERT_TRUE(pump([&] {
            for (const auto& request : heardChannels(*m_server)) {
                if (request.connection == on && request.code == "E00001") return true;
            }
            return false;
        }));
        // Keeps the token passed with the request alive after this helper returns.
        m_markers.push_back(marker);
    }
    const FeedCase& feed() const { return feedCases().at(GetParam()); }

    Shown m_shown;
    std::vector<std::shared_ptr<int>> m_markers;
};

TEST_P(FeedChannels, HeldReopenedClosedOnce) {
    // Remembered before the drop, since a differing id is what identifies the new connection
    // later.
    const ConnectionId first = m_server->peer().openConnections().front();
    m_shown = feed().show(m_manager, m_clock);
    ASSERT_TRUE(pump([&] { return each(first, true); }));
    settleWrites(first);
    EXPECT_EQ(heard(first, true), once());

    // Set before the connections are dropped, so the hooks are in place when the loss is handled.
    m_manager->setConnectionLifeHooks(test::demoReLoginHooks(m_manager));
    m_server->peer().dropAllConnections();
    // Emptiness is tested before front() is read; then the connection must be a new one and logged
    // in before channels are reopened on it.
    ASSERT_TRUE(pump([&] {
        const auto open = m_server->peer().openConnections();
        return !open.empty() && open.front() != first && m_server->isLoggedIn(open.front());
    }));
    const ConnectionId second = m_server->peer().openConnections().front();
    m_manager->reopenChannels();  // what the request proxy does once the re-login is answered
    ASSERT_TRUE(pump([&] { return each(second, true); }));
    settleWrites(second);
    // The second connection starts with no counts, so 1 per channel means one reopen each, not a
    // total over both connections.
    EXPECT_EQ(heard(second, true), once());

    m_shown.hide();
    ASSERT_TRUE(pump([&] { return each(second, false); }));
    settleWrites(second);
    EXPECT_EQ(heard(second, false), once());
    // Checked again after hiding: closing must not have sent another open.
    EXPECT_EQ(heard(second, true), once());
}

// The parameter is an index into feedCases(), so a new row in the table becomes a test without a
// change here.
INSTANTIATE_TEST_SUITE_P(Feeds, FeedChannels, ::testing::Range<size_t>(0, feedCases().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             // gtest makes this part of the test name, so each case needs a unique
                             // name of letters, digits or underscores.
                             return std::string(feedCases().at(info.param).name);
                         });

}  // namespace
}  // namespace kq::test
