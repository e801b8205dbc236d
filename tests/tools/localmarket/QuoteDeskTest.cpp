/*
 * Checks QuoteDesk from the terminal's side: requests go over a loopback connection to a
 * MarketDataServer, and the decoded replies are compared with the universe and with the desk's own
 * simulation. The desk's clock is slowed until it moves nothing, so prices change only when a test
 * calls tick or steps the simulation. Universe and desk number the securities alike, and a
 * security's place in the universe's vector is its index in the simulation. List pages are asked
 * for with a request type that decides the reply's number, and the reply repeats the request's
 * head. Channel tests open a subscription, wait for a keep-alive answer as proof that it was
 * processed, and then move the market.
 */
#include "localmarket/QuoteDesk.h"

#include "LoopbackClient.h"
#include "Records.h"
#include "localmarket/BrokerQueueDesk.h"
#include "localmarket/DataRootWriter.h"
#include "localmarket/FuturesDesk.h"
#include "localmarket/MarketDataServer.h"
#include "localmarket/PlateDesk.h"
#include "localmarket/SecurityFigures.h"
#include "localmarket/SecurityUniverse.h"
#include "marketdata/messages/quote/RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response.h"
#include "marketdata/messages/quote/RDSREQUESTITEMSDATAHEADRequest.h"
#include "marketdata/messages/quote/RDSREQUEST_ITEM_CHANNELRequest.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_10Response.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BROKERSLISTResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_MESSAGE_IN_TELETEXTResponse.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotAHNewRequest.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotAHNewResponse.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotRequest.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotResponse.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_FLOAT_Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_LASTSNAPSHOT.h"
#include "marketdata/model/records/RecAH.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kq {
namespace {

using localmarket::DataRootWriter;
using localmarket::DemoAccounts;
using localmarket::MarketDataServer;
using localmarket::QuoteDesk;
using localmarket::SecurityFigures;
using localmarket::SecurityUniverse;
using test::LoopbackClient;
using Exchange = SecurityUniverse::Exchange;

// Enough moves that every security of the universe moves at least once.
constexpr size_t kManyMoves = 20000;

// Tells whether a price is a whole number of price steps. The tolerance grows with the count
// because a float's error does: 400.2 at a step of 0.2 is 2001 steps with about 0.003 allowed,
// while 400.1 gives 2000.5 and fails.
bool onSteps(Exchange exchange, float price) {
    const double steps = price / SecurityUniverse::stepUp(exchange, price);
    return std::abs(steps - std::round(steps)) < 1e-3 + steps * 1e-6;
}

// Gives each test a logged-in connection to a fresh market. The universe is declared before the
// desk made from it and so outlives it, and the client is destroyed before the server.
class QuoteDeskTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A rate so low that the desk's own clock moves nothing: the test moves the market.
        m_desk = std::make_shared<QuoteDesk>(m_universe, 11, 1e-9);
        m_server = std::make_unique<MarketDataServer>(DemoAccounts::parse("demo:demo1234"), m_dir.path());
        m_server->attachQuoteDesk(m_desk);
        std::string error;
        ASSERT_TRUE(m_server->start(0, &error)) << error;
        m_client = LoopbackClient::connect(m_server->port());
        ASSERT_TRUE(m_client);
        // The log-in is answered before a test begins, so the first frame a test looks for belongs
        // to its own request.
        ASSERT_TRUE(m_client->send(test::Records::loginA(11017, "demo", "demo1234")));
        ASSERT_TRUE(m_client->take(10002));
    }

    std::shared_ptr<VEZ_TTFRAME_DATA_LASTSNAPSHOT> takeLast() {
        // Null stands both for no frame in time and for a frame that does not decode, so callers
        // need a single assertion.
        const auto frame = m_client->take(11011);
        return frame ? VEZ_TTFRAME_DATA_LASTSNAPSHOT::objectWithData(*frame) : nullptr;
    }

    // As the local market runs it: with the futures and the grey-market venues' copies of the day.
    const SecurityUniverse m_universe = [] {
        // The futures are added inside the initializer because the member is const afterwards.
        // They must be there before the desk is built, or the desk's indices would not cover them.
        SecurityUniverse universe = SecurityUniverse::generate(11);
        localmarket::FuturesDesk::addTo(universe, 20261218);
        return universe;
    }();
    test::TempDir m_dir;
    std::shared_ptr<QuoteDesk> m_desk;
    std::unique_ptr<MarketDataServer> m_server;
    std::shared_ptr<LoopbackClient> m_client;
};

