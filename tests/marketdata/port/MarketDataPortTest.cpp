#include "foundation/AppUser.h"
#include "localmarket/MarketDataServer.h"
#include "marketdata/messages/quote/QuotePushTypes.h"
#include "marketdata/messages/quote/RDSREQUESTITEMSDATAHEADRequest.h"
#include "marketdata/messages/quote/RDSREQUEST_ITEM_CHANNELRequest.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotRequest.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "marketdata/port/ConsolePort.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/quotes/CodesPageQuery.h"
#include "marketdata/quotes/MarketDataRights.h"
#include "marketdata/quotes/SecurityQuoteFeed.h"
#include "marketdata/reference/BlockManager.h"
#include "marketdata/service/KQGroupManager.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/service/QuoteChannelLease.h"
#include "platform/ManualClock.h"
#include "support/LocalQuoteServer.h"
#include "support/LoggedInLocalMarket.h"
#include "support/MarketDataLogin.h"
#include "support/PortLookups.h"
#include "support/QuietPort.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kq::test {
namespace {

using Channel = RDSREQUEST_ITEM_CHANNELRequest;

// The port as the real service gives it, logged in to the local market's quote server: the server's own
// log of channel requests shows what the subscriptions opened and closed.
class MarketDataPortTest : public LoggedInLocalMarket<> {
protected:
    void SetUp() override {
        logIn({"E00700", "E00005", "E00001"}, "port");
        m_port = m_manager;
    }
    void TearDown() override {
        m_port.reset();
        LoggedInLocalMarket::TearDown();
    }

    // How often the server heard "code channel open|close", on one connection or on any.
    std::map<std::string, int> channelRequests(
        std::optional<localmarket::MarketDataServer::ConnectionId> on = {}) const {
        std::map<std::string, int> heard;
        for (const auto& request : heardChannels(*m_server)) {
            if (on && request.connection != *on) continue;
            heard[key(request.code.c_str(), request.channel, request.open)] += 1;
        }
        return heard;
    }
    static std::string key(const char* code, int16_t channel, bool open) {
        return std::string(code) + " " + std::to_string(channel) + (open ? " open" : " close");
    }
    // Everything the send queue took before now has reached the server: it writes one package after
    // another on one connection, so a marker channel queued once the queue is empty arrives behind them.
    // Each marker is a code of its own, which nobody holds yet, so that its open does go out.
    void settleWrites() {
        ASSERT_TRUE(pump([&] { return m_manager->groupManager()->pendingCount() == 0; }));
        const auto marker = std::make_shared<int>(0);
        const std::string code = markerCode(m_markers.size());
        m_manager->sendRequest(std::make_shared<Channel>(code, Channel::kActionOpen, kMarker), code, marker);
        m_markers.push_back(marker);
        ASSERT_TRUE(pump([&] { return channelRequests()[key(code.c_str(), kMarker, true)] >= 1; }));
    }
    static std::string markerCode(size_t index) { return "E9" + std::to_string(10000 + index); }
    // What the server heard but the markers.
    std::map<std::string, int> heardButMarkers(
        std::optional<localmarket::MarketDataServer::ConnectionId> on = {}) const {
        auto heard = channelRequests(on);
        std::erase_if(heard, [](const auto& entry) { return entry.first.starts_with("E91"); });
        return heard;
    }
    static constexpr int16_t kMarker = QuoteChannel::kLevel5;

    // The link drops and the service logs in again on a new connection, then opens again what its holders
    // kept, as the request proxy does once the re-login is answered. The new connection.
    localmarket::MarketDataServer::ConnectionId logInAgain() {
        const auto firstLink = m_server->peer().openConnections().front();
        m_manager->setConnectionLifeHooks(test::demoReLoginHooks(m_manager));
        m_server->peer().dropAllConnections();
        EXPECT_TRUE(pump([&] {
            const auto open = m_server->peer().openConnections();
            return !open.empty() && open.front() != firstLink && m_server->isLoggedIn(open.front());
        }));
        const auto secondLink = m_server->peer().openConnections().front();
        m_manager->reopenChannels();
        return secondLink;
    }

