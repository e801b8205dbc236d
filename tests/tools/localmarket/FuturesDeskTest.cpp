#include "localmarket/FuturesDesk.h"
#include "localmarket/KeyFigureSecurities.h"
#include "localmarket/StatusBarIndices.h"

#include "LoopbackClient.h"
#include "Records.h"
#include "foundation/INIParser.h"
#include "localmarket/DemoAccounts.h"
#include "localmarket/MarketDataServer.h"
#include "localmarket/QuoteDesk.h"
#include "marketdata/messages/quote/RDSREQUESTITEMSDATAHEADRequest.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_NIGHTTRADEResponse.h"
#include "marketdata/messages/quote/VEZ_ComboSeries_QueryItemSnapshot_Request.h"
#include "marketdata/messages/quote/VEZ_ComboSeries_QueryItemSnapshot_Response.h"
#include "marketdata/messages/quote/VEZ_ComboSeries_QueryItems_Request.h"
#include "marketdata/messages/quote/VEZ_ComboSeries_QueryItems_Response.h"
#include "marketdata/messages/quote/VEZ_NightTrade_Status_Request.h"
#include "marketdata/messages/quote/VEZ_NightTrade_Status_Response.h"
#include "marketdata/messages/quote/VEZ_VAZFrame_PushItemData.h"
#include "marketdata/model/records/KQDarkPool.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace kq {
namespace {

using localmarket::DemoAccounts;
using localmarket::FuturesDesk;
using localmarket::MarketDataServer;
using localmarket::MarketHours;
using localmarket::QuoteDesk;
using localmarket::SecurityUniverse;
using test::LoopbackClient;

TEST(FuturesDeskFilesTest, ContractsRunFromTheCurrentMonthAcrossTheYearEnd) {
    const auto contracts = FuturesDesk::contracts(20261218);
    std::vector<std::pair<std::string, int32_t>> hsi;
    for (const auto& contract : contracts) {
        if (contract.product == "HSI") hsi.emplace_back(contract.code, contract.month);
    }
    EXPECT_EQ(hsi, (std::vector<std::pair<std::string, int32_t>>{
                       {"EHSIZ6", 202612}, {"EHSIF7", 202701}, {"EHSIG7", 202702}, {"EHSIH7", 202703}}));
    const auto spreads = FuturesDesk::spreads(20261218);
    ASSERT_FALSE(spreads.empty());
    EXPECT_EQ(spreads.front().code, "HSIZ6/F7");
    EXPECT_EQ(spreads.front().nearLeg, "EHSIZ6");
    EXPECT_EQ(spreads.front().farLeg, "EHSIF7");
    for (const auto& spread : spreads)
        EXPECT_NE(spread.product, "CUS");
}

TEST(FuturesDeskFilesTest, FuturesListAndGreyMarketFileReadAsTheTerminalDoes) {
    test::TempDir dir;
    std::string error;
    ASSERT_TRUE(FuturesDesk::writeFiles(dir.path(), 20261218, &error)) << error;

    INIParser futures;
    ASSERT_EQ(futures.parse((dir / "bin/FuturesList.txt").string()), 0);
    int products = 0;
    while (futures.getSection("Item" + std::to_string(products + 1)))
        ++products;
    EXPECT_EQ(products, 5);
    EXPECT_EQ(futures.get("Name_GB", "Item1"), "恒指期货");
    EXPECT_EQ(futures.get("MainItem", "Item1"), "EHSI");
    EXPECT_EQ(futures.get("Month1", "Item1"), "EHSIZ6,202612");
    EXPECT_EQ(futures.get("Name_GB", "Item5"), "美元人民币期货");
    EXPECT_EQ(futures.get("Month2", "Item5"), "ECUSF7,202701");

    KQDarkPool pool;
    pool.readDataFromPath((dir / "bin/Darkpool.ini").string());
    EXPECT_EQ(pool.date(), 20261218);
    // The day's grey market is the listing of the next trading day alone; a listed stock has none.
    EXPECT_EQ(pool.itemArray(), (std::vector<std::string>{"E08017"}));
    EXPECT_EQ(pool.otherMarketDarkPoolsExcept("E08017"),
              (std::vector<KQNameValueObject>{{"券商暗盘", "E9908017"}, {"交易商暗盘", "E8808017"}}));
    EXPECT_EQ(pool.otherMarketDarkPoolsExcept("E8808017"),
              (std::vector<KQNameValueObject>{{KQDarkPool::primaryVenueName(), "E08017"},
                                              {"券商暗盘", "E9908017"}}));
}

TEST(FuturesDeskFilesTest, TheUniverseGainsIndicesContractsAndVenueCopies) {
    SecurityUniverse universe = SecurityUniverse::generate(11);
    FuturesDesk::addTo(universe, 20261218);
    const size_t size = universe.securities().size();
    FuturesDesk::addTo(universe, 20261218);
    EXPECT_EQ(universe.securities().size(), size) << "added once";
    for (const char* code : {"EHSI", "EHSCEI", "ECNH", "EHSIZ6", "EMCHF7", "E9908017", "E8808017"})
        EXPECT_TRUE(universe.find(code)) << code;
    EXPECT_FALSE(universe.find("E9900388")) << "a listed stock has no grey market";
    const auto* contract = universe.find("EHSIZ6");
    ASSERT_TRUE(contract);
    EXPECT_EQ(contract->type, 'F');
    EXPECT_EQ(FuturesDesk::sessionsOf(*contract).size(), 3u) << "the night session is the last";
    EXPECT_EQ(FuturesDesk::sessionsOf(*universe.find("ECUSZ6")).size(), 2u) << "the currency by day only";
    EXPECT_TRUE(FuturesDesk::sessionsOf(*universe.find("E00700")).empty());
    EXPECT_EQ(universe.find("E9908017")->nameHans, universe.find("E08017")->nameHans);
}

class FuturesDeskTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_today = m_hours->today(SecurityUniverse::Exchange::HongKong);
        FuturesDesk::addTo(m_universe, m_today);
        m_desk = std::make_shared<QuoteDesk>(m_universe, 11, 1e-9, m_hours);
        m_server = std::make_unique<MarketDataServer>(DemoAccounts::parse("demo:demo1234"), m_dir.path());
        m_server->attachQuoteDesk(m_desk);
        std::string error;
        ASSERT_TRUE(m_server->start(0, &error)) << error;
        m_client = LoopbackClient::connect(m_server->port());
        ASSERT_TRUE(m_client);
        ASSERT_TRUE(m_client->send(test::Records::loginA(11017, "demo", "demo1234")));
        ASSERT_TRUE(m_client->take(10002));
    }

    float lastOf(const std::string& code) const {
        const auto* security = m_universe.find(code);
        return m_desk->simulation()
            .quote(static_cast<size_t>(security - m_universe.securities().data()))
            .last;
    }

    std::shared_ptr<const MarketHours> m_hours = std::make_shared<const MarketHours>();
    int32_t m_today = 0;
    SecurityUniverse m_universe = SecurityUniverse::generate(11);
    test::TempDir m_dir;
    std::shared_ptr<QuoteDesk> m_desk;
    std::unique_ptr<MarketDataServer> m_server;
    std::shared_ptr<LoopbackClient> m_client;
};