TEST_F(QuoteDeskTest, AChannelSendsItsFramesAtOnceThenPushesPricesOnTheSteps) {
    const auto* tencent = m_universe.find("E00700");
    ASSERT_TRUE(tencent);
    // Action 1 subscribes. A single request brings several kinds of frame, which are picked out
    // below by type or content.
    ASSERT_TRUE(m_client->send(RDSREQUEST_ITEM_CHANNELRequest("E00700", 1, 8).toData()));
    const auto ladderFrame = m_client->take(11041);
    ASSERT_TRUE(ladderFrame);
    const auto ladder = RDSTTFRAME_DATA_BID_ASK_10Response::objectWithData(*ladderFrame);
    ASSERT_TRUE(ladder);
    EXPECT_EQ(ladder->itemCode(), "E00700");
    EXPECT_LT(ladder->getItem().bid[0], ladder->getItem().ask[0]);
    // Several values can travel under the same frame type, so the frame is chosen by what it
    // holds: value type 0 is the previous close.
    const auto closeFrame = m_client->take([](const Bytes& f) {
        const auto value = VEZ_TTFRAME_DATA_FLOAT_Response::objectWithData(f);
        return value && value->valType() == 0;
    });
    ASSERT_TRUE(closeFrame);
    EXPECT_EQ(VEZ_TTFRAME_DATA_FLOAT_Response::objectWithData(*closeFrame)->val(), tencent->previousClose);
    const auto first = takeLast();
    ASSERT_TRUE(first);
    // find returns a pointer into the securities' vector, so subtracting the vector's start gives
    // the index the simulation uses.
    const float open =
        m_desk->simulation().quote(static_cast<size_t>(tencent - m_universe.securities().data())).open;
    // Before any move the channel's first price is the opening one, which serves below as the mark
    // to move away from.
    EXPECT_EQ(first->nominal(), open);
    EXPECT_EQ(m_desk->subscriptionCount(), 1u);

    // Moves until the price has left the open; every pushed price stays on the steps.
    bool moved = false;
    // One round may leave the price where it was, so up to 40 rounds are tried, 800,000 moves at
    // most. The loop ends once a pushed price has differed from the open.
    for (int round = 0; round < 40 && !moved; ++round) {
        m_desk->tick(kManyMoves);
        // A wait of zero takes just what has already arrived. Pushes still on their way are caught
        // by the second loop, after the keep-alive.
        while (const auto frame = m_client->take(11011, std::chrono::milliseconds(0))) {
            const auto last = VEZ_TTFRAME_DATA_LASTSNAPSHOT::objectWithData(*frame);
            ASSERT_TRUE(last);
            EXPECT_EQ(last->itemCode(), "E00700");
            EXPECT_TRUE(onSteps(Exchange::HongKong, last->nominal())) << last->nominal();
            // Once set it stays set, so a price that later returns to the open does not undo the
            // finding.
            moved = moved || last->nominal() != open;
        }
        // The pushes of one round are all written before the next frame this connection asks for.
        ASSERT_TRUE(m_client->send(peers::FrameBuilder(10012).i32(0).build()));
        ASSERT_TRUE(m_client->take(10013));
        while (const auto frame = m_client->take(11011, std::chrono::milliseconds(0))) {
            const auto last = VEZ_TTFRAME_DATA_LASTSNAPSHOT::objectWithData(*frame);
            ASSERT_TRUE(last);
            EXPECT_TRUE(onSteps(Exchange::HongKong, last->nominal())) << last->nominal();
            moved = moved || last->nominal() != open;
        }
    }
    EXPECT_TRUE(moved);

    ASSERT_TRUE(m_client->send(RDSREQUEST_ITEM_CHANNELRequest("E00700", 0, 8).toData()));
    // Without this round trip the count below could be read before the server has handled the
    // unsubscription.
    ASSERT_TRUE(m_client->send(peers::FrameBuilder(10012).i32(0).build()));
    ASSERT_TRUE(m_client->take(10013));
    EXPECT_EQ(m_desk->subscriptionCount(), 0u);
}

// A security with a teletext message sends it with its channel's first frames, laid out as the terminal reads
// it; one without sends none before the last of them.
TEST_F(QuoteDeskTest, AChannelOfASecurityWithATeletextMessageSendsIt) {
    for (const char* code : {"E00700", "E00005"}) {
        SCOPED_TRACE(code);
        const auto expected = QuoteDesk::teletextOf(code);
        ASSERT_TRUE(expected);
        ASSERT_TRUE(m_client->send(RDSREQUEST_ITEM_CHANNELRequest(code, 1, 8).toData()));
        const auto frame = m_client->take(RDSTTFRAME_DATA_MESSAGE_IN_TELETEXTResponse::kType);
        ASSERT_TRUE(frame);
        // The size is checked apart from the decoding, so a frame that decodes but has a wrong
        // length is still caught.
        EXPECT_EQ(frame->size(), RDSTTFRAME_DATA_MESSAGE_IN_TELETEXTResponse::kFrameSize);
        const auto push = RDSTTFRAME_DATA_MESSAGE_IN_TELETEXTResponse::objectWithData(*frame);
        ASSERT_TRUE(push);
        EXPECT_EQ(push->itemCode(), code);
        EXPECT_EQ(push->message(), std::string(*expected));
        // Reads up to the closing frame of this channel's first batch, so the next code starts
        // after it.
        ASSERT_TRUE(takeLast());
    }
    ASSERT_FALSE(QuoteDesk::teletextOf("E00001"));
    ASSERT_TRUE(m_client->send(RDSREQUEST_ITEM_CHANNELRequest("E00001", 1, 8).toData()));
    ASSERT_TRUE(takeLast()) << "the channel's last first frame";
    // The snapshot closes the first batch, so a teletext frame would be here already and no
    // waiting is needed. The messages of the two earlier codes were taken in the loop and cannot
    // be mistaken for one.
    EXPECT_FALSE(
        m_client->take(RDSTTFRAME_DATA_MESSAGE_IN_TELETEXTResponse::kType, std::chrono::milliseconds(0)));
}

