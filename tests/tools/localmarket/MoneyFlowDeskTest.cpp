/*
 * Checks the local market's money-flow figures by setting independent routes to them against each
 * other. The fixture's tests mostly send requests to a real MarketDataServer over loopback and
 * decode the replies with the terminal's own message classes, while the remaining tests call
 * MoneyFlowDesk and MoneyFlowRankings directly. The central comparison feeds a desk's day ticks
 * through the terminal's stock-page code (pageFlowOf) and expects the same amounts as the desk's
 * rows and the ranking list. Securities are added to a universe before a QuoteDesk is built on it,
 * and a security's index is its position in universe.securities().
 */
#include "localmarket/MoneyFlowDesk.h"

#include "LoopbackClient.h"
#include "Records.h"
#include "features/stockdetail/core/FoudFlowSeries.h"
#include "foundation/Tools.h"
#include "localmarket/DayTicks.h"
#include "localmarket/FuturesDesk.h"
#include "localmarket/KeyFigureSecurities.h"
#include "localmarket/MarketBreadth.h"
#include "localmarket/MarketDataServer.h"
#include "localmarket/MoneyFlowRankings.h"
#include "localmarket/QuoteDesk.h"
#include "localmarket/ThreeDayFlowRanking.h"
#include "marketdata/messages/history/RDSMF_QueryItem_His3DayRequest.h"
#include "marketdata/messages/history/RDSMONEYFLOW_ITEM_HISTORYResponse.h"
#include "marketdata/messages/history/VEZItemTodayTradeTicksExtRequest.h"
#include "marketdata/messages/history/VEZItemTodayTradeTicksExtResponse.h"
#include "marketdata/messages/history/VEZQueryMFBlockResponse.h"
#include "marketdata/messages/history/VEZ_MF_QueryMarketOL_Ext_Request.h"
#include "marketdata/messages/history/VEZ_MF_QueryMarketOL_Ext_Response.h"
#include "marketdata/messages/history/VEZ_QueryMarketMF_SUMRequest.h"
#include "marketdata/messages/history/VEZ_QueryMarketMF_SUMResponse.h"
#include "marketdata/messages/quote/RDSREQUESTITEMSDATAHEADRequest.h"
#include "marketdata/model/CHistoryFile.h"
#include "marketdata/model/CMarket.h"
#include "marketdata/model/VQMoneyFlowOL.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/ItemBaseInfo.h"
#include "peers/FrameBuilder.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kq {
namespace {

using localmarket::DemoAccounts;
using localmarket::KeyFigureSecurities;
using localmarket::MarketDataServer;
using localmarket::MoneyFlowDesk;
using localmarket::QuoteDesk;
using localmarket::SecurityUniverse;
using test::LoopbackClient;

// Copies four bytes in the machine's own byte order from any offset, aligned or not; offset + 4
// must lie within the frame.
float floatAt(const Bytes& frame, size_t offset) {
    float value = 0;
    std::memcpy(&value, frame.data() + offset, sizeof value);
    return value;
}

// The local market's money-flow replies as the terminal reads them over loopback.
class MoneyFlowDeskTest : public ::testing::Test {
protected:
    // The order matters: the extra securities come before the desk, and the desk is attached
    // before the server starts. Port 0 lets the system pick a free port, which the client then
    // reads from the server. Taking the login reply here leaves the tests with a logged-in
    // connection and no login frame waiting.
    void SetUp() override {
        KeyFigureSecurities::addTo(m_universe);
        m_desk = std::make_shared<QuoteDesk>(m_universe, 5, 1e-9);
        m_server = std::make_unique<MarketDataServer>(DemoAccounts::parse("demo:demo1234"), m_dir.path());
        m_server->attachQuoteDesk(m_desk);
        std::string error;
        ASSERT_TRUE(m_server->start(0, &error)) << error;
        m_client = LoopbackClient::connect(m_server->port());
        ASSERT_TRUE(m_client);
        ASSERT_TRUE(m_client->send(test::Records::loginA(11017, "demo", "demo1234")));
        ASSERT_TRUE(m_client->take(10002));
    }
    // Nothing of `type` came before the answer to a later keep-alive.
    bool noneBeforeKeepAlive(int16_t type) {
        // Relies on replies coming in the order of the requests: once the keep-alive's reply is
        // here, an answer to an earlier request must have arrived too. The zero timeout then only
        // looks at what has been received, so absence is shown without a long wait.
        EXPECT_TRUE(m_client->send(peers::FrameBuilder(MarketDataServer::kTypeKeepAlive).i32(1).build()));
        EXPECT_TRUE(m_client->take(MarketDataServer::kTypeKeepAliveReply));
        return !m_client->take(type, std::chrono::milliseconds(0));
    }

