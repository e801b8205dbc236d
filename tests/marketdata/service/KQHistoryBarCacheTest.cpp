/*
 * Feeds history replies to the bar cache and checks both results of each call: what the file holds
 * afterwards and what the reply itself carries, since the cache may extend the reply it is given.
 * A merge case first writes a known series to the file, then passes in a reply whose bars have a
 * different close, and reads the file back; the close of the first bar tells which series won.
 * Day, minute and item history replies are covered, each within a temporary cache directory.
 */
#include <gtest/gtest.h>

#include "foundation/FileManager.h"
#include "marketdata/messages/history/VEZItemHisDataDayResponse.h"
#include "marketdata/messages/history/VEZItemHisDataMinuteResponse.h"
#include "marketdata/messages/history/VEZItemHistoryDataResponse.h"
#include "marketdata/model/records/DayBarData.h"
#include "marketdata/model/records/DayBarDiao.h"
#include "marketdata/quotes/KQHistoryBarCache.h"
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

// Dates are used as plain numbers and need not exist in the calendar: the last of 250 bars has the
// date 20260350. Only their order and equality matter here.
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
    // Dereferences the result unchecked, so it suits only a code that has a day file.
    std::string path() const { return *KQHistoryBarCache::dayFilePath("E00700"); }
    // Must stay above m_cache, whose initializer uses its path. Destruction runs in reverse, so
    // the variable goes before the directory it points to.
    kq::test::TempDir m_home;
    kq::test::ScopedVariable m_cache{"XDG_CACHE_HOME", (m_home.path() / "cache").c_str()};
};

TEST_F(KQHistoryBarCacheTest, AFirstReplyIsStoredUnderItsMarket) {
    auto response = reply("E00700", bars(kFirst, 250));
    // No folder or file exists yet; the handler creates both. In the path the leading E of the
    // code becomes HK, which also names the folder.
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
    // The cached series covers offsets 0 to 20, and a reply ends at firstOffset + count - 1. With
    // 5 and 16 it ends at 20, the last cached date; with 1 and 21 it ends one past it.
    int32_t firstOffset;  // of the reply, from the cache's first date
    int count;
    size_t storedAfter;
    float closeAfter;  // 1: the cache kept, 2: the reply's bars stored
    // Differs from count only when the reply continues the cache and is handed the whole series.
    size_t replyAfter;
};

class KQHistoryBarCacheMergeTest : public KQHistoryBarCacheTest,
                                   public ::testing::WithParamInterface<MergeCase> {};

TEST_P(KQHistoryBarCacheMergeTest, TheServersSeriesMergesAsTheTableSays) {
    const MergeCase& c = GetParam();
    ASSERT_TRUE(kq::FileManager::createFilePathIfNotExist(path(), false));
    // The cached side is 21 bars with close 1; the reply below has close 2.
    ASSERT_TRUE(KQHistoryBarCache::writeDays(path(), bars(kFirst, 21, 1)));
    auto response = reply("E00700", bars(kFirst + c.firstOffset, c.count, 2));
    KQHistoryBarCache::onReceiveVEZItemHisDataDayResponse(*response);
    const auto stored = KQHistoryBarCache::readDays(path());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->size(), c.storedAfter) << c.name;
    EXPECT_EQ(stored->front()->close(), c.closeAfter) << c.name;
    EXPECT_EQ(response->days().size(), c.replyAfter) << c.name;
}

// A reply starting after the last cached date is appended: 21 + 20 = 41 bars, the old ones in
// front. In the overlapping rows the number of bars decides, not the dates: 21 keeps the file,
// while 22, 16 or 10 replaces it, even when that leaves fewer bars than before.
INSTANTIATE_TEST_SUITE_P(Cases, KQHistoryBarCacheMergeTest,
                         ::testing::Values(MergeCase{"continues the cache", 21, 20, 41, 1, 41},
                                           MergeCase{"same span, same count", 0, 21, 21, 1, 21},
                                           MergeCase{"same last date, more bars", -1, 22, 22, 2, 22},
                                           MergeCase{"same last date, later first date", 5, 16, 16, 2, 16},
                                           MergeCase{"other last date, other count", 0, 10, 10, 2, 10},
                                           MergeCase{"other last date, same count", 1, 21, 21, 1, 21}));

TEST_F(KQHistoryBarCacheTest, AReplyWithoutACodeTouchesNoFile) {
    auto response = reply("", bars(kFirst, 3));
    KQHistoryBarCache::onReceiveVEZItemHisDataDayResponse(*response);
    // Checks the whole day folder, because without a code there is no file name to look for.
    EXPECT_FALSE(fs::exists(kq::FileManager::historyDayPath()));
}