TEST_F(QuoteDeskTest, ALostConnectionLosesItsChannels) {
    ASSERT_TRUE(m_client->send(RDSREQUEST_ITEM_CHANNELRequest("B600000", 1, 6).toData()));
    ASSERT_TRUE(takeLast());
    ASSERT_EQ(m_desk->subscriptionCount(), 1u);
    m_client.reset();
    // Dropping the client is noticed by the server in its own time. Waiting for zero connections
    // makes sure the tick that follows meets a lost connection and not one still open.
    ASSERT_TRUE(m_server->peer().waitForOpenConnectionsAtMost(0, test::kServerWait));
    // The count is read after a tick, so the subscription has to be gone at the latest once the
    // desk has tried to push to it.
    m_desk->tick(kManyMoves);
    EXPECT_EQ(m_desk->subscriptionCount(), 0u);
}

TEST_F(QuoteDeskTest, APageComesSortedByTheColumnAskedWithTheRequestsHead) {
    // The lists' sort numbers: "nowprice" 6, "zl" 7, "trademoney" 8, "spreadprice" 15, "turnover" 16 (the
    // change in per cent).
    struct Case {
        int32_t sortID;
        bool ascending;
        // Works out the sorted value again from the row as received, so the order is judged by
        // what the terminal sees and not by the desk's own keys.
        std::function<double(const SnapShotInternet&)> key;
    };
    const auto percent = [](const SnapShotInternet& row) {
        // A row without a previous close counts as unchanged instead of dividing by zero. The
        // result is a fraction and not per cent, which leaves the order the same.
        return row.prvClose() > 0 ? (row.nominal() - row.prvClose()) / row.prvClose() : 0.0;
    };
    const Case cases[] = {
        {6, false, [](const SnapShotInternet& row) { return row.nominal(); }},
        {7, false, [](const SnapShotInternet& row) { return row.share(); }},
        {8, true, [](const SnapShotInternet& row) { return row.turnover(); }},
        {15, false, [](const SnapShotInternet& row) { return row.nominal() - row.prvClose(); }},
        {16, false, percent},
        {16, true, percent},
    };
    m_desk->tick(kManyMoves);  // prices, volumes and turnovers apart
    for (const auto& c : cases) {
        SCOPED_TRACE("sort " + std::to_string(c.sortID) + (c.ascending ? " ascending" : " descending"));
        VEZQueryPageSnapShotRequest request;
        // The request type picks the reply: in these tests 0 is answered by 18002, 2 by 18016, 3
        // by 18018 and 4 by 18020.
        request.setReqType(3);
        // By type 1 the page is chosen by group code and security type; by type 2, used further
        // down, by class and group name.
        request.setByType(1);
        request.setCGroupCode('E');
        request.setCSecurityType('A');
        request.setSortID(c.sortID);
        request.setIsASC(c.ascending);
        // Asks for a page from inside the list, so the sort must cover the whole board and not
        // just the rows sent.
        request.setPageFirst(10);
        request.setPageCount(20);
        ASSERT_TRUE(m_client->send(request.toData()));
        const auto frame = m_client->take(18018);
        ASSERT_TRUE(frame);
        const auto reply = VEZQueryPageSnapShotResponse::objectWithData(*frame);
        ASSERT_TRUE(reply);
        EXPECT_TRUE(request.isEqualToHead(reply->getHead()));
        ASSERT_TRUE(reply->snapShots());
        ASSERT_EQ(reply->snapShots()->size(), 20u);
        std::optional<double> previous;
        for (const auto& row : *reply->snapShots()) {
            EXPECT_EQ(row->itemCode().front(), 'E');
            const double key = c.key(*row);
            if (previous) {
                // Rows carry floats; the desk compares them before they are narrowed.
                const double slack = 1e-4 * std::max(1.0, std::abs(*previous));
                // Equal neighbours pass in both directions, since ties are common among
                // percentages.
                if (c.ascending) {
                    EXPECT_GE(key + slack, *previous) << row->itemCode();
                } else {
                    EXPECT_LE(key - slack, *previous) << row->itemCode();
                }
            }
            previous = key;
        }
    }
}