    // Members are destroyed in reverse order: the client first, then the server, then the desk,
    // with the directory and the universe outliving them.
    SecurityUniverse m_universe = SecurityUniverse::generate(5);
    test::TempDir m_dir;
    std::shared_ptr<QuoteDesk> m_desk;
    std::unique_ptr<MarketDataServer> m_server;
    std::shared_ptr<LoopbackClient> m_client;
};

// The developer console's ready-made 3-day ranking is answered with the rows its reader takes: the page it
// asks for, by net inflow in the direction asked, each stock's 3-day totals those the stock page's history
// shows.
TEST_F(MoneyFlowDeskTest, TheThreeDayRankingAnswersTheConsolesRequest) {
    // A stock's 3-day inflow as the history shows it now: today's rows grow by the minute.
    const auto inflowOf = [this](size_t index) {
        // Row 0 is the shortest period, three days; its inflow is split into four order classes,
        // which are added up here.
        const auto history = m_desk->moneyFlow().historyRows(index);
        float inflow = 0;
        for (const float part : history.at(0).inflow)
            inflow += part;
        return inflow;
    };
    // Taken before the first request. Today's part can grow while the test runs, so a reply may
    // match this earlier figure or the one read after it.
    std::map<size_t, float> before;
    for (size_t i = 0; i < m_universe.securities().size(); ++i) {
        if (m_universe.securities()[i].exchange == SecurityUniverse::Exchange::HongKong)
            before[i] = inflowOf(i);
    }
    RDSMF_QueryItem_His3DayRequest console;
    console.setSortID(-1);
    console.setSTotal(1);
    console.setPageCount(10);
    // Direction 49 has to give rising net inflow and direction 0 falling. The third page starts at
    // row 10, so the offset is exercised as well.
    const struct {
        int8_t direction;
        int16_t first;
        bool ascending;
    } pages[] = {{49, 0, true}, {0, 0, false}, {0, 10, false}};
    for (const auto& page : pages) {
        SCOPED_TRACE(testing::Message() << int{page.direction} << " from " << page.first);
        console.setCSort(page.direction);
        console.setPageFirst(page.first);
        ASSERT_TRUE(m_client->send(console.toData()));
        const auto frame = m_client->take(localmarket::ThreeDayFlowRanking::kTypeReply);
        ASSERT_TRUE(frame);
        const auto reply = VEZQueryMFBlockResponse::objectWithData(*frame, 4);
        ASSERT_TRUE(reply);
        ASSERT_TRUE(reply->moneyFlowItemHistory());
        const auto& rows = *reply->moneyFlowItemHistory();
        ASSERT_EQ(rows.size(), 10u);
        for (size_t i = 0; i < rows.size(); ++i) {
            const auto& row = *rows[i];
            const auto* security = m_universe.find(row.itemCode().value_or(""));
            ASSERT_TRUE(security) << row.itemCode().value_or("");
            EXPECT_EQ(security->exchange, SecurityUniverse::Exchange::HongKong);
            EXPECT_EQ(row.totalDays(), 3);
            // The net figure is carried in the row in its own right, so it is checked against its
            // two parts.
            EXPECT_FLOAT_EQ(row.netInflow(), row.inflow() - row.outflow());
            EXPECT_GT(row.price(), 0.0f);
            const auto index = static_cast<size_t>(security - m_universe.securities().data());
            const float now = inflowOf(index);
            // Relative tolerance of one millionth: for an inflow of 50,000,000 the two may differ
            // by 50.
            const auto near = [&row](float expected) {
                return std::fabs(row.inflow() - expected) <= 1e-6f * std::fabs(expected);
            };
            EXPECT_TRUE(near(before.at(index)) || near(now)) << row.inflow() << " " << now;
            // Equal neighbours are allowed in both directions.
            if (i > 0) {
                const float earlier = rows[i - 1]->netInflow();
                EXPECT_TRUE(page.ascending ? earlier <= row.netInflow() : earlier >= row.netInflow());
            }
        }
    }
}

TEST_F(MoneyFlowDeskTest, AnIndexsDayRowsAndItsSummaryAgree) {
    ASSERT_TRUE(m_client->send(VEZ_MF_QueryMarketOL_Ext_Request::requestWithStockCode("EHSI")->toData()));
    const auto rowsFrame = m_client->take(MoneyFlowDesk::kTypeMarketFlowReply);
    ASSERT_TRUE(rowsFrame);
    // Head, code (11), int16 count, 34-byte rows: time, four inflows, four outflows.
    ASSERT_GE(rowsFrame->size(), 19u);
    // Low byte first. The count stands at byte 17, after a 6-byte head and the 11-byte code, so
    // the rows start at 19. Each is a 2-byte time and eight 4-byte amounts, 34 bytes, which the
    // exact size check below depends on.
    const auto count = static_cast<size_t>(rowsFrame->at(17) | rowsFrame->at(18) << 8);
    ASSERT_GE(count, 1u);
    ASSERT_EQ(rowsFrame->size(), 19 + 34 * count);
    // 930 is 0x03A2, sent as 0xA2 then 0x03: 162 + 768.
    EXPECT_EQ(rowsFrame->at(19) | rowsFrame->at(20) << 8, 930);  // the first row is the open, HHmm
    const auto rows = VEZ_MF_QueryMarketOL_Ext_Response::objectWithData(*rowsFrame);
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->itemCode(), "EHSI");
    ASSERT_EQ(rows->moneyflows().size(), count);