    std::shared_ptr<MarketDataPort> m_port;
    std::vector<std::shared_ptr<int>> m_markers;
};

QuoteInterest rowsOf(std::vector<std::string> codes) {
    return {std::move(codes),
            std::vector<int16_t>(kRowPushTypes.begin(), kRowPushTypes.end()),
            {QuoteChannel::kLevel1}};
}

TEST_F(MarketDataPortTest, TwoHoldersOpenAChannelOnceAndTheLastClosesIt) {
    std::map<std::string, int> pushes;
    const auto count = [&](const QuoteUpdate& update) { ++pushes[update.code]; };
    KQSubscription first = m_port->subscribe(rowsOf({"E00700"}), count);
    KQSubscription second = m_port->subscribe(rowsOf({"E00700", "E00700"}), count);
    ASSERT_TRUE(first && second);
    ASSERT_TRUE(pump([&] { return pushes["E00700"] >= 1; }));
    settleWrites();
    EXPECT_EQ(channelRequests()[key("E00700", QuoteChannel::kLevel1, true)], 1);

    first.reset();
    settleWrites();
    EXPECT_EQ(channelRequests()[key("E00700", QuoteChannel::kLevel1, false)], 0)
        << "the second still holds it";

    second.reset();
    ASSERT_TRUE(pump([&] { return channelRequests()[key("E00700", QuoteChannel::kLevel1, false)] >= 1; }));
    settleWrites();
    EXPECT_EQ(channelRequests()[key("E00700", QuoteChannel::kLevel1, false)], 1);
    EXPECT_EQ(channelRequests()[key("E00700", QuoteChannel::kLevel1, true)], 1);
}

TEST_F(MarketDataPortTest, AHeldChannelIsOpenedOnceAgainAfterAReLogin) {
    KQSubscription first = m_port->subscribe(rowsOf({"E00700"}), [](const QuoteUpdate&) {});
    KQSubscription second = m_port->subscribe(rowsOf({"E00700"}), [](const QuoteUpdate&) {});
    ASSERT_TRUE(pump([&] { return channelRequests()[key("E00700", QuoteChannel::kLevel1, true)] >= 1; }));
    const auto secondLink = logInAgain();

    const auto opensOnSecond = [&] {
        return channelRequests(secondLink)[key("E00700", QuoteChannel::kLevel1, true)];
    };
    ASSERT_TRUE(pump([&] { return opensOnSecond() >= 1; }));
    settleWrites();
    EXPECT_EQ(opensOnSecond(), 1);

    first.reset();
    second.reset();
    const auto closesOnSecond = [&] {
        return channelRequests(secondLink)[key("E00700", QuoteChannel::kLevel1, false)];
    };
    ASSERT_TRUE(pump([&] { return closesOnSecond() >= 1; }));
    settleWrites();
    EXPECT_EQ(closesOnSecond(), 1);
    EXPECT_EQ(opensOnSecond(), 1);
}

// The market-wide tick feed and the news name no security: the service counts their holders as it counts a
// security's, so the server hears the first holder's open and the last one's close, and, over a loss of the
// link, the open again once on the new one, whoever came or went meanwhile.
TEST_F(MarketDataPortTest, AMarketWideChannelIsCountedAndHeldOverAReLogin) {
    struct Case {
        int16_t channel;
        const char* code;  // as the server's log names it
    };
    const Case cases[] = {{QuoteChannel::kMarketTicks, "E"}, {QuoteChannel::kNews, ""}};
    std::vector<KQSubscription> first;
    std::vector<KQSubscription> second;
    for (const Case& c : cases) {
        first.push_back(m_port->subscribe({{}, {}, {c.channel}}, nullptr));
        // Codes change nothing for these channels.
        second.push_back(m_port->subscribe({{"E00700", "E00005"}, {}, {c.channel}}, nullptr));
        ASSERT_TRUE(first.back() && second.back());
    }
    settleWrites();
    const auto firstLink = m_server->peer().openConnections().front();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        EXPECT_EQ(channelRequests(firstLink)[key(c.code, c.channel, true)], 1);
        EXPECT_EQ(m_manager->marketChannels().holders(c.channel), 2u);
        EXPECT_EQ(channelRequests()[key("E00700", c.channel, true)], 0);
    }
    first.clear();
    settleWrites();
    for (const Case& c : cases) {
        EXPECT_EQ(channelRequests()[key(c.code, c.channel, false)], 0)
            << c.channel << ": the second holds it";
    }