TEST_F(QuoteDeskTest, LongerListRowsCarryTheStocksFinanceFiguresAndNoneOfOthers) {
    // Pairs a request with the reply number it must bring and with whether its rows carry finance
    // figures. Both row layouts are covered for Hong Kong stocks, and type 'I' stands for
    // securities that have none.
    struct Case {
        int16_t reqType;
        int16_t reply;
        uint8_t groupCode;
        uint8_t securityType;
        bool finance;
    };
    const Case cases[] = {
        {2, 18016, 'E', 'A', true},
        {3, 18018, 'E', 'A', true},
        {3, 18018, 'B', 'A', true},
        {3, 18018, 'E', 'I', false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.reply) + " " + static_cast<char>(c.groupCode) +
                     static_cast<char>(c.securityType));
        VEZQueryPageSnapShotRequest request;
        request.setReqType(c.reqType);
        request.setByType(1);
        request.setCGroupCode(c.groupCode);
        request.setCSecurityType(c.securityType);
        request.setPageCount(10);
        ASSERT_TRUE(m_client->send(request.toData()));
        const auto frame = m_client->take(c.reply);
        ASSERT_TRUE(frame);
        const auto reply = VEZQueryPageSnapShotResponse::objectWithData(*frame);
        ASSERT_TRUE(reply && reply->snapShots());
        size_t filled = 0;
        for (const auto& row : *reply->snapShots()) {
            // Rows past the end of the list come with an empty code. They are skipped, and the
            // count of filled rows keeps a page of nothing but such rows from passing.
            if (row->itemCode().empty()) continue;
            ++filled;
            SCOPED_TRACE(row->itemCode());
            if (!c.finance) {
                EXPECT_EQ(row->fin_capital(), 0);
                EXPECT_EQ(row->fin_PE(), 0);
                continue;
            }
            // A stock with no price of its own is valued at its previous close, and the expected
            // capital must use the same price as the row.
            const double price = row->nominal() > 0 ? row->nominal() : row->prvClose();
            const auto* security = m_universe.find(row->itemCode());
            ASSERT_TRUE(security);
            const auto finance = SecurityFigures::financeOf(*security);
            ASSERT_TRUE(finance);
            // As the stock page's 市值: the float shares' value in Hong Kong, all shares' on the mainland.
            const double shares = c.groupCode == 'E' ? finance->floatShares : finance->totalShares;
            // The tolerance is relative because the row carries a float: for a value of
            // 1,000,000,000 it allows 10,000.
            EXPECT_NEAR(row->fin_capital(), shares * price, shares * price * 1e-5);
            EXPECT_GT(row->fin_NTA(), 0);
            // The earnings make a ratio of 6 to 38 at the previous close; the day moves it a little.
            EXPECT_GE(row->fin_PE(), 5);
            EXPECT_LE(row->fin_PE(), 45);
            EXPECT_GE(row->fin_HSL(), 0);
        }
        EXPECT_GT(filled, 0u);
    }
}

TEST_F(QuoteDeskTest, TheListsBoardsAndSectorsSelectTheirMembers) {
    struct Case {
        int16_t byType;
        uint8_t groupCode;
        uint8_t securityType;
        std::string groupName;
        // Decides from the code alone whether a row belongs on the page, independently of how the
        // desk selects.
        std::function<bool(const std::string&)> member;
    };
    const std::string sector = m_universe.sectors().front().id;
    std::set<std::string> sectorMembers;
    for (const auto& security : m_universe.securities()) {
        // A security's sector is an index into the universe's sectors, so 0 means the front one,
        // whose id is asked for below.
        if (security.sector == 0) sectorMembers.insert(security.code);
    }
    // Group code 255 spans both mainland markets: with type 'A' it admits codes starting with A or
    // B, with type 'C' just those starting with "A3". The last case leaves both codes at 0 and
    // selects by name.
    const Case cases[] = {
        // Both A-share markets, and their growth-enterprise board.
        {1, 255, 'A', "", [](const std::string& code) { return code.front() == 'A' || code.front() == 'B'; }},
        {1, 255, 'C', "", [](const std::string& code) { return code.starts_with("A3"); }},
        {1, 'N', 'A', "", [](const std::string& code) { return code.front() == 'N'; }},
        {2, 0, 0, sector, [&](const std::string& code) { return sectorMembers.contains(code); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.byType) + " " + std::to_string(c.groupCode));
        VEZQueryPageSnapShotRequest request;
        request.setReqType(3);
        request.setByType(c.byType);
        // The two ways of selecting use different fields of the request, so only those of the case
        // at hand are filled.
        if (c.byType == 1) {
            request.setCGroupCode(c.groupCode);
            request.setCSecurityType(c.securityType);
        } else {
            request.setClassName(std::string("hy"));
            request.setGroupName(c.groupName);
        }
        request.setSortID(16);
        request.setPageCount(30);
        ASSERT_TRUE(m_client->send(request.toData()));
        const auto frame = m_client->take(18018);
        ASSERT_TRUE(frame);
        const auto reply = VEZQueryPageSnapShotResponse::objectWithData(*frame);
        ASSERT_TRUE(reply && reply->snapShots());
        size_t filled = 0;
        for (const auto& row : *reply->snapShots()) {
            if (row->itemCode().empty()) continue;
            ++filled;
            EXPECT_TRUE(c.member(row->itemCode())) << row->itemCode();
        }
        // Guards against a selection that matches nothing, for which the membership check above
        // would never run.
        EXPECT_GT(filled, 0u);
    }
}

