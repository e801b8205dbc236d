/*
 * Tests the auction, index-contribution, custom-page, agency-rating and warrant data of the local
 * market by parsing it with the message and file classes that read it. The socket tests share a
 * fixture that starts a server on a generated universe and logs one client in; they send a request
 * and take the reply by its frame type. The auction session depends on the cycle set on the desk,
 * so a test picks the session by choosing a long, short or default cycle. The warrant tests use no
 * server: they build a universe in steps, write its group and extension files and compare these
 * with the terms and search results for the same codes.
 */
#include "localmarket/AgencyRatings.h"
#include "localmarket/AuctionDesk.h"
#include "localmarket/DataRootWriter.h"
#include "localmarket/IndexContributionDesk.h"
#include "localmarket/RelatedWarrants.h"
#include "localmarket/WarrantDesk.h"
#include "marketdata/messages/quote/VEZ_WarrantSearch_Request.h"
#include "marketdata/messages/quote/VEZ_WarrantSearch_Response.h"
#include "marketdata/reference/CExtDataFile.h"
#include "marketdata/reference/CGroupFile.h"
#include "platform/ZipArchive.h"

#include "LoopbackClient.h"
#include "Records.h"
#include "localmarket/KeyFigureSecurities.h"
#include "localmarket/LocalMarketSettings.h"
#include "localmarket/MarketDataServer.h"
#include "localmarket/QuoteDesk.h"
#include "marketdata/messages/history/VEZ_QueryIndexContribution_Ext_Response.h"
#include "marketdata/messages/quote/RDSREQUESTITEMSDATAHEADRequest.h"
#include "marketdata/messages/quote/RDSREQUEST_ITEM_CHANNELRequest.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_IEPVResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_POSResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_VCMResponse.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotRequest.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotResponse.h"
#include "marketdata/messages/quote/VEZ_SnapshotAfterHourTradeInfoResponse.h"
#include "peers/FrameBuilder.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace kq {
namespace {

using localmarket::AuctionDesk;
using localmarket::DemoAccounts;
using localmarket::IndexContributionDesk;
using localmarket::KeyFigureSecurities;
using localmarket::MarketDataServer;
using localmarket::QuoteDesk;
using localmarket::SecurityUniverse;
using test::LoopbackClient;

// The index-contribution, custom-page, auction and after-hours replies of the local market as the terminal
// reads them over loopback.
class AuctionDeskTest : public ::testing::Test {
protected:
    // Builds from the inside out: universe, desk, server, then client. The log-in reply is taken
    // here, so it is out of the way when a test waits for its own frames. A failed ASSERT in SetUp
    // keeps the test body from running, so tests may use m_client unchecked.
    void SetUp() override {
        KeyFigureSecurities::addTo(m_universe);
        m_desk = std::make_shared<QuoteDesk>(m_universe, 5, 1e-9);
        // A cycle so long that the whole test runs in its first moments: the pre-opening session.
        m_desk->auctions().setCycle(1e6);
        m_server = std::make_unique<MarketDataServer>(DemoAccounts::parse("demo:demo1234"), m_dir.path());
        m_server->attachQuoteDesk(m_desk);
        std::string error;
        ASSERT_TRUE(m_server->start(0, &error)) << error;
        m_client = LoopbackClient::connect(m_server->port());
        ASSERT_TRUE(m_client);
        ASSERT_TRUE(m_client->send(test::Records::loginA(11017, "demo", "demo1234")));
        ASSERT_TRUE(m_client->take(10002));
    }

