/*
 * Checks what a CStock makes on first use, what it keeps as given, and how its data reaches the
 * ItemReport it hands out. Most tests load a fixed base information record into the stock and read
 * it back through the report, either directly or by a snapshot. The report finds the stock through
 * a link that does not keep it alive, and the stock is linked to its market in the same way, so
 * some tests drop the owner and look at what remains. The history engine maker is shared by all
 * stocks, so the test that sets it also clears it.
 */
#include <gtest/gtest.h>

#include "QuoteTextEnvironment.h"
#include "TestMarket.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/DayBarDiao.h"
#include "marketdata/model/records/ItemBaseInfo.h"
#include "marketdata/model/records/QuoteReport.h"
#include "marketdata/model/records/StockMarket.h"
#include "marketdata/model/records/VEZ_FinanceDY.h"
#include "marketdata/model/records/VQWarrantInfo.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kq {
namespace {

using test::fromHex;
using test::TestMarket;

// tagQSO_BaseInfo_STRUCT of "E00700", named "TENCENT" (plain ASCII reads the same in every language).
const std::vector<uint8_t> kBaseInfo = fromHex(
    "45 30 30 37 30 30 00 00 00 00"                                                   // code "E00700"
    "54 45 4e 43 45 4e 54 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"  // name
    "54 58 00 00 00 00 00 00"  // alias "TX"
    "41 00"                    // type "A"
    "00 00");                  // market type 0

// Decodes the bytes anew at each call. The result is dereferenced without a check, so kBaseInfo
// has to remain a complete record.
tagQSO_BaseInfo_STRUCT baseInfoRecord() {
    return *tagQSO_BaseInfo_STRUCT::fromBytes(kBaseInfo);
}

class CStockTest : public ::testing::Test {
protected:
    test::QuoteTextEnvironment m_environment;
    // This pointer keeps the market alive for the stocks, which do not own it. Tests also change
    // the market through it after a stock has been made.
    std::shared_ptr<TestMarket> m_market = std::make_shared<TestMarket>(20240105, 93000);
};

// The first results stay in local pointers, so a member made a second time could not land on the
// same address and pass for the first.
TEST_F(CStockTest, MembersAreMadeOnceOnFirstUse) {
    const auto stock = CStock::create(m_market);
    const auto baseInfo = stock->baseInfo();
    const auto report = stock->reportData();
    const auto warrant = stock->warrantInfo();
    const auto ticks = stock->tickPool();
    const auto heldTicks = stock->tempTickPool();
    // The members have different types, so they are compared as plain addresses.
    for (const void* member :
         {static_cast<const void*>(baseInfo.get()), static_cast<const void*>(report.get()),
          static_cast<const void*>(warrant.get()), static_cast<const void*>(ticks.get()),
          static_cast<const void*>(heldTicks.get())}) {
        EXPECT_NE(member, nullptr);
    }
    EXPECT_EQ(stock->baseInfo(), baseInfo);
    EXPECT_EQ(stock->reportData(), report);
    EXPECT_EQ(stock->warrantInfo(), warrant);
    EXPECT_EQ(stock->tickPool(), ticks);
    EXPECT_EQ(stock->tempTickPool(), heldTicks);
    EXPECT_NE(ticks, heldTicks);
    EXPECT_TRUE(ticks->empty());
    EXPECT_EQ(report->stock(), stock);
    EXPECT_EQ(baseInfo->itemcode(), std::nullopt);
    EXPECT_EQ(baseInfo->msgs(), 0);
}

// The report and the warrant analytics take the code the base information has when they are made.
TEST_F(CStockTest, ReportAndWarrantTakeTheCodeOfTheirMoment) {
    // The report is asked for before the record is loaded and the warrant after it, so the same
    // stock gives one without the code and one with it. The report shows the absent code as an
    // empty string, not as nullopt.
    const auto early = CStock::create(m_market);
    const auto earlyReport = early->reportData();
    early->setBaseInfoWithTBaseInfo(baseInfoRecord());
    EXPECT_EQ(earlyReport->stockCode(), "");
    EXPECT_EQ(early->warrantInfo()->stockCode(), "E00700");

    const auto filled = CStock::create(m_market);
    filled->setBaseInfoWithTBaseInfo(baseInfoRecord());
    EXPECT_EQ(filled->reportData()->stockCode(), "E00700");
    EXPECT_EQ(filled->reportData()->stockName(), "TENCENT");
    EXPECT_EQ(filled->baseInfo()->itemcode(), "E00700");
}

// The report reads the lot size from the base information at every call.
TEST_F(CStockTest, LotSizeReachesTheReportAtOnce) {
    const auto stock = CStock::create(m_market);
    const auto report = stock->reportData();
    // With no lot size loaded the report answers 0.
    EXPECT_EQ(report->lot(), 0);
    stock->setBaseInfoWithTBaseInfo(baseInfoRecord(), 100);
    EXPECT_EQ(stock->baseInfo()->msgs(), 100);
    EXPECT_EQ(report->lot(), 100);
    // This goes past the stock's own setters, and the report still shows it because it keeps no
    // lot size of its own.
    stock->baseInfo()->setMsgs(500);
    EXPECT_EQ(report->lot(), 500);
    // The form without a lot size leaves it alone.
    stock->setBaseInfoWithTBaseInfo(baseInfoRecord());
    EXPECT_EQ(report->lot(), 500);
}

// The report's snapshot carries the stock's base information and warrant terms: a change of either leaves the
// earlier snapshot behind, as a change of the report does.
TEST_F(CStockTest, TheReportsSnapshotFollowsTheStocksInformation) {
    // One row of the table: the change to make on the stock, and a check that the new snapshot
    // shows it. The name labels failures.
    struct Change {
        const char* name;
        std::function<void(CStock&)> apply;
        std::function<bool(const QuoteReport&)> shows;
    };
    const auto warrant = std::make_shared<VQWarrantInfo>("E00700");
    // The rows run in order on one stock and build on each other: the third expects the lot size
    // of 500 that the second set. It also loads the same record again, so a setter call has to
    // give a new snapshot even when no value differs.
    const std::vector<Change> changes = {
        {"base information loaded", [](CStock& s) { s.setBaseInfoWithTBaseInfo(baseInfoRecord(), 100); },
         [](const QuoteReport& q) { return q.stockName() == "TENCENT" && q.lot() == 100; }},
        {"edited in place",
         [](CStock& s) {
             // The edit goes to the ItemBaseInfo itself and not through a setter of the stock, so
             // the stock is told about it separately.
             s.baseInfo()->setMsgs(500);
             s.noteInfoChanged();
         },
         [](const QuoteReport& q) { return q.lot() == 500 && q.baseInfo()->msgs() == 500; }},
        {"lot form left alone", [](CStock& s) { s.setBaseInfoWithTBaseInfo(baseInfoRecord()); },
         [](const QuoteReport& q) { return q.lot() == 500; }},
        {"base information replaced",
         [](CStock& s) {
             auto info = std::make_shared<ItemBaseInfo>();
             info->setName("騰訊");
             s.setBaseInfo(std::move(info));
         },
         [](const QuoteReport& q) { return q.stockName() == "騰訊" && q.baseInfo()->name() == "騰訊"; }},
        {"warrant terms replaced", [&](CStock& s) { s.setWarrantInfo(warrant); },
         [&](const QuoteReport& q) { return q.warrantInfo() == warrant; }},
        {"fundamentals",
         [](CStock& s) {
             auto finance = std::make_shared<VEZ_FinanceDY>();
             finance->setMgjzc(4.5f);
             s.setFinanceData(std::move(finance));
         },
         [](const QuoteReport& q) { return q.jzc() == 4.5f; }},
    };
    const auto stock = CStock::create(m_market);
    const auto report = stock->reportData();
    for (const auto& change : changes) {
        // Holding the earlier snapshot keeps its address in use, so the later comparison can't be
        // fooled by a new object in the same place.
        const auto before = report->snapshot();
        // With no change in between, the same object is handed out again.
        EXPECT_EQ(report->snapshot(), before) << change.name;
        change.apply(*stock);
        const auto after = report->snapshot();
        EXPECT_NE(after, before) << change.name;
        EXPECT_TRUE(change.shows(*after)) << change.name;
    }
}

TEST_F(CStockTest, ReportOfAStockThatHasGoneAway) {
    auto stock = CStock::create(m_market);
    stock->setBaseInfoWithTBaseInfo(baseInfoRecord(), 100);
    const auto report = stock->reportData();
    ASSERT_EQ(report->stockName(), "TENCENT");
    // Taking a snapshot while the stock is alive matters: it is the one that must not be handed
    // out again once the stock has gone.
    ASSERT_EQ(report->snapshot()->stockName(), "TENCENT");
    // This drops the last owner. If the report owned its stock, the two would keep each other
    // alive and stock() below would not be null.
    stock.reset();
    EXPECT_EQ(report->stock(), nullptr);
    EXPECT_EQ(report->stockName(), std::nullopt);
    EXPECT_EQ(report->lot(), 0);
    const auto orphan = report->snapshot();
    EXPECT_EQ(orphan->stockName(), std::nullopt);
    EXPECT_EQ(orphan->baseInfo(), nullptr);
    // The snapshot without a stock is kept and reused like any other.
    EXPECT_EQ(report->snapshot(), orphan);
}

TEST_F(CStockTest, DateAndTimeAreTheMarkets) {
    const auto stock = CStock::create(m_market);
    EXPECT_EQ(stock->date(), 20240105);
    EXPECT_EQ(stock->time(), 93000);
    // The stock holds no copy of date or time, so a change in the market shows at the next call.
    m_market->m_date = 20240108;
    m_market->m_time = 100002;
    EXPECT_EQ(stock->date(), 20240108);
    EXPECT_EQ(stock->time(), 100002);
    EXPECT_EQ(stock->market(), m_market);

    // Without a market both answers are 0, so callers must be ready for a date of 0.
    m_market.reset();
    EXPECT_EQ(stock->market(), nullptr);
    EXPECT_EQ(stock->date(), 0);
    EXPECT_EQ(stock->time(), 0);
}

// The bar takes the report's prices only if open, high, low and last are all nonzero; one zero
// puts the previous close in all four. In "no high" the open of 10.25 and the last of 11 are given
// up too, and the bar is 10 throughout. The prices are exact in binary, so they can be compared
// with ==.
TEST_F(CStockTest, TodaysBarFromTheReport) {
    struct Case {
        const char* name;
        float open, high, low, nominal;
        float barOpen, barHigh, barLow, barClose;
    };
    const std::vector<Case> cases = {
        {"traded", 10.25f, 11.5f, 9.5f, 11.0f, 10.25f, 11.5f, 9.5f, 11.0f},
        {"no open", 0, 11.5f, 9.5f, 11.0f, 10, 10, 10, 10},
        {"no high", 10.25f, 0, 9.5f, 11.0f, 10, 10, 10, 10},
        {"no low", 10.25f, 11.5f, 0, 11.0f, 10, 10, 10, 10},
        {"no last", 10.25f, 11.5f, 9.5f, 0, 10, 10, 10, 10},
        {"nothing yet", 0, 0, 0, 0, 10, 10, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new stock for each case keeps prices of the case before out of the report.
        const auto stock = CStock::create(m_market);
        const auto report = stock->reportData();
        // The previous close differs from every other price in the table, so a bar of 10 can only
        // have come from here.
        report->setPrevclose(10);
        report->setOpen(c.open);
        report->setHigh(c.high);
        report->setLow(c.low);
        report->setNominal(c.nominal);
        report->setShares(123456);
        report->setTurnover(1500000.5);

        const auto bar = stock->makeTodayHistory();
        ASSERT_TRUE(bar);
        EXPECT_EQ(bar->date(), 20240105);
        EXPECT_EQ(bar->open(), c.barOpen);
        EXPECT_EQ(bar->high(), c.barHigh);
        EXPECT_EQ(bar->low(), c.barLow);
        EXPECT_EQ(bar->close(), c.barClose);
        // Volume and turnover stay today's either way.
        EXPECT_EQ(bar->share(), 123456);
        EXPECT_EQ(bar->turnover(), 1500000.5);
    }
}

TEST_F(CStockTest, HistoryEngineIsMadeOnceForTheProcess) {
    int made = 0;
    // Setting the maker makes the next create() call it; the two stocks after that, one of them
    // without a market, leave the count at 1.
    CStock::setHistoryEngineMaker([&made] { ++made; });
    const auto first = CStock::create(m_market);
    EXPECT_EQ(made, 1);
    const auto second = CStock::create(m_market);
    const auto third = CStock::create();
    EXPECT_EQ(made, 1);
    // The maker refers to the local counter and must be gone before the test returns. The fourth
    // stock shows that create() also works with none set.
    CStock::setHistoryEngineMaker({});
    const auto fourth = CStock::create();
    EXPECT_EQ(made, 1);
}

TEST_F(CStockTest, KeptRecordsAreStoredAsGiven) {
    const auto stock = CStock::create(m_market);
    EXPECT_FALSE(stock->isRegisted());
    stock->setRegisted(true);
    EXPECT_TRUE(stock->isRegisted());
    // Unlike the report or the tick pools, these records are not made on first use: they stay null
    // or empty until someone sets them, so callers have to check.
    EXPECT_EQ(stock->financeData(), nullptr);
    EXPECT_EQ(stock->nightTradeData(), nullptr);
    EXPECT_EQ(stock->historyMoneyflow(), nullptr);
    EXPECT_TRUE(stock->powerData().empty());
    EXPECT_TRUE(stock->hkPowerData().empty());

    // The dictionary is kept as a copy: changing the caller's afterwards changes nothing.
    nlohmann::json trend = {{"count", 3}};
    stock->setTrendDic(trend);
    trend["count"] = 4;
    EXPECT_EQ(stock->trendDic(), nlohmann::json({{"count", 3}}));

    // The owner may replace what was made on first use.
    const auto report = std::make_shared<ItemReport>();
    // The replacement is made without a stock, and only its identity is checked: the getter must
    // return this object and not make one of its own.
    stock->setReportData(report);
    EXPECT_EQ(stock->reportData(), report);
    const auto ticks = std::make_shared<CStock::TickList>();
    stock->setTickPool(ticks);
    EXPECT_EQ(stock->tickPool(), ticks);
}

}  // namespace
}  // namespace kq
