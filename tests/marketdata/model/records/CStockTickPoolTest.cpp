#include <gtest/gtest.h>

#include "TestMarket.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/ItemBaseInfo.h"
#include "marketdata/model/records/ItemTradeTick.h"
#include "marketdata/model/records/StockMarket.h"
#include "platform/Log.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace kq {
namespace {

using test::TestMarket;

constexpr int32_t kDay = 20240315;
constexpr const char* kCode = "E00700";

// Tick `id`, by default at 93000 + id mod 3000 (no real clock, but rising with the id); odd ids are outer
// volume (−1) of 100 shares, even ids inner volume (1) of 10 shares.
std::shared_ptr<ItemTradeTick> tick(int32_t id, int32_t time = 0, const std::string& code = kCode) {
    auto t = std::make_shared<ItemTradeTick>();
    t->setTickId(id);
    t->setItemCode(code);
    t->setDate(kDay);
    t->setTime(time != 0 ? time : 93000 + id % 3000);
    t->setPrice(10);
    t->setType(' ');
    const bool odd = id % 2 != 0;
    t->setInOutFlag(odd ? -1 : 1);
    t->setShares(odd ? 100 : 10);
    return t;
}

CStock::TickList ticks(int32_t first, int32_t last) {
    CStock::TickList list;
    for (int32_t id = first; id <= last; ++id) {
        // Times from the unwrapped id, so that a list across the wrap still moves forward in time.
        list.push_back(tick(id % ItemTradeTick::kTickIdModulus, 93000 + id % 3000));
    }
    return list;
}

std::vector<int32_t> ids(const CStock::TickList& list) {
    std::vector<int32_t> out;
    for (const auto& t : list) out.push_back(t->tickId());
    return out;
}

std::vector<int32_t> range(int32_t first, int32_t last) {
    std::vector<int32_t> out;
    for (int32_t id = first; id <= last; ++id) out.push_back(id);
    return out;
}

std::vector<int32_t> join(std::initializer_list<std::vector<int32_t>> parts) {
    std::vector<int32_t> out;
    for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

// Outer and inner volume of the ticks `first` to `last` as tick() makes them.
int64_t outerOf(int32_t first, int32_t last) {
    int64_t sum = 0;
    for (int32_t id = first; id <= last; ++id) sum += id % 2 != 0 ? 100 : 0;
    return sum;
}
int64_t innerOf(int32_t first, int32_t last) {
    int64_t sum = 0;
    for (int32_t id = first; id <= last; ++id) sum += id % 2 == 0 ? 10 : 0;
    return sum;
}

std::string logText() {
    Log::flush();
    std::ifstream in(Log::currentFile());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

size_t countOf(const std::string& text, const std::string& line) {
    size_t count = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++count;
    return count;
}

class CStockTickPoolTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static test::TempDir logFolder;
        Log::start("kq_md_records_tests", logFolder.path().string());
    }

    void SetUp() override { m_stock->baseInfo()->setItemcode(std::string(kCode)); }

    // A pool holding `first` to `last`, filled by a first reply.
    void fill(int32_t first, int32_t last) {
        const CStock::TickVerifyIDs verify{kDay, first, last, last - first + 1};
        ASSERT_EQ(m_stock->updateTickData(ticks(first, last), &verify), 1);
    }

    int16_t reply(int32_t first, int32_t last, CStock::TickVerifyIDs verify) {
        return m_stock->updateTickData(ticks(first, last), &verify);
    }

    std::vector<int32_t> poolIDs() { return ids(m_stock->getRequestTickData()); }
    std::vector<int32_t> allIDs() { return ids(m_stock->getTickData()); }
    ItemReport& report() { return *m_stock->reportData(); }

    std::shared_ptr<TestMarket> m_market = std::make_shared<TestMarket>(kDay, 90000);
    std::shared_ptr<CStock> m_stock = CStock::create(m_market);
};

// ---- full replies ----

TEST_F(CStockTickPoolTest, RepliesThatChangeNothing) {
    const CStock::TickVerifyIDs verify{kDay, 1, 150, 150};
    EXPECT_EQ(m_stock->updateTickData({}, &verify), 0);
    EXPECT_EQ(m_stock->updateTickData(ticks(1, 10), nullptr), 0);
    CStock::TickList foreignLast = ticks(1, 10);
    foreignLast.back() = tick(10, 0, "E00005");
    EXPECT_EQ(m_stock->updateTickData(foreignLast, &verify), 0);
    CStock::TickList foreignFirst = ticks(1, 10);
    foreignFirst.front() = tick(1, 0, "E00005");
    EXPECT_EQ(m_stock->updateTickData(foreignFirst, &verify), 0);
    CStock::TickList withNull = ticks(1, 10);
    withNull[4] = nullptr;
    EXPECT_EQ(m_stock->updateTickData(withNull, &verify), 0);
    EXPECT_TRUE(allIDs().empty());
    EXPECT_EQ(report().wp(), 0);
}

TEST_F(CStockTickPoolTest, FirstReplyFillsThePoolAndItsVolumes) {
    fill(1, 150);
    EXPECT_EQ(poolIDs(), range(1, 150));
    EXPECT_EQ(report().wp(), outerOf(1, 150));
    EXPECT_EQ(report().lp(), innerOf(1, 150));
    // The market moves with the last tick.
    EXPECT_EQ(m_market->m_time, 93150);
}

TEST_F(CStockTickPoolTest, ReplyCasesAgainstAPoolOfOneToAHundred) {
    const struct {
        const char* name;
        int32_t first, last;  // the reply's ids
        CStock::TickVerifyIDs verify;
        int16_t answer;
        std::vector<int32_t> pool;
        int64_t outer, inner;
        std::vector<std::string> logs;
        bool raised = false;  // whether the lines are logged as errors
    } cases[] = {
        {"plain append",
         101,
         150,
         {kDay, 1, 150, 150},
         1,
         range(1, 150),
         outerOf(1, 150),
         innerOf(1, 150),
         {}},
        // 160 ticks against 150: 10 repeated at the head, the missing 50 appended as one range. The repeated
        // ticks' volumes are not counted a second time. The repeats are the pool's last ten, as pushes bring
        // them while the request is on its way: told, not raised.
        {"repeats at the head",
         91,
         150,
         {kDay, 1, 150, 150},
         1,
         range(1, 150),
         outerOf(1, 150),
         innerOf(1, 150),
         {"tick: E00700个数不对", "tick: E00700有重复，去重，NSRange方式"}},
        {"fewer than the day, matched one by one",
         101,
         140,
         {kDay, 1, 150, 150},
         1,
         range(1, 140),
         outerOf(1, 140),
         innerOf(1, 140),
         {"tick: E00700个数不对", "tick: E00700逐一匹配方式"},
         true},
        {"the server claims fewer ticks than the pool holds",
         101,
         120,
         {kDay, 1, 120, 90},
         0,
         range(1, 100),
         outerOf(1, 100),
         innerOf(1, 100),
         {"tick: E00700个数不对", "tick:有越界情况", "tick:服务端比本地还少，不可能情况"},
         true},
        {"the whole day by itself replaces",
         1,
         120,
         {kDay, 1, 120, 120},
         1,
         range(1, 120),
         outerOf(1, 120),
         innerOf(1, 120),
         {"tick: E00700开始id不匹配，替换 firstTick:1 lastTick:100 "
          "newFirstTick:1 newLastTick:120 "
          "verifyDate:20240315 verifystartID:1 verifyendID:120 "
          "verifyticksize:120"}},
        // The request said 97 were held; pushes brought 98 to 100 before the reply, which repeats them.
        {"a reply repeating only what pushes brought is no count fault",
         98,
         100,
         {kDay, 1, 100, 100},
         0,
         range(1, 100),
         outerOf(1, 100),
         innerOf(1, 100),
         {}},
        {"a day of another date is no plain append",
         101,
         150,
         {kDay + 1, 1, 150, 150},
         0,
         range(1, 100),
         outerOf(1, 100),
         innerOf(1, 100),
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_stock = CStock::create(m_market);
        SetUp();
        fill(1, 100);
        const std::string before = logText();
        EXPECT_EQ(reply(c.first, c.last, c.verify), c.answer);
        EXPECT_EQ(poolIDs(), c.pool);
        EXPECT_EQ(report().wp(), c.outer);
        EXPECT_EQ(report().lp(), c.inner);
        const std::string logged = logText().substr(before.size());
        for (const std::string& line : c.logs) {
            EXPECT_EQ(countOf(logged, line), 1u) << line << "\n" << logged;
        }
        if (c.logs.empty()) {
            EXPECT_EQ(logged.find("tick:"), std::string::npos) << logged;
        }
        EXPECT_EQ(logged.find("[error]") != std::string::npos, c.raised) << logged;
    }
}

TEST_F(CStockTickPoolTest, AReplyWhoseFirstTickComesEarlierIsNoPlainAppend) {
    fill(1, 100);
    CStock::TickList batch = ticks(101, 150);
    batch.front()->setTime(90000);  // before tick 100
    const CStock::TickVerifyIDs verify{kDay, 1, 150, 150};
    // The counts agree, so the pool is taken to hold the day already.
    EXPECT_EQ(m_stock->updateTickData(batch, &verify), 0);
    EXPECT_EQ(poolIDs(), range(1, 100));
}

TEST_F(CStockTickPoolTest, APoolStartingElsewhereIsReplaced) {
    fill(5, 100);
    const std::string before = logText();
    EXPECT_EQ(reply(1, 150, {kDay, 1, 150, 150}), 1);
    EXPECT_EQ(poolIDs(), range(1, 150));
    EXPECT_EQ(report().wp(), outerOf(1, 150));
    EXPECT_NE(logText().substr(before.size()).find("[error]"), std::string::npos);
    EXPECT_NE(logText().substr(before.size()).find("tick: E00700开始id不匹配，替换 firstTick:5 lastTick:100"),
              std::string::npos);
}

// A push before the day's reply leaves the pool holding the day's first tick; the reply, the whole day, takes
// its place, which is no fault to log as one.
TEST_F(CStockTickPoolTest, TheWholeDayAfterAnEarlyPushIsNoError) {
    fill(1, 1);
    const std::string before = logText();
    EXPECT_EQ(reply(1, 4, {kDay, 1, 4, 4}), 1);
    EXPECT_EQ(poolIDs(), range(1, 4));
    const std::string logged = logText().substr(before.size());
    EXPECT_EQ(countOf(logged, "tick: E00700开始id不匹配，替换 firstTick:1 lastTick:1"), 1u) << logged;
    EXPECT_EQ(logged.find("[error]"), std::string::npos) << logged;
}

TEST_F(CStockTickPoolTest, IdsWrapFromTheTopToZero) {
    fill(65530, 65535);
    // A reply across the wrap continues the pool.
    EXPECT_EQ(reply(65536, 65540, {kDay, 65530, 4, 11}), 1);
    EXPECT_EQ(poolIDs(), join({range(65530, 65535), range(0, 4)}));
    // A push across it too.
    EXPECT_EQ(m_stock->appendTickData(tick(5)), 1);
    EXPECT_EQ(poolIDs().back(), 5);

    m_stock = CStock::create(m_market);
    SetUp();
    fill(65534, 65535);
    EXPECT_EQ(m_stock->appendTickData(tick(0)), 1);
    EXPECT_EQ(m_stock->appendTickData(tick(1)), 1);
    EXPECT_EQ(poolIDs(), join({range(65534, 65535), range(0, 1)}));
}

// ---- pushes ----

TEST_F(CStockTickPoolTest, PushesIntoAnEmptyPool) {
    EXPECT_EQ(m_stock->appendTickData(tick(0)), 0);
    EXPECT_EQ(m_stock->appendTickData(tick(1)), 1);
    EXPECT_EQ(m_stock->appendTickData(tick(1)), 0);  // a repeat
    EXPECT_EQ(m_stock->appendTickData(tick(5)), 1);  // ahead of a gap: held back
    EXPECT_EQ(m_stock->appendTickData(tick(3, 0, "E00005")), 0);
    EXPECT_EQ(m_stock->appendTickData(nullptr), 0);
    int64_t poolCount = -1;
    int64_t heldCount = -1;
    EXPECT_EQ(ids(m_stock->getTickData(&poolCount, &heldCount)), (std::vector<int32_t>{1, 5}));
    EXPECT_EQ(poolCount, 1);
    EXPECT_EQ(heldCount, 1);
    EXPECT_EQ(poolIDs(), (std::vector<int32_t>{1}));
    EXPECT_EQ(report().wp(), 200);  // ticks 1 and 5, both taken
}

TEST_F(CStockTickPoolTest, HeldBackTicksWaitForTheNextReply) {
    const struct {
        const char* name;
        int32_t replyFirst, replyLast;
        std::vector<int32_t> pool;
    } cases[] = {
        // The reply brings 102: 103 and 104 follow without a gap.
        {"gap filled", 102, 102, range(1, 104)},
        // It does not: they are appended all the same and the gap at 102 stays.
        {"gap stays", 103, 102, join({range(1, 101), range(103, 104)})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_stock = CStock::create(m_market);
        SetUp();
        fill(1, 100);
        EXPECT_EQ(m_stock->appendTickData(tick(103)), 1);
        EXPECT_EQ(m_stock->appendTickData(tick(104)), 1);
        EXPECT_EQ(m_stock->appendTickData(tick(102)),
                  0);                                      // below the last held-back id plus one
        EXPECT_EQ(m_stock->appendTickData(tick(101)), 1);  // in sequence
        EXPECT_EQ(poolIDs(), range(1, 101));
        EXPECT_EQ(allIDs(), join({range(1, 101), range(103, 104)}));

        // The next reply drains them, whatever it brought.
        CStock::TickList batch =
            c.replyFirst <= c.replyLast ? ticks(c.replyFirst, c.replyLast) : ticks(101, 101);
        const CStock::TickVerifyIDs verify{kDay, 1, 104, 200};
        m_stock->updateTickData(batch, &verify);
        EXPECT_EQ(poolIDs(), c.pool);
        EXPECT_EQ(allIDs(), c.pool);
        // Each held tick counted once.
        int64_t outer = 0;
        for (const int32_t id : c.pool) outer += id % 2 != 0 ? 100 : 0;
        EXPECT_EQ(report().wp(), outer);
    }
}

TEST_F(CStockTickPoolTest, HeldBackTicksThePoolOvertookAreDroppedWithTheirVolume) {
    fill(1, 100);
    EXPECT_EQ(m_stock->appendTickData(tick(103)), 1);
    // The reply brings 101 to 110 (one by one: the counts disagree); 103 is in the pool now, held 103 goes.
    EXPECT_EQ(reply(101, 110, {kDay, 1, 110, 200}), 1);
    EXPECT_EQ(allIDs(), range(1, 110));
    EXPECT_EQ(report().wp(), outerOf(1, 110));
    EXPECT_EQ(report().lp(), innerOf(1, 110));
}

TEST_F(CStockTickPoolTest, StalePushesAreRefused) {
    fill(1, 100);  // tick 100 at 09:31:00
    // An older id that also comes earlier is stale.
    EXPECT_EQ(m_stock->appendTickData(tick(50, 93000)), 0);
    // An older id at a later time is held back.
    EXPECT_EQ(m_stock->appendTickData(tick(50, 93200)), 1);
    EXPECT_EQ(allIDs().back(), 50);
}

TEST_F(CStockTickPoolTest, PushesMoveTheMarketAndTheVolumes) {
    fill(1, 2);
    m_market->m_time = 90000;
    EXPECT_EQ(m_stock->appendTickData(tick(3, 94500)), 1);
    EXPECT_EQ(m_market->m_time, 94500);
    auto oddLot = tick(4, 94600);
    oddLot->setType('*');
    EXPECT_EQ(m_stock->appendTickData(oddLot), 1);
    EXPECT_EQ(report().wp(), 200);  // ticks 1 and 3
    EXPECT_EQ(report().lp(),
              10);  // tick 2 only: the odd lot counts for neither side
}

}  // namespace
}  // namespace kq
