/*
 * Checks how a CMarket keeps its day and clock, sorts trade types, and files copies of stocks that
 * can be looked up by code. The map and the array are two views of the same stocks and have to
 * change together, whether a stock is added, refreshed or dropped. A filed stock passes day
 * changes on to its market and reads its date from there, so several tests drive the market
 * through a stock. One test runs lookups on a second thread while copies are being filed.
 */
#include <gtest/gtest.h>

#include "../reference/ReferenceTestEnvironment.h"
#include "marketdata/model/CMarket.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/ItemBaseInfo.h"
#include "support/TestSupport.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace kq {
namespace {

// Days are yyyymmdd integers, so comparing them as numbers orders them in time. These two are a
// Friday and the Monday after it, so a new day need not be the next calendar day.
constexpr int32_t kDay1 = 20240105;
constexpr int32_t kDay2 = 20240108;

// tagQSO_BaseInfo_STRUCT of "E01234".
tagQSO_BaseInfo_STRUCT baseInfoRecord() {
    // The result is dereferenced at once, so the bytes must cover the whole record. Text shorter
    // than its field is filled up with zero bytes.
    return *tagQSO_BaseInfo_STRUCT::fromBytes(test::fromHex(
        "45 30 31 32 33 34 00 00 00 00"  // code "E01234"
        // name "ALPHA"
        "41 4c 50 48 41 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
        "41 4c 00 00 00 00 00 00"  // alias "AL"
        "41 00"                    // type "A"
        "00 00"));                 // market type 0
}

class CMarketTest : public ::testing::Test {
protected:
    // Declared before the market, so it exists when the market is made and is destroyed after it.
    test::ReferenceTestEnvironment m_environment;
    std::shared_ptr<CMarket> m_market = CMarket::initWithMarketType('E', "/bin", "HK");
};

TEST_F(CMarketTest, KeepsWhatItWasMadeWith) {
    EXPECT_EQ(m_market->marketType(), 'E');
    EXPECT_EQ(m_market->dataPath(), "/bin");
    EXPECT_EQ(m_market->marketName(), "HK");
    EXPECT_EQ(m_market->date(), 0);
    EXPECT_EQ(m_market->time(), 0);
    EXPECT_TRUE(m_market->stockMap().empty());
    EXPECT_TRUE(m_market->stockArray().empty());
}

TEST_F(CMarketTest, TheDayOnlyMovesForwardAndALaterDayAnswersOnce) {
    struct Step {
        int32_t day;
        bool newDay;
        int32_t dateAfter;
    };
    // The steps run in order on one market, so each row starts from the dateAfter of the row
    // above. Only a move from a day already set to a later one answers true; the first row leaves
    // day 0 and therefore answers false.
    const std::vector<Step> steps = {
        {kDay1, false, kDay1},  // the first dated data only sets the day
        {kDay1, false, kDay1},
        {kDay2, true, kDay2},
        {kDay2, false, kDay2},
        {kDay1, false, kDay2},  // an earlier day changes nothing
        {0, false, kDay2},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.day);
        EXPECT_EQ(m_market->setToday(step.day), step.newDay);
        EXPECT_EQ(m_market->date(), step.dateAfter);
    }
}

TEST_F(CMarketTest, TheClockMovesForwardWithinADayAndStartsAgainOnALaterDay) {
    // Times are hhmmss integers. 92959 is one second before 93000 and is ignored, while 100000
    // moves the clock on.
    EXPECT_FALSE(m_market->setToday(kDay1, 93000));
    EXPECT_EQ(m_market->time(), 93000);
    EXPECT_FALSE(m_market->setToday(kDay1, 92959));
    EXPECT_EQ(m_market->time(), 93000);
    EXPECT_FALSE(m_market->setToday(kDay1, 100000));
    EXPECT_EQ(m_market->time(), 100000);
    // 91500 is less than the 100000 already reached, but a later day takes its own time as it
    // comes.
    EXPECT_TRUE(m_market->setToday(kDay2, 91500));
    EXPECT_EQ(m_market->time(), 91500);
    EXPECT_EQ(m_market->date(), kDay2);
    // Data of the day before keeps neither its day nor an earlier clock.
    EXPECT_FALSE(m_market->setToday(kDay1, 90000));
    EXPECT_EQ(m_market->time(), 91500);
    EXPECT_EQ(m_market->date(), kDay2);
}

TEST_F(CMarketTest, TradeTypes) {
    // The counter is an int because a char could never reach 256 and the loop would not end. The
    // two rules differ: a type such as 'X' is no charting type, yet passes the second check, which
    // turns down '*' alone.
    for (int value = 0; value < 256; ++value) {
        const auto type = static_cast<char>(value);
        SCOPED_TRACE(value);
        EXPECT_EQ(CMarket::isChartingTradeType(type), type == ' ' || type == 'U');
        EXPECT_EQ(CMarket::IsTradeType_NeiWaiPan(type), type != '*');
    }
}

