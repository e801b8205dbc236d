/*
 * Checks that DateFormatter turns text into moments and back under a chosen pattern, time zone and
 * locale. Expected moments are whole UTC seconds, built from the midnight constants plus hour
 * offsets, so they do not lean on the formatter's own arithmetic. Setters act on the formatter in
 * place, so within a test the order of those calls decides what later expectations see.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/DateFormatter.h"
#include "support/ProcessZones.h"

using kq::DateFormatter;
using namespace std::chrono_literals;

namespace {

DateFormatter::TimePoint utc(int64_t secondsSinceEpoch) {
    return DateFormatter::TimePoint(std::chrono::seconds(secondsSinceEpoch));
}

int64_t secondsOf(DateFormatter::TimePoint moment) {
    return std::chrono::duration_cast<std::chrono::seconds>(moment.time_since_epoch()).count();
}

constexpr int64_t kDec15_2020 = 1607990400;  // 2020-12-15 00:00:00 UTC
constexpr int64_t kJul01_2021 = 1625097600;  // 2021-07-01 00:00:00 UTC
constexpr int64_t kMar14_2021 = 1615680000;  // 2021-03-14 00:00:00 UTC, New York's spring-forward day

}  // namespace

TEST(DateFormatter, RoundTripsInSeveralZones) {
    struct Case {
        std::string zone;
        std::string pattern;
        std::string text;
        int64_t seconds;
    };
    // Each offset is the local time moved to UTC: 09:30 in Shanghai, eight hours ahead, is 01:30
    // UTC, or 1 * 3600 + 1800 after midnight. A pattern without a time reads as local midnight,
    // which for Shanghai is 16:00 UTC the day before, hence the minus 8 * 3600 in the last row.
    const Case cases[] = {
        {"Asia/Shanghai", "yyyy-MM-dd HH:mm:ss", "2020-12-15 09:30:00", kDec15_2020 + 1 * 3600 + 1800},
        {"Asia/Hong_Kong", "yyyy-MM-dd HH:mm:ss", "2020-12-15 09:30:00", kDec15_2020 + 1 * 3600 + 1800},
        {"Asia/Taipei", "yyyy/MM/dd HH:mm", "2020/12/15 09:30", kDec15_2020 + 1 * 3600 + 1800},
        {"America/New_York", "yyyy-MM-dd HH:mm:ss", "2020-12-15 09:30:00", kDec15_2020 + 14 * 3600 + 1800},
        // "EST" keeps summer time: 09:30 in July is 13:30 UTC, not 14:30.
        {"EST", "yyyy-MM-dd HH:mm:ss", "2021-07-01 09:30:00", kJul01_2021 + 13 * 3600 + 1800},
        {"EST", "yyyyMMdd HHmmss", "20201215 093000", kDec15_2020 + 14 * 3600 + 1800},
        {"UTC", "yyyyMMdd", "20201215", kDec15_2020},
        {"Asia/Shanghai", "yyyy.MM.dd", "2020.12.15", kDec15_2020 - 8 * 3600},
    };
    for (const auto& c : cases) {
        DateFormatter formatter(c.pattern, c.zone);
        const auto parsed = formatter.parse(c.text);
        // ASSERT rather than EXPECT because the next line dereferences the optional; a failure
        // here ends the test and skips the remaining cases.
        ASSERT_TRUE(parsed.has_value()) << c.zone << ' ' << c.text;
        EXPECT_EQ(secondsOf(*parsed), c.seconds) << c.zone << ' ' << c.text;
        EXPECT_EQ(formatter.format(utc(c.seconds)), c.text) << c.zone;
    }
}

TEST(DateFormatter, EasternMeansNewYorkWithDaylightSaving) {
    DateFormatter formatter("yyyy-MM-dd HH:mm:ss", "EST");
    EXPECT_EQ(formatter.timeZoneId(), "America/New_York");
    EXPECT_EQ(formatter.utcOffsetSeconds(utc(kJul01_2021)), -4 * 3600);
    EXPECT_EQ(formatter.utcOffsetSeconds(utc(kDec15_2020)), -5 * 3600);
    // Clocks jump from 01:59:59 EST to 03:00:00 EDT at 07:00 UTC.
    EXPECT_EQ(formatter.format(utc(kMar14_2021 + 7 * 3600 - 1)), "2021-03-14 01:59:59");
    // One second later the local clock shows an hour and a second more, since 02:00:00 to 02:59:59
    // do not exist on that day.
    EXPECT_EQ(formatter.format(utc(kMar14_2021 + 7 * 3600)), "2021-03-14 03:00:00");
}

TEST(DateFormatter, CalendarArithmeticInTheZone) {
    const DateFormatter newYork("", "America/New_York");
    const auto afternoon = utc(kMar14_2021 + 20 * 3600);  // 16:00 EDT on the spring-forward day
    // Midnight at UTC-5 is 05:00 UTC. Using the afternoon's own offset of UTC-4 would give 04:00
    // UTC, an hour too early.
    EXPECT_EQ(secondsOf(newYork.startOfDay(afternoon)), kMar14_2021 + 5 * 3600);  // midnight was still EST
    // Noon the day before to noon on the change day is 23 hours.
    const auto noonBefore = utc(kMar14_2021 - 24 * 3600 + 17 * 3600);
    EXPECT_EQ(secondsOf(newYork.addingDays(noonBefore, 1)) - secondsOf(noonBefore), 23 * 3600);
    EXPECT_EQ(secondsOf(newYork.addingDays(noonBefore, -2)), secondsOf(noonBefore) - 48 * 3600);

    const DateFormatter shanghai("", "Asia/Shanghai");
    // Days count from Sunday as 1, so Tuesday is 3. 01:00 UTC is 09:00 on the 15th in Shanghai,
    // while 20:00 UTC is 04:00 on the 16th.
    EXPECT_EQ(shanghai.weekday(utc(kDec15_2020 + 3600)), 3);       // Tuesday
    EXPECT_EQ(shanghai.weekday(utc(kDec15_2020 + 20 * 3600)), 4);  // already Wednesday in Shanghai
    EXPECT_EQ(secondsOf(shanghai.startOfDay(utc(kDec15_2020 + 3600))), kDec15_2020 - 8 * 3600);
    EXPECT_EQ(shanghai.utcOffsetSeconds(utc(kJul01_2021)), 8 * 3600);
}

TEST(DateFormatter, StrictReading) {
    struct Case {
        std::string pattern;
        std::string text;
    };
    // Strict reading refuses impossible fields, leftover or missing characters, wrong separators
    // and a sign. In the last row the extra digits go to the year: 2020121500 splits into year
    // 202012, month 15, day 00, and there is no month 15.
    const Case rejected[] = {
        {"yyyy-MM-dd", "2020-13-01"},
        {"yyyyMMdd", "20200230"},
        {"yyyyMMdd", "0"},
        {"yyyyMMdd", ""},
        {"yyyy-MM-dd", "abc"},
        {"yyyy-MM-dd", "2020-12-15abc"},
        {"yyyy-MM-dd", "2020/12/15"},
        {"HHmmss", "-00001"},
        {"HHmmss", "250000"},
        {"HH:mm", "24:00"},
        {"yyyyMMdd", "2020121500"},
    };
    for (const auto& c : rejected) {
        const DateFormatter formatter(c.pattern, "UTC");
        EXPECT_EQ(formatter.parse(c.text), std::nullopt) << c.pattern << " \"" << c.text << '"';
    }

    DateFormatter lenient("yyyy-MM-dd", "UTC");
    lenient.setLenient(true);
    EXPECT_TRUE(lenient.isLenient());
    // Lenient reading carries the excess over: month 13 of 2020 becomes January 2021.
    const auto rolled = lenient.parse("2020-13-01");
    ASSERT_TRUE(rolled.has_value());
    EXPECT_EQ(lenient.format(*rolled), "2021-01-01");
}

TEST(DateFormatter, RefusesYearsBeyondTheClock) {
    // Eight-digit patterns read longer digit runs as a longer year; these lie past the clock's range.
    const DateFormatter formatter("yyyyMMdd", "Asia/Shanghai");
    // 2147481231 splits into year 214748, month 12, day 31, so its month and day are valid and
    // only the year rules it out.
    for (const char* text : {"2147481231", "2147483647", "99999990101", "-2147480101"}) {
        EXPECT_EQ(formatter.parse(text), std::nullopt) << text;
    }
    // Arithmetic that would leave the range keeps the moment it was given.
    const auto moment = formatter.parse("20201215");
    ASSERT_TRUE(moment.has_value());
    // Two billion days is over five million years. The result is a plain time point with no room
    // for an error, so an unchanged moment is the caller's only sign.
    EXPECT_EQ(formatter.addingDays(*moment, 2000000000), *moment);
}

TEST(DateFormatter, ReformatsIntegerDatesAndTimes) {
    // Reading with one pattern and writing with another, as the integer dates and times are shown.
    DateFormatter formatter("yyyyMMdd", "Asia/Shanghai");
    auto moment = formatter.parse("20201215");
    ASSERT_TRUE(moment.has_value());
    formatter.setPattern("MM/dd");
    EXPECT_EQ(formatter.pattern(), "MM/dd");
    EXPECT_EQ(formatter.format(*moment), "12/15");

    struct Case {
        std::string from;
        std::string text;
        std::string to;
        std::string expected;
    };
    // Time-only rows leave the date open, which does not matter because their output patterns
    // print no date. The same reader both parses and formats, so the New York offset cancels out.
    const Case cases[] = {
        {"HHmmss", "093000", "HH:mm", "09:30"},
        {"HHmm", "0930", "HH:mm", "09:30"},
        {"HHmmss", "010000", "HH:mm:ss", "01:00:00"},
        {"yyyy-MM-dd HH:mm:ss", "2020-12-15 09:30:05", "yyyyMMddHHmmss", "20201215093005"},
        {"HH:mm:ss.SSS", "09:30:05.123", "HHmmssSSS", "093005123"},
        // The week-based year is applied as asked: 31 December 2020 lies in the first week of 2021.
        {"yyyyMMdd", "20201231", "YYYYMMdd", "20211231"},
    };
    for (const auto& c : cases) {
        DateFormatter reader(c.from, "America/New_York");
        const auto parsed = reader.parse(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        reader.setPattern(c.to);
        EXPECT_EQ(reader.format(*parsed), c.expected) << c.text;
    }
}

TEST(DateFormatter, LocaleChangesNamesOnly) {
    DateFormatter formatter("yyyy-MM-dd MMM EEE", "UTC");
    EXPECT_EQ(formatter.localeId(), "en_US_POSIX");
    EXPECT_EQ(formatter.format(utc(kDec15_2020)), "2020-12-15 Dec Tue");
    formatter.setLocale("zh");
    EXPECT_EQ(formatter.format(utc(kDec15_2020)), "2020-12-15 12月 周二");
    formatter.setPattern("yyyy年M月d日");
    EXPECT_EQ(formatter.format(utc(kDec15_2020)), "2020年12月15日");
    // A locale whose own calendar is not Gregorian still counts Gregorian years.
    formatter.setLocale("th_TH");
    formatter.setPattern("yyyy");
    // Counted in the Thai Buddhist era, this year would print as 2563, which is 543 more.
    EXPECT_EQ(formatter.format(utc(kDec15_2020)), "2020");
}

TEST(DateFormatter, TimeZoneChoice) {
    DateFormatter formatter("HH", "Asia/Shanghai");
    kq::Error error;
    EXPECT_FALSE(formatter.setTimeZone("Mars/Olympus_Mons", &error));
    EXPECT_TRUE(error.isSet());
    // A refused id leaves the earlier zone in force, so 00:00 UTC still prints as 08.
    EXPECT_EQ(formatter.timeZoneId(), "Asia/Shanghai");
    EXPECT_EQ(formatter.format(utc(0)), "08");
    EXPECT_TRUE(formatter.setTimeZone("UTC"));
    EXPECT_EQ(formatter.format(utc(0)), "00");

    // The empty id follows the system's local zone.
    kq::test::inEachZone({"Asia/Tokyo"}, [] {
        EXPECT_EQ(DateFormatter::localTimeZoneId(), "Asia/Tokyo");
        // Built inside the callback with the zone argument left out, so that it picks up the local
        // zone in force there.
        const DateFormatter local("HH");
        EXPECT_EQ(local.format(utc(0)), "09");
    });
}

TEST(DateFormatter, SharedBetweenThreads) {
    const DateFormatter formatter("yyyy-MM-dd HH:mm:ss", "Asia/Hong_Kong");
    std::vector<std::thread> threads;
    // Each thread writes only its own slot and the counts are read after the joins, so they need
    // no lock.
    std::vector<int> wrong(6, 0);
    for (int t = 0; t < 6; ++t) {
        threads.emplace_back([&formatter, &wrong, t] {
            for (int i = 0; i < 200; ++i) {
                // Threads start a day apart and each spans 199 * 61 = 12139 seconds, so no two
                // handle the same moment and a result leaking between them shows as a mismatch.
                // The pattern keeps whole seconds, so exact equality can be asked for.
                const auto moment = utc(kDec15_2020 + t * 86400 + i * 61);
                const auto back = formatter.parse(formatter.format(moment));
                if (!back || *back != moment) {
                    ++wrong[static_cast<std::size_t>(t)];
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    for (int count : wrong) {
        EXPECT_EQ(count, 0);
    }
}