TEST_F(FuturesDeskTest, NightStatusAndTheSpreadListAnswer) {
    ASSERT_TRUE(m_client->send(VEZ_NightTrade_Status_Request().toData()));
    const auto status = m_client->take(VEZ_NightTrade_Status_Request::kResponseType);
    ASSERT_TRUE(status);
    const auto night = VEZ_NightTrade_Status_Response::objectWithData(*status);
    ASSERT_TRUE(night);
    EXPECT_TRUE(night->isNightTrade()) << "the session clock reports the night session";

    ASSERT_TRUE(m_client->send(VEZ_ComboSeries_QueryItems_Request().toData()));
    const auto listFrame = m_client->take(VEZ_ComboSeries_QueryItems_Request::kResponseType);
    ASSERT_TRUE(listFrame);
    const auto list = VEZ_ComboSeries_QueryItems_Response::objectWithData(*listFrame);
    ASSERT_TRUE(list);
    const auto spreads = FuturesDesk::spreads(m_today);
    ASSERT_EQ(list->items().size(), spreads.size());
    for (size_t i = 0; i < spreads.size(); ++i) {
        EXPECT_EQ(list->items()[i]->itemCode(), spreads[i].code);
        EXPECT_EQ(list->items()[i]->corrItemCode(), spreads[i].product);
    }
}