    ASSERT_TRUE(m_client->send(VEZ_QueryMarketMF_SUMRequest::requestWithStockCode("EHSI")->toData()));
    const auto sumFrame = m_client->take(MoneyFlowDesk::kTypeMarketSumReply);
    ASSERT_TRUE(sumFrame);
    // Head and code take 17 bytes and a single 34-byte row follows; unlike the rows reply, this
    // one has no count.
    ASSERT_EQ(sumFrame->size(), 51u);
    const auto sum = VEZ_QueryMarketMF_SUMResponse::objectWithData(*sumFrame);
    ASSERT_TRUE(sum);
    EXPECT_EQ(sum->itemCode(), "EHSI");
    // Today's totals are the rows' sums (the market may have moved a minute on between the two asks).
    float inflow1 = 0;
    float outflow4 = 0;
    for (size_t i = 0; i < count; ++i) {
        inflow1 += rows->moneyflows()[i]->inflow1();
        outflow4 += rows->moneyflows()[i]->outflow4();
    }
    // Sums are compared only if both replies end on the same minute; otherwise the summary may
    // already hold money the rows lack. The checks after this block hold either way.
    if (sum->TradeTime() == rows->moneyflows().back()->TradeTime()) {
        // The tolerance is relative because many floats are added in single precision.
        EXPECT_NEAR(sum->inflow1(), inflow1, inflow1 * 1e-5);
        EXPECT_NEAR(sum->outflow4(), outflow4, outflow4 * 1e-5);
    }
    EXPECT_GT(sum->inflow1(), 0);
    // Read straight from the bytes, past the 2-byte time and the four inflows, so that a layout
    // mistake shared by writer and parser would still show.
    EXPECT_GT(floatAt(*sumFrame, 17 + 2 + 16), 0);  // outflow1 of the row after the code

    // A stock has no market money flow.
    ASSERT_TRUE(m_client->send(VEZ_MF_QueryMarketOL_Ext_Request::requestWithStockCode("E00700")->toData()));
    // Such a request gets no reply at all rather than an empty one, which only the keep-alive can
    // show.
    EXPECT_TRUE(noneBeforeKeepAlive(MoneyFlowDesk::kTypeMarketFlowReply));
}

