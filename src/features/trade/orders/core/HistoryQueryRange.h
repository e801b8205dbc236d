#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/MarketClock.h"

namespace kq {

// The date range of the history lists: the fields' form "yyyyMMdd" (China dates), the requests' form
// "yyyy/MM/dd", the broker's longest span and the checks before a query.
class HistoryQueryRange {
public:
    HistoryQueryRange() = delete;

    static constexpr int64_t kDefaultSpanSeconds = 604800;  // the start field opens a week back
    static constexpr int32_t kDefaultLimitDays = 90;

    // Texts of the checks, keys of the string tables.
    static constexpr std::string_view kNotLoggedIn = "未登录交易账户";
    static constexpr std::string_view kStartAfterToday = "开始日期不能大于今天";
    static constexpr std::string_view kEndAfterToday = "结束日期不能大于今天";
    static constexpr std::string_view kStartInvalid = "开始日期输入有误";
    static constexpr std::string_view kEndInvalid = "结束日期输入有误";
    static constexpr std::string_view kStartAfterEnd = "开始日期不能大于结束日期";
    // Takes the limit in place of %d.
    static constexpr std::string_view kSpanTooLong = "查询日期不能大于%d天";

    // "yyyyMMdd" of a moment in China.
    static std::string fieldText(MarketClock::WallTime moment);
    // The fields' first texts.
    static std::string defaultBegin(MarketClock::WallTime now);
    static std::string defaultEnd(MarketClock::WallTime now);
    // The request form of a field text; nothing when it is no date.
    static std::optional<std::string> Gettime(std::string_view field);
    // The days from one field date to the other, counted on the calendar; nothing when either is no date.
    static std::optional<int64_t> spanDays(std::string_view begin, std::string_view end);
    static int32_t limitQueryDay(std::string_view org);

    struct Problem {
        std::string_view key;
        int32_t limit = 0;  // for kSpanTooLong
    };
    // The first failed check, or nothing when the range may be queried. `today` is "yyyyMMdd".
    static std::optional<Problem> check(bool hasAccount, bool hasLink, std::string_view begin,
                                        std::string_view end, std::string_view today, std::string_view org);
};

}  // namespace kq