TEST_F(KQHistoryBarCacheTest, AFileThatCannotBeReadBackIsLeftAlone) {
    ASSERT_TRUE(kq::FileManager::createFilePathIfNotExist(path(), false));
    // The temporary stream closes at the end of this statement, so the eight bytes are on disk
    // before the handler runs. The size check below then shows that the file was neither replaced
    // nor extended.
    std::ofstream(path()) << "not bars";
    auto response = reply("E00700", bars(kFirst, 3));
    KQHistoryBarCache::onReceiveVEZItemHisDataDayResponse(*response);
    EXPECT_EQ(fs::file_size(path()), 8u);
    EXPECT_EQ(response->days().size(), 3u);
}

// The day count is a value of its own and is not derived from the bars: a reply may carry 30 bars
// and a day count of 2.
std::shared_ptr<kq::VEZItemHisDataMinuteResponse> minuteReply(const std::string& code, int32_t period,
                                                              int32_t dayCount,
                                                              KQHistoryBarCache::Days days) {
    auto response = std::make_shared<kq::VEZItemHisDataMinuteResponse>();
    response->setType(11001);
    response->setItemCode(code);
    response->setPeriodArg(period);
    response->setDayCount(dayCount);
    response->setDays(std::move(days));
    return response;
}

TEST_F(KQHistoryBarCacheTest, MinuteRepliesGoToTheFileOfTheirPeriod) {
    const struct {
        int32_t period;
        const char* file;
    } cases[] = {{1, "Data/History/Minute/HK/HK00700.Hmn"}, {15, "Data/History/15Minutes/HK/HK00700.FIN"}};
    for (const auto& c : cases) {
        auto response = minuteReply("E00700", c.period, 2, bars(kFirst, 30));
        KQHistoryBarCache::onReceiveVEZItemHisDataMinuteResponse(*response);
        const auto path = KQHistoryBarCache::minuteFilePath("E00700", c.period);
        ASSERT_TRUE(path);
        EXPECT_EQ(fs::path(*path).lexically_relative(kq::FileManager::rootPath()).generic_string(), c.file);
        const auto stored = KQHistoryBarCache::readMinutes(*path);
        ASSERT_TRUE(stored) << c.file;
        EXPECT_EQ(stored->days().size(), 30u);
        EXPECT_EQ(stored->dayCount(), 2);
    }
    // Only periods 1 and 15 have a file. For any other period tried here the path is empty and
    // must not be dereferenced.
    EXPECT_FALSE(KQHistoryBarCache::minuteFilePath("E00700", 5));
    auto fiveMinutes = minuteReply("E00700", 5, 2, bars(kFirst, 30));
    KQHistoryBarCache::onReceiveVEZItemHisDataMinuteResponse(*fiveMinutes);  // no cache for that period
}

struct MinuteCase {
    const char* name;
    int32_t firstOffset;  // of the reply, from the cache's first date
    // Compared with the 5 of the cached reply. In these cases it decides whether an overlapping
    // reply replaces the file.
    int32_t dayCount;
    size_t storedAfter;
    int32_t dayCountAfter;
    float closeAfter;  // 1: the cache kept, 2: the reply stored
    size_t replyAfter;
};

class KQHistoryBarCacheMinuteTest : public KQHistoryBarCacheTest,
                                    public ::testing::WithParamInterface<MinuteCase> {};

TEST_P(KQHistoryBarCacheMinuteTest, TheServersMinutesMergeAsTheRulesSay) {
    const MinuteCase& c = GetParam();
    const std::string path = *KQHistoryBarCache::minuteFilePath("E00700", 1);
    ASSERT_TRUE(kq::FileManager::createFilePathIfNotExist(path, false));
    // The cached side is 10 bars at offsets 0 to 9 with a day count of 5. Each reply brings 4
    // bars, so offset 10 continues the series and offset 8 overlaps its last two bars.
    ASSERT_TRUE(KQHistoryBarCache::writeMinutes(path, *minuteReply("E00700", 1, 5, bars(kFirst, 10, 1))));
    auto response = minuteReply("E00700", 1, c.dayCount, bars(kFirst + c.firstOffset, 4, 2));
    KQHistoryBarCache::onReceiveVEZItemHisDataMinuteResponse(*response);
    const auto stored = KQHistoryBarCache::readMinutes(path);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->days().size(), c.storedAfter) << c.name;
    EXPECT_EQ(stored->dayCount(), c.dayCountAfter) << c.name;
    EXPECT_EQ(stored->days().front()->close(), c.closeAfter) << c.name;
    EXPECT_EQ(response->days().size(), c.replyAfter) << c.name;
    // The reply ends up with the same day count as the file in each case, also when its own bars
    // are left as they came.
    EXPECT_EQ(response->dayCount(), c.dayCountAfter) << c.name;
}

// Continuing adds both figures: 10 + 4 = 14 bars and 5 + 2 = 7 days. An overlap with an equal day
// count keeps the file although 4 bars differ from 10, so the day series' rule on the number of
// bars does not apply to minutes.
INSTANTIATE_TEST_SUITE_P(Cases, KQHistoryBarCacheMinuteTest,
                         ::testing::Values(MinuteCase{"continues the cache", 10, 2, 14, 7, 1, 14},
                                           MinuteCase{"overlaps with as many days", 8, 5, 10, 5, 1, 4},
                                           MinuteCase{"overlaps with another count of days", 8, 6, 4, 6, 2,
                                                      4}));