TEST_F(MoneyFlowDeskTest, HistoryHoldsThreeNestedPeriodsPerCode) {
    auto request = RDSREQUESTITEMSDATAHEADRequest::make(
        RDSREQUESTITEMSDATAHEADRequest::ITEMSDATATYPE_MONEYFLOW_ITEM_HISTORY, "E00700");
    // The unknown code stands between two known ones: it must be passed over in silence without
    // stopping the codes after it. Two replies are taken below and a third must not exist.
    request->itemcodes().push_back("ENOSUCH");
    request->itemcodes().push_back("EHSI");
    ASSERT_TRUE(m_client->send(request->toData()));
    for (const char* code : {"E00700", "EHSI"}) {
        const auto frame = m_client->take(MoneyFlowDesk::kTypeHistoryReply);
        ASSERT_TRUE(frame) << code;
        ASSERT_EQ(frame->size(), RDSMONEYFLOW_ITEM_HISTORYResponse::kFrameSize);
        const auto reply = RDSMONEYFLOW_ITEM_HISTORYResponse::objectWithData(*frame);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->itemCode(), code);
        const auto& periods = reply->moneyflows();
        ASSERT_EQ(periods.size(), 3u);
        // 20 days hold the 5, which hold the 3.
        EXPECT_GT(periods[0]->inflow1(), 0);
        // The periods come shortest first: 3, 5 and 20 days. A longer one contains the shorter, so
        // its amounts must be larger.
        EXPECT_GT(periods[1]->inflow1(), periods[0]->inflow1());
        EXPECT_GT(periods[2]->outflow3(), periods[1]->outflow3());
    }
    EXPECT_TRUE(noneBeforeKeepAlive(MoneyFlowDesk::kTypeHistoryReply));
    // Asked again, the same figures.
    const auto again = m_desk->moneyFlow().historyRows(0);
    // The rows are asked for anew, so the 20-day figure must come out identical from separate
    // calls.
    EXPECT_EQ(again[2].inflow[0], m_desk->moneyFlow().historyRows(0)[2].inflow[0]);
}

// Covers both sources, the multi-day history and today's minutes. A quiet code missing from the
// universe fails the test instead of being skipped.
TEST_F(MoneyFlowDeskTest, QuietStocksHaveNoMoneyFlowAtAll) {
    for (const auto code : MoneyFlowDesk::kQuietCodes) {
        const auto* security = m_universe.find(code);
        ASSERT_NE(security, nullptr) << code;
        const auto index = static_cast<size_t>(security - m_universe.securities().data());
        for (const auto& row : m_desk->moneyFlow().historyRows(index)) {
            for (size_t k = 0; k < 4; ++k)
                EXPECT_EQ(row.inflow[k] + row.outflow[k], 0) << code;
        }
        for (const auto& row : m_desk->moneyFlow().dayRows(index)) {
            for (size_t k = 0; k < 4; ++k)
                EXPECT_EQ(row.inflow[k] + row.outflow[k], 0) << code;
        }
    }
}

// The ranking amounts in the terminal's units, at most four digits before the unit, the unit chosen by the
// amount as the smaller unit would round it.
// An industry's leading stock is its top riser in the live quotes its constituents table shows.
TEST_F(MoneyFlowDeskTest, AnIndustrysLeaderIsItsTopLiveRiser) {
    // Percentage change from the previous close, 101 against 100 giving 1. Without a positive
    // previous close or last price there is no value, so such a stock can't lead. The same
    // function goes to the rankings, which makes both sides judge by identical quotes.
    const auto change = [this](size_t index) -> std::optional<double> {
        const auto quote = m_desk->simulation().quote(index);
        if (quote.previousClose <= 0 || quote.last <= 0) return std::nullopt;
        return (static_cast<double>(quote.last) / quote.previousClose - 1) * 100;
    };
    localmarket::MoneyFlowRankings rankings(m_universe, m_desk->moneyFlow());
    rankings.setLiveChange(change);
    const auto page = rankings.industryPage({{"count", 200}});
    ASSERT_EQ(page["result"], 1);
    size_t checked = 0;
    for (const auto& row : page["data"]["list"]) {
        SCOPED_TRACE(row["Code"].get<std::string>());
        // Starts below any real change, so the first constituent with a live value takes the lead;
        // the strict comparison below then leaves a tie with the constituent listed earlier.
        double top = -1e9;
        std::string leader;
        const auto* block = m_universe.findBlock(localmarket::MarketBreadth::kHongKongIndustries,
                                                 row["Code"].get<std::string>());
        ASSERT_TRUE(block);
        for (const auto& code : block->codes) {
            const auto* security = m_universe.find(code);
            // A block may name codes the universe does not hold; they are no candidates.
            if (!security) continue;
            const auto live = change(static_cast<size_t>(security - m_universe.securities().data()));
            if (live && *live > top) {
                top = *live;
                leader = code;
            }
        }
        // An industry without a live quote has no expected leader. The count after the loop makes
        // sure that more than three were really compared.
        if (leader.empty()) continue;
        EXPECT_EQ(row["IndustryLedCode"], leader);
        ++checked;
    }
    EXPECT_GT(checked, 3u);
}