    // Declared first, so it is built before the desk that is constructed from it and destroyed
    // after both desk and server.
    SecurityUniverse m_universe = SecurityUniverse::generate(5);
    test::TempDir m_dir;
    std::shared_ptr<QuoteDesk> m_desk;
    std::unique_ptr<MarketDataServer> m_server;
    std::shared_ptr<LoopbackClient> m_client;
};

// The two indices must list members, while the stock E00700 must still be answered, with an empty
// list. A missing reply is therefore a failure and not a way of saying that there are none.
TEST_F(AuctionDeskTest, IndexContributionListsTheIndexMembersOnly) {
    for (const auto& [code, members] :
         {std::pair{"EHSI", true}, std::pair{"EHSCEI", true}, std::pair{"E00700", false}}) {
        ASSERT_TRUE(m_client->send(
            peers::FrameBuilder(IndexContributionDesk::kTypeRequest).fixedText(code, 11).build()));
        const auto frame = m_client->take(IndexContributionDesk::kTypeReply);
        ASSERT_TRUE(frame) << code;
        const auto reply = VEZ_QueryIndexContribution_Ext_Response::objectWithData(*frame);
        ASSERT_TRUE(reply) << code;
        EXPECT_EQ(reply->itemCode(), code);
        EXPECT_EQ(!reply->contributions().empty(), members) << code;
        for (const auto& member : reply->contributions()) {
            ASSERT_TRUE(member->itemCode());
            // Each member must be a code of the same universe, so a contribution never names a
            // security the market does not have.
            EXPECT_TRUE(m_universe.find(*member->itemCode())) << *member->itemCode();
        }
    }
}

TEST_F(AuctionDeskTest, CustomPageAnswersExactlyTheListedCodes) {
    VEZQueryPageSnapShotRequest request;
    request.setItemCodes({"E00388", "E00700", "E13579"});
    request.setPageCount(3);
    ASSERT_TRUE(m_client->send(request.toData()));
    const auto frame = m_client->take(VEZQueryPageSnapShotResponse::kTypePlain);
    ASSERT_TRUE(frame);
    const auto reply = VEZQueryPageSnapShotResponse::objectWithData(*frame);
    ASSERT_TRUE(reply);
    // Comparing the whole vector checks the order as well as the codes, with nothing added or
    // dropped.
    EXPECT_EQ(reply->itemCodes(), (std::vector<std::string>{"E00388", "E00700", "E13579"}));
}

// Runs in two phases. Under the fixture's very long cycle the replies describe the pre-opening
// session; then the cycle is shortened so that a change occurs and is pushed without being asked
// for.
TEST_F(AuctionDeskTest, ItemsDataAnswerTheStateNowAndChangesArePushed) {
    auto pos = RDSREQUESTITEMSDATAHEADRequest::make(AuctionDesk::kItemsPOS, "E00700");
    ASSERT_TRUE(m_client->send(pos->toData()));
    const auto posFrame = m_client->take(AuctionDesk::kTypePOS);
    ASSERT_TRUE(posFrame);
    const auto session = RDSTTFRAME_DATA_POSResponse::objectWithData(*posFrame);
    ASSERT_TRUE(session);
    EXPECT_EQ(session->ItemCode(), "E00700");
    // A non-zero trigger shows that a session is in force, here the pre-opening one.
    EXPECT_NE(session->cTrigger(), 0);

    auto after = RDSREQUESTITEMSDATAHEADRequest::make(AuctionDesk::kItemsAfterHours, AuctionDesk::kStarCode);
    ASSERT_TRUE(m_client->send(after->toData()));
    const auto afterFrame = m_client->take(AuctionDesk::kTypeAfterHoursReply);
    ASSERT_TRUE(afterFrame);
    const auto afterHours = VEZ_SnapshotAfterHourTradeInfoResponse::objectWithData(*afterFrame);
    ASSERT_TRUE(afterHours);
    ASSERT_EQ(afterHours->snapShots().size(), 1u);
    // The after-hours reply carries its one snapshot even now, with a time of 0.
    EXPECT_EQ(afterHours->snapShots()[0]->getItem().time, 0);

    // A short cycle: the volatility trigger on 00700 comes a quarter in and reaches the channel's holder.
    RDSREQUEST_ITEM_CHANNELRequest channel("E00700", RDSREQUEST_ITEM_CHANNELRequest::kActionOpen, 8);
    // The channel is opened before the cycle is shortened, so the client already holds it when the
    // trigger comes.
    ASSERT_TRUE(m_client->send(channel.toData()));
    m_desk->auctions().setCycle(0.8);
    const auto vcm = m_client->take(
        [](const Bytes& frame) {
            // Only frames of the VCM type are parsed. Others give a null pointer and are passed
            // over, as is a VCM frame whose trigger is 0, so the wait ends only on a trigger that
            // is set.
            const auto parsed = LoopbackClient::typeOf(frame) == AuctionDesk::kTypeVCM
                                    ? RDSTTFRAME_DATA_VCMResponse::objectWithData(frame)
                                    : nullptr;
            return parsed && parsed->cTrigger() != 0;
        },
        std::chrono::seconds(30));
    EXPECT_TRUE(vcm);
}

TEST(AuctionScheduleTest, CompressedCycleRunsTheSessionsInTurn) {
    struct Case {
        double elapsed;
        AuctionDesk::State state;
    };
    // A cycle of 240 has four quarters of 60, each starting on its boundary: 59 is still in the
    // first quarter and 60 is in the second. 241 wraps round to 1 and gives the first state again.
    const Case cases[] = {
        {0, {true, false, false, false}},   {59, {true, false, false, false}},
        {60, {false, false, true, false}},  {120, {false, true, false, true}},
        {180, {false, false, false, true}}, {241, {true, false, false, false}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AuctionDesk::compressedState(c.elapsed, 240), c.state) << c.elapsed;
    }
    // A cycle of 0 means that no compressed round runs, so the result is the default State
    // whatever the elapsed time.
    EXPECT_EQ(AuctionDesk::compressedState(100, 0), AuctionDesk::State{});
}

// The auctions keep the market's clock unless a compressed round is asked for: the session clock opens Hong
// Kong's continuous trading now, so no pre-opening or closing auction is in force, and an equilibrium price
// stands on the price steps.
TEST(AuctionScheduleTest, UnderTheDefaultSettingsTheAuctionsKeepTheMarketsClock) {
    test::TempDir dir;
    std::string error;
    // Only paths are passed, so auctionCycle keeps its default value, which is what this test is
    // about.
    const auto settings = localmarket::LocalMarketSettings::fromCommandLine(
        {"--data-dir", dir.path().string(), "--ready-file", (dir / "ready").string()}, &error);
    ASSERT_TRUE(settings) << error;
    SecurityUniverse universe = SecurityUniverse::generate(5);
    QuoteDesk desk(universe, 5, 1e-9);
    desk.auctions().setCycle(settings->auctionCycle);
    // The checks below make sense only in continuous trading, so the test stops here if the
    // session clock says otherwise.
    ASSERT_EQ(desk.hours().now(SecurityUniverse::Exchange::HongKong).phase,
              localmarket::MarketHours::Phase::Open);
    const auto state = desk.auctions().stateNow();
    EXPECT_FALSE(state.preOpening);
    EXPECT_FALSE(state.closingAuction);
    const auto iep =
        RDSTTFRAME_DATA_IEPVResponse::objectWithData(desk.auctions().equilibriumFrame("E00005", true));
    ASSERT_TRUE(iep);
    const double price = iep->fIEP();
    // A price on the grid is its own onGrid() value. The tolerance absorbs the rounding from float
    // to double.
    EXPECT_NEAR(price, SecurityUniverse::onGrid(SecurityUniverse::Exchange::HongKong, price), 1e-4) << price;
}

// The list must depend on the code alone, so two calls give equal JSON. An empty code still gets a
// valid document, with an empty data list.
TEST(AgencyRatingsTest, SameCodeSameListEmptyCodeNoList) {
    const auto first = nlohmann::json::parse(localmarket::AgencyRatings::reply("E00700").body);
    EXPECT_EQ(first["result"], 1);
    EXPECT_EQ(first["data"].size(), 3u);
    EXPECT_EQ(first, nlohmann::json::parse(localmarket::AgencyRatings::reply("E00700").body));
    EXPECT_TRUE(nlohmann::json::parse(localmarket::AgencyRatings::reply("").body)["data"].empty());
}

}  // namespace
}  // namespace kq

