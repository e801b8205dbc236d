/*
 * Trades of one day are grouped by price and checked against sums worked out by hand, first on
 * lists built in memory, then through the day loader reading a tick file from disk. In the first
 * half, a tick list becomes a table of rows, the rows are sorted into an array, and the array is
 * summed into an overview. The loader tests write a file, call load, and pump the main queue until
 * the shown or failed handler has run. The fixture records both outcomes in m_answers, which the
 * waiting and the dropped-answer checks rely on.
 */
#include "features/stockdetail/core/PricePointDayLoader.h"
#include "features/stockdetail/core/PricePointStatistics.h"

#include "StockDetailTestSupport.h"
#include "marketdata/model/records/ItemTradeTick.h"
#include "marketdata/model/records/KQTickDataHash.h"
#include "marketdata/service/KQDownloadManager.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "peers/FrameBuilder.h"
#include "platform/AtomicFile.h"
#include "platform/MainQueue.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"
#include "support/QueuedWork.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>

namespace kq::test {
namespace {

using namespace std::chrono_literals;

// The side decides which sum the shares join: -1 is outer, 1 is inner and 0 is neutral. A type of
// "*" takes the trade out of all three sums, whatever its side.
std::shared_ptr<ItemTradeTick> tick(float price, int16_t side, double shares, char type = ' ') {
    auto t = std::make_shared<ItemTradeTick>();
    t->setItemCode(std::string("E00700"));
    t->setPrice(price);
    t->setInOutFlag(side);
    t->setShares(shares);
    t->setType(type);
    return t;
}

// 350.0: 100 out, 300 in; 350.2: 200 neutral, 400 out; 349.8: 1,000 at "*" (no side split).
CStock::TickList day() {
    return {tick(350.0f, -1, 100), tick(350.2f, 0, 200), tick(350.0f, 1, 300), tick(350.2f, -1, 400),
            tick(349.8f, 1, 1000, '*')};
}

TEST(PricePointStatisticsTest, GroupingUnderEachFilterAgainstFiguresByHand) {
    struct Case {
        int32_t filter;
        double outer;
        double inner;
        double neutral;
    };
    // Filter 0 keeps the three sides, 1 the outer, 2 the inner, 3 both of these and 4 the neutral.
    // Outer is 100 + 400 = 500, and the "*" trade of 1,000 appears in no expected sum.
    for (const Case& c : {Case{0, 500, 300, 200}, Case{1, 500, 0, 0}, Case{2, 0, 300, 0},
                          Case{3, 500, 300, 0}, Case{4, 0, 0, 200}}) {
        const auto table = PricePointStatistics::getTickDataHashTableWithArray(day(), c.filter);
        ASSERT_TRUE(table);
        // The filter blanks sums but drops no trade, so the count stays 5 even under filter 4,
        // where one trade alone adds to the figures.
        EXPECT_EQ(table->bishu, 5);                     // the trades grouped, not one more
        ASSERT_EQ(table->rows.size(), 3u) << c.filter;  // every price has its row
        const auto rows = PricePointRows::pricePointTickData_DicChangeToArray(table->rows);
        const auto overview = PricePointStatistics::overviewOf(rows, table->bishu);
        EXPECT_DOUBLE_EQ(overview.outer, c.outer) << c.filter;
        EXPECT_DOUBLE_EQ(overview.inner, c.inner) << c.filter;
        EXPECT_DOUBLE_EQ(overview.neutral, c.neutral) << c.filter;
        EXPECT_DOUBLE_EQ(overview.total, c.outer + c.inner + c.neutral);
        // The mean is not weighted by shares and does not change with the filter. The tolerance is
        // needed because the prices are floats, and 350.2f is not exactly 350.2 once widened to
        // double.
        EXPECT_NEAR(overview.averagePrice, 350.0, 1e-4);  // the plain mean of 350.2, 350.0 and 349.8
    }
    const auto all = PricePointStatistics::getTickDataHashTableWithArray(day(), 0);
    // 350.2 holds 600 of the list's 2,000 shares.
    const auto top = PricePointRows::pricePointTickData_DicChangeToArray(all->rows).front();
    EXPECT_FLOAT_EQ(top->price(), 350.2f);
    // The divisor includes the 1,000 shares of the "*" trade. Divided by the 1,000 shares that
    // have a side, the result would be 0.6 instead.
    EXPECT_FLOAT_EQ(top->percent(), 0.3f);
}

TEST(PricePointStatisticsTest, EmptyAndVolumelessLists) {
    // An empty list gives no table at all, while a list whose volume is zero still gives a table
    // with its row. Callers must therefore test the table before reading it.
    EXPECT_FALSE(PricePointStatistics::getTickDataHashTableWithArray({}, 0));
    const auto table = PricePointStatistics::getTickDataHashTableWithArray({tick(10, -1, 0)}, 0);
    ASSERT_TRUE(table);
    // With a list volume of 0 the share is set to 0, where a plain 0 / 0 would give NaN.
    EXPECT_EQ(table->rows.begin()->second->percent(), 0.0f);
    EXPECT_DOUBLE_EQ(PricePointStatistics::overviewOf({}, 0).averagePrice, 0);
}

// Ticks of a negative or non-numeric volume count for no side and not in the list's volume: the row's bar
// stays within its three parts.
TEST(PricePointStatisticsTest, TicksOfNoRealVolumeCountForNoSide) {
    const auto table = PricePointStatistics::getTickDataHashTableWithArray(
        {tick(10, 1, 300), tick(10, -1, -65536), tick(10, 0, std::nan("")), tick(10, -1, INFINITY)}, 0);
    ASSERT_TRUE(table);
    // The reference points into the table, so the table has to outlive it.
    const KQTickDataHash& row = *table->rows.begin()->second;
    EXPECT_EQ(row.totalVol(), 300);
    // This is 300 / 300. Had the infinite tick entered the list's volume the share would fall to
    // 0, and the NaN tick would have made it NaN.
    EXPECT_FLOAT_EQ(row.percent(), 1.0f);
    const PricePointRow shown = PricePointRows::rowOf(row, "E00700", row.totalVol());
    EXPECT_DOUBLE_EQ(shown.inner, 1.0);
    EXPECT_DOUBLE_EQ(shown.outer, 0.0);
}

TEST(PricePointStatisticsTest, PieSlicesInPerMille) {
    struct Case {
        std::vector<double> values;
        std::vector<int32_t> slices;
        const char* firstLabel;
    };
    for (const Case& c :
         {Case{{1, 1, 2}, {250, 250, 500}, "25%"}, Case{{1, 1, 1}, {333, 333, 333}, "33%"},
          Case{{0, 3, 1}, {0, 750, 250}, "0%"}, Case{{0, 0, 0}, {0, 0, 0}, ""},
          // Shares beyond 32 bits, and totals that are not finite, are no slice.
          Case{{1e10, 1 - 1e10}, {0, 0}, ""}, Case{{NAN, 1}, {0, 0}, ""}, Case{{INFINITY, 1}, {0, 0}, ""}}) {
        // A slice is value / total * 1000 as a whole number: 1 of 4 gives 250, and 1 of 3 gives
        // 333, so three such slices add up to 999. In the case of 1e10 and 1 - 1e10 the total is
        // 1, and the first share would be 1e13, which no int32_t can hold.
        const auto slices = PricePointStatistics::pieSlices(c.values);
        EXPECT_EQ(slices, c.slices);
        // A zero slice beside others is labelled "0%", but when all slices are zero the label is
        // empty. The label therefore depends on the whole list and not just on the slice asked
        // for.
        EXPECT_EQ(PricePointStatistics::pieLabel(slices, 0), c.firstLabel);
    }
}

// The code becomes part of a local file path, so separators, dots and spaces are refused. A market
// letter with nothing after it is refused too.
TEST(PricePointStatisticsTest, OnlyPlainCodesNameATickFile) {
    for (const char* code : {"E00700", "B600000", "NAAPL"}) {
        EXPECT_TRUE(PricePointDayLoader::isPlainCode(code)) << code;
    }
    for (const char* code : {"", "E", "E../../x", "E00 700", "E00/700", "E\\00700"}) {
        EXPECT_FALSE(PricePointDayLoader::isPlainCode(code)) << code;
    }
}

// The day loader over the real history cache of a market-data manager, with a tick file written from its byte
// table: a 29-byte head ("tradetick" in 20 bytes, float 0, count at 25), then 22-byte records (type, frame
// time, 2 bytes, price, shares, turnover, id, side, broker).
class PricePointDayLoaderTest : public StockDetailFixture {
protected:
    static constexpr int32_t kDate = 20240314;