// A board lists the exchange's listings under the codes they trade as: a grey-market copy ("E99" and the
// listing's number) is quoted, but no board lists it, and its listing stays on its own board.
TEST_F(QuoteDeskTest, TheHongKongBoardsListNoGreyMarketCopy) {
    struct Case {
        uint8_t securityType;
        std::string listing;  // a grey-market security of the day on this board
    };
    const Case cases[] = {{'C', "E08017"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(1, static_cast<char>(c.securityType)));
        VEZQueryPageSnapShotRequest request;
        request.setReqType(3);
        request.setByType(1);
        request.setCGroupCode('E');
        request.setCSecurityType(c.securityType);
        request.setSortID(16);
        // Room for the whole universe, so no row can be missing for lack of space. Only then does
        // the absence of a copy mean that the board leaves it out.
        request.setPageCount(static_cast<int16_t>(m_universe.securities().size()));
        ASSERT_TRUE(m_client->send(request.toData()));
        const auto frame = m_client->take(18018);
        ASSERT_TRUE(frame);
        const auto reply = VEZQueryPageSnapShotResponse::objectWithData(*frame);
        ASSERT_TRUE(reply && reply->snapShots());
        std::set<std::string> listed;
        for (const auto& row : *reply->snapShots()) {
            if (row->itemCode().empty()) continue;
            // A listing such as "E08017" has six characters. Its copies have the venue's digits
            // put in after the "E" and are longer, so the length alone shows up a copy of a
            // listing not named in the cases.
            EXPECT_EQ(row->itemCode().size(), 6u) << row->itemCode();
            listed.insert(row->itemCode());
        }
        EXPECT_TRUE(listed.contains(c.listing));
        for (const auto& [venue, name] : localmarket::FuturesDesk::greyMarketVenues()) {
            const std::string copy = "E" + venue + c.listing.substr(1);
            // The copy must exist in the universe, or its absence from the board would prove
            // nothing.
            EXPECT_TRUE(m_universe.find(copy)) << copy << " is quoted";
            EXPECT_FALSE(listed.contains(copy)) << copy;
        }
    }
}

// A stock that lists on the next trading day has no auction in the day's session: the page, the lists and
// the money flow see it and its grey-market copies at the previous close with nothing traded, not at an open
// of an auction that never matched; the first trade of the grey market opens it.
TEST_F(QuoteDeskTest, AStockListingTomorrowStandsAtItsCloseUntilItsFirstTrade) {
    // Moves the rest of the market first: these stocks must still be untouched after 20,000 moves,
    // not merely at the start.
    m_desk->tick(kManyMoves);
    std::vector<std::string> codes;
    // Each stock is asked for under its own code and once more for every venue that quotes a copy
    // of it.
    for (const std::string& code : localmarket::FuturesDesk::unlistedGreyMarketCodes()) {
        codes.push_back(code);
        for (const auto& venue : localmarket::FuturesDesk::greyMarketVenues())
            codes.push_back("E" + venue.first + code.substr(1));
    }
    VEZQueryPageSnapShotRequest request;
    // Type 0 asks for the codes given rather than for a board, which is how copies that no board
    // lists can be reached.
    request.setReqType(0);
    request.setItemCodes(codes);
    request.setPageCount(static_cast<int16_t>(codes.size()));
    ASSERT_TRUE(m_client->send(request.toData()));
    const auto frame = m_client->take(18002);
    ASSERT_TRUE(frame);
    const auto reply = VEZQueryPageSnapShotResponse::objectWithData(*frame);
    ASSERT_TRUE(reply && reply->snapShots());
    ASSERT_EQ(reply->snapShots()->size(), codes.size());
    for (const auto& row : *reply->snapShots()) {
        SCOPED_TRACE(row->itemCode());
        const auto* security = m_universe.find(row->itemCode());
        ASSERT_TRUE(security);
        EXPECT_GT(row->prvClose(), 0);
        EXPECT_EQ(row->share(), 0);
        EXPECT_EQ(row->turnover(), 0);
        // Exact equality of floats is meant here: with nothing traded, all four prices have to be
        // the previous close itself and not something computed from it.
        for (const float price : {row->nominal(), row->open(), row->high(), row->low()})
            EXPECT_EQ(price, row->prvClose());
        const auto index = static_cast<size_t>(security - m_universe.securities().data());
        // One step makes exactly one trade in this security. The row was received before it, so
        // the checks above still see the untraded state.
        m_desk->simulation().step(index);
        const auto traded = m_desk->simulation().quote(index);
        EXPECT_EQ(traded.trades, 1);
        // The first trade sets the open, and with a single trade the high and the low can be
        // nothing but that price.
        EXPECT_EQ(traded.open, traded.last);
        EXPECT_EQ(traded.high, traded.last);
        EXPECT_EQ(traded.low, traded.last);
    }
}

