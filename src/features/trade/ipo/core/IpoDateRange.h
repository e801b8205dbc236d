#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

// The IPO tab's date range: texts "yyyyMMdd" on screen, "yyyy/MM/dd" in requests; the dates are China's.
class IpoDateRange {
public:
    IpoDateRange() = delete;

    static constexpr int kDefaultDays = 30;
    static constexpr int kMaxDays = 365;

    // "yyyyMMdd" → "yyyy/MM/dd"; nothing when the text is not a date of that form.
    static std::optional<std::string> Gettime(std::string_view text);
    // The default range ending on `today` (yyyyMMdd as a number): today minus 30 days, today.
    static std::pair<std::string, std::string> defaults(int32_t today);
    // Why the range may not be queried (the text of the first check that fails), or nothing when it may.
    // `today` as yyyyMMdd; broker "XKQ" has no upper limit on the span.
    static std::optional<std::string> check(std::string_view begin, std::string_view end, int32_t today,
                                            std::string_view org);
    // `today` moved by whole calendar months, the day clamped to the month's length, as "yyyy/MM/dd".
    static std::string Calendar(int32_t today, int months);
    // A date written year/month/day with "/" or "-" between the parts; the days since 1970, or nothing.
    static std::optional<int64_t> dayNumber(std::string_view text);
};

}  // namespace kq