    const auto secondLink = logInAgain();
    m_manager->reopenChannels();  // the re-login's announcement reopens too: nothing is opened twice
    std::vector<KQSubscription> third;
    for (const Case& c : cases)
        third.push_back(m_port->subscribe({{}, {}, {c.channel}}, nullptr));
    settleWrites();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        EXPECT_EQ(channelRequests(secondLink)[key(c.code, c.channel, true)], 1);
        EXPECT_EQ(channelRequests(secondLink)[key(c.code, c.channel, false)], 0);
    }
    second.clear();
    settleWrites();
    third.clear();
    settleWrites();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        EXPECT_EQ(channelRequests(secondLink)[key(c.code, c.channel, true)], 1);
        EXPECT_EQ(channelRequests(secondLink)[key(c.code, c.channel, false)], 1);
        EXPECT_EQ(m_manager->marketChannels().holders(c.channel), 0u);
    }
}

// Channels are leased: one asked for as a plain request, in any of its three forms, never reaches the server
// and is counted for nobody.
TEST_F(MarketDataPortTest, SendRefusesAChannelRequest) {
    const auto screen = std::make_shared<int>(0);
    for (const int16_t channel : {QuoteChannel::kLevel1, QuoteChannel::kMarketTicks, QuoteChannel::kNews}) {
        m_port->send(std::make_shared<Channel>("E00700", Channel::kActionOpen, channel), "E00700", screen);
    }
    settleWrites();
    EXPECT_TRUE(heardButMarkers().empty());
    EXPECT_FALSE(m_manager->groupManager()->hasSubscribleChannel(QuoteChannel::kLevel1, "E00700"));
}

// The developer console's role sends what its operator built as it stands: the channel open and close that
// send() refuses reach the server, once each.
TEST_F(MarketDataPortTest, TheConsoleRoleSendsAChannelRequestAsItStands) {
    const auto console = std::make_shared<int>(0);
    ConsolePort& road = *m_manager;
    road.sendAsItStands(std::make_shared<Channel>("E00700", Channel::kActionOpen, QuoteChannel::kLevel1),
                        "E00700", console);
    settleWrites();
    road.sendAsItStands(std::make_shared<Channel>("E00700", Channel::kActionClose, QuoteChannel::kLevel1),
                        "E00700", console);
    settleWrites();
    const auto heard = heardButMarkers();
    EXPECT_EQ(heard.at(key("E00700", QuoteChannel::kLevel1, true)), 1);
    EXPECT_EQ(heard.at(key("E00700", QuoteChannel::kLevel1, false)), 1);
}

TEST_F(MarketDataPortTest, ASubscriptionWithoutChannelsOpensNone) {
    std::map<std::string, int> pushes;
    KQSubscription channel = m_port->subscribe(rowsOf({"E00005"}), [](const QuoteUpdate&) {});
    QuoteInterest hearOnly = rowsOf({"E00700"});
    hearOnly.channels.clear();
    KQSubscription listener =
        m_port->subscribe(hearOnly, [&](const QuoteUpdate& update) { ++pushes[update.code]; });
    ASSERT_TRUE(listener);
    settleWrites();
    const auto heard = channelRequests();
    EXPECT_EQ(heard.count(key("E00700", QuoteChannel::kLevel1, true)), 0u);
    EXPECT_EQ(heard.at(key("E00005", QuoteChannel::kLevel1, true)), 1);
    EXPECT_FALSE(m_port->subscribe({{}, hearOnly.kinds, {QuoteChannel::kLevel1}}, [](const QuoteUpdate&) {}))
        << "nothing is held without a code";
}

// A feed on today's manager pointer holds its channels the same way: the lease opens what it names in the
// order named, each once, and its end closes exactly those, while another holder keeps its own.
TEST_F(MarketDataPortTest, ALeaseOpensWhatItNamesOnceAndClosesExactlyThat) {
    const std::shared_ptr<KQRDSDataManagerProtocol> manager = m_manager;
    KQSubscription other = leaseQuoteChannels(manager, {"E00005"}, {QuoteChannel::kBrokersList});
    KQSubscription lease =
        leaseQuoteChannels(manager, {"E00005", "", "E00005", std::string(kEveryQuoteCode)},
                           {QuoteChannel::kBrokersList, QuoteChannel::kLevel0, QuoteChannel::kBrokersList});
    ASSERT_TRUE(lease);
    EXPECT_FALSE(leaseQuoteChannels(manager, {""}, {QuoteChannel::kLevel0})) << "nothing to hold";
    EXPECT_FALSE(leaseQuoteChannels(nullptr, {"E00005"}, {QuoteChannel::kLevel0}));
    settleWrites();
    EXPECT_EQ(heardButMarkers(),
              (std::map<std::string, int>{{key("E00005", QuoteChannel::kBrokersList, true), 1},
                                          {key("E00005", QuoteChannel::kLevel0, true), 1}}));

    lease.reset();
    ASSERT_TRUE(pump([&] { return channelRequests()[key("E00005", QuoteChannel::kLevel0, false)] >= 1; }));
    settleWrites();
    EXPECT_EQ(channelRequests()[key("E00005", QuoteChannel::kLevel0, false)], 1);
    EXPECT_EQ(channelRequests()[key("E00005", QuoteChannel::kBrokersList, false)], 0)
        << "still held by the other";
}

