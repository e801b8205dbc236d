#include "foundation/DateUtils.h"

#include "foundation/DateWithFormat.h"
#include "support/ProcessZones.h"

#include <gtest/gtest.h>

#include <atomic>
#include <clocale>
#include <string>
#include <thread>
#include <vector>

namespace kq {
namespace {

using namespace std::chrono_literals;
using TimePoint = DateUtils::TimePoint;

TimePoint utc(std::string_view text) {
    return *DateFormatter("yyyy-MM-dd HH:mm:ss", "UTC").parse(text);
}

std::string inUtc(TimePoint moment) {
    return DateFormatter("yyyy-MM-dd HH:mm:ss", "UTC").format(moment);
}

// The dates never need the machine's zone: the tests below that give the process another show so.
class DateUtilsTest : public ::testing::Test {};

TEST_F(DateUtilsTest, IntegerTimes) {
    struct Case {
        int32_t value;
        const char* from;
        const char* to;
        const char* text;
    };
    for (const Case& c : {
             Case{93000, "HHmmss", "HH:mm", "09:30"}, Case{93000, "HHmmss", "HH:mm:ss", "09:30:00"},
             Case{930, "HHmm", "HH:mm", "09:30"}, Case{0, "HHmmss", "HH:mm:ss", "00:00:00"},
             Case{235959, "HHmmss", "HHmmss", "235959"},
             Case{250000, "HHmmss", "HH:mm:ss", "01:00:00"},  // past 24:00:00 comes back into the day
             Case{240000, "HHmmss", "HH:mm", "00:00"}, Case{1600, "HHmm", "HH:mm", "16:00"},
             Case{113059, "HHmmss", "HHmm", "1130"}, Case{-1, "HHmmss", "HH:mm", "--"},
             Case{-93000, "HHmmss", "HH:mm", "--"}, Case{96000, "HHmmss", "HH:mm", "--"},  // sixty minutes
             Case{93000, "HH:mm:ss", "HH:mm", "--"},  // the text has no colons
         }) {
        EXPECT_EQ(DateUtils::convertTimeToStringWithIntValue(c.value, c.from, c.to), c.text)
            << c.value << " " << c.from << " → " << c.to;
    }
}

TEST_F(DateUtilsTest, IntegerDates) {
    struct Case {
        int32_t value;
        const char* from;
        const char* to;
        const char* text;
    };
    for (const Case& c : {
             Case{20201215, "yyyyMMdd", "MM/dd", "12/15"},
             Case{20201215, "yyyyMMdd", "yyyy-MM-dd", "2020-12-15"},
             Case{20201215, "yyyyMMdd", "yyyy.MM.dd", "2020.12.15"},
             Case{20200229, "yyyyMMdd", "MM/dd/yyyy", "02/29/2020"},
             Case{20201231, "yyyyMMdd", "YYYY/MM/dd", "2021/12/31"},  // week-based year, as passed
             Case{20201231, "yyyyMMdd", "yyyy/MM/dd", "2020/12/31"},
             Case{0, "yyyyMMdd", "MM/dd", "--"},
             Case{20201315, "yyyyMMdd", "MM/dd", "--"},
             Case{20210229, "yyyyMMdd", "MM/dd", "--"},
             Case{-20201215, "yyyyMMdd", "MM/dd", "--"},
         }) {
        EXPECT_EQ(DateUtils::convertDateToStringWithIntValue(c.value, c.from, c.to), c.text)
            << c.value << " " << c.from << " → " << c.to;
    }
}

TEST_F(DateUtilsTest, TextConversions) {
    struct Case {
        const char* text;
        const char* from;
        const char* to;
        std::optional<std::string> result;
    };
    for (const Case& c : {
             Case{"20201215", "yyyyMMdd", "yyyy-MM-dd", "2020-12-15"},
             Case{"2020-12-15 09:30:05", "yyyy-MM-dd HH:mm:ss", "yyyy/MM/dd HH:mm", "2020/12/15 09:30"},
             Case{"2020-12-15", "yyyy-MM-dd", "yyyyMMdd", "20201215"},
             Case{"2020-12-15", "yyyy-MM-dd", "MMM", "12月"},  // the fixed Chinese locale
             Case{"2020-12-15", "yyyyMMdd", "yyyy-MM-dd", std::nullopt},
             Case{"", "yyyyMMdd", "yyyy-MM-dd", std::nullopt},
         }) {
        EXPECT_EQ(DateUtils::convertDateToString(c.text, c.from, c.to), c.result) << c.text << " → " << c.to;
    }
    EXPECT_EQ(DateUtils::dateFromString("2020-12-15", "yyyy-MM-dd", "MM/dd"), "12/15");
    EXPECT_EQ(DateUtils::dateFromString("2020-12-15", "yyyy-MM-dd", "MMM"), "Dec");
    EXPECT_EQ(DateUtils::dateFromString("15/12/2020", "yyyy-MM-dd", "MM/dd"), std::nullopt);
}

TEST_F(DateUtilsTest, DateFromStringKeepsTheFieldsOfTheSecondPattern) {
    // Local midnight of 15 December 2020 in Shanghai.
    EXPECT_EQ(DateUtils::convertDateFromString("20201215", "yyyyMMdd", "yyyyMMdd"),
              utc("2020-12-14 16:00:00"));
    EXPECT_EQ(DateUtils::convertDateFromString("2020-12-15 09:30:05", "yyyy-MM-dd HH:mm:ss", "yyyyMMdd"),
              utc("2020-12-14 16:00:00"));
    EXPECT_EQ(DateUtils::convertDateFromString("2020-12-15 09:30:05", "yyyy-MM-dd HH:mm:ss", "yyyyMMddHH"),
              utc("2020-12-15 01:00:00"));
    EXPECT_EQ(DateUtils::convertDateFromString("x", "yyyyMMdd", "yyyyMMdd"), std::nullopt);
    EXPECT_EQ(DateUtils::convertDateFromString("", "yyyyMMdd", "yyyyMMdd"), std::nullopt);
}

TEST_F(DateUtilsTest, CurrentMoment) {
    // 23:30 on 31 December in UTC is already the next year in Shanghai.
    const TimePoint now = utc("2020-12-31 23:30:00");
    EXPECT_EQ(DateUtils::today(now), 20210101);
    EXPECT_EQ(DateUtils::dateFromFormatter("HH", now), "07");
    EXPECT_EQ(DateUtils::dateFromFormatter("yyyy-MM-dd HH:mm:ss", now), "2021-01-01 07:30:00");
    EXPECT_EQ(DateUtils::stringDate(now, "MM/dd"), "01/01");
    EXPECT_EQ(DateUtils::getCurrentTimeInterval(now), "1609457400000.000000");
    EXPECT_EQ(DateUtils::getCurrentTimeInterval(now + 1250250us), "1609457401250.250000");
    // The real clock: at least a valid date of this century.
    const int32_t today = DateUtils::today();
    EXPECT_GT(today, 20200101);
    EXPECT_LT(today, 21000101);
}

TEST_F(DateUtilsTest, LocalDateShowsTheWallClockInUtc) {
    EXPECT_EQ(inUtc(DateUtils::getLocalDateFromDate(utc("2020-12-15 01:00:00"))), "2020-12-15 09:00:00");
}

// The machine's zone, summer time and all, never reaches the dates: they are China's.
TEST(DateUtilsZoneTest, NewYorkMachineStillGetsChinaTime) {
    test::inEachZone({"America/New_York"}, [] {
        EXPECT_EQ(inUtc(DateUtils::getLocalDateFromDate(utc("2021-07-01 12:00:00"))), "2021-07-01 20:00:00");
        EXPECT_EQ(inUtc(DateUtils::getLocalDateFromDate(utc("2021-01-01 12:00:00"))), "2021-01-01 20:00:00");
        EXPECT_EQ(DateUtils::convertDateFromString("20210701", "yyyyMMdd", "yyyyMMdd"),
                  utc("2021-06-30 16:00:00"));
        EXPECT_EQ(DateUtils::today(utc("2021-07-01 16:30:00")), 20210702);
    });
}

TEST_F(DateUtilsTest, CompareDaysAtThePrecisionOfTheSecondPattern) {
    const char* full = "yyyy-MM-dd HH:mm:ss";
    struct Case {
        const char* a;
        const char* b;
        const char* to;
        int order;
    };
    for (const Case& c : {
             Case{"2020-12-15 09:30:00", "2020-12-15 15:00:00", "yyyyMMdd", 0},
             Case{"2020-12-15 09:30:00", "2020-12-15 15:00:00", "yyyyMMddHH", -1},
             Case{"2020-12-16 00:00:00", "2020-12-15 23:59:59", "yyyyMMdd", 1},
             Case{"2020-12-31 10:00:00", "2021-01-01 10:00:00", "yyyyMMdd", -1},
             Case{"2021-01-05 10:00:00", "2020-01-05 10:00:00", "MMdd", 0},  // the year is dropped
             Case{"bad", "2020-12-15 09:30:00", "yyyyMMdd", 0},
         }) {
        EXPECT_EQ(DateUtils::compareOneDay(c.a, c.b, full, c.to), c.order)
            << c.a << " / " << c.b << " " << c.to;
    }
    const TimePoint now = utc("2020-12-15 04:00:00");  // noon in Shanghai
    EXPECT_EQ(DateUtils::compareOneDay("2020-12-15 23:00:00", std::nullopt, full, "yyyyMMdd", now), 0);
    EXPECT_EQ(DateUtils::compareOneDay("2020-12-16 00:00:00", std::nullopt, full, "yyyyMMdd", now), 1);
    EXPECT_EQ(DateUtils::compareOneDay("2020-12-14 23:59:59", std::nullopt, full, "yyyyMMdd", now), -1);
}

// Conversions with different patterns on many threads at once must never see each other's pattern, which a
// single formatter whose pattern is set before each use would allow.
TEST_F(DateUtilsTest, ConversionsRunOnManyThreadsAtOnce) {
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t, &wrong] {
            for (int i = 0; i < 500; ++i) {
                bool ok = true;
                if (t % 2 == 0) {
                    ok = DateUtils::convertTimeToStringWithIntValue(93000, "HHmmss", "HH:mm") == "09:30" &&
                         DateUtils::convertDateToString("20201215", "yyyyMMdd", "MM/dd") == "12/15";
                } else {
                    ok = DateUtils::convertDateToStringWithIntValue(20201215, "yyyyMMdd", "yyyy-MM-dd") ==
                             "2020-12-15" &&
                         DateUtils::convertTimeToStringWithIntValue(930, "HHmm", "HHmmss") == "093000";
                }
                if (!ok) {
                    ++wrong;
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(wrong.load(), 0);
}

TEST_F(DateUtilsTest, ChangedProcessZoneKeepsChinaTimeAndHeldFormatters) {
    const auto held = DateWithFormat::sharedManager("HH");
    const TimePoint noonUtc = utc("2020-06-01 12:00:00");
    EXPECT_EQ(held->format(noonUtc), "20");
    test::inEachZone({"Asia/Tokyo"}, [&] {
        DateWithFormat::resetFormatters();
        EXPECT_EQ(DateUtils::dateFromFormatter("HH", noonUtc), "20");
        EXPECT_EQ(held->format(noonUtc), "20");  // still usable after the reset
    });
    EXPECT_EQ(DateUtils::dateFromFormatter("HH", noonUtc), "20");
}

TEST_F(DateUtilsTest, TextsDoNotFollowTheProcessLocale) {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    const std::string saved = previous ? previous : "C";
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "ar_EG.UTF-8"}) {
        if (std::setlocale(LC_ALL, name)) {
            break;
        }
    }
    EXPECT_EQ(DateUtils::getCurrentTimeInterval(utc("2020-12-31 23:30:00") + 500us), "1609457400000.500000");
    EXPECT_EQ(DateUtils::convertTimeToStringWithIntValue(93000, "HHmmss", "HH:mm"), "09:30");
    std::setlocale(LC_ALL, saved.c_str());
}

}  // namespace
}  // namespace kq
