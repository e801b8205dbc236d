#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Error.h"

namespace kq {

// Formats and reads moments with Unicode date patterns ("yyyyMMdd", "yyyy-MM-dd HH:mm:ss", "HHmmss", "MM/dd",
// "YYYY/MM/dd" for the week-based year, quoted literals as in "yyyy-MM-dd'T'HH"), in one time zone, with the
// Gregorian calendar. Reading is strict: a field out of range (13th month, 30 February, hour 24) or text left
// over after the pattern makes it fail. Fields the pattern lacks default to 1970-01-01 00:00:00 in the zone.
//
// The default locale is en_US_POSIX, so digits, month names and AM/PM do not follow the user's settings.
// Every operation may be called from any thread; one formatter serialises its own calls.
class DateFormatter {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static constexpr std::string_view kFixedLocale = "en_US_POSIX";

    // `timeZoneId` as in setTimeZone(); an unknown one leaves the local zone (and logs a warning).
    explicit DateFormatter(std::string_view pattern = {}, std::string_view timeZoneId = {},
                           std::string_view localeId = kFixedLocale);
    ~DateFormatter();
    DateFormatter(DateFormatter&&) noexcept;
    DateFormatter& operator=(DateFormatter&&) noexcept;
    DateFormatter(const DateFormatter&) = delete;
    DateFormatter& operator=(const DateFormatter&) = delete;

    void setPattern(std::string_view pattern);
    std::string pattern() const;

    // An IANA zone id ("Asia/Shanghai", "Asia/Hong_Kong", "America/New_York", "Asia/Taipei", "UTC"). "EST"
    // means America/New_York with its daylight saving time, as the market's clock keeps it, not the fixed
    // UTC-5 of the legacy id. The empty id is the system's local zone at the time of the call (TZ, then
    // /etc/localtime). An unknown id returns false, fills `error` and keeps the previous zone.
    [[nodiscard]] bool setTimeZone(std::string_view timeZoneId, Error* error = nullptr);
    // The zone's id ("America/New_York" after setting "EST").
    std::string timeZoneId() const;

    // A locale id such as "zh", "zh_CN", "en_US_POSIX"; the calendar stays Gregorian whatever it says.
    void setLocale(std::string_view localeId);
    std::string localeId() const;

    // Lenient reading accepts out-of-range fields and rolls them over (13th month → January next year).
    void setLenient(bool lenient);
    bool isLenient() const;

    // The moment as text; the empty text only if the pattern engine fails.
    std::string format(TimePoint moment) const;
    // The moment the whole text stands for, or nothing when it does not match the pattern.
    std::optional<TimePoint> parse(std::string_view text) const;

    // Calendar arithmetic in the formatter's zone.
    // Offset of the zone from UTC at `moment`, daylight saving included (New York: -14400 in July).
    int utcOffsetSeconds(TimePoint moment) const;
    // Midnight at the start of the moment's day (the first existing moment of it on a DST change day).
    TimePoint startOfDay(TimePoint moment) const;
    // The same wall-clock time `days` calendar days later (earlier for negative), across DST changes.
    TimePoint addingDays(TimePoint moment, int days) const;
    // 1 Sunday, 2 Monday ... 7 Saturday.
    int weekday(TimePoint moment) const;

    // The id of the system's local zone now ("Etc/UTC", "Asia/Shanghai").
    static std::string localTimeZoneId();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace kq