// A stock traded on the grey-market venues is ranked once, under its own code.
TEST(MoneyFlowRankingStocks, AGreyMarketStockIsRankedOnce) {
    SecurityUniverse universe = SecurityUniverse::generate(5);
    localmarket::FuturesDesk::addTo(universe, 20261217);
    // Without a venue copy in the universe the test would pass and show nothing.
    ASSERT_TRUE(universe.find("E9908017"));
    QuoteDesk desk(universe, 5, 1e-9);
    localmarket::MoneyFlowRankings rankings(universe, desk.moneyFlow());
    std::map<std::string, int> seen;
    // Asks for 200 rows but moves on by kMaxCount, the size a full page is expected to have.
    // Larger pages would overlap and count a stock twice. The first empty page ends the loop.
    for (int start = 0;; start += localmarket::MoneyFlowRankings::kMaxCount) {
        const auto page = rankings.stockPage({{"code", "E"}, {"start", start}, {"count", 200}});
        const auto& list = page["data"]["list"];
        if (list.empty()) break;
        for (const auto& row : list)
            ++seen[row["Code"].get<std::string>()];
    }
    // A missing code is created with the count 0 by operator[] and fails here.
    EXPECT_EQ(seen["E08017"], 1);
    for (const auto& [code, times] : seen) {
        EXPECT_EQ(times, 1) << code;
        // A plain code is E and five digits; the venue copies, such as E9908017, have eight
        // characters and would be caught here.
        EXPECT_EQ(code.size(), 6u) << code;
    }
}

// Money flows through trades: the lists give each stock the day's turnover its quote carries, and a stock
// that lists tomorrow, which has not traded in the day's session, no turnover and no inflow.
TEST(MoneyFlowRankingStocks, DayTurnoverIsTheQuotesAndNoTradeIsNoFlow) {
    SecurityUniverse universe = SecurityUniverse::generate(5);
    localmarket::FuturesDesk::addTo(universe, 20261217);
    QuoteDesk desk(universe, 5, 1e-9);
    desk.tick(20000);
    const auto indexOf = [&universe](std::string_view code) {
        const auto* security = universe.find(code);
        EXPECT_NE(security, nullptr) << code;
        return static_cast<size_t>(security - universe.securities().data());
    };
    // The last code is the stock that lists tomorrow; the four others are listed.
    for (const char* code : {"E00001", "E00005", "E00700", "E00388", "E08017"}) {
        const auto index = indexOf(code);
        // Inflow and outflow are added, not subtracted, because each trade counts on one of the
        // two sides and together they make up the turnover.
        double flowed = 0;
        for (const auto& row : desk.moneyFlow().dayRows(index)) {
            for (size_t k = 0; k < 4; ++k)
                flowed += static_cast<double>(row.inflow[k]) + row.outflow[k];
        }
        const double turnover = desk.simulation().quote(index).turnover;
        // The relative part allows 1000 on a turnover of 100,000,000. The small absolute part
        // keeps the tolerance above zero for the stock without any turnover.
        EXPECT_NEAR(flowed, turnover, 1e-5 * turnover + 1e-3) << code;
    }
    EXPECT_EQ(desk.simulation().quote(indexOf("E08017")).turnover, 0);
    localmarket::MoneyFlowRankings rankings(universe, desk.moneyFlow());
    const auto page = rankings.stockPage({{"code", "E08017"}});
    ASSERT_EQ(page["data"]["list"].size(), 1u);
    const auto& row = page["data"]["list"][0];
    // Amounts in the list are texts, and nothing traded has to read as a plain "0".
    EXPECT_EQ(row["Turnover"], "0");
    EXPECT_EQ(row["NetInFlow"], "0");
    EXPECT_EQ(row["MainNetinflow"], "0");
    // Nor has it traded on any day before.
    for (const char* key : {"Day3Netinflow", "Day5Netinflow", "Day20Netinflow"})
        EXPECT_EQ(row[key], "0") << key;
}

