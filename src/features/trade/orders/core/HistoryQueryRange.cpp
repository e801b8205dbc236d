#include "features/trade/orders/core/HistoryQueryRange.h"

#include <chrono>
#include <cstdlib>

#include <fmt/format.h>

namespace kq {

namespace {

std::optional<std::chrono::year_month_day> parseField(std::string_view text) {
    if (text.size() != 8) {
        return std::nullopt;
    }
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
    }
    const int year = std::atoi(std::string(text.substr(0, 4)).c_str());
    const unsigned month = static_cast<unsigned>(std::atoi(std::string(text.substr(4, 2)).c_str()));
    const unsigned day = static_cast<unsigned>(std::atoi(std::string(text.substr(6, 2)).c_str()));
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{month},
                                           std::chrono::day{day}};
    if (!date.ok()) {
        return std::nullopt;
    }
    return date;
}

// The leading decimal integer of a text, 0 without one.
long long leadingNumber(std::string_view text) {
    return std::strtoll(std::string(text).c_str(), nullptr, 10);
}

}  // namespace

std::string HistoryQueryRange::fieldText(MarketClock::WallTime moment) {
    return fmt::format("{:08d}", MarketClock::today(moment));
}

std::string HistoryQueryRange::defaultBegin(MarketClock::WallTime now) {
    return fieldText(now - std::chrono::seconds(kDefaultSpanSeconds));
}

std::string HistoryQueryRange::defaultEnd(MarketClock::WallTime now) {
    return fieldText(now);
}

std::optional<std::string> HistoryQueryRange::Gettime(std::string_view field) {
    const auto date = parseField(field);
    if (!date) {
        return std::nullopt;
    }
    return fmt::format("{:04d}/{:02d}/{:02d}", static_cast<int>(date->year()),
                       static_cast<unsigned>(date->month()), static_cast<unsigned>(date->day()));
}

std::optional<int64_t> HistoryQueryRange::spanDays(std::string_view begin, std::string_view end) {
    const auto from = parseField(begin);
    const auto to = parseField(end);
    if (!from || !to) {
        return std::nullopt;
    }
    return (std::chrono::sys_days{*to} - std::chrono::sys_days{*from}).count();
}

int32_t HistoryQueryRange::limitQueryDay(std::string_view org) {
    if (org == "VXJ") {
        return 14;
    }
    if (org == "WUE") {
        return 2147483647;
    }
    return kDefaultLimitDays;
}

std::optional<HistoryQueryRange::Problem> HistoryQueryRange::check(bool hasAccount, bool hasLink,
                                                                   std::string_view begin,
                                                                   std::string_view end,
                                                                   std::string_view today,
                                                                   std::string_view org) {
    if (!hasAccount || !hasLink) {
        return Problem{kNotLoggedIn};
    }
    const long long todayNumber = leadingNumber(today);
    if (leadingNumber(begin) > todayNumber) {
        return Problem{kStartAfterToday};
    }
    if (leadingNumber(end) > todayNumber) {
        return Problem{kEndAfterToday};
    }
    if (!parseField(begin)) {
        return Problem{kStartInvalid};
    }
    if (!parseField(end)) {
        return Problem{kEndInvalid};
    }
    if (leadingNumber(begin) > leadingNumber(end)) {
        return Problem{kStartAfterEnd};
    }
    const int32_t limit = limitQueryDay(org);
    if (*spanDays(begin, end) > limit) {
        return Problem{kSpanTooLong, limit};
    }
    return std::nullopt;
}

}  // namespace kq
