#include <gtest/gtest.h>

#include "HistoryTestSupport.h"
#include "marketdata/messages/history/VEZItemHisDataDayResponse.h"
#include "marketdata/model/CHistoryFile.h"

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace kq {
namespace {

using Bars = CHistoryFile::Bars;

// `count` day bars all closing at `close`, so a reader can tell one version of the cache from another.
Bars version(float close, size_t count) {
    Bars bars;
    for (size_t i = 0; i < count; ++i) {
        bars.push_back(
            test::bar(20200101 + static_cast<int32_t>(i % 28), close, close, close, close, 1, close));
    }
    return bars;
}

// Replies replace the caches on a receive queue while chart requests read them: every reader sees one whole
// version, never a mix, and nothing is freed under it. Run under ThreadSanitizer by scripts/sanitize.sh.
TEST(HistoryCacheThreadTest, ReplacementWhileEightThreadsRead) {
    constexpr int kReaders = 8;
    constexpr int kReplacements = 200;
    constexpr int kReadsPerThread = 300;
    test::StockFixture fixture('B', "B600000", "A", {}, 20240110);
    fixture.setQuote(0, 0, 0, 0, 0);  // no today's bar: every bar comes from the cache
    CHistoryFile engine(std::make_shared<test::FixtureServices>());
    engine.setCurrentStock(fixture.stock);
    engine.setDays(version(1, 100));

    std::atomic<int> torn{0};
    std::atomic<int> reads{0};
    std::vector<std::thread> threads;
    threads.emplace_back([&] {
        for (int i = 0; i < kReplacements; ++i) {
            VEZItemHisDataDayResponse reply;
            reply.setItemCode(std::string("B600000"));
            VEZItemHisDataDayResponse::Days days;
            for (const DayBarDiao& b :
                 version(static_cast<float>(i % 7 + 1), 50 + static_cast<size_t>(i % 60))) {
                days.push_back(std::make_shared<DayBarDiao>(b));
            }
            reply.setDays(std::move(days));
            engine.onReceiveVEZItemHisDataDayResponse(reply);
            engine.setMinutes(version(static_cast<float>(i), 30));
        }
    });
    for (int r = 0; r < kReaders; ++r) {
        threads.emplace_back([&, r] {
            for (int i = 0; i < kReadsPerThread; ++i) {
                const auto series = (i + r) % 2 == 0
                                        ? engine.getChartingDataWithType(CHistoryFile::kTypeDay, nullptr)
                                        : engine.getChartingDataWithType(CHistoryFile::kTypeDay, 2, nullptr);
                const auto minutes = engine.minutes();
                if (!series || series->empty()) {
                    ++torn;
                    continue;
                }
                for (const DayBarDiao& b : *series) {
                    torn += b.close() != series->front().close() ? 1 : 0;
                }
                for (const DayBarDiao& b : *minutes) {
                    torn += b.close() != minutes->front().close() ? 1 : 0;
                }
                ++reads;
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(torn.load(), 0);
    EXPECT_EQ(reads.load(), kReaders * kReadsPerThread);
}

}  // namespace
}  // namespace kq
