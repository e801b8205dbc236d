#include <gtest/gtest.h>

#include "foundation/FileManager.h"
#include "marketdata/messages/history/VEZItemHisDataDayResponse.h"
#include "marketdata/model/records/DayBarDiao.h"
#include "marketdata/service/KQHistoryBarCache.h"
#include "support/TestSupport.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace {

namespace fs = std::filesystem;
using kq::DayBarDiao;
using kq::KQHistoryBarCache;
using kq::VEZItemHisDataDayResponse;

constexpr int32_t kFirst = 20260101;

// `count` bars on consecutive date numbers from `first`; `mark` tells one series from another.
KQHistoryBarCache::Days bars(int32_t first, int count, float mark = 1) {
    KQHistoryBarCache::Days days;
    for (int i = 0; i < count; ++i) {
        auto bar = std::make_shared<DayBarDiao>();
        bar->setDate(first + i);
        bar->setClose(mark);
        days.push_back(bar);
    }
    return days;
}

std::shared_ptr<VEZItemHisDataDayResponse> reply(const std::string& code, KQHistoryBarCache::Days days) {
    auto response = std::make_shared<VEZItemHisDataDayResponse>();
    response->setType(11003);
    response->setItemCode(code);
    response->setDays(std::move(days));
    return response;
}

class KQHistoryBarCacheTest : public ::testing::Test {
protected:
    std::string path() const { return *KQHistoryBarCache::dayFilePath("E00700"); }
    kq::test::TempDir m_home;
    kq::test::ScopedEnv m_cache{"XDG_CACHE_HOME", (m_home.path() / "cache").c_str()};
};

TEST_F(KQHistoryBarCacheTest, AFirstReplyIsStoredUnderItsMarket) {
    auto response = reply("E00700", bars(kFirst, 250));
    KQHistoryBarCache::onReceiveVEZItemHisDataDayResponse(*response);
    EXPECT_EQ(fs::path(path()).lexically_relative(kq::FileManager::rootPath()).generic_string(),
              "Data/History/Day/HK/HK00700.Day");
    const auto stored = KQHistoryBarCache::readDays(path());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->size(), 250u);
    EXPECT_EQ(stored->back()->date(), kFirst + 249);
}

struct MergeCase {
    const char* name;
    int32_t firstOffset;  // of the reply, from the cache's first date
    int count;
    size_t storedAfter;
    float closeAfter;  // 1: the cache kept, 2: the reply's bars stored
    size_t replyAfter;
};

class KQHistoryBarCacheMergeTest : public KQHistoryBarCacheTest, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(KQHistoryBarCacheMergeTest, TheServersSeriesMergesAsTheTableSays) {
    const MergeCase& c = GetParam();
    ASSERT_TRUE(kq::FileManager::createFilePathIfNotExist(path(), false));
    ASSERT_TRUE(KQHistoryBarCache::writeDays(path(), bars(kFirst, 21, 1)));
    auto response = reply("E00700", bars(kFirst + c.firstOffset, c.count, 2));
    KQHistoryBarCache::onReceiveVEZItemHisDataDayResponse(*response);
    const auto stored = KQHistoryBarCache::readDays(path());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->size(), c.storedAfter) << c.name;
    EXPECT_EQ(stored->front()->close(), c.closeAfter) << c.name;
    EXPECT_EQ(response->days().size(), c.replyAfter) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KQHistoryBarCacheMergeTest,
    ::testing::Values(MergeCase{"continues the cache", 21, 20, 41, 1, 41},
                      MergeCase{"same span, same count", 0, 21, 21, 1, 21},
                      MergeCase{"same last date, more bars", -1, 22, 22, 2, 22},
                      MergeCase{"same last date, later first date", 5, 16, 16, 2, 16},
                      MergeCase{"other last date, other count", 0, 10, 10, 2, 10},
                      MergeCase{"other last date, same count", 1, 21, 21, 1, 21}));

TEST_F(KQHistoryBarCacheTest, AReplyWithoutACodeTouchesNoFile) {
    auto response = reply("", bars(kFirst, 3));
    KQHistoryBarCache::onReceiveVEZItemHisDataDayResponse(*response);
    EXPECT_FALSE(fs::exists(kq::FileManager::historyDayPath()));
}

TEST_F(KQHistoryBarCacheTest, AFileThatCannotBeReadBackIsLeftAlone) {
    ASSERT_TRUE(kq::FileManager::createFilePathIfNotExist(path(), false));
    std::ofstream(path()) << "not bars";
    auto response = reply("E00700", bars(kFirst, 3));
    KQHistoryBarCache::onReceiveVEZItemHisDataDayResponse(*response);
    EXPECT_EQ(fs::file_size(path()), 8u);
    EXPECT_EQ(response->days().size(), 3u);
}

}  // namespace