TEST_F(QuoteDeskTest, TheAPlusHPageCarriesEachPairsLegsAndPremiumInTheAskedOrder) {
    VEZQueryPageSnapShotAHNewRequest request;
    // Sort number 9 orders by the premium, here from the highest down.
    request.setSortID(9);
    request.setIsAsc(false);
    request.setPageFirst(0);
    // Two rows more than there are pairs, to see how the page is filled beyond its end.
    request.setPageCount(SecurityUniverse::kPairCount + 2);
    ASSERT_TRUE(m_client->send(request.toData()));
    const auto frame = m_client->take(19036);
    ASSERT_TRUE(frame);
    const auto reply = VEZQueryPageSnapShotAHNewResponse::objectWithData(*frame);
    ASSERT_TRUE(reply);
    EXPECT_TRUE(request.isEqualToHead(reply->getHead()));
    const auto& pairs = reply->recAHs();
    ASSERT_EQ(pairs.size(), SecurityUniverse::kPairCount + 2);
    // Starts above any premium to be expected, so the first pair passes the descending check.
    float previous = 1e9f;
    // Covers only the real pairs; the rows after them have no codes to look up.
    for (size_t i = 0; i < SecurityUniverse::kPairCount; ++i) {
        const auto& pair = *pairs[i];
        const auto* a = m_universe.find(pair.itemCode_A());
        ASSERT_TRUE(a);
        // Ties the two legs together through the universe: the H code in the row has to be the one
        // the A share names as its partner.
        EXPECT_EQ(a->pairCode, pair.itemCode_H());
        // The A share over the H share in RMB, in per cent.
        const double hInRMB = pair.nominal_H() * SecurityUniverse::kRMBPerHKD;
        // With an A share at 10 and the H share worth 8 in RMB, the premium is (10 / 8 - 1) * 100
        // = 25.
        const double expected = (pair.nominal_A() / hInRMB - 1) * 100;
        EXPECT_NEAR(pair.premiumPerc(), expected, 1e-3);
        // In this reply bid_H holds the H share's change on the day as a fraction and not a price:
        // 10.5 after a close of 10 gives 0.05.
        EXPECT_NEAR(pair.bid_H(), pair.nominal_H() / pair.prvclose_H() - 1, 1e-5);
        EXPECT_LE(pair.premiumPerc(), previous);
        previous = pair.premiumPerc();
    }
    EXPECT_TRUE(pairs.back()->itemCode_H().empty());
}

TEST_F(QuoteDeskTest, CodeListPageKeepsOrderAndFillsUnknownCodesEmpty) {
    VEZQueryPageSnapShotRequest request;
    request.setReqType(0);
    // The unknown code is put first on purpose. The reply closes the gap, keeping the known two in
    // their order and leaving the empty row at the end.
    request.setItemCodes({"NOPE1", "A000001", "E00700"});
    request.setPageCount(3);
    ASSERT_TRUE(m_client->send(request.toData()));
    const auto frame = m_client->take(18002);
    ASSERT_TRUE(frame);
    const auto reply = VEZQueryPageSnapShotResponse::objectWithData(*frame);
    ASSERT_TRUE(reply);
    EXPECT_TRUE(request.isEqualToHead(reply->getHead()));
    ASSERT_TRUE(reply->snapShots());
    ASSERT_EQ(reply->snapShots()->size(), 3u);
    EXPECT_EQ((*reply->snapShots())[0]->itemCode(), "A000001");
    EXPECT_EQ((*reply->snapShots())[1]->itemCode(), "E00700");
    EXPECT_EQ((*reply->snapShots())[2]->itemCode(), "");
}

TEST_F(QuoteDeskTest, ItemsDataAnswersTheBrokerQueueWithPublishedNumbers) {
    auto request = RDSREQUESTITEMSDATAHEADRequest::make(
        RDSREQUESTITEMSDATAHEADRequest::ITEMSDATATYPE_BROKERS_LIST_BID, "E00700");
    ASSERT_TRUE(m_client->send(request->toData()));
    const auto frame = m_client->take(11018);
    ASSERT_TRUE(frame);
    const auto brokers = RDSTTFRAME_DATA_BROKERSLISTResponse::objectWithData(*frame);
    ASSERT_TRUE(brokers);
    EXPECT_EQ(brokers->itemCode(), "E00700");
    size_t listed = 0;
    for (const int16_t number : brokers->brokersNo()) {
        // Empty slots, price-level markers, the undisclosed and the unlisted seat.
        if (number <= 0 || number == 32767 || number == localmarket::BrokerQueueDesk::kUnlistedSeat) continue;
        ++listed;
        EXPECT_GE(number, DataRootWriter::brokerNumber(0));
        // The upper bound is excluded: brokerNumber(kBrokerCount) would be the number after the
        // last published broker.
        EXPECT_LT(number, DataRootWriter::brokerNumber(DataRootWriter::kBrokerCount));
    }
    // A queue of nothing but markers and empty slots would pass the loop, so at least one real
    // number is required.
    EXPECT_GT(listed, 0u);
}