TEST_F(KQHistoryBarCacheTest, AMinuteFileThatCannotBeReadBackIsLeftAlone) {
    const std::string path = *KQHistoryBarCache::minuteFilePath("E00700", 15);
    ASSERT_TRUE(kq::FileManager::createFilePathIfNotExist(path, false));
    std::ofstream(path) << "not bars";
    // The reply also keeps its own three bars, as nothing readable was there to merge with.
    auto response = minuteReply("E00700", 15, 3, bars(kFirst, 3));
    KQHistoryBarCache::onReceiveVEZItemHisDataMinuteResponse(*response);
    EXPECT_EQ(fs::file_size(path), 8u);
    EXPECT_EQ(response->days().size(), 3u);
}

}  // namespace

namespace {

std::shared_ptr<kq::VEZItemHistoryDataResponse> historyReply(const std::string& code, int32_t first,
                                                             int count, float mark) {
    auto response = std::make_shared<kq::VEZItemHistoryDataResponse>();
    response->setType(kq::VEZItemHistoryDataResponse::kDayBarsType);
    response->setItemCode(code);
    kq::VEZItemHistoryDataResponse::DayBars days;
    kq::VEZItemHistoryDataResponse::DayDiaos adjusted;
    for (int i = 0; i < count; ++i) {
        auto bar = std::make_shared<kq::DayBarData>();
        bar->setDate(first + i);
        bar->setClose(mark);
        days.push_back(bar);
        auto diao = DayBarDiao::objectWithBarData(*bar);
        // The adjusted bars get ten times the close of the plain ones, so the close read back from
        // a file tells which of the two lists was stored: with mark 2, it is 2 or 20.
        diao->setClose(mark * 10);
        adjusted.push_back(diao);
    }
    response->setDayBars(std::move(days));
    response->setDayDiaos(std::move(adjusted));
    return response;
}

TEST_F(KQHistoryBarCacheTest, ItemHistoryReplyContinuingTheFileGetsTheWholeSeries) {
    ASSERT_TRUE(kq::FileManager::createFilePathIfNotExist(path(), false));
    ASSERT_TRUE(KQHistoryBarCache::writeDays(path(), bars(kFirst, 21, 1)));
    auto response = historyReply("E00700", kFirst + 21, 20, 2);
    KQHistoryBarCache::onReceiveVEZItemHistoryDataDayResponse(*response);
    const auto stored = KQHistoryBarCache::readDays(path());
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->size(), 41u);
    // A close of 2 and not 20 shows that the plain bars were appended for this code, not the
    // adjusted ones.
    EXPECT_EQ(stored->back()->close(), 2);
    ASSERT_EQ(response->dayBars().size(), 41u);
    // The reply came with 20 bars from kFirst + 21 and now starts with the cached ones, whose
    // close is 1.
    EXPECT_EQ(response->dayBars().front()->date(), kFirst);
    EXPECT_EQ(response->dayBars().front()->close(), 1);
    EXPECT_EQ(response->dayBars().back()->date(), kFirst + 40);
}

TEST_F(KQHistoryBarCacheTest, AnOverlappingItemHistoryReplyFollowsTheSameTable) {
    ASSERT_TRUE(kq::FileManager::createFilePathIfNotExist(path(), false));
    ASSERT_TRUE(KQHistoryBarCache::writeDays(path(), bars(kFirst, 21, 1)));
    // Same span, one bar more: the reply replaces the file, and its own list stays as it came.
    auto response = historyReply("E00700", kFirst - 1, 22, 2);
    KQHistoryBarCache::onReceiveVEZItemHistoryDataDayResponse(*response);
    const auto stored = KQHistoryBarCache::readDays(path());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->size(), 22u);
    // The cached bars had close 1, so 2 proves the replacement, again from the plain list.
    EXPECT_EQ(stored->front()->close(), 2);
    EXPECT_EQ(response->dayBars().size(), 22u);
}

TEST_F(KQHistoryBarCacheTest, AFirstItemHistoryReplyOfTaiwanStoresItsAdjustedBars) {
    struct Case {
        const char* code;
        float closeStored;
    };
    // The two codes lead to different files, so each reply is the first for its own. The code
    // starting with W stores the adjusted close, 2 * 10 = 20; the one starting with E stores the
    // plain 2.
    for (const Case& c : {Case{"W2330", 20}, Case{"E00700", 2}}) {
        auto response = historyReply(c.code, kFirst, 5, 2);
        KQHistoryBarCache::onReceiveVEZItemHistoryDataDayResponse(*response);
        const auto stored = KQHistoryBarCache::readDays(*KQHistoryBarCache::dayFilePath(c.code));
        ASSERT_TRUE(stored) << c.code;
        ASSERT_EQ(stored->size(), 5u) << c.code;
        EXPECT_EQ(stored->front()->close(), c.closeStored) << c.code;
    }
}

}  // namespace
