/*
 * Checks and converts the dates of the range query and does the calendar arithmetic behind its
 * defaults. Two readers serve different inputs: rangeDate takes exactly eight digits from the
 * query fields, while dayNumber takes separated dates and yields a day count that the apply forms
 * subtract to get interest days. The current day comes in as a yyyyMMdd number, so nothing here
 * reads a clock.
 */
#include "features/trade/ipo/core/IpoDateRange.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <chrono>

namespace kq {

namespace {

using std::chrono::year_month_day;

std::optional<year_month_day> rangeDate(std::string_view text) {
    if (text.size() != 8) return std::nullopt;
    // from_chars stops quietly at a non-digit, so without this test "2024-1-5", also eight
    // characters long, would be parsed in fragments.
    for (const char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    }
    int y = 0;
    unsigned m = 0;
    unsigned d = 0;
    std::from_chars(text.data(), text.data() + 4, y);
    std::from_chars(text.data() + 4, text.data() + 6, m);
    std::from_chars(text.data() + 6, text.data() + 8, d);
    const year_month_day date{std::chrono::year{y}, std::chrono::month{m}, std::chrono::day{d}};
    // Rejects days the calendar lacks, such as 20230229.
    if (!date.ok()) return std::nullopt;
    return date;
}

// The text's leading digits as a number; 0 without any.
int64_t leadingNumber(std::string_view text) {
    // Stays 0 when from_chars fails, which includes a number too large for int64_t.
    int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Splits by division: 20240315 gives 2024, 3 and 15. The result is not validated, so the caller
// must pass a real date.
year_month_day dayOf(int32_t yyyymmdd) {
    return year_month_day{std::chrono::year{yyyymmdd / 10000},
                          std::chrono::month{static_cast<unsigned>(yyyymmdd / 100 % 100)},
                          std::chrono::day{static_cast<unsigned>(yyyymmdd % 100)}};
}

std::string slashed(const year_month_day& date) {
    return fmt::format("{:04}/{:02}/{:02}", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
}

}  // namespace

std::optional<std::string> IpoDateRange::Gettime(std::string_view text) {
    const auto date = rangeDate(text);
    if (!date) return std::nullopt;
    return slashed(*date);
}

std::pair<std::string, std::string> IpoDateRange::defaults(int32_t today) {
    const year_month_day end = dayOf(today);
    // Going through sys_days subtracts real days across month ends: 20240315 gives 20240214 in a
    // leap year.
    const year_month_day begin{std::chrono::sys_days{end} - std::chrono::days{kDefaultDays}};
    const auto plain = [](const year_month_day& date) {
        return fmt::format("{:04}{:02}{:02}", static_cast<int>(date.year()),
                           static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    };
    return {plain(begin), plain(end)};
}

std::optional<std::string> IpoDateRange::check(std::string_view begin, std::string_view end, int32_t today,
                                               std::string_view org) {
    // Runs before the format test, so "99999999" is reported as later than today rather than as
    // malformed. The end date is not compared with today.
    if (leadingNumber(begin) > today) return std::string("开始日期不能大于今天");
    const auto from = rangeDate(begin);
    if (!from) return std::string("开始日期输入有误");
    const auto to = rangeDate(end);
    if (!to) return std::string("结束日期输入有误");
    // Both texts are valid yyyyMMdd here, so numeric order is date order; equal dates pass.
    if (leadingNumber(begin) > leadingNumber(end)) return std::string("开始日期不能大于结束日期");
    const auto span = (std::chrono::sys_days{*to} - std::chrono::sys_days{*from}).count();
    // The difference excludes the first day: 20230101 to 20240101 is 365 and passes, 20240101 to
    // 20250101 is 366 and is refused.
    if (span > kMaxDays && org != "XKQ") return std::string("查询日期不能大于365天");
    return std::nullopt;
}

std::string IpoDateRange::Calendar(int32_t today, int months) {
    const year_month_day now = dayOf(today);
    // year_month carries over the year and has no day to go invalid; 20240131 moved by 1 becomes
    // 2024/02/29 after the clamp below.
    const auto moved = std::chrono::year_month{now.year(), now.month()} + std::chrono::months{months};
    const auto last =
        std::chrono::year_month_day_last{moved.year(), std::chrono::month_day_last{moved.month()}};
    const auto day = std::min(now.day(), last.day());
    return slashed(year_month_day{moved.year(), moved.month(), day});
}

std::optional<int64_t> IpoDateRange::dayNumber(std::string_view text) {
    int parts[3] = {0, 0, 0};
    size_t at = 0;
    for (int i = 0; i < 3; ++i) {
        const auto result = std::from_chars(text.data() + at, text.data() + text.size(), parts[i]);
        if (result.ec != std::errc{}) return std::nullopt;
        at = static_cast<size_t>(result.ptr - text.data());
        if (i < 2) {
            // A separator is required after year and month only. Text after the day is ignored, so
            // a trailing time of day does no harm, and single-digit parts are accepted.
            if (at >= text.size() || (text[at] != '/' && text[at] != '-')) return std::nullopt;
            ++at;
        }
    }
    const year_month_day date{std::chrono::year{parts[0]},
                              std::chrono::month{static_cast<unsigned>(parts[1])},
                              std::chrono::day{static_cast<unsigned>(parts[2])}};
    if (!date.ok()) return std::nullopt;
    return std::chrono::sys_days{date}.time_since_epoch().count();
}

}  // namespace kq
