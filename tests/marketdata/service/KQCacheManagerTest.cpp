#include <gtest/gtest.h>

#include "marketdata/service/KQCacheManager.h"
#include "marketdata/model/CMarketGroup.h"

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

using kq::KQCacheManager;

TEST(KQCacheManagerTest, AnUnknownCodeAnswersNothing) {
    KQCacheManager cache;
    EXPECT_EQ(cache.stockOfStockCode("E00700"), nullptr);
    EXPECT_EQ(cache.stockOfStockCode(""), nullptr);
    EXPECT_EQ(cache.itemReportOfStockCode("E00700"), nullptr);
    EXPECT_EQ(cache.basInfoOfStockCode("E00700"), nullptr);
    EXPECT_EQ(cache.getAllMarketsCount(), 0);
}

TEST(KQCacheManagerTest, CleaningWhileOtherThreadsReadLeavesEachReaderAWholeGroup) {
    KQCacheManager cache;
    std::atomic<bool> stop{false};
    std::vector<std::thread> readers;
    for (int i = 0; i < 4; ++i) {
        readers.emplace_back([&] {
            while (!stop) {
                const auto group = cache.marketGroup();
                ASSERT_NE(group, nullptr);
                (void)group->getAllMarketsCount();
                (void)cache.itemReportOfStockCode("E00700");
            }
        });
    }
    for (int i = 0; i < 200; ++i) {
        const auto before = cache.marketGroup();
        cache.clean();
        EXPECT_NE(cache.marketGroup(), before) << "emptied by a swap, never in place";
    }
    stop = true;
    for (auto& reader : readers) reader.join();
    EXPECT_EQ(cache.getAllMarketsCount(), 0);
}

}  // namespace