// A stock that trades all day long: its day's money flow covers every trade of the day, not its latest
// thousands alone.
TEST(MoneyFlowRankingStocks, ALongDaysFlowCoversEveryTradeOfTheDay) {
    SecurityUniverse universe = SecurityUniverse::generate(5);
    // The clock lambda reads this through a reference, so changing it moves the market time of
    // `hours` and of the desk using it. The start is captured by value, which keeps the clock
    // still between changes, however long the test takes.
    std::atomic<int> aheadMinutes = 0;
    const auto start = std::chrono::system_clock::now();
    const auto hours = std::make_shared<const localmarket::MarketHours>(
        localmarket::MarketHours::Mode::Session,
        [&aheadMinutes, start] { return start + std::chrono::minutes(aheadMinutes.load()); });
    QuoteDesk desk(universe, 5, 1e-9, hours);
    // From the open at 09:30 to 13:20.
    aheadMinutes = 230;
    const auto* security = universe.find("E00700");
    ASSERT_NE(security, nullptr);
    const auto index = static_cast<size_t>(security - universe.securities().data());
    const auto now = hours->now(security->exchange);
    // A tick store of the test's own instead of the desk's. The flow desk below reads from it, so
    // the expected total is known exactly from what is recorded here.
    localmarket::DayTicks ticks(universe.securities().size());
    const int32_t open = localmarket::MarketHours::scheduleOf(security->exchange).sessions.front().open;
    double traded = 0;
    const size_t count = 12000;
    for (size_t i = 0; i < count; ++i) {
        // Frame times count units of two seconds, which lets a day fit in 16 bits. The open is
        // 34200 / 2 = 17100 and the last of the 12000 trades falls on 17100 + 5999 = 23099, or
        // 12:49:58.
        localmarket::DayTicks::Tick tick;
        // Two trades every two seconds from the open, the whole morning.
        tick.frameTime = static_cast<uint16_t>(open / 2 + static_cast<int32_t>(i / 2));
        tick.price = 380.0f + static_cast<float>(i % 5) / 5;
        // From 100 to 3000 shares at 380.0 to 380.8, so turnovers run from 38,000 to about
        // 1,142,400.
        tick.shares = 100 * static_cast<int32_t>(1 + i % 30);
        tick.turnover = tick.price * static_cast<float>(tick.shares);
        tick.id = static_cast<uint16_t>(i + 1);
        tick.flag = i % 3 == 0 ? 1 : -1;
        ticks.record(index, now.date, tick);
        traded += tick.turnover;
    }
    // Makes sure that no recorded trade lies after the clock's present: 34200 + 12000 = 46200
    // against 48000 at 13:20.
    ASSERT_LE(open + static_cast<int32_t>(count), now.secondsOfDay);
    const MoneyFlowDesk flow(universe, desk.simulation(), ticks, *hours, 5);
    double flowed = 0;
    for (const auto& row : flow.dayRows(index)) {
        for (size_t k = 0; k < 4; ++k)
            flowed += static_cast<double>(row.inflow[k]) + row.outflow[k];
    }
    // If only the latest trades were counted, the sum would fall short by far more than this
    // tolerance.
    EXPECT_NEAR(flowed, traded, 1e-5 * traded);
}

// The stock page's money flow of a security, made by the terminal's own code from the day ticks the market
// serves it: the minutes of the history engine and the figure the money-flow card shows.
struct PageFlow {
    // In the engine's form, with levels running from the smallest orders to the largest.
    CHistoryFile::MoneyFlowSeries minutes;
    float cardFigure = 0;
    // Net amounts over the whole day: main takes the levels from kLevelLarge upwards, retail those
    // below it.
    double main = 0, retail = 0;
};

