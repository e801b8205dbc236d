#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

// Conversions between the integer dates and times of the market-data protocol (yyyyMMdd, HHmmss, HHmm), date
// texts in display formats and moments, with Unicode date patterns ("yyyyMMdd", "MM/dd", "HH:mm:ss",
// "yyyy-MM-dd HH:mm:ss"; "YYYY" is the week-based year and is applied as passed).
//
// Everything works in the market clock's zone (China time, whatever the machine's zone) with the Gregorian
// calendar, never in the status-bar clock's zone; only getLocalDateFromDate() refers to UTC. The current
// moment is the market clock's. Reading is strict: a field out of range or text
// left over fails. Digits and names do not follow the user's locale: the text conversions
// (convertDateToString(), convertDateFromString()) use the fixed locale "zh", the others en_US_POSIX.
//
// Every operation may run on any thread at the same time (see DateWithFormat). Operations that depend on the
// current moment take it as an argument in a second form, for tests.
class DateUtils {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // What the integer conversions answer for a value that does not read with its pattern.
    static constexpr std::string_view kUnreadable = "--";

    // Today's date in China as yyyyMMdd.
    static int32_t today();
    static int32_t today(TimePoint now);

    // The current moment in `pattern` ("HH" gives the hour).
    static std::string dateFromFormatter(std::string_view pattern);
    static std::string dateFromFormatter(std::string_view pattern, TimePoint now);

    static std::string stringDate(TimePoint date, std::string_view pattern);

    // The integer written in decimal, read with `fromFormat` and written with `toFormat`: 20201215 from
    // "yyyyMMdd" to "MM/dd" gives "12/15"; "--" when it does not read (0, for one).
    static std::string convertDateToStringWithIntValue(int32_t value, std::string_view fromFormat,
                                                       std::string_view toFormat);
    // A time of day: the value is brought into the day (250000 is 01:00:00), written with six digits and cut
    // or zero-filled on the left to the length of `fromFormat` (930 against "HHmm" reads as 0930), then
    // converted like a date. "--" for a negative time or one that does not read.
    static std::string convertTimeToStringWithIntValue(int32_t value, std::string_view fromFormat,
                                                       std::string_view toFormat);

    // The text read with `fromFormat` and written with `toFormat`; nothing for the empty text or one that
    // does not read.
    static std::optional<std::string> convertDateToString(std::string_view text, std::string_view fromFormat,
                                                          std::string_view toFormat);
    // The moment of the text reduced to the fields of `toFormat` (with "yyyyMMdd", China's midnight of that
    // day); nothing when the text does not read.
    static std::optional<TimePoint> convertDateFromString(std::string_view text, std::string_view fromFormat,
                                                          std::string_view toFormat);
    // The text read with `fromFormat` and written with `toFormat`; nothing when it does not read.
    static std::optional<std::string> dateFromString(std::string_view text, std::string_view fromFormat,
                                                     std::string_view toFormat);

    // The moment moved by China's offset from UTC, so that printing it in UTC shows China's wall-clock time.
    static TimePoint getLocalDateFromDate(TimePoint date);

    // Milliseconds since 1970-01-01 00:00 UTC with six decimals ("1608000000000.000000").
    static std::string getCurrentTimeInterval();
    static std::string getCurrentTimeInterval(TimePoint now);

    // 1 when day `a` is later than day `b`, -1 when earlier, 0 when the same, both read with `fromStyle` and
    // compared only on the fields of `toStyle` (two moments of one day are equal under "yyyyMMdd"). An absent
    // `b` is the current moment. 0 as well when either text does not read.
    static int compareOneDay(std::string_view a, std::optional<std::string_view> b,
                             std::string_view fromStyle, std::string_view toStyle);
    static int compareOneDay(std::string_view a, std::optional<std::string_view> b,
                             std::string_view fromStyle, std::string_view toStyle, TimePoint now);
};

}  // namespace kq