TEST_F(MarketDataPortTest, AQuoteReportIsACopyAndItsRequestGoesOutThroughThePort) {
    EXPECT_EQ(m_port->quoteReport("E09999"), nullptr);
    // Nothing asks the server about E00005, so only the test changes its record.
    const auto record = m_manager->itemReportOfStockCode("E00005");
    ASSERT_TRUE(record);
    record->setNominal(12.5f);
    const auto copy = m_port->quoteReport("E00005");
    ASSERT_TRUE(copy);
    record->setNominal(13.0f);
    EXPECT_EQ(copy->nominal(), 12.5f) << "a value, not the live record";
    EXPECT_EQ(m_port->quoteReport("E00005")->nominal(), 13.0f);

    const int16_t itemsType = RDSREQUESTITEMSDATAHEADRequest(11).type();
    const auto heard = [&] { return m_server->peer().frames(itemsType).size(); };
    const size_t before = heard();
    const auto sender = std::make_shared<int>(0);
    EXPECT_EQ(m_port->requestQuoteReport("", sender, QuoteReportDepth::kIndex), nullptr);
    EXPECT_TRUE(m_port->requestQuoteReport("E00700", sender, QuoteReportDepth::kIndex))
        << "the record held so far";
    ASSERT_TRUE(pump([&] { return heard() == before + 1; }));
    settleWrites();
    EXPECT_EQ(heard(), before + 1) << "one items request, as the quote page sends";
}

// The small screens' feed on the port: while shown it asks for the page and holds the channel of each
// allowed security once, hands on the port's record of each, and going away closes exactly what it held.
TEST_F(MarketDataPortTest, ASecurityQuoteFeedHoldsItsChannelsThroughThePort) {
    EXPECT_THROW(SecurityQuoteFeed::create(std::shared_ptr<MarketDataPort>(), QuoteChannel::kLevel0),
                 std::invalid_argument);
    const auto feed = SecurityQuoteFeed::create(m_port, QuoteChannel::kLevel0);
    std::map<std::string, SecurityQuote> heard;
    feed->setQuoteHandler([&](const std::string& code, const SecurityQuote& quote) { heard[code] = quote; });
    feed->setChannelAllowed([](const std::string& code) { return code != "E00001"; });
    feed->setCodes({"E00700", "", "E00005", "E00001"});
    feed->appear();
    feed->update();
    feed->update();
    ASSERT_TRUE(pump([&] { return heard.count("E00700") && heard.count("E00005"); }));
    settleWrites();
    EXPECT_EQ(heardButMarkers(),
              (std::map<std::string, int>{{key("E00700", QuoteChannel::kLevel0, true), 1},
                                          {key("E00005", QuoteChannel::kLevel0, true), 1}}));
    const auto record = m_port->quoteReport("E00700");
    ASSERT_TRUE(record);
    EXPECT_EQ(heard["E00700"].code, "E00700");
    EXPECT_EQ(heard["E00700"].prevClose, record->prevclose());
    ASSERT_TRUE(feed->cachedQuote("E00005"));
    EXPECT_FALSE(feed->cachedQuote(""));

    feed->disappear();
    const auto closed = [&](const char* code) {
        return channelRequests()[key(code, QuoteChannel::kLevel0, false)];
    };
    ASSERT_TRUE(pump([&] { return closed("E00700") >= 1 && closed("E00005") >= 1; }));
    settleWrites();
    EXPECT_EQ(closed("E00700"), 1);
    EXPECT_EQ(closed("E00005"), 1);
    EXPECT_EQ(channelRequests().count(key("E00001", QuoteChannel::kLevel0, true)), 0u);
}