// Takes the route of the stock page: request the ticks, put the packets together, load them into a
// CStock, let CHistoryFile form the minutes, then derive the card's figure. The result is empty as
// soon as one of these steps fails. The market is built as 'E' and "HK", so the function suits
// Hong Kong securities.
std::optional<PageFlow> pageFlowOf(const QuoteDesk& desk, const SecurityUniverse::Security& security,
                                   size_t index) {
    VEZItemTodayTradeTicksExtRequest request;
    request.setItemCode(security.code);
    auto reply = std::make_shared<VEZItemTodayTradeTicksExtResponse>();
    for (const auto& packet : desk.dayTicks().reply(index, security.code, request.toData())) {
        if (!reply->appendData(packet)) return std::nullopt;
    }
    // A reply that accepted its packets but still waits for more must not be taken for the whole
    // day.
    if (!reply->isFinished()) return std::nullopt;
    const auto now = desk.hours().now(security.exchange);
    const auto market = CMarket::initWithMarketType('E', "/nowhere", "HK");
    // The stock's market gets the desk's date and time, so both sides see the same moment. Times
    // are passed as HHmmss: 48000 seconds become 132000.
    market->setDate(now.date);
    market->setTime(Tools::totalSeconds2HHmmss(now.secondsOfDay));
    const auto stock = CStock::create(market);
    stock->baseInfo()->setItemcode(security.code);
    stock->baseInfo()->setSzSecurityType("A");
    // The exchange's trading sessions in HHmmss, 34200 becoming 93000, taken from the same
    // schedule the desk's clock follows.
    std::vector<VQMinutesTime> sessions;
    for (const auto& session : localmarket::MarketHours::scheduleOf(security.exchange).sessions)
        sessions.push_back(
            {Tools::totalSeconds2HHmmss(session.open), Tools::totalSeconds2HHmmss(session.close)});
    stock->baseInfo()->setMinuteTime(sessions);
    const auto& verify = reply->getVerify();
    // The verification values come from the reply that delivered the ticks, so they describe
    // exactly the set handed over in the next call.
    const CStock::TickVerifyIDs held{verify.date, verify.startID, verify.endID, verify.tickSize};
    // Only a result of 1 counts as the ticks having been taken in.
    if (stock->updateTickData(reply->tradeTicks(), &held) != 1) return std::nullopt;
    const CHistoryFile engine;
    auto minutes = engine.getMoneyFlowOL(*stock);
    if (!minutes) return std::nullopt;
    PageFlow flow;
    flow.minutes = std::move(*minutes);
    // Has to read flow.minutes, as `minutes` has just been moved from.
    flow.cardFigure = FoudFlowSeries(flow.minutes, {}).stockNumber();
    for (const VQMoneyFlowOL& minute : flow.minutes) {
        for (size_t level = 0; level < VQMoneyFlowOL::kLevelCount; ++level) {
            // The first operand is widened to double, so the subtraction and the running sums
            // don't lose small trades to single precision.
            const double net = static_cast<double>(minute.inflow[level].value) - minute.outflow[level].value;
            (level >= VQMoneyFlowOL::kLevelLarge ? flow.main : flow.retail) += net;
        }
    }
    return flow;
}

// After a morning's and an afternoon's trading, the money-flow list gives a stock the net inflow, and the
// main and retail net inflows, its own page computes from the ticks the market serves it, and the rows
// behind them are the page's minutes, class by class.
TEST(MoneyFlowRankingStocks, AStocksFiguresAreThoseItsPageComputesFromItsTicks) {
    SecurityUniverse universe = SecurityUniverse::generate(5);
    KeyFigureSecurities::addTo(universe);
    std::atomic<int> aheadMinutes = 0;
    const auto start = std::chrono::system_clock::now();
    const auto hours = std::make_shared<const localmarket::MarketHours>(
        localmarket::MarketHours::Mode::Session,
        [&aheadMinutes, start] { return start + std::chrono::minutes(aheadMinutes.load()); });
    QuoteDesk desk(universe, 5, 1e-9, hours);
    // 09:30, 09:37, 10:45 and 13:20.
    for (const int minutes : {0, 7, 75, 230}) {
        // Set, not added: the values are minutes after the start. The clock stands still during
        // the 30000 ticks, so the new trades gather at four times of the day.
        aheadMinutes = minutes;
        desk.tick(30000);
    }
    localmarket::MoneyFlowRankings rankings(universe, desk.moneyFlow());
    size_t compared = 0, classes = 0;
    for (const char* code : {"E00700", "E00005", "E00001", "E00388", "E00002"}) {
        SCOPED_TRACE(code);
        const auto* security = universe.find(code);
        ASSERT_NE(security, nullptr);
        const auto index = static_cast<size_t>(security - universe.securities().data());
        // Nothing ticks from here on, so the page, the list and the rows all describe the same set
        // of trades.
        const auto page = pageFlowOf(desk, *security, index);
        ASSERT_TRUE(page);
        const auto list = rankings.stockPage({{"code", code}});
        ASSERT_EQ(list["data"]["list"].size(), 1u);
        const auto& row = list["data"]["list"][0];
        // Amounts are compared as the texts the list shows, so both sides go through the same
        // rounding and units.
        const auto amount = localmarket::MoneyFlowRankings::amountText;
        EXPECT_EQ(row["NetInFlow"], amount(page->cardFigure));
        EXPECT_EQ(row["MainNetinflow"], amount(page->main));
        EXPECT_EQ(row["RetailNetinflow"], amount(page->retail));
        // The rows are the page's minutes, super-large first where the page counts smallest first.
        const auto rows = desk.moneyFlow().dayRows(index);
        // Needed before the loop, which uses one index for both sequences.
        ASSERT_EQ(rows.size(), page->minutes.size());
        double net = 0;
        for (size_t i = 0; i < rows.size(); ++i) {
            const VQMoneyFlowOL& minute = page->minutes[i];
            // Rows carry HHmm and the page's minutes HHmmss: 930 * 100 is 93000.
            ASSERT_EQ(rows[i].time * 100, minute.time) << i;
            for (size_t k = 0; k < 4; ++k) {
                // The two sides count in opposite directions: class 0 is the super-large level,
                // and each further class is one level lower.
                const size_t level = VQMoneyFlowOL::kLevelSuperLarge - k;
                // Exact equality on purpose. Both sides must place each trade in the same minute,
                // class and direction and add up to the same float; a tolerance would hide a small
                // trade in the wrong place.
                EXPECT_EQ(rows[i].inflow[k], minute.inflow[level].value) << minute.time << " class " << k;
                EXPECT_EQ(rows[i].outflow[k], minute.outflow[level].value) << minute.time << " class " << k;
                net += static_cast<double>(rows[i].inflow[k]) - rows[i].outflow[k];
            }
        }
        // The fixed 1 keeps the check usable when inflow and outflow nearly cancel and the
        // relative part shrinks towards zero.
        EXPECT_NEAR(net, page->cardFigure, 1e-5 * std::fabs(net) + 1);
        // A quiet stock agrees with its page by having no flow at all, so the checks for trading
        // further down don't apply to it.
        if (MoneyFlowDesk::isQuiet(code)) {
            EXPECT_EQ(page->cardFigure, 0) << "no money flows through a quiet stock, on its page either";
            EXPECT_EQ(row["Turnover"], "0");
            continue;
        }
        // The classes that saw money at any time of the day.
        std::set<size_t> flowing;
        size_t tradedMinutes = 0;
        for (const auto& r : rows) {
            bool traded = false;
            for (size_t k = 0; k < 4; ++k) {
                if (r.inflow[k] + r.outflow[k] > 0) flowing.insert(k), traded = true;
            }
            tradedMinutes += traded ? 1 : 0;
        }
        EXPECT_GE(tradedMinutes, 4u) << "trades of four times of the day";
        classes += flowing.size();
        ++compared;
    }
    // Five codes are listed and exactly one has to be quiet; were the quiet list to change, this
    // count would show it.
    EXPECT_EQ(compared, 4u);
    // With one class per stock the two counts would be equal, and the class-by-class comparison
    // above would have shown little.
    EXPECT_GT(classes, compared) << "trades of more than one class";
}

