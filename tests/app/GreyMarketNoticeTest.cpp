/*
 * Checks which grey-market stocks are shown and notified for a day, how the record of notified
 * stocks is kept, when the file is asked for again and how the date is written.
 * KQGreyMarketNotice::run decides from the record's date, the market's date and today, and uses a
 * KQAnPanManager to remember what was already delivered. That manager must first be told its user
 * through readInfomationFromLocal, and it keeps a file for each usable user id, so a second
 * manager on the same folder acts as a restart.
 */
#include "app/KQGreyMarketNotice.h"
#include "app/core/KQAnPanManager.h"
#include "foundation/DateUtils.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace kq::test {
namespace {

// A local wall-clock moment, as the notice's clock gives it.
std::chrono::system_clock::time_point localMoment(int year, int month, int day, int hour, int minute) {
    // std::tm counts years from 1900 and months from 0, so 31 January 2026 is stored as 126, 0 and
    // 31. The -1 lets mktime work out whether summer time applies.
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

struct NoticeRun {
    std::vector<std::string> bar;
    std::vector<std::string> delivered;
};

// Splits the entries into two lists: every code goes to the bar, and those flagged for delivery
// are also listed as delivered. The moment is reduced to its day before it is passed on.
NoticeRun run(int32_t recordDate, const std::vector<std::string>& items, int32_t marketDate,
        std::chrono::system_clock::time_point now, KQAnPanManager& seen) {
    NoticeRun result;
    for (const auto& entry : KQGreyMarketNotice::run(recordDate, items, marketDate, DateUtils::today(now), seen)) {
        result.bar.push_back(entry.code);
        if (entry.deliver) result.delivered.push_back(entry.code);
    }
    return result;
}

class GreyMarketNoticeTest : public ::testing::Test {
protected:
    TempDir m_dir;
    const std::vector<std::string> m_items{"E02552", "E09988"};
};

// The cases share one manager and depend on their order. The morning run records both stocks, so
// the noon run still shows them but delivers none. With a market date of 0 the day of the given
// moment is compared instead, so the record of 20260131 shows nothing on 1 February.
TEST_F(GreyMarketNoticeTest, EachStockIsNotifiedOnceADayAndShownAtEveryRun) {
    KQAnPanManager seen(m_dir / "anpan");
    seen.readInfomationFromLocal("u1");
    const auto morning = localMoment(2026, 1, 31, 9, 0);
    const auto noon = localMoment(2026, 1, 31, 12, 0);
    const auto nextDay = localMoment(2026, 2, 1, 9, 0);
    const struct {
        const char* name;
        int32_t recordDate;
        int32_t marketDate;
        std::chrono::system_clock::time_point now;
        std::vector<std::string> bar;
        std::vector<std::string> delivered;
    } cases[] = {
        {"first run of the day", 20260131, 20260131, morning, m_items, m_items},
        {"the file changed later that day", 20260131, 20260131, noon, m_items, {}},
        {"a record of another day than the market's", 20260130, 20260131, noon, {}, {}},
        {"no date in the record", 0, 0, noon, {}, {}},
        {"market date 0: today is the reference", 20260131, 0, noon, m_items, {}},
        {"market date 0 on another day", 20260131, 0, nextDay, {}, {}},
        {"the next day's file", 20260201, 20260201, nextDay, m_items, m_items},
    };
    for (const auto& c : cases) {
        const NoticeRun got = run(c.recordDate, m_items, c.marketDate, c.now, seen);
        EXPECT_EQ(got.bar, c.bar) << c.name;
        EXPECT_EQ(got.delivered, c.delivered) << c.name;
    }
}

TEST_F(GreyMarketNoticeTest, TheRecordsSurviveARestartAndBelongToTheirUser) {
    const auto now = localMoment(2026, 1, 31, 9, 0);
    {
        KQAnPanManager seen(m_dir / "anpan");
        seen.readInfomationFromLocal("u1");
        EXPECT_EQ(run(20260131, {"E02552"}, 20260131, now, seen).delivered, std::vector<std::string>{"E02552"});
    }
    KQAnPanManager restarted(m_dir / "anpan");
    restarted.readInfomationFromLocal("u1");
    // E02552 was delivered before the restart, so only E09988 is left to deliver.
    EXPECT_EQ(run(20260131, m_items, 20260131, now, restarted).delivered, std::vector<std::string>{"E09988"});
    // Reading for another user on the same object replaces the records of u1, so both stocks are
    // new again.
    restarted.readInfomationFromLocal("u2");
    EXPECT_EQ(run(20260131, m_items, 20260131, now, restarted).delivered, m_items);
}

TEST_F(GreyMarketNoticeTest, ANewerDayPrunesOlderRecordsAndALaterDaySurvives) {
    KQAnPanManager seen(m_dir / "anpan");
    seen.readInfomationFromLocal("u1");
    seen.saveAnpanInfomation("E02552", 20260131);
    seen.saveAnpanInfomation("E09988", 20260131);
    EXPECT_FALSE(seen.shouldShowInfomation("E02552", 20260131)) << "the same day keeps every record";
    EXPECT_FALSE(seen.shouldShowInfomation("E09988", 20260131));
    // Saving under a later date first drops the codes of the earlier one. E09988 is forgotten, and
    // the set holds just E02552 under 20260201.
    seen.saveAnpanInfomation("E02552", 20260201);
    EXPECT_EQ(seen.codes(), std::set<std::string>{"E02552"}) << "a later day leaves its own record alone";
    EXPECT_EQ(seen.date(), 20260201);
    EXPECT_TRUE(seen.shouldShowInfomation("E09988", 20260201));
    // A save under an earlier date must not move the manager back: the record for 20260201 still
    // counts, both in memory and when read again from the file.
    seen.saveAnpanInfomation("E09988", 20260130);
    EXPECT_FALSE(seen.shouldShowInfomation("E02552", 20260201)) << "the later day's record survives";
    KQAnPanManager restarted(m_dir / "anpan");
    restarted.readInfomationFromLocal("u1");
    EXPECT_FALSE(restarted.shouldShowInfomation("E02552", 20260201));
}

// With such an id the records still work in memory, but nothing is written. The id "../escape"
// joined to the folder would name escape.json beside it, and not even the folder itself may be
// created.
TEST_F(GreyMarketNoticeTest, AUserIdThatIsNoFileNameKeepsNoFile) {
    for (const char* id : {"../escape", "a/b", "", ".."}) {
        KQAnPanManager seen(m_dir / "anpan");
        seen.readInfomationFromLocal(id);
        seen.saveAnpanInfomation("E02552", 20260131);
        EXPECT_FALSE(seen.shouldShowInfomation("E02552", 20260131)) << id;
    }
    EXPECT_FALSE(std::filesystem::exists(m_dir / "escape.json"));
    EXPECT_FALSE(std::filesystem::exists(m_dir / "anpan"));
}

TEST_F(GreyMarketNoticeTest, ADamagedRecordFileReadsAsNoRecords) {
    std::filesystem::create_directories(m_dir / "anpan");
    // The text is cut off before its closing brace, and its date is a string. The temporary stream
    // closes at the end of the statement, so the content is on disk before it is read.
    std::ofstream(m_dir / "anpan" / "u1.json") << "{\"date\": \"x\"";
    KQAnPanManager seen(m_dir / "anpan");
    seen.readInfomationFromLocal("u1");
    EXPECT_TRUE(seen.shouldShowInfomation("E02552", 20260131));
}

// The request is allowed from hour 8 up to and including hour 12, and only after the reset: 7 and
// 13 are refused, and so is 9 without a reset.
TEST(GreyMarketRefreshTest, TheFileIsAskedForAgainOnlyOnMorningsAfterTheReset) {
    const struct {
        bool didReset;
        int hour;
        bool requests;
    } cases[] = {
        {true, 7, false}, {true, 8, true}, {true, 12, true}, {true, 13, false}, {false, 9, false}, {true, 0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KQGreyMarketNotice::shouldRequestFile(c.didReset, c.hour), c.requests)
            << c.didReset << " " << c.hour;
    }
}

// The flag chooses between month/day/year with slashes and year-month-day with hyphens. A month of
// one digit keeps its leading zero in both.
TEST(GreyMarketRefreshTest, TheNotificationWritesTheDayByLanguage) {
    EXPECT_EQ(KQGreyMarketNotice::notificationDateText(20260131, true), "01/31/2026");
    EXPECT_EQ(KQGreyMarketNotice::notificationDateText(20260131, false), "2026-01-31");
}

}  // namespace
}  // namespace kq::test