TEST_F(FuturesDeskTest, ASpreadSnapshotIsFarLessNearAndItsChangesArePushed) {
    const auto spread = FuturesDesk::spreads(m_today).front();
    VEZ_ComboSeries_QueryItemSnapshot_Request request;
    request.setItemCode(spread.code);
    ASSERT_TRUE(m_client->send(request.toData()));
    const auto frame = m_client->take(VEZ_ComboSeries_QueryItemSnapshot_Request::kResponseType);
    ASSERT_TRUE(frame);
    const auto snapshot = VEZ_ComboSeries_QueryItemSnapshot_Response::objectWithData(*frame);
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->itemCode(), spread.code);
    EXPECT_NEAR(snapshot->getItem()->fLast, lastOf(spread.farLeg) - lastOf(spread.nearLeg), 0.011);
    EXPECT_LE(snapshot->getItem()->fLow, snapshot->getItem()->fHigh);

    // An unknown spread is not answered.
    VEZ_ComboSeries_QueryItemSnapshot_Request unknown;
    unknown.setItemCode("XYZF7/G7");
    ASSERT_TRUE(m_client->send(unknown.toData()));

    std::optional<Bytes> push;
    for (int round = 0; round < 40 && !push; ++round) {
        m_desk->tick(20000);
        push = m_client->take(VEZ_VAZFrame_PushItemData::kType, std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(push);
    const auto change = VEZ_VAZFrame_PushItemData::objectWithData(*push);
    ASSERT_TRUE(change);
    EXPECT_EQ(change->itemCode(), spread.code);
    EXPECT_TRUE(change->getRecFrame().sLast());
    EXPECT_TRUE(change->getRecFrame().sTurnover());
    EXPECT_FALSE(m_client->take(VEZ_ComboSeries_QueryItemSnapshot_Request::kResponseType,
                                std::chrono::milliseconds(0)));
}

TEST_F(FuturesDeskTest, TheNewContractsHaveNightRecords) {
    RDSREQUESTITEMSDATAHEADRequest request(15);
    request.itemcodes().push_back(FuturesDesk::contracts(m_today).back().code);
    ASSERT_TRUE(m_client->send(request.toData()));
    const auto frame = m_client->take(11042);
    ASSERT_TRUE(frame);
    const auto record = RDSTTFRAME_DATA_NIGHTTRADEResponse::objectWithData(*frame);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->itemCode(), FuturesDesk::contracts(m_today).back().code);
    EXPECT_GT(record->fPreClose(), 0);
}

// The board by night, the board by day and the status bar's continuous future show the same figures of a
// contract: the night record's previous close is the snapshot's, its range holds the last price, its open
// interest is the contract's own, and the continuous future is the near month.
TEST(FuturesDeskStoryTest, NightRecordsAndTheContinuousFutureAgree) {
    const auto hours = std::make_shared<const MarketHours>();
    const int32_t today = hours->today(SecurityUniverse::Exchange::HongKong);
    SecurityUniverse universe = SecurityUniverse::generate(11);
    localmarket::StatusBarIndices::addTo(universe);
    FuturesDesk::addTo(universe, today);
    QuoteDesk desk(universe, 11, 1e-9, hours);
    const auto indexOf = [&universe](const std::string& code) {
        return static_cast<size_t>(universe.find(code) - universe.securities().data());
    };
    std::vector<std::string> hsi;
    for (const auto& contract : FuturesDesk::contracts(today)) {
        if (contract.product == "HSI") hsi.push_back(contract.code);
    }
    ASSERT_EQ(hsi.size(), 4u);
    const size_t nearMonth = indexOf(hsi.front());
    for (int round = 0; round < 200; ++round) {
        desk.simulation().step(nearMonth);
        desk.simulation().step(indexOf(FuturesDesk::kContinuousFuture));
    }
    desk.tick(20000);

    const auto continuous = desk.simulation().quote(indexOf(FuturesDesk::kContinuousFuture));
    const auto near = desk.simulation().quote(nearMonth);
    EXPECT_EQ(continuous.last, near.last);
    EXPECT_EQ(continuous.previousClose, near.previousClose);
    EXPECT_EQ(continuous.volume, near.volume);
    EXPECT_EQ(continuous.trades, near.trades);
    EXPECT_EQ(desk.dayTicks().ticks(indexOf(FuturesDesk::kContinuousFuture)).size(),
              desk.dayTicks().ticks(nearMonth).size());

    RDSREQUESTITEMSDATAHEADRequest request(localmarket::KeyFigureSecurities::kItemsNight);
    request.itemcodes() = hsi;
    const localmarket::QuoteFrames::Stamp stamp{today, 103000, 18900};
    const auto records =
        localmarket::KeyFigureSecurities::nightRecords(desk.simulation(), stamp, request.toData());
    ASSERT_EQ(records.size(), hsi.size());
    std::set<float> interests;
    for (size_t i = 0; i < hsi.size(); ++i) {
        const auto record = RDSTTFRAME_DATA_NIGHTTRADEResponse::objectWithData(records[i]);
        ASSERT_TRUE(record);
        const auto quote = desk.simulation().quote(indexOf(hsi[i]));
        EXPECT_EQ(record->fPreClose(), quote.previousClose) << hsi[i];
        EXPECT_NE(record->fPreClose(), quote.last) << hsi[i] << ": the change is measured from it";
        EXPECT_LE(record->fLow(), quote.last) << hsi[i];
        EXPECT_GE(record->fHigh(), quote.last) << hsi[i];
        EXPECT_EQ(record->fOI(), quote.turnover) << hsi[i] << ": the day's open interest";
        EXPECT_GT(record->fOI(), 0) << hsi[i];
        interests.insert(record->fOI());
    }
    EXPECT_EQ(interests.size(), hsi.size()) << "each contract its own open interest";
}

}  // namespace
}  // namespace kq