TEST_F(CMarketTest, AGreyMarketCopySharesTheSourceButAnswersToItsOwnCode) {
    const auto source = CStock::create();
    source->setBaseInfoWithTBaseInfo(baseInfoRecord(), 500);

    // The record says "E01234" but the copy is filed as "E201234". The checks below show that the
    // copied record stays equal to the source's while itemcode() answers with the filed code.
    m_market->addToStockCopyFromStock("E201234", source);
    const auto copy = m_market->findStockWithStockCode("E201234");
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, source);
    EXPECT_EQ(copy->baseInfo()->baseInfo(), baseInfoRecord());
    EXPECT_EQ(copy->baseInfo()->msgs(), 500);
    EXPECT_EQ(copy->baseInfo()->itemcode(), "E201234");
    EXPECT_EQ(copy->baseInfo()->name(), source->baseInfo()->name());
    EXPECT_EQ(copy->market(), m_market);
    ASSERT_EQ(m_market->stockArray().size(), 1u);
    EXPECT_EQ(m_market->stockArray().front(), copy);
    // Codes are whole and case-sensitive.
    EXPECT_EQ(m_market->findStockWithStockCode("e201234"), nullptr);
    EXPECT_EQ(m_market->findStockWithStockCode("E20123"), nullptr);
    EXPECT_EQ(m_market->findStockWithStockCode(""), nullptr);

    // Made again, the copy keeps its object and only takes the source's base information anew.
    source->setBaseInfoWithTBaseInfo(baseInfoRecord(), 1000);
    m_market->addToStockCopyFromStock("E201234", source);
    EXPECT_EQ(m_market->findStockWithStockCode("E201234"), copy);
    EXPECT_EQ(copy->baseInfo()->msgs(), 1000);
    EXPECT_EQ(m_market->stockArray().size(), 1u);
    EXPECT_EQ(m_market->stockMap().size(), 1u);
}

TEST_F(CMarketTest, CopiesFiledWhileOthersLookUpAreFoundWhole) {
    const auto source = CStock::create();
    source->setBaseInfoWithTBaseInfo(baseInfoRecord(), 500);
    // Gives "E201000" up to "E201049" for the 50 codes.
    const auto codeOf = [](int i) { return "E20" + std::to_string(1000 + i); };
    constexpr int kCodes = 50;
    std::atomic<bool> done{false};
    // A grey-market reload files copies while the receive queues find stocks and read their codes.
    std::thread reader([&] {
        // A code may not be filed yet, so a null result is fine. A stock that is found must
        // already answer to its code, which means a copy has to be complete before lookups can see
        // it.
        while (!done) {
            for (int i = 0; i < kCodes; ++i) {
                if (const auto stock = m_market->findStockWithStockCode(codeOf(i))) {
                    EXPECT_EQ(stock->baseInfo()->itemcode(), codeOf(i));
                }
            }
            (void)m_market->stockArray().size();
        }
    });
    // The first round makes the copies, and the next two refresh the base information of stocks
    // the reader may be holding.
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < kCodes; ++i) m_market->addToStockCopyFromStock(codeOf(i), source);
    }
    // The flag must be set before the join, or the reader would loop forever. Nothing between the
    // thread's start and the join may leave the test early, because destroying a joinable thread
    // terminates the process.
    done = true;
    reader.join();
    EXPECT_EQ(m_market->stockArray().size(), static_cast<size_t>(kCodes));
}

TEST_F(CMarketTest, NoSourceMakesNoCopy) {
    m_market->addToStockCopyFromStock("E201234", nullptr);
    EXPECT_TRUE(m_market->stockArray().empty());
    EXPECT_TRUE(m_market->stockMap().empty());
}

TEST_F(CMarketTest, AStockReachesTheDayOfItsMarket) {
    m_market->addToStockCopyFromStock("E201234", CStock::create());
    const auto stock = m_market->findStockWithStockCode("E201234");
    ASSERT_NE(stock, nullptr);
    // The call goes through to the market, so the first day answers false and the later one true,
    // just as when the market is asked directly.
    EXPECT_FALSE(stock->setToday(kDay1));
    EXPECT_EQ(stock->date(), kDay1);
    EXPECT_TRUE(stock->setToday(kDay2));
    EXPECT_EQ(m_market->date(), kDay2);
    EXPECT_FALSE(stock->setToday(kDay1));
}

TEST_F(CMarketTest, DroppingTheStocksEmptiesBoth) {
    m_market->addToStockCopyFromStock("E201234", CStock::create());
    m_market->addToStockCopyFromStock("E301234", CStock::create());
    m_market->removeAllData();
    EXPECT_TRUE(m_market->stockArray().empty());
    EXPECT_TRUE(m_market->stockMap().empty());
    EXPECT_EQ(m_market->findStockWithStockCode("E201234"), nullptr);
}

TEST_F(CMarketTest, AStockWhoseMarketIsGoneHasNoNewDay) {
    m_market->addToStockCopyFromStock("E201234", CStock::create());
    const auto stock = m_market->findStockWithStockCode("E201234");
    // This has to destroy the market, so a stock must not own the market it belongs to. The local
    // pointer keeps the stock itself alive. Two rising days are tried because the second would
    // answer true on a living market.
    m_market.reset();
    EXPECT_FALSE(stock->setToday(kDay1));
    EXPECT_FALSE(stock->setToday(kDay2));
    EXPECT_EQ(stock->date(), 0);
}

}  // namespace
}  // namespace kq