// A watchlist's page of its own codes through the port: one request goes out, and its reply reaches the
// query with the codes it asked for.
TEST_F(MarketDataPortTest, ACodesPageQuerySendsThroughThePortAndTakesItsReply) {
    const int16_t pageType = VEZQueryPageSnapShotRequest().type();
    const auto sent = [&] { return m_server->peer().frames(pageType).size(); };
    const size_t before = sent();
    const auto sender = std::make_shared<int>(0);
    CodesPageQuery query;
    std::vector<std::string> rows;
    const auto take = [&](const CodesPageQuery::Page& page) {
        for (const auto& row : page.rows) {
            rows.push_back(row ? row->itemCode() : std::string());
        }
    };
    query.send(*m_port, {}, 0, 2, std::nullopt, false, sender, take);
    EXPECT_FALSE(query.isPending()) << "nothing to ask without codes";
    query.send(*m_port, {"E00700", "E00005"}, 0, 2, std::nullopt, false, sender, take);
    EXPECT_TRUE(query.isPending());
    ASSERT_TRUE(pump([&] { return !rows.empty(); }));
    settleWrites();
    EXPECT_EQ(sent(), before + 1);
    for (const std::string& code : rows) {
        EXPECT_TRUE(code == "E00700" || code == "E00005") << code;
    }
}

// A port that knows one security on the grey market today.
class GreyMarketPort : public QuietPort {
public:
    bool isGreyMarket(const std::string& code) const override { return code == "E09999"; }
};

// The grey-market step of the live-data rule asks the port the rights are made with; the user's grey-market
// package lifts it.
TEST(MarketDataPortMaking, TheRightsAskTheirPortWhichSecuritiesAreGrey) {
    const auto port = std::make_shared<GreyMarketPort>();
    struct Case {
        const char* code;
        bool anpanPackage;
        bool expected;
    };
    for (const Case& c :
         std::vector<Case>{{"E09999", false, false}, {"E00700", false, true}, {"E09999", true, true}}) {
        AppUser user;
        user.setHasAnpanLimit(c.anpanPackage);
        EXPECT_EQ(MarketDataRights(user, port).hasChannelPermission(c.code, "A"), c.expected)
            << c.code << " package " << c.anpanPackage;
    }
}

// Rights meant for the live-data rule need a port, and rights made without one refuse to answer it rather
// than let every security pass as not grey; their other rules answer as ever.
TEST(MarketDataPortMaking, RightsWithoutAPortRefuseTheLiveDataRule) {
    AppUser user;
    user.setHasAnpanLimit(false);
    EXPECT_THROW(MarketDataRights(user, std::shared_ptr<const MarketDataPort>()), std::invalid_argument);
    BlockManager blockTree;
    const MarketDataRights portFree(user, blockTree);
    for (const char* code : {"E09999", "E00700", "NAAPL", "B600519"}) {
        EXPECT_THROW((void)portFree.hasChannelPermission(code, "A"), std::logic_error) << code;
        EXPECT_EQ(
            portFree.hasPortfolioPermission(code, "A"),
            MarketDataRights(user, std::make_shared<GreyMarketPort>()).hasPortfolioPermission(code, "A"))
            << code;
    }
}

TEST(MarketDataPortMaking, ALeaseThatOutlivesItsServiceEndsQuietly) {
    std::shared_ptr<KQRDSDataManagerProtocol> service =
        KQRDSDataManager::create(std::make_shared<ManualClock>());
    KQSubscription lease = leaseQuoteChannels(service, {"E00700"}, {QuoteChannel::kLevel0});
    ASSERT_TRUE(lease);
    const std::weak_ptr<KQRDSDataManagerProtocol> gone = service;
    service.reset();
    ASSERT_TRUE(gone.expired());
    lease.reset();
    EXPECT_FALSE(lease);
}

TEST(MarketDataPortMaking, AScreenMadeWithoutAPortFailsAtOnce) {
    EXPECT_THROW(requirePort(nullptr, "the depth panel"), std::invalid_argument);
    const std::shared_ptr<MarketDataPort> port = KQRDSDataManager::create();
    EXPECT_EQ(requirePort(port, "the depth panel"), port);
}

}  // namespace
}  // namespace kq::test
