#include "marketdata/quotes/QuoteRowFeed.h"

#include "localmarket/MarketDataServer.h"
#include "localmarket/SecurityUniverse.h"
#include "marketdata/messages/quote/QuotePushTypes.h"
#include "marketdata/messages/quote/RDSREQUEST_ITEM_CHANNELRequest.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "marketdata/port/QuoteChannel.h"
#include "marketdata/service/KQGroupManager.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "support/LocalQuoteServer.h"
#include "support/LoggedInLocalMarket.h"
#include "support/MarketDataLogin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace kq::test {
namespace {

using Channel = RDSREQUEST_ITEM_CHANNELRequest;
using ConnectionId = localmarket::MarketDataServer::ConnectionId;
using Codes = QuoteRowFeed::Codes;

constexpr int16_t kRowChannel = QuoteChannel::kLevel0;
// Six Hong Kong securities of the local market.
Codes rowCodes() {
    const auto universe = localmarket::SecurityUniverse::generate(7);
    Codes codes;
    for (const auto* security : universe.ofExchange(localmarket::SecurityUniverse::Exchange::HongKong)) {
        if (codes.size() < 6) codes.push_back(security->code);
    }
    return codes;
}

Codes slice(const Codes& codes, size_t first, size_t count) {
    return Codes(codes.begin() + static_cast<std::ptrdiff_t>(first),
                 codes.begin() + static_cast<std::ptrdiff_t>(first + count));
}

// A list of rows on the real market-data chain, logged in to the local market's quote server: its feed
// opens and closes the rows' level-0 channels as the view moves and lays the pushes over the rows.
class RowFeedOnTheMarket : public LoggedInLocalMarket<> {
protected:
    void SetUp() override {
        m_codes = rowCodes();
        ASSERT_EQ(m_codes.size(), 6u);
        logIn(m_codes, "rowfeed");
        for (const auto& code : m_codes) {
            auto row = std::make_shared<SnapShotInternet>();
            row->setItemCode(code);
            m_rows[code] = row;
        }
        m_feed = std::make_unique<QuoteRowFeed>(
            QuoteRowFeed::Interest{kRowChannel, {kRowPushTypes.begin(), kRowPushTypes.end()}},
            QuoteRowFeed::landingOn(
                [this](const std::string& code) {
                    const auto found = m_rows.find(code);
                    return found == m_rows.end() ? nullptr : found->second;
                },
                {}, [this](const SnapShotInternet& row) { m_landed.insert(row.itemCode()); }));
        m_feed->setPorts(QuoteRowFeed::portsOf(*m_manager));
    }
    void TearDown() override {
        m_feed.reset();
        m_markers.clear();
        LoggedInLocalMarket::TearDown();
    }

    // The rows' channel requests a connection's server side heard since `from` of them: "+code" opens,
    // "-code" closes, sorted.
    std::vector<std::string> heard(ConnectionId on, size_t from = 0) const {
        std::vector<std::string> requests;
        size_t seen = 0;
        for (const auto& request : heardChannels(*m_server)) {
            if (request.connection != on || request.channel != kRowChannel) continue;
            if (seen++ >= from) requests.push_back((request.open ? "+" : "-") + request.code);
        }
        std::sort(requests.begin(), requests.end());
        return requests;
    }
    size_t heardCount(ConnectionId on) const { return heard(on).size(); }
    // What the send queue took before now has reached the server: it writes one package after another on
    // one connection, so a marker queued once it is empty comes last. Each marker is another row's five-level
    // channel, which no list row asks for.
    void settleWrites(ConnectionId on) {
        ASSERT_TRUE(pump([&] { return m_manager->groupManager()->pendingCount() == 0; }));
        const auto marker = std::make_shared<int>(0);
        const std::string code = m_codes.at(m_markers.size());
        m_manager->sendRequest(std::make_shared<Channel>(code, Channel::kActionOpen, QuoteChannel::kLevel5),
                               code, marker);
        ASSERT_TRUE(pump([&] {
            const auto all = heardChannels(*m_server);
            return std::any_of(all.begin(), all.end(), [&](const HeardChannel& request) {
                return request.connection == on && request.code == code;
            });
        }));
        m_markers.push_back(marker);
    }
    static std::vector<std::string> each(const char* sign, const Codes& codes) {
        std::vector<std::string> requests;
        for (const auto& code : codes)
            requests.push_back(sign + code);
        std::sort(requests.begin(), requests.end());
        return requests;
    }
    bool landedOnAll(const Codes& codes) const {
        return std::all_of(codes.begin(), codes.end(), [&](const std::string& code) {
            return m_landed.contains(code) && m_rows.at(code)->nominal() != 0;
        });
    }

    Codes m_codes;
    std::map<std::string, std::shared_ptr<SnapShotInternet>> m_rows;
    std::set<std::string> m_landed;
    std::unique_ptr<QuoteRowFeed> m_feed;
    std::vector<std::shared_ptr<int>> m_markers;
};

TEST_F(RowFeedOnTheMarket, ScrollMovesOnlyChangedChannelsAndALogInReopensThem) {
    const ConnectionId first = m_server->peer().openConnections().front();
    m_feed->setListening(true);
    m_feed->followVisibleCodes(slice(m_codes, 0, 4));
    ASSERT_TRUE(pump([&] { return heardCount(first) >= 4; }));
    settleWrites(first);
    EXPECT_EQ(heard(first), each("+", slice(m_codes, 0, 4)));

    // A scroll by two rows: the two that left close, the two that came open, the rest is left alone.
    const size_t scrolled = heardCount(first);
    m_feed->followVisibleCodes(slice(m_codes, 2, 4));
    ASSERT_TRUE(pump([&] { return heardCount(first) >= scrolled + 4; }));
    settleWrites(first);
    std::vector<std::string> moved = each("-", slice(m_codes, 0, 2));
    const auto opened = each("+", slice(m_codes, 4, 2));
    moved.insert(moved.end(), opened.begin(), opened.end());
    std::sort(moved.begin(), moved.end());
    EXPECT_EQ(heard(first, scrolled), moved);

    // The server answers an open with the security's quote: it lands in the row of its code.
    ASSERT_TRUE(pump([&] { return landedOnAll(slice(m_codes, 2, 4)); }));

    m_manager->setConnectionLifeHooks(test::demoReLoginHooks(m_manager));
    m_server->peer().dropAllConnections();
    ASSERT_TRUE(pump([&] {
        const auto open = m_server->peer().openConnections();
        return !open.empty() && open.front() != first && m_server->isLoggedIn(open.front());
    }));
    const ConnectionId second = m_server->peer().openConnections().front();
    m_manager->reopenChannels();  // what the request proxy does once the re-login is answered
    ASSERT_TRUE(pump([&] { return heardCount(second) >= 4; }));
    settleWrites(second);
    EXPECT_EQ(heard(second), each("+", slice(m_codes, 2, 4)));

    m_feed->closeAllChannels();
    ASSERT_TRUE(pump([&] { return heardCount(second) >= 8; }));
    settleWrites(second);
    std::vector<std::string> whole = each("+", slice(m_codes, 2, 4));
    const auto closed = each("-", slice(m_codes, 2, 4));
    whole.insert(whole.end(), closed.begin(), closed.end());
    std::sort(whole.begin(), whole.end());
    EXPECT_EQ(heard(second), whole);
}

}  // namespace
}  // namespace kq::test