    void SetUp() override {
        StockDetailFixture::SetUp();
        m_manager = KQRDSDataManager::create(m_clock, m_center);
        // The loader reaches the manager through the fixture, so m_manager must be set before the
        // first load and must not be released while the loader can still query.
        m_loader =
            PricePointDayLoader::create([this](const std::string& code, int32_t date, auto completion) {
                m_manager->queryHistoryTickDataWithItemCode(code, date, std::move(completion));
            });
        m_loader->setShownHandler([this](auto table, CStock::TickList ticks) {
            m_table = std::move(table);
            m_ticks = std::move(ticks);
            ++m_answers;
        });
        m_loader->setFailedHandler([this] {
            m_failed = true;
            ++m_answers;
        });
    }
    void TearDown() override {
        // The loader goes first because its query function uses m_manager.
        m_loader.reset();
        m_manager.reset();
        // What the links' and screens' ends queued runs before the next test.
        kq::test::drainMainQueue();
        StockDetailFixture::TearDown();
    }
    // The count is what the head claims and present is how many records really follow, so a count
    // above present makes a truncated file. Four records take 29 + 4 * 22 = 117 bytes before the
    // tail. The helper returns void because the ASSERT macros require it.
    void writeTickFile(const std::string& code, int32_t count, int present, size_t raggedTail) {
        peers::FrameBuilder body(0);
        body.fixedText("tradetick", 20).f32(0).u8(0).i32(count);
        for (int i = 0; i < present; ++i) {
            // Prices alternate between 10.0 and 10.5, shares run 100, 200, 300 and so on, and ids
            // start at 1. The side byte 0xff is -1 when read as signed, so records at even indexes
            // are outer and those at odd indexes inner.
            body.u8(' ')
                .u16(static_cast<uint16_t>(16740 + i))
                .u16(0)
                .f32(10.0f + 0.5f * static_cast<float>(i % 2))
                .f32(100.0f * static_cast<float>(i + 1))
                .f32(1000.0f * static_cast<float>(i + 1))
                .u16(static_cast<uint16_t>(i + 1))
                .u8(i % 2 == 0 ? 0xff : 0x01)
                .u16(0);
        }
        for (size_t i = 0; i < raggedTail; ++i) {
            body.u8(0xee);
        }
        Bytes bytes = body.build();
        bytes.erase(bytes.begin(), bytes.begin() + 6);  // the file has no frame head
        const auto path = KQDownloadManager::tickFileLocalPath(code, kDate);
        ASSERT_TRUE(path);
        std::filesystem::create_directories(std::filesystem::path(*path).parent_path());
        ASSERT_TRUE(AtomicFile::write(*path, bytes));
    }
    // The deadline uses real time, not the fixture's manual clock, which would not advance by
    // itself. Reaching more answers than asked for also counts as success, so a test that needs an
    // exact number checks m_answers afterwards.
    bool waitForAnswers(int count) {
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while (!MainQueue::shared().runUntil([&] { return m_answers >= count; }, 5ms)) {
            if (std::chrono::steady_clock::now() >= deadline) {
                return false;
            }
        }
        return true;
    }

    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    std::shared_ptr<NotificationCenter> m_center = NotificationCenter::create();
    std::shared_ptr<KQRDSDataManager> m_manager;
    std::shared_ptr<PricePointDayLoader> m_loader;
    std::optional<PricePointStatistics::Table> m_table;
    CStock::TickList m_ticks;
    bool m_failed = false;
    int m_answers = 0;
};

TEST_F(PricePointDayLoaderTest, ATickFileWithARaggedTailIsReadAndGrouped) {
    // The 7 extra bytes are less than one 22-byte record, and the head's count of 4 decides how
    // many are read.
    writeTickFile("E00700", 4, 4, 7);
    m_loader->load("E00700", kDate, PricePointStatistics::kAll);
    ASSERT_TRUE(waitForAnswers(1));
    EXPECT_FALSE(m_failed);
    ASSERT_EQ(m_ticks.size(), 4u);
    EXPECT_EQ(m_ticks[0]->tickId(), 1);
    ASSERT_TRUE(m_table);
    EXPECT_EQ(m_table->bishu, 4);
    ASSERT_EQ(m_table->rows.size(), 2u);
    // 10.000: ticks 1 and 3 at the ask (100 + 300); 10.500: ticks 2 and 4 at the bid (200 + 400).
    const auto rows = PricePointRows::pricePointTickData_DicChangeToArray(m_table->rows);
    EXPECT_FLOAT_EQ(rows[0]->price(), 10.5f);
    EXPECT_DOUBLE_EQ(rows[0]->totalNeipan(), 600);
    EXPECT_DOUBLE_EQ(rows[1]->totalWaipan(), 400);
}

TEST_F(PricePointDayLoaderTest, AFileShorterThanItsCountAndNoLinkFail) {
    // Nine records would need 29 + 198 = 227 bytes and the file has 117. The load fails as a whole
    // instead of showing the four records present.
    writeTickFile("E00700", 9, 4, 0);
    m_loader->load("E00700", kDate, PricePointStatistics::kAll);
    ASSERT_TRUE(waitForAnswers(1));
    EXPECT_TRUE(m_failed);
    EXPECT_FALSE(m_table);
}

TEST_F(PricePointDayLoaderTest, AnswerForAnUnchosenDayOrClosedWindowIsDropped) {
    writeTickFile("E00700", 4, 4, 0);
    // Both loads are made before the main queue runs, so the first answer is still pending when
    // the second day replaces it.
    m_loader->load("E00700", kDate, PricePointStatistics::kAll);
    m_loader->load("E00700", kDate + 1, PricePointStatistics::kAll);  // no file: fails
    ASSERT_TRUE(waitForAnswers(1));
    // Running the remaining work gives the first day's answer its chance to arrive. Without this
    // step a late answer would go unnoticed and the count of 1 would prove nothing.
    ASSERT_TRUE(finishQueuedWork());
    EXPECT_EQ(m_answers, 1);
    EXPECT_TRUE(m_failed);
    EXPECT_FALSE(m_table);

    m_failed = false;
    m_loader->load("E00700", kDate, PricePointStatistics::kAll);
    m_loader->close();
    ASSERT_TRUE(finishQueuedWork());
    // The count is still the 1 from the earlier failure: after close neither handler runs.
    EXPECT_EQ(m_answers, 1);
    EXPECT_FALSE(m_table);
}

TEST_F(PricePointDayLoaderTest, ACodeThatIsNotPlainNeverReachesTheFiles) {
    m_loader->load("E../../etc", kDate, PricePointStatistics::kAll);
    // There is no wait here, because the failed handler runs inside load itself.
    EXPECT_TRUE(m_failed);
}

}  // namespace
}  // namespace kq::test