TEST_F(QuoteDeskTest, ItemsDataAnswersTheTenLevelReport) {
    const auto* bank = m_universe.find("B600000");
    ASSERT_TRUE(bank);
    auto request = RDSREQUESTITEMSDATAHEADRequest::make(
        RDSREQUESTITEMSDATAHEADRequest::ITEMSDATATYPE_REPORTSNAPSHOT_L10, "B600000");
    ASSERT_TRUE(m_client->send(request->toData()));
    const auto frame = m_client->take(11037);
    ASSERT_TRUE(frame);
    // Holds the whole frame to its fixed length before single fields are compared.
    EXPECT_EQ(frame->size(), 293u);
    const auto report = RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response::objectWithData(*frame);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->itemCode(), "B600000");
    EXPECT_EQ(report->prvClose(), bank->previousClose);
    // Nothing has traded since the opening auction: the volume ratio is 0 and the book stands at the open.
    const auto quote = m_desk->simulation().quote(static_cast<size_t>(bank - m_universe.securities().data()));
    EXPECT_EQ(report->lb(), 0.0f);
    EXPECT_EQ(report->getItem().bid[0], quote.open);
    // The first level is the best bid, and each further level must lie below the one before; the
    // first two are compared here.
    EXPECT_LT(report->getItem().bid[1], report->getItem().bid[0]);
}

TEST_F(QuoteDeskTest, TheMarketChannelCarriesOnlyTradesMarkedWithOneKind) {
    // 12 bytes: "E", action 1, channel 7.
    ASSERT_TRUE(m_client->send(RDSREQUEST_ITEM_CHANNELRequest("", 1, 7).toData()));
    // The market must not move before the subscription is in place, as trades made earlier would
    // not be sent to it.
    ASSERT_TRUE(m_client->send(peers::FrameBuilder(10012).i32(0).build()));
    ASSERT_TRUE(m_client->take(10013));
    EXPECT_EQ(m_desk->subscriptionCount(), 1u);
    m_desk->tick(kManyMoves);
    for (int i = 0; i < 20; ++i) {
        const auto tick = m_client->take(11015);
        ASSERT_TRUE(tick);
        // The 35-byte record with its broker: date, time, code, type, price, shares, turnover, tick, side,
        // broker.
        ASSERT_EQ(tick->size(), 41u);
        // The frame is six bytes of header and the 35-byte record, so the code at offset 12 is at
        // 6 in the record. It is read as a C string and ends at the field's zero byte.
        const std::string code(reinterpret_cast<const char*>(tick->data() + 12));
        const auto* security = m_universe.find(code);
        ASSERT_TRUE(security) << code;
        // The market channel is limited to these two types, although the moves go through the
        // whole universe.
        EXPECT_TRUE(security->type == 'A' || security->type == 'F') << code;
        float price = 0;
        // Copied byte by byte because the offset gives no guarantee of a float's alignment.
        std::memcpy(&price, tick->data() + 24, 4);
        EXPECT_TRUE(onSteps(security->exchange, price)) << price;
        // Low byte first: 0x04 followed by 0x00 is 4.
        const uint16_t kind = static_cast<uint16_t>(tick->data()[36] | (tick->data()[37] << 8));
        // Exactly one of the four bits may be set, so a combination such as 3 fails, and so does
        // 0.
        EXPECT_TRUE(kind == 1 || kind == 2 || kind == 4 || kind == 8) << kind;
    }
    ASSERT_TRUE(m_client->send(RDSREQUEST_ITEM_CHANNELRequest("", 0, 7).toData()));
    ASSERT_TRUE(m_client->send(peers::FrameBuilder(10012).i32(0).build()));
    ASSERT_TRUE(m_client->take(10013));
    EXPECT_EQ(m_desk->subscriptionCount(), 0u);
}

