#include <gtest/gtest.h>

#include "features/login/core/KQApplyLv2Ruler.h"
#include "foundation/AppUser.h"
#include "foundation/KQAppHaveRead.h"
#include "platform/MainQueue.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <vector>

namespace {

using kq::KQApplyLv2Ruler;

struct CountCase {
    const char* name;
    std::vector<int32_t> days;  // the dates of the counts, in order
    int32_t count;              // the count after the last one
};

class KQApplyLv2RulerTest : public ::testing::TestWithParam<CountCase> {
protected:
    void SetUp() override { kq::AppUser::resetForTesting(); }
    void TearDown() override { kq::AppUser::resetForTesting(); }
    kq::test::TempDir m_dir;
};

TEST_P(KQApplyLv2RulerTest, CountsOneStepPerDayWithinTheMonthOfItsYear) {
    kq::KQAppHaveRead store((m_dir / "AppDatabase.db").string());
    int32_t today = 0;
    KQApplyLv2Ruler ruler(store, [&] { return today; });
    ruler.readData();
    for (const int32_t day : GetParam().days) {
        today = day;
        ruler.tongJiDayLive();
    }
    EXPECT_EQ(ruler.daylive(), GetParam().count) << GetParam().name;
    const int32_t last = *std::max_element(GetParam().days.begin(), GetParam().days.end());
    EXPECT_EQ(ruler.oldDate(), last);
    // The row keeps what memory holds.
    KQApplyLv2Ruler again(store, [&] { return today; });
    again.readData();
    EXPECT_EQ(again.daylive(), GetParam().count);
    EXPECT_EQ(again.oldDate(), last);
    EXPECT_FALSE(again.isOpenApplyLv2());
}

INSTANTIATE_TEST_SUITE_P(
    Ruler, KQApplyLv2RulerTest,
    ::testing::Values(CountCase{"first count", {20261217}, 1},
                      CountCase{"same day twice", {20261217, 20261217}, 1},
                      CountCase{"next day", {20261217, 20261218}, 2},
                      CountCase{"next month", {20261217, 20261218, 20270102}, 1},
                      CountCase{"across the year end", {20261230, 20261231, 20270101}, 1},
                      CountCase{"same month a year later", {20261210, 20261211, 20271212}, 1},
                      CountCase{"an earlier date counts nothing", {20261217, 20261216}, 1}));

}  // namespace

namespace {

// Screens show the count while it changes: each assignment, the load and the day's count, is announced, also
// one that leaves it unchanged, and a dropped token hears nothing more.
TEST(KQApplyLv2RulerObservation, EveryAssignmentOfTheCountIsAnnounced) {
    kq::AppUser::resetForTesting();
    kq::test::TempDir dir;
    kq::KQAppHaveRead store((dir / "AppDatabase.db").string());
    int32_t today = 20261217;
    KQApplyLv2Ruler ruler(store, [&] { return today; });
    std::vector<int32_t> heard;
    kq::ObserverToken token = ruler.addDayliveObserver([&] { heard.push_back(ruler.daylive()); });
    const auto settle = [&](size_t count) {
        return kq::MainQueue::shared().runUntil([&] { return heard.size() >= count; },
                                                std::chrono::seconds(20));
    };
    ruler.readData();
    ASSERT_TRUE(settle(1));
    ruler.tongJiDayLive();
    ASSERT_TRUE(settle(2));
    today = 20261218;
    ruler.tongJiDayLive();
    ASSERT_TRUE(settle(3));
    EXPECT_EQ(heard, (std::vector<int32_t>{1, 1, 2}));
    // The same day again assigns nothing.
    ruler.tongJiDayLive();
    token.reset();
    today = 20261219;
    ruler.tongJiDayLive();
    ruler.readData();
    kq::MainQueue::shared().drain();
    EXPECT_EQ(heard.size(), 3u);
    kq::AppUser::resetForTesting();
}

}  // namespace