namespace kq::localmarket {
namespace {

// Writes the group file in memory and reads it back, so the links are checked as a reader of the
// file finds them. Each list holds two contracts more than the RelatedWarrants constant, and the
// checks on the first and last code also pin down the order.
TEST(RelatedWarrantsTest, TheGroupFileLinksWarrantsAndCBBCsTo00700) {
    SecurityUniverse universe = SecurityUniverse::generate(7);
    KeyFigureSecurities::addTo(universe);
    RelatedWarrants::addTo(universe);
    CGroupFile group;
    group.readData(DataRootWriter::groupFile(universe));
    const auto warrants = group.corrStockOfCode("E00700", false);
    const auto bullBears = group.corrStockOfCode("E00700", true);
    ASSERT_TRUE(warrants);
    ASSERT_TRUE(bullBears);
    EXPECT_EQ(warrants->size(), 2u + RelatedWarrants::kWarrants);
    EXPECT_EQ(bullBears->size(), 2u + RelatedWarrants::kBullBears);
    EXPECT_EQ(warrants->front(), "E13579");
    EXPECT_EQ(bullBears->back(), "E62024");
    const auto fund = group.GetFund(group.FindItem("E62003"));
    // Must be fatal, because the pointer is dereferenced next.
    ASSERT_NE(fund, nullptr);
    EXPECT_EQ(fund->getCorrStockCode(), "E00700");
    // A code without linked contracts gives no list at all, so callers must test the result before
    // using it.
    EXPECT_FALSE(group.corrStockOfCode("E00005", false));
}

// The search, the related-warrants list and the CBBC extension file tell one story of 00700's contracts:
// the search finds every contract the link lists, each CBBC has its kind, call price and last trading day,
// and each name reads in the group file's traditional Chinese.
TEST(RelatedWarrantsTest, TheSearchAndTheExtensionFileKnowEveryLinkedContract) {
    // The steps add to one universe, and the group file, the simulation and the search all work
    // from the finished one. A contract added later would be missing from the group data read
    // here.
    SecurityUniverse universe = SecurityUniverse::generate(7);
    KeyFigureSecurities::addTo(universe);
    RelatedWarrants::addTo(universe);
    WarrantDesk::addTo(universe);
    const MarketSimulation simulation(universe, 7);
    CGroupFile group;
    group.readData(DataRootWriter::groupFile(universe));
    for (const bool bullBear : {false, true}) {
        VEZ_WarrantSearch_Request request;
        request.setItemCode("E00700");
        request.setCType(bullBear ? VEZ_WarrantSearch_Request::kCTypeCBBC
                                  : VEZ_WarrantSearch_Request::kCTypeWarrant);
        request.initWAOpt();
        // The desk is asked directly with the encoded request, so no server or log-in is needed.
        const auto replies = WarrantDesk::answer(universe, simulation, request.toData());
        ASSERT_EQ(replies.size(), 1u);
        const auto found = VEZ_WarrantSearch_Response::objectWithData(replies.front());
        ASSERT_TRUE(found);
        const auto linked = group.corrStockOfCode("E00700", bullBear);
        ASSERT_TRUE(linked);
        // Equal vectors mean that the search returns the linked contracts in the group file's
        // order, without extras.
        EXPECT_EQ(found->itemCodes(), *linked) << bullBear;
        for (const std::string& code : *linked) {
            const auto item = group.FindItem2(code);
            ASSERT_TRUE(item) << code;
            // value_or makes a missing name and an empty one fail alike.
            EXPECT_FALSE(item->chineseName().value_or("").empty()) << code;
            // On the price grid, so that an unchanged price shows no change.
            const float close = universe.find(code)->previousClose;
            // The grid value is cast back to float so that it can be compared exactly with the
            // stored price.
            EXPECT_EQ(close, static_cast<float>(
                                 SecurityUniverse::onGrid(SecurityUniverse::Exchange::HongKong, close)))
                << code;
        }
    }

    test::TempDir dir;
    std::string error;
    ASSERT_TRUE(DataRootWriter::write(universe, dir.path() / "root", &error, 20261229)) << error;
    ZipArchive archive;
    ASSERT_TRUE(archive.open((dir.path() / "root/bin/Groupsmng.ext.Zip").string()));
    const auto text = archive.extractToMemory("Groupsmng.ext");
    ASSERT_TRUE(text);
    const auto file = dir.path() / "Groupsmng.ext";
    // The extension reader opens a path, so the unpacked bytes are first written to a file of
    // their own.
    test::writeFile(file, std::string(text->begin(), text->end()));
    CExtDataFile extension;
    extension.openFileWithPath(file);
    const auto bullBears = group.corrStockOfCode("E00700", true);
    ASSERT_TRUE(bullBears);
    for (const std::string& code : *bullBears) {
        const auto terms = RelatedWarrants::termsOf(universe, code);
        ASSERT_TRUE(terms) << code;
        // The extension file is keyed by the code without its leading letter: E62024 is looked up
        // as 62024.
        const std::string bare = code.substr(1);
        EXPECT_EQ(extension.nCBBC_TypeForKey(bare), terms->direction) << code;
        EXPECT_FLOAT_EQ(extension.CallPriceForKey(bare), terms->callPrice) << code;
        // The reader returns the last trading day as text, so the number from the terms is turned
        // into a string first.
        EXPECT_EQ(extension.LTDObjectForKey(bare), std::to_string(terms->lastTradeDate)) << code;
    }
}

// The terms of every contract the group file links to 00700 fit the underlying's price, whatever price the
// seed gave it: warrants struck near it with a premium a buyer would pay, bulls called below it and bears
// above it (so none is called at the open), a few of them close to it.
TEST(RelatedWarrantsTest, TheTermsFitTheUnderlyingsPrice) {
    // Two seeds give the underlying different prices, which shows that the terms are derived from
    // the price and not fixed.
    for (const uint32_t seed : {LocalMarketSettings::kDefaultSeed, 7u}) {
        SCOPED_TRACE(seed);
        SecurityUniverse universe = SecurityUniverse::generate(seed);
        KeyFigureSecurities::addTo(universe);
        RelatedWarrants::addTo(universe);
        const float level = universe.find("E00700")->previousClose;
        CGroupFile group;
        group.readData(DataRootWriter::groupFile(universe));
        int nearCall = 0;
        for (const bool bullBear : {false, true}) {
            const auto linked = group.corrStockOfCode("E00700", bullBear);
            ASSERT_TRUE(linked);
            for (const std::string& code : *linked) {
                const auto terms = RelatedWarrants::termsOf(universe, code);
                ASSERT_TRUE(terms) << code;
                // Direction 1 marks the contracts that gain when the underlying rises, calls and
                // bulls; the rest are treated as puts and bears.
                const bool up = terms->direction == 1;
                // Turns the price of one contract into the cost of exposure to one underlying
                // share, so it can be compared with strike and level. With a lot of 10000 and a
                // conversion of 1000 the ratio is 10, and a contract at 0.25 costs 2.5 per share.
                const float ratio = static_cast<float>(universe.find(code)->lot) / terms->conversion;
                const float cost = universe.find(code)->previousClose * ratio;
                if (!bullBear) {
                    EXPECT_GT(terms->strike, level * 0.7f) << code;
                    EXPECT_LT(terms->strike, level * 1.3f) << code;
                    // The premium is how far the underlying must move for the buyer to break even,
                    // as a share of its price. At a level of 400 and a cost of 20, a call struck
                    // at 420 gives (420 + 20 - 400) / 400 = 0.1, and a put struck at 380 gives
                    // (400 - 380 + 20) / 400 = 0.1.
                    const float premium =
                        (up ? terms->strike + cost - level : level - terms->strike + cost) / level;
                    EXPECT_GT(premium, 0.0f) << code;
                    EXPECT_LT(premium, 0.5f) << code;
                    // The checks below concern call prices and apply to CBBCs only.
                    continue;
                }
                // Together these two lines fix the order of the prices: strike, call price, level
                // for a bull, and level, call price, strike for a bear. The strict check that
                // follows rules out a call price equal to the level.
                EXPECT_EQ(up, terms->callPrice < level) << code << " " << terms->callPrice;
                EXPECT_EQ(up, terms->strike < terms->callPrice) << code;
                EXPECT_GT(std::abs(terms->callPrice - level), 0.0f) << code;
                EXPECT_LT(std::abs(terms->callPrice - level), level * 0.2f) << code;
                // Counts the contracts called within 3 percent of the level, so within 12 of a
                // level of 400.
                if (std::abs(terms->callPrice - level) < level * 0.03f) ++nearCall;
                // Worth its intrinsic value at least, to a price step.
                const float step =
                    static_cast<float>(SecurityUniverse::stepUp(SecurityUniverse::Exchange::HongKong,
                                                                universe.find(code)->previousClose)) *
                    ratio;
                // One price step is allowed for rounding, scaled by the same ratio as the cost. At
                // a level of 400 and a strike of 360 the intrinsic value is 40; with a ratio of 10
                // and a step of 0.01 the cost may fall to 39.9.
                EXPECT_GE(cost, std::abs(level - terms->strike) - step) << code;
            }
        }
        // Counted afresh for each seed, so both universes need at least two CBBCs close to their
        // call price.
        EXPECT_GE(nearCall, 2);
    }
}

}  // namespace
}  // namespace kq::localmarket