TEST_F(QuoteDeskTest, TheSectorIndexPageCarriesTheSectorsMoneyFlow) {
    // The sector indices of the block index file's class; the class "BLOCKINDEX" asks for a group's blocks.
    VEZQueryPageSnapShotRequest request;
    request.setReqType(4);
    // Sector indices are selected by name, so no group code or security type is set.
    request.setByType(2);
    request.setClassName("行业");
    request.setGroupName("行业指数");
    request.setPageCount(10);
    ASSERT_TRUE(m_client->send(request.toData()));
    const auto frame = m_client->take(18020);
    ASSERT_TRUE(frame);
    const auto reply = VEZQueryPageSnapShotResponse::objectWithData(*frame);
    ASSERT_TRUE(reply);
    EXPECT_TRUE(request.isEqualToHead(reply->getHead()));
    ASSERT_TRUE(reply->snapShots_blockIndex());
    ASSERT_EQ(reply->snapShots_blockIndex()->size(), 10u);
    for (size_t i = 0; i < m_universe.sectors().size(); ++i) {
        // No sort is asked for, so the rows must follow the universe's own order of sectors, index
        // by index.
        const auto& row = (*reply->snapShots_blockIndex())[i];
        EXPECT_EQ(row->itemCode(), "I99" + m_universe.sectors()[i].id);
        EXPECT_EQ(row->blockName(), m_universe.sectors()[i].nameHans);
    }
    // Two rows past the eight sectors: empty.
    EXPECT_EQ((*reply->snapShots_blockIndex())[9]->itemCode(), "");
}

TEST_F(QuoteDeskTest, TheBlockIndexPageListsAGroupsBlocksSortedWithTheirBreadth) {
    std::vector<localmarket::PlateDesk::Entry> industries;
    // The expected blocks come from the same entries the desk can draw on, narrowed to a single
    // class as the request's group name does.
    for (auto& entry : localmarket::PlateDesk::entries(m_universe)) {
        if (entry.className == "Industries") industries.push_back(entry);
    }
    ASSERT_FALSE(industries.empty());
    VEZQueryPageSnapShotRequest request;
    request.setReqType(4);
    request.setByType(2);
    request.setClassName("BLOCKINDEX");
    request.setGroupName("Industries");
    request.setSortID(16);
    request.setIsASC(true);
    // One row more than the group has blocks, so that the filling after the last one shows.
    request.setPageCount(static_cast<int16_t>(industries.size() + 1));
    ASSERT_TRUE(m_client->send(request.toData()));
    const auto frame = m_client->take(18020);
    ASSERT_TRUE(frame);
    const auto reply = VEZQueryPageSnapShotResponse::objectWithData(*frame);
    ASSERT_TRUE(reply);
    EXPECT_TRUE(request.isEqualToHead(reply->getHead()));
    const auto& rows = *reply->snapShots_blockIndex();
    ASSERT_EQ(rows.size(), industries.size() + 1);
    for (size_t i = 0; i < industries.size(); ++i) {
        EXPECT_EQ(rows[i]->itemCode().substr(0, 4), "I982") << i;
        // Rising, falling and flat members add up to the block's members.
        const float members = rows[i]->fBidAsk3() + rows[i]->fBidAsk4() + rows[i]->fBidAsk5();
        // Looked up by code because the page is sorted by change while the expected list is in its
        // own order, so the indices do not match.
        const auto entry = std::find_if(industries.begin(), industries.end(),
                                        [&](const auto& e) { return e.code == rows[i]->itemCode(); });
        ASSERT_NE(entry, industries.end());
        // An upper bound and not an equality: the counts may fall short of the block's codes but
        // may not exceed them.
        EXPECT_LE(members, static_cast<float>(entry->block->codes.size()));
        if (i > 0) {
            // Ascending was asked for, so the change may stay the same or rise from one row to the
            // next.
            EXPECT_LE(rows[i - 1]->zdf(), rows[i]->zdf());
        }
    }
    // One row past the group's blocks: empty.
    EXPECT_EQ(rows.back()->itemCode(), "");
}

// A Hong Kong tick names the seat at the head of the side it traded against, or none where that seat is
// undisclosed (the queue's 32767) or the head is no seat: never the undisclosed number itself.
TEST_F(QuoteDeskTest, TicksNameNoUndisclosedSeat) {
    // Fills the day's ticks that the loop reads straight from the desk, without any connection or
    // subscription.
    m_desk->tick(kManyMoves);
    size_t named = 0;
    size_t unnamed = 0;
    // The index is needed as well as the security, since the day's ticks are kept under the same
    // numbering as the universe.
    for (size_t i = 0; i < m_universe.securities().size(); ++i) {
        if (m_universe.securities()[i].exchange != Exchange::HongKong) continue;
        for (const auto& tick : m_desk->dayTicks().ticks(i)) {
            EXPECT_NE(tick.broker, 32767) << m_universe.securities()[i].code;
            EXPECT_LT(tick.broker, 32767) << m_universe.securities()[i].code;
            // Increments one of the two counters: a broker of 0 means that the tick names no seat.
            ++(tick.broker != 0 ? named : unnamed);
        }
    }
    // Both kinds have to occur, otherwise the checks in the loop could pass with no seat named at
    // all, or with no undisclosed head ever met.
    EXPECT_GT(named, 0u);
    EXPECT_GT(unnamed, 0u) << "some heads are undisclosed";
}

}  // namespace
}  // namespace kq