// The order classes are the stock page's, super-large first.
TEST(MoneyFlowRankingStocks, OrderClassesAreThePagesLevels) {
    // Prices lie on both sides of 5 and 20, and turnovers just below and at the round amounts,
    // because a wrong comparison at a limit shows only there. The expected class mirrors the
    // page's level: its top level is class 0.
    for (const float price : {0.5f, 4.99f, 5.0f, 12.0f, 19.99f, 20.0f, 350.0f}) {
        for (const float turnover :
             {0.0f, 99999.0f, 100000.0f, 149999.0f, 150000.0f, 199999.0f, 200000.0f, 300000.0f, 400000.0f,
              499999.0f, 500000.0f, 750000.0f, 999999.0f, 1000000.0f, 5e7f}) {
            EXPECT_EQ(MoneyFlowDesk::orderClass(price, turnover),
                      VQMoneyFlowOL::kLevelSuperLarge - CHistoryFile::moneyFlowLevel(price, turnover))
                << price << " " << turnover;
        }
    }
}

// The unit depends on the rounded amount. 9999.6 would round to the five digits 10000, so it moves
// up a unit and reads 1.00万. Likewise 99994999 is 9999.4999万 and stays 9999万, while 99995000
// rounds to 10000万 and becomes 1.00亿. Two decimals are shown below 100 and none from there on:
// 999949 gives 99.99万, but 999999 would round to 100.00 and reads 100万. An amount that rounds to
// zero loses its sign, as -0.4 shows.
TEST(MoneyFlowRankingAmounts, TakeTheTerminalsUnitsAndNeverMoreThanFourDigits) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {-0.4, "0"},
        {8650.4, "8650"},
        {-9999.4, "-9999"},
        {9999.6, "1.00万"},
        {-512300, "-51.23万"},
        {999949, "99.99万"},
        {999999, "100万"},
        {-5123000, "-512万"},
        {99994999, "9999万"},
        {99995000, "1.00亿"},
        {-3.21e8, "-3.21亿"},
        {9.9996e9, "100亿"},
        {-1.23456e11, "-1235亿"},
        {2.5e12, "2.50万亿"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(localmarket::MoneyFlowRankings::amountText(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace kq
